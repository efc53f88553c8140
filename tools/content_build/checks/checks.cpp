/*
 * Parses the JSON files first, then runs the families of rules on one shared source that collects
 * the problems.
 */
#include "checks.h"

#include "../content_source.h"

namespace ContentBuild {

namespace {

// The visitor is empty because parsing is the check: VisitJson records what the parser throws.
void CheckJsonSyntax(ContentSource& source) {
    source.ForEachJson("", [](const std::filesystem::path&, const nlohmann::json&) {});
}

} // namespace

void CheckContent(ContentSource& source) {
    CheckJsonSyntax(source);
    CheckTranslations(source);
    CheckCards(source);
    CheckLevels(source);
    CheckPuzzles(source);
    CheckModels(source);
    CheckRooms(source);
    CheckWheels(source);
    CheckPacks(source);
}

} // namespace ContentBuild
