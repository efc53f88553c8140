/*
 * Counts the cards of each rarity, then checks the wheels piece by piece against those counts. A
 * wheel needs the full number of pieces and at least one that can be drawn. These rules use
 * Reject, so one wheel can report several problems in a single run.
 */
#include "checks.h"

#include "../content_source.h"
#include "engine/platform/json.h"
#include "game/screens/wheel/wheel_prize.h"

#include <fmt/format.h>

#include <map>

namespace ContentBuild {
namespace {

namespace fs = std::filesystem;
using namespace Jestrum::WheelOfFortune;

/// The pictures of the pieces are eighths of a circle.
constexpr std::size_t PiecesOfAWheel = 8;

void CheckPrize(ContentSource& source, const fs::path& file, const WheelPrize& prize, int cardsOfItsRarity) {
    // A coin piece pays by addAmount, and other pieces by cardAmount; only the amount that applies
    // to the type must be at least 1.
    if ((prize.type == WheelPieceType::Coin ? prize.addAmount : prize.cardAmount) < 1) {
        source.Reject(file, "a piece pays nothing");
    }
    // A piece for 3 Epic cards is rejected when the catalog has 2, and passes when it has 3.
    if (prize.type == WheelPieceType::Card && prize.cardAmount > cardsOfItsRarity) {
        source.Reject(file, fmt::format("a piece asks for {} {} cards, and there are {}", prize.cardAmount,
                                        Engine::EnumName(prize.cardRarity), cardsOfItsRarity));
    }
}

} // namespace

void CheckWheels(ContentSource& source) {
    std::map<std::string, int> cardsByRarity;
    source.ForEachJson("Memes",
                       [&](const fs::path&, const nlohmann::json& card) { ++cardsByRarity[card.value("rarity", "")]; });

    source.ForEachJson("wheels", [&](const fs::path& file, const nlohmann::json& json) {
        const Engine::Json document(json);
        const auto prizes = Engine::JsonReader(document, "piece").As<std::vector<WheelPrize>>();

        if (prizes.size() != PiecesOfAWheel) {
            source.Reject(file, fmt::format("a wheel has {} pieces", PiecesOfAWheel));
        }
        // One piece with a positive multiplier is enough; the others may have 0.
        if (std::ranges::none_of(prizes, [](const WheelPrize& prize) { return prize.chanceMultiplier > 0; })) {
            source.Reject(file, "no piece has a chance");
        }
        for (const WheelPrize& prize : prizes) {
            // For a rarity without cards, the lookup yields 0, so a card piece of that rarity is
            // rejected.
            CheckPrize(source, file, prize, cardsByRarity[Engine::EnumName(prize.cardRarity)]);
        }
    });
}

} // namespace ContentBuild
