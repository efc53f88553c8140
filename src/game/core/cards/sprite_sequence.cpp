/*
 * Turns the pages of an animated card by adding up frame time until it reaches the period that
 * SetFps derives. The page counter only grows and is wrapped when a sprite is picked, so new pages
 * begin wherever the counter stands.
 */
#include "game/core/cards/sprite_sequence.h"

#include "engine/core/time.h"

namespace Jestrum {

void SpriteSequence::SetSprites(std::vector<Engine::SpriteHandle> sprites) {
    _sprites = std::move(sprites);

    // Otherwise a reused card would show its last picture until the first turn.
    ShowCurrentSprite();
}

void SpriteSequence::SetFps(int fps) {
    fpsTarget = fps;
    // A rate of 9 gives about 0.111 seconds a page; zero or less gives infinity, which the timer
    // never reaches.
    _period = fps > 0 ? 1.0F / static_cast<float>(fps) : std::numeric_limits<float>::infinity();
}

void SpriteSequence::SetActive(bool isActive) {
    spriteRenderer->SetEnabled(isActive);
    _isActive = isActive;
}

void SpriteSequence::OnFrame() {
    if (!_isActive) {
        return;
    }

    if (_timer >= _period) {
        ShowCurrentSprite();
        ++_frameCount;
        _timer = 0.0F;
    }
    _timer += Engine::Time::Delta();
}

void SpriteSequence::ShowCurrentSprite() {
    // Counter 7 with 3 pages picks page 1. The empty check also keeps the remainder from dividing
    // by zero.
    spriteRenderer->sprite = _sprites.empty() ? nullptr : _sprites[_frameCount % _sprites.size()];
}

} // namespace Jestrum
