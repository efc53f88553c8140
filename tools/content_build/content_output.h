#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace ContentBuild {

/// The built content folder. It remembers which files a build claimed, so that the next build can remove those whose
/// source is gone without ever touching a file that it did not write. Paths are relative to the folder.
class ContentOutput {
public:
    explicit ContentOutput(std::filesystem::path root) : _root(std::move(root)) {}

    /// Counts the file as part of this build, makes its folder and returns its full path.
    std::filesystem::path Claim(const std::filesystem::path& file);
    /// Copies `source` to `file` unless that is up to date.
    void Copy(const std::filesystem::path& source, const std::filesystem::path& file);
    /// Writes the file unless it holds this text already. Returns whether it wrote.
    bool Write(const std::filesystem::path& file, const std::string& text);
    void RemoveLeftOvers();

private:
    std::filesystem::path _root;
    std::set<std::string> _claimed;
};

/// Whether `file` is missing or was written before `time`.
bool IsOlderThan(const std::filesystem::path& file, std::filesystem::file_time_type time);

} // namespace ContentBuild
