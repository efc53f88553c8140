/*
 * Draws a line between two match objects and keeps the state of both ends in step with it.
 * `Initialize` ties it to the first object, the free end then follows given positions, and
 * `SetSecondObject` fixes it. Either end can ask for the line's removal through its event.
 */
#include "game/minigames/match/link.h"

#include "engine/scene/scene.h"

namespace Jestrum::MatchGame {

using namespace Engine;

void Link::Initialize(MatchGameObject& object) {
    _object1 = object;
    Attach(object);
    // Both points start at the anchor, so the line has no length until its last point is moved.
    line->points.assign(2, object.lineAnchorPoint->Position());
    line->startWidth = Width;
    line->endWidth = Width;
    line->material = neutralMaterial;
}

void Link::UpdateLinkSecondPosition(Vec3 position, int lineNumber) const {
    constexpr float StepDown = 0.01F;
    line->points.back() = position - Axis::Up * (StepDown * static_cast<float>(lineNumber));
}

void Link::SetSecondObject(MatchGameObject& object) {
    _object2 = object;
    Attach(object);
    line->points.back() = object.lineAnchorPoint->Position();
}

void Link::Attach(MatchGameObject& object) {
    object.PlayScaleUpTween();
    object.EnableGreenOutline(true);
    object.hasLink = true;
    object.MatchObjectLinkDestroyed.Subscribe(this, &Link::DestroyLink);
}

// Needs both ends, so call it only after `SetSecondObject`.
void Link::AllLinksCompleted() const {
    _object1->linkedObject = _object2;
    _object2->linkedObject = _object1;
}

void Link::LinkFinalize(bool isCorrect) const {
    line->material = isCorrect ? correctMaterial : wrongMaterial;
    _object1->ShowVerdict(isCorrect);
    _object2->ShowVerdict(isCorrect);
}

// A line dropped halfway has no second end, hence the check. The ends are freed before the event
// is raised, so listeners already find them without a link.
void Link::DestroyLink() {
    for (const Ref<MatchGameObject>& end : {_object1, _object2}) {
        if (end) {
            end->hasLink = false;
            end->MatchObjectLinkDestroyed.Unsubscribe(this, &Link::DestroyLink);
            end->EnableGreenOutline(false);
        }
    }
    OnLinkDestroyed.Raise(*this);
    Destroy(Object());
}

} // namespace Jestrum::MatchGame
