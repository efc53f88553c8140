/*
 * Picks the foremost virtual camera and steers the real one to it, blending when the choice
 * changes. Late in each frame `CameraBrain` asks `Foremost`, takes that camera's `Shot` afresh, so
 * that a moving target is followed, and mixes it with `_blendStart`. The result is kept in
 * `_shot`, from which the next blend starts.
 */
#include "engine/render/virtual_camera.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {

VirtualCamera* Foremost() {
    const std::vector<VirtualCamera*>& cameras = VirtualCamera::All();
    // Walks the list backwards because `max_element` keeps the first of equals: with priorities 5,
    // 5, 1 the second 5 wins.
    const auto found = std::ranges::max_element(cameras.rbegin(), cameras.rend(), {}, &VirtualCamera::priority);
    return found == cameras.rend() ? nullptr : *found;
}

CameraShot Blend(const CameraShot& from, const CameraShot& to, float share) {
    return {Lerp(from.position, to.position, share),
            glm::slerp(from.rotation, to.rotation, share),
            Lerp(from.fieldOfView, to.fieldOfView, share),
            Lerp(from.extraHeightBelow, to.extraHeightBelow, share),
            {Lerp(from.zoom.wider, to.zoom.wider, share), Lerp(from.zoom.taller, to.zoom.taller, share),
             Lerp(from.zoom.keptLine, to.zoom.keptLine, share)}};
}

} // namespace

CameraShot VirtualCamera::Shot() const {
    const Vec3 position = follow ? follow->Position() + followOffset : Object()->Position();
    return {position, lookAt ? LookRotation(lookAt->Position() - position) : Object()->Rotation(), fieldOfView,
            extraHeightBelow, zoom};
}

void CameraBrain::Cut() {
    _live = Foremost();
    _blendDuration = 0.0F;
    if (_live) {
        _shot = _live->Shot();
        _hasShot = true;
    }
}

void CameraBrain::OnLateFrame() {
    VirtualCamera* foremost = Foremost();
    // Without a virtual camera the real one stays as it was last set.
    if (foremost == nullptr) {
        return;
    }

    if (_live != foremost) {
        _live = foremost;
        // Starting from the last mixed shot keeps a change in mid-blend from jumping. The very
        // first shot has nothing to blend from, hence the duration of 0.
        _blendStart = _shot;
        _blendElapsed = 0.0F;
        _blendDuration = _hasShot ? defaultBlendTime : 0.0F;
    }
    _blendElapsed += Time::Delta();
    _shot = Blend(_blendStart, foremost->Shot(), glm::smoothstep(0.0F, 1.0F, Progress(_blendElapsed, _blendDuration)));
    _hasShot = true;

    Object()->SetPosition(_shot.position);
    Object()->SetRotation(_shot.rotation);
    const Ref<Camera> camera = Object()->Get<Camera>();
    camera->fieldOfView = _shot.fieldOfView;
    camera->extraHeightBelow = _shot.extraHeightBelow;
    camera->zoom = _shot.zoom;
}

} // namespace Engine
