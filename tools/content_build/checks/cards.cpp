/*
 * Checks the questions, then the meme cards, then the starting cards, because cards are held
 * against the question ids and starting cards against the card ids. Problems go to the source
 * through Reject, which records them and lets the check go on. A record that cannot be read throws
 * instead, which ends the visit of its own file and keeps its id out of the set that the next step
 * uses.
 */
#include "checks.h"
#include "read_record.h"

#include "../content_source.h"
#include "engine/platform/json.h"
#include "game/core/collection/meme_card_properties.h"
#include "game/core/collection/question.h"

#include <fmt/format.h>

#include <set>

namespace ContentBuild {
namespace {

namespace fs = std::filesystem;
using namespace Jestrum;

constexpr int LightestWeight = 1;
constexpr int HeaviestWeight = 5;
/// Three hands of three, and the hand that is dealt after the last turn.
constexpr std::size_t CardsOfOneGame = 12;

void CheckWeights(ContentSource& source, const fs::path& file, const CardTypeLookUp& weights) {
    if (weights.empty()) {
        source.Reject(file, "it has no mood");
    }
    for (const auto& [mood, weight] : weights) {
        // Both ends are allowed: 1 and 5 pass, 0 and 6 are rejected.
        if (weight < LightestWeight || weight > HeaviestWeight) {
            source.Reject(file, fmt::format("the weight of {} is not from {} to {}", Engine::EnumName(mood),
                                            LightestWeight, HeaviestWeight));
        }
    }
}

void CheckPictures(ContentSource& source, const fs::path& file, const MemeCardProperties& card) {
    if (card.IsGif() && (card.frames.empty() || card.fps < 1)) {
        source.Reject(file, "an epic card needs frames and a frame rate");
    }

    // The set merges the frames with the texture, so a picture that is named twice is looked up
    // once.
    std::set<std::string> pictures(card.frames.begin(), card.frames.end());
    pictures.insert(card.texture);
    for (const std::string& picture : pictures) {
        if (!source.HasPicture(picture)) {
            source.Reject(file, fmt::format("there is no picture \"{}\"", picture));
        }
    }
}

/// Returns their ids.
std::set<int> CheckQuestions(ContentSource& source) {
    std::set<std::string> terms;
    source.ForEachJson("translations/en", [&](const fs::path&, const nlohmann::json& texts) {
        for (const auto& text : texts.items()) {
            terms.insert(text.key());
        }
    });

    std::map<int, fs::path> files;
    source.ForEachJson("Questions", [&](const fs::path& file, const nlohmann::json& json) {
        const auto question = Read<Question>(json);
        CheckWeights(source, file, question.questionTypes);
        // The id is noted before the text is looked up, so a question without a translation still
        // exists for its neighbours and for the cards.
        files.emplace(question.id, file);

        // Terms count from 1 while ids count from 0: question 0 needs the term Questions/Q_1.
        const std::string term = fmt::format("Questions/Q_{}", question.id + 1);
        if (!terms.contains(term)) {
            source.Reject(file, "there is no translation " + term);
        }
    });

    std::set<int> ids;
    for (const auto& [id, file] : files) {
        // Each id but 0 needs its predecessor. With 0, 1 and 3, the file of 3 is rejected because
        // 2 is missing; a lowest id other than 0 is caught the same way.
        if (id != 0 && !files.contains(id - 1)) {
            source.Reject(file, fmt::format("question ids count from 0 without gaps, and there is no {}", id - 1));
        }
        ids.insert(id);
    }
    if (ids.empty()) {
        source.Reject("Questions", "there are no questions");
    }
    return ids;
}

/// Returns their ids.
std::set<int> CheckMemes(ContentSource& source, const std::set<int>& questionIds) {
    std::set<int> ids;
    source.ForEachJson("Memes", [&](const fs::path& file, const nlohmann::json& json) {
        const auto card = Read<MemeCardProperties>(json);
        // A card counts as existing even if a check below rejects it, so one bad weight does not
        // also make the starting cards name an unknown card.
        ids.insert(card.id);
        CheckWeights(source, file, card.cardTypeLookUp);
        CheckPictures(source, file, card);

        if (card.rarity == Rarity::Surprise) {
            source.Reject(file, "a card is Common, Rare or Epic");
        }
        for (const int id : card.matchedQuestions) {
            if (!questionIds.contains(id)) {
                source.Reject(file, fmt::format("there is no question {}", id));
            }
        }
    });
    return ids;
}

void CheckStartingCards(ContentSource& source, const std::set<int>& cardIds) {
    source.VisitJson("starting_cards.json", [&](const fs::path& file, const nlohmann::json& json) {
        const auto ids = json.at("initialCardIds").get<std::vector<int>>();
        if (ids.size() < CardsOfOneGame) {
            source.Reject(file, fmt::format("a game needs {} cards", CardsOfOneGame));
        }
        for (const int id : ids) {
            if (!cardIds.contains(id)) {
                source.Reject(file, fmt::format("there is no card {}", id));
            }
        }
    });
}

} // namespace

// The innermost call runs first, and each result is the argument of the next, which fixes the
// order.
void CheckCards(ContentSource& source) {
    CheckStartingCards(source, CheckMemes(source, CheckQuestions(source)));
}

} // namespace ContentBuild
