#pragma once

#include "engine/scene/scene_object.h"

namespace Engine {
class Image;
class Slider;
class Text;
} // namespace Engine

namespace Jestrum::UI {
class FunnyBarOld;
}

/// The laugh meter, in the form that `DebugOptions::IsOldFunnyBarUI` chooses: two bars that fill towards a fixed value,
/// or this object's own tug of war between the two totals. It only shows what the round tells the UI bus.
class FunnyBarUI : public Engine::Component {
public:
    /// The player's share of all points.
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Image> goingRight;
    Engine::Ref<Engine::Image> goingLeft;
    Engine::Ref<Engine::SceneObject> emoji;
    Engine::Ref<Engine::Text> playerPointText;
    Engine::Ref<Engine::Text> opponentPoint;

    /// Not below this object: each form is switched by itself.
    Engine::Ref<Jestrum::UI::FunnyBarOld> playerOldFunnyBar;
    Engine::Ref<Jestrum::UI::FunnyBarOld> opponentOldFunnyBar;

    void Show(bool show);
    void SetPoints(int playerAdd, int opponentAdd, float duration);
    void ResetPoints();
    void SetOldFunnyBarUIText(const std::string& opponentName);
    /// Both forms, whichever is in use.
    void HideAllFunnyBars();
    /// These count a side's points up by `added` in the new form.
    void SetPlayerPoint(int added, float duration);
    void SetOpponentPoint(int added, float duration);

private:
    void OnFirstFrame() override;

    void FillOldBars();
    void FillLaughBar(float duration);
    void DisableMoveParticles();

    /// Points earned in this game.
    int _playerPoint = 0;
    int _opponentPoint = 0;
};
