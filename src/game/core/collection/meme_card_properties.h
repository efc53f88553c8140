#pragma once

#include "engine/render/texture.h"
#include "game/core/collection/card_types.h"

#include <boost/describe/class.hpp>

namespace Jestrum {

/// One card of the catalog, from assets/Memes. It holds only the names of its pictures, so that a picture takes memory
/// only while a card shows it.
struct MemeCardProperties {
    int id = 0;
    Rarity rarity = Rarity::Common;
    /// The questions that its author had in mind; the rules ignore them.
    std::vector<int> matchedQuestions{};
    CardTypeLookUp cardTypeLookUp{};
    std::vector<std::string> frames{};
    std::string texture{};
    int fps = 0;

    /// An epic card is shown as its frames, any other as its texture.
    bool IsGif() const { return rarity == Rarity::Epic; }
    /// `halvings` as for `Engine::Assets::LoadTexture`.
    Engine::TextureHandle LoadTexture(int halvings = 0) const;
    std::vector<Engine::SpriteHandle> LoadFrames(int halvings = 0) const;
};
BOOST_DESCRIBE_STRUCT(MemeCardProperties, (), (id, rarity, matchedQuestions, cardTypeLookUp, frames, texture, fps))

using MemeCardHandle = std::shared_ptr<const MemeCardProperties>;
using CardList = std::vector<MemeCardHandle>;

} // namespace Jestrum
