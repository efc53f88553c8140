#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace Tovarin::UI::Widgets {

/// Base of the hints that show a gesture with a hand and a ring under its finger tip. A hint loops for as long as its
/// object is switched on, and starts afresh each time.
class TutorialHand : public Engine::Component {
public:
    Engine::Ref<Engine::Image> handImage;
    Engine::Ref<Engine::Image> tapImage;

protected:
    Engine::Ref<Engine::SceneObject> Hand() const { return handImage->Object(); }
    Engine::Ref<Engine::SceneObject> Ring() const { return tapImage->Object(); }

    /// A line between two points of the widget's own space, for `DrawGizmos`.
    void DrawGizmoLine(Engine::Vec2 from, Engine::Vec2 to) const;

private:
    void OnLateFrame() override;
};

/// A hint whose loop is a tween sequence.
class TutorialSequenceWidget : public TutorialHand {
protected:
    /// Adds one pass of the gesture. Every pass begins with the hand at rest and the ring unseen.
    virtual void Compose(const Engine::Sequence& loop) = 0;

    void AppendPress(const Engine::Sequence& loop, float duration) const;
    void AppendLift(const Engine::Sequence& loop, float duration) const;
    /// Keeps the hand's depth.
    Engine::Tween MoveHand(Engine::Vec2 to, float duration) const;
    /// For the gestures that travel: they start at the widget's origin with an opaque hand.
    void ReturnHandToOrigin() const;

private:
    void OnEnable() override;
    void OnDisable() override { _tutorialSequence.Kill(); }

    Engine::Sequence _tutorialSequence;
};

class TutorialTapWidget : public TutorialSequenceWidget {
public:
    float pauseTime = 1.5F;
    float animationTime = 0.5F;

private:
    void Compose(const Engine::Sequence& loop) override;
};

class TutorialHoldWidget : public TutorialSequenceWidget {
public:
    float pauseTime = 1.5F;
    float tapAnimationTime = 0.25F;
    float holdAnimationTime = 2.0F;

private:
    void Compose(const Engine::Sequence& loop) override;
};

class TutorialSwipeWidget : public TutorialSequenceWidget {
public:
    /// Counter-clockwise from the x axis.
    float swipeAngle = 0.0F;
    float swipeDistance = 400.0F;
    float pauseTime = 0.5F;
    float tapAnimationTime = 0.25F;
    float swipeAnimationTime = 0.75F;

    void DrawGizmos() const;

private:
    void Compose(const Engine::Sequence& loop) override;
};

/// Slides to one side, to the other, and back to the middle.
class TutorialSliderWidget : public TutorialSequenceWidget {
public:
    float slideAngle = 0.0F;
    float slideDistance = 400.0F;
    float pauseTime = 1.0F;
    float tapAnimationTime = 0.25F;
    float slideAnimationTime = 2.0F;

    void DrawGizmos() const;

private:
    void Compose(const Engine::Sequence& loop) override;
};

class TutorialDragDropWidget : public TutorialSequenceWidget {
public:
    /// A sibling of the hand.
    Engine::Ref<Engine::SceneObject> dropTarget;
    float pauseTime = 0.5F;
    float tapAnimationTime = 0.25F;
    float moveAnimationTime = 1.5F;

private:
    void Compose(const Engine::Sequence& loop) override;
};

/// Traces a lying figure eight by the game's clock.
class TutorialEightWidget : public TutorialHand {
public:
    float animationTime = 2.0F;
    /// Half the figure's width and height.
    Engine::Vec2 shapeSize{200.0F, 70.0F};

    void DrawGizmos() const;

private:
    void OnEnable() override { _handStartPosition = Hand()->LocalPosition(); }
    void OnFrame() override;

    Engine::Vec2 PointAt(float share) const;

    Engine::Vec3 _handStartPosition;
};

} // namespace Tovarin::UI::Widgets
