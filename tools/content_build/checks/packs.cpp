/*
 * Counts the cards of each rarity and holds the packs' contents and the rows of packs against
 * fixed minimums and that count. The count has to come first, as the contents and the scratch
 * game's replay are both judged by it. A pack or row that is missing from its file throws out of
 * the visitor, and VisitJson records that as a problem.
 */
#include "../content_source.h"
#include "checks.h"

#include <fmt/format.h>

#include <map>

namespace ContentBuild {
namespace {

using CardsByRarity = std::map<std::string, int>;

constexpr int FewestPacksInRow = 2;

CardsByRarity CountCards(ContentSource& source) {
    // The three rarities start at 0 so that a lookup with at() finds them even when no card has
    // that rarity.
    CardsByRarity cards{{"Common", 0}, {"Rare", 0}, {"Epic", 0}};
    source.ForEachJson("Memes", [&](const std::filesystem::path&, const nlohmann::json& card) {
        // A card that names no rarity counts as Common.
        ++cards[card.value("rarity", "Common")];
    });
    return cards;
}

void CheckContents(ContentSource& source, const CardsByRarity& catalog) {
    static const std::map<std::string, std::string> CountKeys{
        {"Common", "commonCardCount"}, {"Rare", "rareCardCount"}, {"Epic", "epicCardCount"}};

    source.VisitJson("Packs/contents.json", [&](const std::filesystem::path& file, const nlohmann::json& packs) {
        for (const char* pack : {"Common", "Rare", "Epic", "Surprise"}) {
            int total = 0;
            for (const auto& [rarity, key] : CountKeys) {
                // A count that is left out is 0, so a pack need only list the rarities it holds.
                const int count = packs.at(pack).value(key, 0);
                total += count;
                // Asking for as many cards as exist is fine: with 5 Rare cards, 5 pass and 6 are
                // rejected.
                if (count < 0 || count > catalog.at(rarity)) {
                    source.Reject(file, fmt::format("the {} pack asks for {} {} cards, and there are {}", pack, count,
                                                    rarity, catalog.at(rarity)));
                }
            }
            if (total == 0) {
                source.Reject(file, fmt::format("the {} pack holds no cards", pack));
            }
        }
    });
}

void CheckRows(ContentSource& source) {
    source.VisitJson("Packs/rows.json", [&](const std::filesystem::path& file, const nlohmann::json& rows) {
        for (const char* row : {"first", "replay"}) {
            int total = 0;
            for (const char* rarity : {"common", "rare", "epic"}) {
                const int count = rows.at(row).value(rarity, 0);
                total += count;
                if (count < 0) {
                    source.Reject(file, fmt::format("the {} row has a negative number of {} packs", row, rarity));
                }
            }
            // The sum over the rarities matters, not the mix: one common and one rare pack are
            // enough, a single epic one is not.
            if (total < FewestPacksInRow) {
                source.Reject(file, fmt::format("the {} row needs at least {} packs", row, FewestPacksInRow));
            }
        }
    });
}

} // namespace

void CheckPacks(ContentSource& source) {
    const CardsByRarity catalog = CountCards(source);
    CheckContents(source, catalog);
    CheckRows(source);

    if (catalog.at("Rare") < 2 || catalog.at("Epic") < 1) {
        source.Reject("Memes", "the scratch game's replay needs two Rare cards and an Epic one");
    }
}

} // namespace ContentBuild
