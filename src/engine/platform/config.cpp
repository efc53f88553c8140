#include "engine/platform/config.h"

#include "engine/platform/json.h"
#include "engine/platform/paths.h"

#include <fmt/format.h>

#include <map>
#include <mutex>

namespace Engine::Config {
namespace {

using Documents = std::map<std::string, Json, std::less<>>;

std::mutex mutex;
std::optional<Documents> openDocuments;

/// Objects merge key by key at every level; any other value replaces the old one, and null removes it.
void MergeInto(Documents& documents, std::string_view file, const Json& patch, std::string_view source) {
    if (!patch.is_object()) {
        JsonReader(patch, std::string(source)).Fail("expected an object");
    }
    documents[std::string(file)].merge_patch(patch);
}

/// Every entry named like a configuration file is read, so that a pipe, a device or a folder of such a name stops the
/// start with its name, where listing only the plain files would pass over it without a word.
void MergeFolder(Documents& documents, const Path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const Path& file = entry->path();
        if (file.extension() == ".json") {
            MergeInto(documents, file.filename().string(), ReadJsonFile(file), file.string());
        }
    }
    if (error && error != std::errc::no_such_file_or_directory) {
        throw FileError(fmt::format("Cannot list {}: {}", folder.string(), error.message()));
    }
}

Documents Load(const std::optional<Path>& overrideFolder) {
    Documents documents;
    MergeFolder(documents, Paths::Config());
    if (overrideFolder) {
        if (!FileSystem::Exists(*overrideFolder)) {
            throw FileError("There is no configuration folder " + overrideFolder->string());
        }
        MergeFolder(documents, *overrideFolder);
    }
    return documents;
}

/// The caller holds the mutex.
Documents& Loaded() {
    if (!openDocuments) {
        openDocuments = Load(std::nullopt);
    }
    return *openDocuments;
}

} // namespace

void Open(const std::optional<Path>& overrideFolder) {
    const std::scoped_lock lock(mutex);
    openDocuments = Load(overrideFolder);
}

bool Has(std::string_view file) {
    const std::scoped_lock lock(mutex);
    return Loaded().contains(file);
}

Json Document(std::string_view file) {
    const std::scoped_lock lock(mutex);
    const auto found = Loaded().find(file);
    return found != Loaded().end() ? found->second : Json::object();
}

std::string Text(std::string_view file, std::string_view key, std::string_view fallback) {
    const Json document = Document(file);
    return JsonReader(document, std::string(file)).Get(key, std::string(fallback));
}

void Merge(std::string_view file, std::string_view jsonText) {
    const std::scoped_lock lock(mutex);
    MergeInto(Loaded(), file, ParseJson(jsonText, file), file);
}

} // namespace Engine::Config
