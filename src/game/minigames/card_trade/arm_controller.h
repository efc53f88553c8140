#pragma once

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"

namespace Jestrum::CardTradeMiniGame {

/// A trader's three buttons, which dip when they are pressed. They are the object's children.
class ButtonController : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> acceptButton;
    Engine::Ref<Engine::SceneObject> clearButton;
    Engine::Ref<Engine::SceneObject> moreButton;
    float pressHeight = 0.125F;
    /// A pressed button also swells by this much for a moment, so that a press is seen from across the table.
    float popScale = 1.0F;

    void OkayPressed() const { Dip(acceptButton); }
    void MorePressed() const { Dip(moreButton); }
    void CancelPressed() const { Dip(clearButton); }

    /// Takes the buttons off the table once no move can follow, so that none of them looks pressable.
    void Retract() const;
    /// Puts them back at once.
    void Restore() const;

private:
    void OnCreate() override { _restScale = Object()->LocalScale(); }
    void Dip(const Engine::Ref<Engine::SceneObject>& button) const;

    Engine::Vec3 _restScale{1.0F};
};

/// A trader's arm: it reaches for a button, presses it and comes back. Q, W and E make it do so just for show.
class ArmController : public Engine::Component {
public:
    /// Where the arm goes to press each button.
    Engine::Ref<Engine::SceneObject> acceptButton;
    Engine::Ref<Engine::SceneObject> moreButton;
    Engine::Ref<Engine::SceneObject> cancelButton;
    Engine::Ref<ButtonController> buttonController;
    float moveTime = 0.5F;
    float pressTime = 0.2F;
    int pressCount = 1;
    float pressHeight = 0.25F;

    /// The arm is back at rest.
    Engine::Event<> OnArmAnimCompleted;

    void Accept() { Press(acceptButton, &ButtonController::OkayPressed); }
    void More() { Press(moreButton, &ButtonController::MorePressed); }
    void Cancel() { Press(cancelButton, &ButtonController::CancelPressed); }

private:
    using Dip = void (ButtonController::*)() const;

    void OnCreate() override { _defaultPos = Object()->LocalPosition(); }
    void OnEnable() override { Object()->SetLocalPosition(_defaultPos); }
    void OnDisable() override;
    void OnFrame() override;

    /// Takes over from a press that is still under way.
    void Press(const Engine::Ref<Engine::SceneObject>& button, Dip dip);
    void PressAnim(Dip dip);
    void ReturnDefaultPosition();

    /// In the parent's space, as a waiting level moves with the table.
    Engine::Vec3 _defaultPos;
};

} // namespace Jestrum::CardTradeMiniGame
