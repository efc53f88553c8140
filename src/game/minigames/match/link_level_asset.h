#pragma once

#include "engine/render/texture.h"
#include "game/core/collection/meme_card_properties.h"

namespace Jestrum::MatchGame {

/// A match is judged when this many links have been drawn.
inline constexpr int LinkCount = 3;

struct EmojiProperties {
    Engine::SpriteHandle emojiSprite;
};

/// One puzzle, from assets/puzzles.
struct LinkLevelAsset {
    CardList memeCards;
    std::vector<EmojiProperties> emojis;
    /// For each meme, the index of its emoji.
    std::vector<int> correctOrder;

    const CardList& MemeCards() const { return memeCards; }
    const std::vector<EmojiProperties>& Emojis() const { return emojis; }
    const std::vector<int>& CorrectOrder() const { return correctOrder; }
};

} // namespace Jestrum::MatchGame
