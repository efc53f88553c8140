#include "game/core/collection/meme_card_properties.h"

#include "engine/assets/assets.h"

namespace Jestrum {

Engine::TextureHandle MemeCardProperties::LoadTexture() const {
    return Engine::Assets::LoadTexture(texture);
}

std::vector<Engine::SpriteHandle> MemeCardProperties::LoadFrames() const {
    std::vector<Engine::SpriteHandle> sprites;
    for (const std::string& frame : frames) {
        sprites.push_back(Engine::Assets::LoadSprite(frame));
    }
    return sprites;
}

} // namespace Jestrum
