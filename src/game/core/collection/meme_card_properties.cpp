/*
 * Loads a card's pictures by the names it stores and keeps no handle to them, so the caller
 * decides how long they are held.
 */
#include "game/core/collection/meme_card_properties.h"

#include "engine/assets/assets.h"

namespace Jestrum {

Engine::TextureHandle MemeCardProperties::LoadTexture(int halvings) const {
    return Engine::Assets::LoadTexture(texture, halvings);
}

std::vector<Engine::SpriteHandle> MemeCardProperties::LoadFrames(int halvings) const {
    std::vector<Engine::SpriteHandle> sprites;
    for (const std::string& frame : frames) {
        // A full-size frame is loaded as a sprite; a reduced one is loaded as a texture and needs
        // a sprite made around it.
        sprites.push_back(halvings == 0 ? Engine::Assets::LoadSprite(frame)
                                        : Engine::MakeSprite(Engine::Assets::LoadTexture(frame, halvings)));
    }
    return sprites;
}

} // namespace Jestrum
