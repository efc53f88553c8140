/*
 * Turns five asset folders into lookup tables from id to name and writes them as one JSON file.
 * BuildTable makes each table: a key function reads the id from an asset, and a sorted map
 * collects the pairs and exposes ids that are used twice. The key functions may throw on a missing
 * or mistyped field, since that becomes a rejection of the file.
 */
#include "name_tables.h"

#include "content_output.h"
#include "content_source.h"

#include <map>

namespace ContentBuild {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using KeyOf = std::function<json(const json& asset)>;
enum class Naming { FileName, ContentPath };

/// In the stored form of a dictionary: its keys and its values as two lists.
json BuildTable(ContentSource& source, const fs::path& folder, const KeyOf& keyOf, Naming naming = Naming::FileName) {
    std::map<json, std::string> names;
    source.ForEachJson(folder, [&](const fs::path& file, const json& asset) {
        const fs::path path = fs::path(file).replace_extension();
        // Memes/a/x.json is named a/x by FileName, but Memes/a/x by ContentPath.
        const fs::path name = naming == Naming::ContentPath ? path : path.lexically_relative(folder);

        // emplace keeps the earlier entry, so the second file is the one rejected and the message
        // can name the first.
        const auto [entry, isNew] = names.emplace(keyOf(asset), name.generic_string());
        if (!isNew) {
            source.Reject(file, "its id " + entry->first.dump() + " is also that of " + entry->second);
        }
    });

    // Both lists start as arrays, so that a folder without assets gives [] and not null.
    json table = {{"keyData", json::array()}, {"valueData", json::array()}};
    for (const auto& [key, name] : names) {
        table["keyData"].push_back(key);
        table["valueData"].push_back(name);
    }
    return table;
}

json Id(const json& asset) {
    return asset.at("id").get<int>();
}

json LevelType(const json& asset) {
    return asset.at("miniGamePrefabType");
}

json IdAndLevel(const json& asset) {
    return {{"key1", Id(asset)}, {"key2", asset.at("level").get<int>()}};
}

} // namespace

void BuildNameTables(ContentSource& source, ContentOutput& output) {
    json tables;
    tables["memeLookup"] = BuildTable(source, "Memes", Id);
    tables["questionNameLookup"] = BuildTable(source, "Questions", Id);
    tables["miniGameNameLookup"] = BuildTable(source, "Levels", LevelType);
    tables["idleEnvironmentLookup"] = BuildTable(source, "IdleEnvironments", Id);
    tables["unlockableResourcePathLookup"] = BuildTable(source, "Unlockables", IdAndLevel, Naming::ContentPath);
    output.Write("PrefabNameData.json", tables.dump() + "\n");
}

} // namespace ContentBuild
