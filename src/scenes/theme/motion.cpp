/*
 * Animates objects by attaching a component that calls a pose function with the seconds since its
 * last restart. Most of the functions below read the object's scale, position or rotation when
 * they are called and move relative to that, so place and size the object first. A pose that
 * returns false rests until the next restart.
 */
#include "scenes/theme/motion.h"

#include "engine/core/time.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"

namespace Theme {
namespace {

using namespace Engine;

/// Poses its object by the time since it, or the canvas above it, was switched on, and rests while it is hidden.
class Motion : public Component {
public:
    /// Returns false once there is nothing more to do.
    using Pose = std::function<bool(SceneObject& object, float seconds)>;

    explicit Motion(Pose pose) : _pose(std::move(pose)) {}

private:
    void OnCreate() override {
        _canvas = Object()->GetInParents<Canvas>();
        if (_canvas) {
            // Hiding a canvas need not switch off the objects under it, so `OnEnable` alone could
            // miss its return. Without a canvas the motion runs on `OnEnable` alone.
            _canvas->OnShown.Subscribe(this, &Motion::Restart);
        }
    }

    void OnEnable() override { Restart(); }

    void OnFrame() override {
        if (_isMoving && (!_canvas || _canvas->IsEnabled())) {
            _isMoving = _pose(*Object(), static_cast<float>(Time::RealNow() - _startTime));
        }
    }

    void Restart() {
        if (IsActiveAndEnabled()) {
            _startTime = Time::RealNow();
            // Posed at once, so that the object is not seen at rest before its entrance begins.
            _isMoving = _pose(*Object(), 0.0F);
        }
    }

    Pose _pose;
    Ref<Canvas> _canvas;
    double _startTime = 0.0;
    bool _isMoving = false;
};

/// From 0 to 1 in `seconds` and back again, gently, for ever.
float Swing(float time, float seconds) {
    // With `seconds` at 0.7 this gives 0 at the start, 0.5 at 0.35, 1 at 0.7 and 0 again at 1.4.
    return 0.5F - 0.5F * std::cos(time / seconds * Pi);
}

} // namespace

void PopIn(Node object, float delay) {
    constexpr float Duration = 0.3F;

    object->Add<Motion>([delay, scale = object->LocalScale()](SceneObject& moved, float time) {
        const float progress = Progress(time - delay, Duration);
        moved.SetLocalScale(scale * Evaluate(Ease::OutBack, progress));
        return progress < 1.0F;
    });
}

void SlideIn(Node object, Vec2 offset, float delay) {
    constexpr float Duration = 0.45F;

    const Ref<RectTransform> rect = RectOf(*object);
    object->Add<Motion>([=, rest = rect->AnchoredPosition()](SceneObject& /*moved*/, float time) {
        const float progress = Progress(time - delay, Duration);
        rect->SetAnchoredPosition(rest + offset * (1.0F - Evaluate(Ease::OutCubic, progress)));
        return progress < 1.0F;
    });
}

void Pulse(Node object, float scale, float seconds) {
    object->Add<Motion>([=, rest = object->LocalScale()](SceneObject& moved, float time) {
        moved.SetLocalScale(rest * Lerp(1.0F, scale, Swing(time, seconds)));
        return true;
    });
}

void Bob(Node object, Vec2 offset, float seconds) {
    const Ref<RectTransform> rect = RectOf(*object);
    object->Add<Motion>([=, rest = rect->AnchoredPosition()](SceneObject& /*moved*/, float time) {
        rect->SetAnchoredPosition(rest + offset * Swing(time, seconds));
        return true;
    });
}

void Sway(Node object, float degrees, float seconds) {
    object->Add<Motion>([=, rest = object->LocalRotation()](SceneObject& moved, float time) {
        // Starts at -`degrees`, is upright after half of `seconds` and reaches +`degrees` after
        // all of them.
        moved.SetLocalRotation(rest * AngleAxis(Lerp(-degrees, degrees, Swing(time, seconds)), Axis::Forward));
        return true;
    });
}

void Spin(Node object, float secondsPerTurn) {
    object->Add<Motion>([=](SceneObject& moved, float time) {
        // Replaces the rotation instead of adding to it, so a tilt given earlier is lost. At 4
        // seconds per turn, one second gives -90 degrees.
        moved.SetLocalRotation(AngleAxis(-360.0F * time / secondsPerTurn, Axis::Forward));
        return true;
    });
}

void ShowWhile(Node object, std::function<bool()> condition) {
    // On the parent, as an object that is switched off cannot watch for anything.
    object->Parent()->Add<Motion>([condition, shown = Ref<SceneObject>(&*object)](SceneObject& /*parent*/, float time) {
        // A restart poses at time 0, which hides the object without calling the condition; later
        // frames ask it. Each return switches the object on afresh, so a `PopIn` on it plays
        // again.
        shown->SetActive(time > 0.0F && condition());
        return true;
    });
}

} // namespace Theme
