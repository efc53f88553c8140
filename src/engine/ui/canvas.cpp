/*
 * Draws the object tree under an outermost canvas into a triangle batch, handing opacity and clip
 * down by value so that one branch leaves its siblings untouched. Nested canvases do not draw
 * themselves: the walk from the outermost one passes through them. An overlay canvas has one
 * mapping from its units to pixels, scale by ScaleFactor() and shift by half the screen, which
 * drawing, touch rays and WorldToScreen() must share. Fit() keeps screen canvases as large as the
 * screen in those units.
 */
#include "engine/ui/canvas.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Engine {
namespace {

/// What an object hands down to its children while a canvas is drawn.
struct Inherited {
    float opacity = 1.0F;
    std::optional<Rect> clip;
};

// Raising the upper corner to at least the lower one makes rectangles that miss each other give a
// zero size, never a negative one: 0..10 and 20..30 give 20..20.
Rect Overlap(const Rect& a, const Rect& b) {
    const Vec2 min = glm::max(a.min, b.min);
    return {min, glm::max(min, glm::min(a.max, b.max))};
}

bool IsCollapsed(const SceneObject& object) {
    return object.LocalScale().x == 0.0F || object.LocalScale().y == 0.0F;
}

void DrawComponents(SceneObject& object, TriangleBatch& batch, const DrawView& view, const Inherited& inherited) {
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        auto* drawable = dynamic_cast<Drawable*>(component.get());
        if (!component->IsActiveAndEnabled() || (graphic == nullptr && drawable == nullptr)) {
            continue;
        }

        // The batch is shared, so its state is set again before each component.
        batch.SetOpacity(inherited.opacity);
        batch.SetClip(inherited.clip);
        if (graphic != nullptr) {
            batch.SetTransform(view.worldToBatch * object.WorldMatrix());
            graphic->Draw(batch);
        } else if (!drawable->DrawsDescendants()) {
            batch.SetTransform(view.worldToBatch);
            drawable->Draw(batch, view);
        }
    }
}

void DrawTree(SceneObject& object, TriangleBatch& batch, const DrawView& view, Inherited inherited) {
    if (!object.IsActiveSelf() || IsCollapsed(object)) {
        return;
    }
    if (const Ref<Canvas> canvas = object.Get<Canvas>(); canvas && !canvas->IsEnabled()) {
        return;
    }
    if (const Ref<CanvasGroup> group = object.Get<CanvasGroup>()) {
        inherited.opacity *= group->Alpha();
    }
    if (inherited.opacity == 0.0F) {
        return;
    }

    DrawComponents(object, batch, view, inherited);

    // The mask applies only from here on, so the object's own graphics keep the outer clip.
    if (object.Get<Mask>()) {
        const Rect window = RectOf(object)->ScreenRect();
        inherited.clip = Overlap(window, inherited.clip.value_or(window));
    }
    for (SceneObject* child : object.Children()) {
        DrawTree(*child, batch, view, inherited);
    }
}

} // namespace

float Canvas::ScaleFactor() {
    // The smaller ratio lets the whole reference size fit: a 540 by 1200 screen gives min(0.5,
    // 0.625) = 0.5, and ScreenSize() is then 1080 by 2400.
    const Vec2 scale = Screen::Size() / ReferenceSize;
    return std::min(scale.x, scale.y);
}

bool Canvas::IsDrawnAtHalfOrLess() {
    // A window of exactly half the canvas must count, whatever the rounding of its division.
    constexpr float Half = 0.5F + 1e-4F;
    return ScaleFactor() <= Half;
}

Vec2 Canvas::ScreenSize() {
    return Screen::Size() / ScaleFactor();
}

void Canvas::FollowScreen() {
    // Starts at zero, so the first call with a real screen size fits the canvases too.
    static Vec2 fittedSize;
    if (std::exchange(fittedSize, Screen::Size()) == Screen::Size()) {
        return;
    }

    for (const Ref<Canvas>& canvas : Scene::FindAll<Canvas>()) {
        canvas->Fit();
    }
}

