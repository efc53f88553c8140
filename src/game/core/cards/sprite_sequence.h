#pragma once

#include "engine/render/sprite_renderer.h"

namespace Jestrum {

/// The flip-book of an animated card. It turns at most one page a frame, and shows nothing when it has no pages.
class SpriteSequence : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    int fpsTarget = 9;

    void SetSprites(std::vector<Engine::SpriteHandle> sprites);
    /// At 0 it never turns.
    void SetFps(int fps);
    void SetActive(bool isActive);

private:
    void OnFrame() override;

    void ShowCurrentSprite();

    std::vector<Engine::SpriteHandle> _sprites;
    std::size_t _frameCount = 0;
    float _timer = 0.0F;
    float _period = 0.0F;
    bool _isActive = false;
};

} // namespace Jestrum
