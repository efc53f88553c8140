/*
 * Writes built files only when they changed and remembers which ones the build claimed.
 * RemoveLeftOvers belongs at the end of a build, since it deletes what the last manifest lists and
 * nobody has claimed by then.
 */
#include "content_output.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace ContentBuild {

namespace {

constexpr const char* ManifestFile = "manifest.txt";

} // namespace

bool IsOlderThan(const fs::path& file, fs::file_time_type time) {
    // Existence is tested first, as last_write_time throws for a missing file. Equal times count
    // as older.
    return !fs::exists(file) || fs::last_write_time(file) <= time;
}

fs::path ContentOutput::Claim(const fs::path& file) {
    _claimed.insert(file.generic_string());
    fs::create_directories((_root / file).parent_path());
    return _root / file;
}

void ContentOutput::Copy(const fs::path& source, const fs::path& file) {
    // Claimed even if the copy is skipped; otherwise an unchanged file would be removed as a
    // left-over.
    const fs::path target = Claim(file);
    if (IsOlderThan(target, fs::last_write_time(source))) {
        fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    }
}

bool ContentOutput::Write(const fs::path& file, const std::string& text) {
    const fs::path target = Claim(file);
    std::ifstream current(target);
    if (current && std::string(std::istreambuf_iterator<char>(current), {}) == text) {
        return false;
    }

    // The flush makes a failed write show in the stream's state before it is tested.
    if (!(std::ofstream(target) << text << std::flush)) {
        throw std::runtime_error(target.string() + ": cannot be written");
    }
    return true;
}

void ContentOutput::RemoveLeftOvers() {
    // Without a manifest, as in a first build, nothing is read and nothing removed.
    std::ifstream previous(_root / ManifestFile);
    for (std::string file; std::getline(previous, file);) {
        if (!file.empty() && !_claimed.contains(file)) {
            fs::remove(_root / file);
        }
    }

    std::string manifest;
    for (const std::string& file : _claimed) {
        manifest += file + "\n";
    }
    Write(ManifestFile, manifest);
}

} // namespace ContentBuild
