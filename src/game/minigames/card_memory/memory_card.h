#pragma once

#include "game/core/cards/card.h"

namespace Jestrum::CardMemoryMiniGame {

/// A card of the memory table, with the moves that it makes in its parent's space.
class MemoryCard : public Card {
public:
    /// Found pairs lie closer together than a card is wide, so they shrink to this on their way aside.
    float asideScale = 1.0F;

    const MemeCardHandle& Properties() const { return Property(); }
    bool IsTouchable() const { return _isTouchable; }
    bool IsOpen() const { return _isOpen; }

    /// Makes this place its own, and turns it face down.
    void SetDefaultTransform();
    void Open(float time, float height);
    void Close(float time);
    void FalseAnim(float time) const;
    void Merge(float time, bool isUpper);
    void MoveAside(Engine::Vec3 place, float time) const;
    void MoveDown(float amount, float time) const;
    /// Back to its own place, face down.
    void Reset();

private:
    bool _isTouchable = true;
    bool _isOpen = false;
    Engine::Vec3 _defaultPosition;
};

} // namespace Jestrum::CardMemoryMiniGame
