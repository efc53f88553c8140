/*
 * Checks each match puzzle against the card catalog and the known pictures, and that there is a
 * puzzle at all. The ids of the cards are collected first, for the puzzles to be compared with.
 */
#include "checks.h"

#include "../content_source.h"
#include "game/minigames/match/link_level_asset.h"

#include <fmt/format.h>

#include <numeric>
#include <set>

namespace ContentBuild {

void CheckPuzzles(ContentSource& source) {
    using Jestrum::MatchGame::LinkCount;
    namespace fs = std::filesystem;

    std::set<int> cardIds;
    source.ForEachJson("Memes",
                       [&](const fs::path&, const nlohmann::json& card) { cardIds.insert(card.value("id", 0)); });
    std::vector<int> indices(LinkCount);
    std::iota(indices.begin(), indices.end(), 0);

    bool hasPuzzle = false;
    source.ForEachJson("puzzles", [&](const fs::path& file, const nlohmann::json& puzzle) {
        // Set before the checks, so a faulty puzzle is reported for its own fault and not as
        // missing too.
        hasPuzzle = true;
        // Reading into a set drops repeats, so the size shows them: 4, 4, 9 leaves two cards. Its
        // sorted order is also what includes() requires of both sides.
        const auto cards = puzzle.at("memeCards").get<std::set<int>>();
        if (cards.size() != LinkCount || !std::ranges::includes(cardIds, cards)) {
            source.Reject(file, fmt::format("memeCards must name {} different cards of the catalog", LinkCount));
        }

        const auto emojis = puzzle.at("emojis").get<std::set<std::string>>();
        const auto exists = [&](const std::string& name) { return source.HasPicture(name); };
        if (emojis.size() != LinkCount || !std::ranges::all_of(emojis, exists)) {
            source.Reject(file, fmt::format("emojis must name {} different pictures", LinkCount));
        }

        // A vector keeps repeats, unlike the sets above. For three links, 2, 0, 1 passes and 0, 0,
        // 1 fails.
        if (!std::ranges::is_permutation(puzzle.at("correctOrder").get<std::vector<int>>(), indices)) {
            source.Reject(file, "correctOrder must give each meme the index of an emoji of its own");
        }
    });
    if (!hasPuzzle) {
        source.Reject("puzzles", "there is no puzzle for the match game");
    }
}

} // namespace ContentBuild
