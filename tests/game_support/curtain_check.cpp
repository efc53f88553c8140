/*
 * Turns the framing rules of ClearView into test expectations about figures and pieces of the
 * room, as the main camera projects them. The first check runs frames itself, through the callback
 * it is given, and judges the settled ones; the other two run none and judge the scene as it
 * stands, so the caller must have run the frame in question. Each check looks up its controllers
 * in the scene and uses them unchecked, so they must exist by then. Failures go through EXPECT
 * macros, so one call can report several figures or pieces.
 */
#include "game_support/curtain_check.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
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

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <optional>

namespace Testing {

using namespace Engine;

namespace {

using Jestrum::Scenes::ClearView;

// Words the failure only; the verdict is IsCutByTheTop's. Head and feet are the middle of the
// mesh's local box at its highest and lowest y, carried through the object's transform and the
// camera, so they are points of the box and not vertices of the body.
std::string Cut(const Jestrum::Figure& figure, const Rect& covered, const std::string& moment) {
    const MeshRenderer& body = *figure.skinnedMeshRenderer;
    const Bounds bounds = body.mesh->LocalBounds();
    const auto seen = [&](float height) {
        return Camera::Main()->WorldToScreenPoint(
            body.Object()->TransformPoint({bounds.Center().x, height, bounds.Center().z}));
    };
    const Vec3 top = seen(bounds.max.y);
    const Vec3 feet = seen(bounds.min.y);
    return fmt::format("{} stands cut by the top edge {} in a window {} wide, its head at {},{} and its feet at {},{}; "
                       "the curtain covers {} to {} across, down to {}",
                       figure.Object()->name, moment, Screen::Size().x, top.x, top.y, feet.x, feet.y, covered.min.x,
                       covered.max.x, covered.min.y);
}

} // namespace

// Frames in which the camera blends, or the curtain moves or is not down, are run but not judged.
// `frames` must therefore be large enough to reach the rest, since only frames after it can fail.
void ExpectNoOneCutByTheTopBelowTheCurtain(const SceneObject& curtain, const std::function<void()>& nextFrame,
                                           int frames, const std::string& moment) {
    const std::vector<Ref<Jestrum::Character>>& crowd =
        Scene::FindFirst<Jestrum::CharacterController>(true)->ActiveCharacters();
    const Jestrum::CameraController& cameras = *Scene::FindFirst<Jestrum::CameraController>(true);

    // Empty until the first frame has run, so that frame has nothing to be compared with and is
    // not judged. The earliest verdict comes from the second, reported as "after 2 frames".
    std::optional<Rect> lastCovered;
    for (int frame = 0; frame < frames; ++frame) {
        nextFrame();
        // Hidden or not: once the camera rests and the curtain hangs still, the view frames everyone clear of the
        // edge, and hides no one. Before the curtain is down, the frame's own check judges what is drawn.
        const Rect covered = ClearView::CoveredBy(curtain);
        // Any change of a corner between two frames, however small, counts as motion. The
        // comparison has to come before the new area is stored, or each frame would be compared
        // with itself and look still.
        const bool isCurtainStill = lastCovered && lastCovered->min == covered.min && lastCovered->max == covered.max;
        lastCovered = covered;
        // Screen y grows upwards, so the curtain is down once its lower edge lies below the top of
        // the screen: in a window 1920 high, a lower edge at 1500 counts and one at 1920 does not.
        const bool isCurtainDown = covered.min.y < Screen::Size().y;
        if (cameras.brain->IsBlending() || !isCurtainStill || !isCurtainDown) {
            continue;
        }
        for (const Ref<Jestrum::Character>& member : crowd) {
            EXPECT_FALSE(ClearView::IsCutByTheTop(*Camera::Main(), *member->skinnedMeshRenderer, covered))
                << Cut(*member, covered, fmt::format("{} after {} frames", moment, frame + 1));
        }
    }
}

// A null curtain is allowed: the crowd is then left out of the cut check and the opponent alone is
// judged, with nothing to cover it. The check of the hidden figures' effects runs either way.
void ExpectNoDrawnFigureCutByTheTop(const SceneObject* curtain, const std::string& moment) {
    const Camera& camera = *Camera::Main();
    const Jestrum::CharacterController& people = *Scene::FindFirst<Jestrum::CharacterController>(true);
    const Rect covered = curtain ? ClearView::CoveredBy(*curtain) : ClearView::NothingCovered();
    std::vector<Ref<Jestrum::Figure>> figures;
    if (curtain) {
        // The two iterators come from separate calls, so this relies on ActiveCharacters giving a
        // reference to one and the same vector.
        figures.assign(people.ActiveCharacters().begin(), people.ActiveCharacters().end());
    }
    if (people.Opponent() && people.Opponent()->Object()->IsActiveInHierarchy()) {
        figures.push_back(people.Opponent());
    }
    for (const Ref<Jestrum::Figure>& figure : figures) {
        const MeshRenderer& body = *figure->skinnedMeshRenderer;
        // A body that is not drawn cannot look cut, so it is passed over here, while the check at
        // rest judges it all the same.
        if (body.IsActiveAndEnabled()) {
            EXPECT_FALSE(ClearView::IsCutByTheTop(camera, body, covered)) << Cut(*figure, covered, moment);
        }
    }
    // Nothing of a hidden figure shows, its tears no more than its body.
    for (const Ref<Jestrum::Character>& member : people.ActiveCharacters()) {
        // Hidden means that the object is still active but its body's renderer is switched off.
        // Effects are components of their own and do not go off with that renderer, so each has to
        // be looked at.
        if (member->Object()->IsActiveInHierarchy() && !member->skinnedMeshRenderer->IsEnabled()) {
            for (const Ref<ParticleSystem>& effect : member->Object()->GetAllInChildren<ParticleSystem>()) {
                EXPECT_FALSE(effect->IsActiveAndEnabled())
                    << effect->Object()->name << " of the hidden " << member->Object()->name << " shows " << moment;
            }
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
    // Starts inside out, so that the first vertex sets both corners. The upper one needs
    // `lowest()`, because `min()` of a float is the smallest positive number.
    Rect reach{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    // Goes through the vertices and not the corners of the box, whose projection can reach farther
    // than the piece itself.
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
    // On a screen 1000 wide, a piece from -100 to 1100 is too large, cut and in sight, and fails.
    // One from 1300 to 2500 is as large but out of sight, and one from 0 to 1000 fills the screen
    // without being cut; both pass.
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
        // The order matters: the mesh must be known to exist before its bounds are asked for. An
        // empty mesh has no extent to be cut.
        if (piece->IsActiveAndEnabled() && piece->mesh && !piece->mesh->LocalBounds().IsEmpty()) {
            EXPECT_FALSE(Jestrum::Scenes::ClearView::IsCutToASliver(camera, *piece))
                << piece->Object()->name << " shows cut to a sliver " << moment << " in a window " << Screen::Size().x
                << " wide";
            ExpectJudged(camera, *piece, moment);
        }
    }
}

} // namespace Testing
