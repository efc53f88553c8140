#pragma once

#include "engine/tween/tween.h"

/// Tweens of what is drawn. The component is the tween's target.
namespace Engine {

class MeshRenderer;

/// Changes this renderer's own colour for one slot; the material stays as it is.
Tween TweenColor(const Ref<MeshRenderer>& renderer, int slot, Color to, float duration);

} // namespace Engine
