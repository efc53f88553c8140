#pragma once

#include "engine/render/texture.h"
#include "game/core/collection/card_types.h"

#include <boost/describe/class.hpp>

namespace Jestrum {

/// One card of the catalog, from assets/Memes. It holds only the names of its pictures, so that a picture takes memory
/// only while a card shows it.
struct MemeCardProperties {
    int id = 0;
    Jestrum::Rarity rarity = Jestrum::Rarity::Common;
    /// The questions that its author had in mind; the rules ignore them.
    std::vector<int> matchedQuestions{};
    Jestrum::CardTypeLookUp cardTypeLookUp{};
    std::vector<std::string> frames{};
    std::string texture{};
    int fps = 0;

    int ID() const { return id; }
    Jestrum::Rarity Rarity() const { return rarity; }
    const std::vector<int>& MatchedQuestions() const { return matchedQuestions; }
    const Jestrum::CardTypeLookUp& CardTypeLookUp() const { return cardTypeLookUp; }
    const std::vector<std::string>& Frames() const { return frames; }
    int FPS() const { return fps; }
    /// An epic card is shown as its frames, any other as its texture.
    bool IsGif() const { return rarity == Jestrum::Rarity::Epic; }
    /// `halvings` as for `Engine::Assets::LoadTexture`.
    Engine::TextureHandle LoadTexture(int halvings = 0) const;
    std::vector<Engine::SpriteHandle> LoadFrames(int halvings = 0) const;
};
BOOST_DESCRIBE_STRUCT(MemeCardProperties, (), (id, rarity, matchedQuestions, cardTypeLookUp, frames, texture, fps))

using MemeCardHandle = std::shared_ptr<const MemeCardProperties>;
using CardList = std::vector<MemeCardHandle>;

} // namespace Jestrum
