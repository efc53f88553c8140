#pragma once

#include "engine/scene/scene_object.h"

namespace Engine {
class Text;
}

namespace Jestrum::UI {

/// An overlay that shows a question on the screen when the UI bus asks for it.
class QuestionUI : public Engine::Component {
public:
    Engine::Ref<Engine::Text> questionText;
    Engine::Ref<Engine::SceneObject> insidePanel;

private:
    void OnCreate() override;
};

} // namespace Jestrum::UI
