#include "scenes/card_round/round_framing.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace Jestrum::Scenes {

using namespace Engine;

void FollowsTheRoundsZoom::OnLateFrame() {
    const float zoom = Camera::Zoom(RoundFraming::WiderZoom);
    Object()->SetLocalScale(zoom);
    for (SceneObject* piece : Object()->Children()) {
        piece->SetLocalScale(1.0F / zoom);
    }
}

Ref<SceneObject> AddZoomedPlace(SceneObject& screen, std::string name, const Theme::Place& place) {
    using namespace Theme;
    const Ref<SceneObject> picture = Group(
        screen, "Zoomed picture",
        At::Bottom(0.0F, RoundFraming::KeptLine).Pivot(0.5F, RoundFraming::CroppedBelow).Size(Canvas::ReferenceSize));
    picture->Add<FollowsTheRoundsZoom>();
    return Group(picture, std::move(name), place);
}

} // namespace Jestrum::Scenes
