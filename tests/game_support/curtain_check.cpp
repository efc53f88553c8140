#include "game_support/curtain_check.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/crowd/character.h"
#include "game/core/crowd/character_controller.h"
#include "game/core/room/idle_environment.h"
#include "game/core/room/idle_environment_controller.h"
#include "game/core/room/idle_unlockable.h"
#include "game/core/services/camera_controller.h"
#include "scenes/room/clear_view.h"

#include <gtest/gtest.h>

namespace Testing {

using namespace Engine;

void ExpectNoOneCutByTheTopBelowTheCurtain(const SceneObject& curtain, const std::function<void()>& nextFrame,
                                           int frames, const std::string& moment) {
    const Vec2 window = Screen::Size();
    const std::vector<Ref<Jestrum::Character>>& crowd =
        Scene::FindFirst<Jestrum::CharacterController>(true)->ActiveCharacters();
    const Jestrum::CameraController& cameras = *Scene::FindFirst<Jestrum::CameraController>(true);

    for (int frame = 0; frame < frames; ++frame) {
        nextFrame();
        if (cameras.brain->IsBlending()) {
            continue;
        }
        // What the curtain's pictures cover across, from the lowest of them up; nothing where it shows none.
        Rect covered{Vec2(window.x, window.y), Vec2(0.0F, window.y)};
        for (const Ref<Image>& picture : curtain.GetAllInChildren<Image>()) {
            const Rect rect = RectOf(*picture->Object())->ScreenRect();
            covered.min = glm::min(covered.min, rect.min);
            covered.max.x = std::max(covered.max.x, rect.max.x);
        }
        for (const Ref<Jestrum::Character>& member : crowd) {
            const MeshRenderer& body = *member->skinnedMeshRenderer;
            const Bounds bounds = body.mesh->LocalBounds();
            const Vec3 top = Camera::Main()->WorldToScreenPoint(
                body.Object()->TransformPoint({bounds.Center().x, bounds.max.y, bounds.Center().z}));
            const Vec3 feet = Camera::Main()->WorldToScreenPoint(
                body.Object()->TransformPoint({bounds.Center().x, bounds.min.y, bounds.Center().z}));
            const bool isOnScreenAcross = top.x > 0.0F && top.x < window.x;
            const bool isCutByTheTop = top.y > window.y && feet.y < window.y;
            const bool isBehindTheCurtain = top.x >= covered.min.x && top.x <= covered.max.x && feet.y >= covered.min.y;
            EXPECT_FALSE(isOnScreenAcross && isCutByTheTop && !isBehindTheCurtain)
                << member->Object()->name << " stands cut by the top edge below the curtain " << moment << " after "
                << frame + 1 << " frames in a window " << window.x << " wide, from " << feet.y
                << " up; the curtain ends at " << covered.min.y;
        }
    }
}

void ExpectNoFaceCutByTheTopBelowTheCurtain(const SceneObject& curtain, const std::string& moment) {
    const Camera& camera = *Camera::Main();
    const Rect covered = Jestrum::Scenes::ClearView::CoveredBy(curtain);
    for (const Ref<Jestrum::Character>& member :
         Scene::FindFirst<Jestrum::CharacterController>(true)->ActiveCharacters()) {
        const MeshRenderer& figure = *member->skinnedMeshRenderer;
        if (figure.IsActiveAndEnabled()) {
            EXPECT_FALSE(Jestrum::Scenes::ClearView::IsCutByTheTop(camera, figure, covered))
                << member->Object()->name << " stands with the face cut off by the top edge below the curtain "
                << moment << " in a window " << Screen::Size().x << " wide; the curtain ends at " << covered.min.y;
        }
    }
}

namespace {

/// A fixed prop is a piece of the room outside every upgradable object, the walls and floor of the shell and the
/// store aside. The sliver rule judges a piece only while the screen would hold it whole, so a fixed prop that an edge
/// cuts must fit the screen, or nothing would judge it.
void ExpectJudged(const Camera& camera, const MeshRenderer& piece, const std::string& moment) {
    const std::string& name = piece.Object()->name;
    if (piece.Object()->GetInParents<Jestrum::Idle::IdleUnlockableBase>() || name.ends_with("/shell") ||
        name.ends_with("/store")) {
        return;
    }
    Rect reach{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const MeshVertex& vertex : piece.mesh->Data().vertices) {
        const Vec3 point = camera.WorldToScreenPoint(piece.Object()->TransformPoint(vertex.position));
        if (point.z <= 0.0F) {
            return; // Around the camera itself.
        }
        reach.min = glm::min(reach.min, Vec2(point));
        reach.max = glm::max(reach.max, Vec2(point));
    }
    const Rect screen{Vec2(0.0F), Screen::Size()};
    const bool wouldFit = reach.Size().x < screen.max.x && reach.Size().y < screen.max.y;
    const bool isCut = reach.min.x < screen.min.x || reach.min.y < screen.min.y || reach.max.x > screen.max.x ||
                       reach.max.y > screen.max.y;
    const bool isInSight = reach.max.x > screen.min.x && reach.max.y > screen.min.y && reach.min.x < screen.max.x &&
                           reach.min.y < screen.max.y;
    EXPECT_FALSE(!wouldFit && isCut && isInSight) << name << " is " << reach.Size().x << " by " << reach.Size().y
                                                  << " pixels where an edge cuts it, more than the screen holds, "
                                                  << moment << " in a window " << screen.max.x << " wide";
}

} // namespace

void ExpectNoSliver(const std::string& moment) {
    const Jestrum::Idle::IdleEnvironment& room =
        *Scene::FindFirst<Jestrum::Idle::IdleEnvironmentController>(true)->ActiveEnvironment();
    const Camera& camera = *Camera::Main();
    for (const Ref<MeshRenderer>& piece : Jestrum::Scenes::ClearView::Pieces(room)) {
        if (piece->IsActiveAndEnabled() && piece->mesh && !piece->mesh->LocalBounds().IsEmpty()) {
            EXPECT_FALSE(Jestrum::Scenes::ClearView::IsCutToASliver(camera, *piece))
                << piece->Object()->name << " shows cut to a sliver " << moment << " in a window " << Screen::Size().x
                << " wide";
            ExpectJudged(camera, *piece, moment);
        }
    }
}

} // namespace Testing