bool Canvas::IsNested() const {
    return &Outermost() != this;
}

std::optional<Ray> Canvas::RayThrough(Vec2 screenPoint) const {
    if (IsOverlay()) {
        return Ray{Vec3((screenPoint - Screen::Size() / 2.0F) / ScaleFactor(), 0.0F), Axis::Forward};
    }

    const Ref<Camera> camera = Camera::Main();
    return camera ? std::optional(camera->ScreenPointToRay(screenPoint)) : std::nullopt;
}

Vec3 Canvas::ScreenToWorld(Vec2 screenPoint) const {
    const Vec2 local = RectOf(*this)->ScreenToLocal(screenPoint).value_or(Vec2(0.0F));
    return Object()->TransformPoint(Vec3(local, 0.0F));
}

Vec2 Canvas::WorldToScreen(Vec3 worldPoint) const {
    if (IsOverlay()) {
        return Vec2(worldPoint) * ScaleFactor() + Screen::Size() / 2.0F;
    }
    return Vec2(Camera::Main()->WorldToScreenPoint(worldPoint));
}

void Canvas::Draw(TriangleBatch& batch, const DrawView& view) {
    if (IsNested()) {
        return;
    }

    DrawView ownView = view;
    if (IsOverlay()) {
        ownView = DrawView();
        ownView.worldToBatch = Mat4(ScaleFactor());
        // Zeroing this column drops depth. At scale 0.5 on a 540 by 960 screen, the point (100,
        // 200) lands on (320, 580).
        ownView.worldToBatch[2] = Vec4(0.0F);
        ownView.worldToBatch[3] = Vec4(Screen::Size() / 2.0F, 0.0F, 1.0F);
    }
    DrawTree(*Object(), batch, ownView, {});
    batch.ResetState();
}

void Canvas::OnEnable() {
    Drawable::OnEnable();
    Fit();

    for (const Ref<Canvas>& canvas : Object()->GetAllInChildren<Canvas>()) {
        // An earlier handler may have destroyed this canvas or switched it off since the list was
        // made.
        if (canvas && canvas->IsActiveAndEnabled()) {
            canvas->OnShown.Raise();
        }
    }
}

const Canvas& Canvas::Outermost() const {
    // Starting at the parent keeps a canvas from finding itself; the recursion ends where no
    // canvas lies above.
    const Ref<Canvas> outer = Object()->Parent() != nullptr ? Object()->Parent()->GetInParents<Canvas>() : nullptr;
    return outer ? outer->Outermost() : *this;
}

void Canvas::Fit() {
    const Ref<RectTransform> rect = RectOf(*this);
    if (_space == CanvasSpace::Screen && !IsNested() && rect->Size() != ScreenSize()) {
        rect->SetSize(ScreenSize());
    }
}

void CanvasGroup::SetAlpha(float alpha) {
    // Only a rise from exactly 0 counts: 0 to 0.3 is noted, 0.3 to 1 is not.
    if (std::exchange(_alpha, Clamp01(alpha)) == 0.0F && _alpha > 0.0F) {
        NoteShown();
    }
}

void CanvasGroup::SetBlocksTouches(bool blocksTouches) {
    if (!std::exchange(_blocksTouches, blocksTouches) && blocksTouches) {
        NoteShown();
    }
}

void CanvasGroup::NoteShown() {
    _shownSinceFrame = Time::FrameCount();
}

void CanvasGroup::SetInteractable(bool isInteractable) {
    if (std::exchange(_isInteractable, isInteractable) == isInteractable) {
        return;
    }
    if (isInteractable) {
        NoteShown();
    }

    for (const Ref<Selectable>& control : Object()->GetAllInChildren<Selectable>()) {
        control->RefreshState();
    }
}

} // namespace Engine
