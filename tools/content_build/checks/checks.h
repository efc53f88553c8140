#pragma once

namespace ContentBuild {

class ContentSource;

/// Runs every content rule. A new family of rules is a file in this folder, declared here and called in checks.cpp.
void CheckContent(ContentSource& source);

/// Every language has every term, with the same placeholders, in letters that the fonts have.
void CheckTranslations(ContentSource& source);

/// Cards and questions have sound ids and weights, and their pictures and texts exist.
void CheckCards(ContentSource& source);

/// Every kind of level has its template, and the built-in level order and the pack meter have their levels.
void CheckLevels(ContentSource& source);

/// There are match puzzles, each of three known cards and three emoji, with a key that pairs them one to one.
void CheckPuzzles(ContentSource& source);

/// Every model can be built.
void CheckModels(ContentSource& source);

/// Rooms have their furniture and anchors, and their objects a price and a model for every level.
void CheckRooms(ContentSource& source);

/// Every wheel of fortune is full, can be drawn from, and asks for no more cards than exist.
void CheckWheels(ContentSource& source);

/// No pack asks for more cards than exist, and every row of the pack game has enough packs.
void CheckPacks(ContentSource& source);

} // namespace ContentBuild
