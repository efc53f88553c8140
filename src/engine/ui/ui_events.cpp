#include "engine/ui/ui_events.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

#include <tuple>

namespace Engine::UiEvents {
namespace {

/// In canvas units.
constexpr float DragThreshold = 24.0F;

struct TouchInProgress {
    PointerData pointer;
    int beganInFrame = 0;
    Ref<Component> pressed;
    Ref<Component> dragged;
    bool isDragging = false;
    bool isOverUi = false;
};

TouchInProgress touch;

template <class Handler>
Ref<Component> FindHandler(const SceneObject* object) {
    for (; object != nullptr; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()) != nullptr) {
                return component.get();
            }
        }
    }
    return {};
}

template <class Handler>
void Send(const Ref<Component>& receiver, void (Handler::*hook)(const PointerData&)) {
    if (receiver && receiver->IsActiveAndEnabled()) {
        const PointerData pointer = touch.pointer;
        RunLogged([&] { (dynamic_cast<Handler&>(*receiver).*hook)(pointer); });
    }
}

bool CatchesTouches(const SceneObject& object) {
    return std::ranges::any_of(object.Components(), [](const auto& owned) {
        const Component* component = owned.get();
        const auto* graphic = dynamic_cast<const Graphic*>(component);
        return component->IsActiveAndEnabled() &&
               ((graphic != nullptr && graphic->blocksTouches) || dynamic_cast<const PointerHandler*>(component) ||
                dynamic_cast<const DragHandler*>(component));
    });
}

bool IsPiercedBy(const SceneObject& object, const Ray& ray) {
    const Ref<RectTransform> rect = object.Get<RectTransform>();
    const std::optional<Vec2> point = rect ? rect->Intersect(ray) : std::nullopt;
    return point && rect->LocalRect().Contains(*point);
}

bool LetsTouchesIn(const SceneObject& object, const Ray& ray) {
    if (!object.IsActiveSelf()) {
        return false;
    }

    const Ref<Canvas> canvas = object.Get<Canvas>();
    const Ref<CanvasGroup> group = object.Get<CanvasGroup>();
    return (!canvas || canvas->IsEnabled()) && (!group || group->BlocksTouches()) &&
           (!object.Get<Mask>() || IsPiercedBy(object, ray));
}

SceneObject* HitInTree(SceneObject& object, const Ray& ray) {
    if (!LetsTouchesIn(object, ray)) {
        return nullptr;
    }

    for (auto child = object.Children().rbegin(); child != object.Children().rend(); ++child) {
        if (SceneObject* hit = HitInTree(**child, ray)) {
            return hit;
        }
    }
    return IsPiercedBy(object, ray) && CatchesTouches(object) ? &object : nullptr;
}

/// A finger that comes down in one frame was set on the picture of the frame before, or of the one before that while
/// the frame before was being made: a control that first came into sight or within reach in the frame before, or
/// since, is not what it meant to press. Whatever brought it there counts: the control switched on, with its own
/// object or one around it; a canvas around it switched on; a canvas group around it faded in from nothing or let
/// touches through again.
bool WasOnScreenBefore(const Component& handler, int touchFrame) {
    const auto isNew = [touchFrame](int sinceFrame) { return sinceFrame >= touchFrame - 1; };
    if (isNew(handler.RunningSinceFrame())) {
        return false;
    }
    for (const SceneObject* object = handler.Object(); object != nullptr; object = object->Parent()) {
        const Ref<Canvas> canvas = object->Get<Canvas>();
        const Ref<CanvasGroup> group = object->Get<CanvasGroup>();
        if ((canvas && isNew(canvas->RunningSinceFrame())) || (group && isNew(group->ShownSinceFrame()))) {
            return false;
        }
    }
    return true;
}

void Press(const Ref<SceneObject>& hit) {
    touch.pressed = FindHandler<PointerHandler>(hit.Get());
    if (touch.pressed && !WasOnScreenBefore(*touch.pressed, touch.beganInFrame)) {
        touch.pressed = nullptr;
    }
    touch.dragged = FindHandler<DragHandler>(hit.Get());
    Send(touch.pressed, &PointerHandler::OnPointerDown);
}

void Drag() {
    if (!touch.dragged) {
        return;
    }

    if (!touch.isDragging) {
        if (glm::distance(touch.pointer.position, touch.pointer.pressPosition) <
            DragThreshold * Canvas::ScaleFactor()) {
            return;
        }
        touch.isDragging = true;
        if (touch.pressed && touch.pressed->Object() != touch.dragged->Object()) {
            Send(std::exchange(touch.pressed, nullptr), &PointerHandler::OnPointerUp);
        }
        Send(touch.dragged, &DragHandler::OnBeginDrag);
    }
    Send(touch.dragged, &DragHandler::OnDrag);
}

void Release(const Ref<SceneObject>& hit) {
    // What came into sight or within reach while the finger was down is judged again as it lifts.
    const bool isClick = touch.pressed && FindHandler<PointerHandler>(hit.Get()) == touch.pressed &&
                         WasOnScreenBefore(*touch.pressed, touch.beganInFrame);

    Send(touch.pressed, &PointerHandler::OnPointerUp);
    if (isClick) {
        Send(touch.pressed, &PointerHandler::OnPointerClick);
    }
    if (touch.isDragging) {
        Send(touch.dragged, &DragHandler::OnEndDrag);
    }
}

} // namespace

void Process() {
    const std::optional<Touch> first = Input::FirstTouch();
    if (!first) {
        Reset();
        return;
    }
    if (first->phase == TouchPhase::Stationary) {
        return;
    }

    if (first->phase == TouchPhase::Began) {
        Reset();
        touch.pointer = {first->position, first->position, {}};
        touch.beganInFrame = Time::FrameCount();
    }
    touch.pointer.delta = first->position - std::exchange(touch.pointer.position, first->position);

    const Ref<SceneObject> hit = HitTest(first->position);
    touch.isOverUi = static_cast<bool>(hit);

    switch (first->phase) {
    case TouchPhase::Began: return Press(hit);
    case TouchPhase::Ended: return Release(hit);
    case TouchPhase::Canceled: return Release(nullptr);
    default: return Drag();
    }
}

void Reset() {
    touch = {};
}

bool IsPointerOverUi() {
    return touch.isOverUi;
}

Ref<SceneObject> HitTest(Vec2 screenPoint) {
    SceneObject* top = nullptr;
    // As things are drawn: the screen over the world, then by sorting order, then the nearer or the younger.
    std::tuple<bool, int, float> topRank;

    for (Drawable* drawable : Drawable::All()) {
        const auto* canvas = dynamic_cast<const Canvas*>(drawable);
        const std::optional<Ray> ray = canvas && !canvas->IsNested() ? canvas->RayThrough(screenPoint) : std::nullopt;
        SceneObject* hit = ray ? HitInTree(*canvas->Object(), *ray) : nullptr;
        if (hit == nullptr) {
            continue;
        }

        const float depth = canvas->IsOverlay() ? 0.0F : glm::dot(hit->Position() - ray->origin, ray->direction);
        const std::tuple rank(canvas->IsOverlay(), canvas->sortingOrder, -depth);
        if (depth >= 0.0F && (top == nullptr || rank >= topRank)) {
            top = hit;
            topRank = rank;
        }
    }
    return top;
}

Ref<Component> PointerHandlerAt(Vec2 screenPoint) {
    return FindHandler<PointerHandler>(HitTest(screenPoint).Get());
}

} // namespace Engine::UiEvents
