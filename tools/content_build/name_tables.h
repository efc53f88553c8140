#pragma once

namespace ContentBuild {

class ContentOutput;
class ContentSource;

/// Writes PrefabNameData.json: the file that holds each card, question, level template, room and room object, by its
/// id. An id that two files claim is rejected.
void BuildNameTables(ContentSource& source, ContentOutput& output);

} // namespace ContentBuild
