#pragma once

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace Jestrum {

/// The stamp that slams onto a revealed card which the player already owns.
class DuplicateStamp : public Engine::Component {
public:
    Engine::Vec3 stampPosition;
    Engine::Vec3 stampEuler;
    float startScale = 0.0F;
    float endScale = 1.0F;
    float scaleTime = 0.0F;
    Engine::Ease scaleEase = Engine::Ease::OutQuad;

    /// `co_await` the result for the moment it lands.
    Engine::Tween Stamp();
    void Hide();

private:
    Engine::Tween _stampSeq;
};

} // namespace Jestrum
