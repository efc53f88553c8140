#pragma once

#include "engine/scene/scene_object.h"

namespace Engine {
class Slider;
class Text;
} // namespace Engine

namespace Jestrum::UI {

/// One side's bar of the old-style laugh meter.
class FunnyBarOld : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> emojiImage;
    Engine::Ref<Engine::Slider> fillSlider;
    Engine::Ref<Engine::Text> nameText;

    /// A bar that appears springs up empty; one that is shown already stays as it is.
    void Show(bool show);
    void SetBarFill(float fill);
    void ResetBar();
    void SetText(const std::string& name);

private:
    void OnCreate() override { _defaultScale = Object()->LocalScale(); }

    Engine::Vec3 _defaultScale{1.0F};
};

} // namespace Jestrum::UI
