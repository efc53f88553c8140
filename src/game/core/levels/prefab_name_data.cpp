/*
 * Fills the five name tables from one JSON file in the content folder, each through the same
 * two-step read of keys and values.
 */
#include "game/core/levels/prefab_name_data.h"

#include "engine/platform/json.h"
#include "engine/platform/paths.h"

namespace Jestrum {
namespace {

template <class Lookup>
void ReadTable(const Engine::JsonReader& stored, Lookup& table) {
    stored["keyData"].Read(table.keyData);
    stored["valueData"].Read(table.valueData);
    // Has to come last, since it works on the key and value lists that the two reads above have
    // just filled.
    table.OnAfterDeserialize();
}

} // namespace

PrefabNameData PrefabNameData::Load() {
    const Engine::Path file = Engine::Paths::Content() / "PrefabNameData.json";
    const Engine::Json json = Engine::ReadJsonFile(file);
    const Engine::JsonReader tables(json, file.string());

    // The tables differ in key type, which ReadTable takes from its template argument.
    PrefabNameData data;
    ReadTable(tables["memeLookup"], data.memeLookup);
    ReadTable(tables["questionNameLookup"], data.questionNameLookup);
    ReadTable(tables["miniGameNameLookup"], data.miniGameNameLookup);
    ReadTable(tables["idleEnvironmentLookup"], data.idleEnvironmentLookup);
    ReadTable(tables["unlockableResourcePathLookup"], data.unlockableResourcePathLookup);
    return data;
}

} // namespace Jestrum
