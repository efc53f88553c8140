#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace ContentBuild {

/// One SVG source, which makes one picture or several frames.
struct PictureSource {
    std::filesystem::path file;     ///< Relative to the assets folder.
    std::vector<std::string> names; ///< One for each picture that it makes.
    bool hasFrames = false;
    std::vector<float> slice; ///< Left, bottom, right, top; or empty.
};

/// The assets folder as the build steps and the content checks see it, and the list of what is wrong with it.
/// Every path that goes in or out is relative to the folder.
class ContentSource {
public:
    explicit ContentSource(std::filesystem::path root);

    const std::filesystem::path& Root() const { return _root; }
    /// Every file, in alphabetical order.
    const std::vector<std::filesystem::path>& Files() const { return _files; }
    const std::vector<PictureSource>& Pictures() const { return _pictures; }

    bool HasFile(const std::filesystem::path& file) const;
    /// By the name that the game loads it by, such as "ui/panel".
    bool HasPicture(const std::string& name) const;

    using JsonVisitor = std::function<void(const std::filesystem::path& file, const nlohmann::json& json)>;
    /// Visits one JSON file. A file that is missing or malformed is rejected, and so is one over which `visit`
    /// throws: a check may simply use `at` and `get` for the keys that it requires.
    void VisitJson(const std::filesystem::path& file, const JsonVisitor& visit);
    /// `VisitJson` for every JSON file in and below `folder`.
    void ForEachJson(const std::filesystem::path& folder, const JsonVisitor& visit);

    /// Fails the build, with the file and the reason. Safe on any thread.
    void Reject(const std::filesystem::path& file, const std::string& reason);
    const std::vector<std::string>& Problems() const { return _problems; }

private:
    void ReadPicture(const std::filesystem::path& file);

    std::filesystem::path _root;
    std::vector<std::filesystem::path> _files;
    std::vector<PictureSource> _pictures;
    std::vector<std::string> _problems;
    std::mutex _problemsMutex;
};

/// Whether the file is an SVG that only lends its elements to others.
bool IsSharedPart(const std::filesystem::path& file);

} // namespace ContentBuild
