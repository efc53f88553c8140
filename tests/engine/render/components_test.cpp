/*
 * Checks cameras, particles, animation, splines, painting, batching and solid shapes by their
 * computed numbers, without reading back a drawn picture. The component tests spawn objects in the
 * engine fixture, set their fields and, where something moves, advance frames or seconds before
 * reading the result. Moments are picked between events: a state in mid-course is compared with a
 * tolerance, a settled one exactly. The paint, batch and shape tests work on plain objects without
 * the fixture.
 */
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/paint_texture.h"
#include "engine/render/particle_system.h"
#include "engine/render/shapes.h"
#include "engine/render/spline.h"
#include "engine/render/triangle_batch.h"
#include "engine/render/virtual_camera.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using RenderComponents = Testing::EngineTest;

// The tolerance comes first, the expected value second. The distance is taken by glm, so vectors
// of two and of three components both fit.
MATCHER_P2(IsWithin, tolerance, expected, "") {
    return glm::distance(arg, expected) <= tolerance;
}

TEST_F(RenderComponents, CameraMapsScreenAndWorldBothWaysAndKeepsItsWidthOnATallerScreen) {
    const Ref<Camera> camera = Spawn<Camera>();
    camera->Object()->SetPosition({1.0F, 6.0F, -8.0F});
    camera->Object()->LookAt({});
    const Vec3 point(2.0F, 0.5F, 1.0F);

    Screen::SetSize({540.0F, 960.0F});
    const Vec3 onScreen = camera->WorldToScreenPoint(point);
    // The camera looks at the origin, which lands in the middle of the screen at (270, 480). The
    // point lies to the right of it and higher in the view, so both coordinates must be greater:
    // screen y counts upwards.
    EXPECT_GT(onScreen.x, 270.0F);
    EXPECT_GT(onScreen.y, 480.0F);
    EXPECT_THAT(camera->ScreenToWorldPoint(onScreen), IsWithin(1e-3F, point));
    const Ray ray = camera->ScreenPointToRay(onScreen);
    EXPECT_THAT(ray.PointAt(glm::distance(ray.origin, point)), IsWithin(1e-3F, point));
    const Vec4 drawnAt = camera->ViewProjection() * Vec4(point, 1.0F);
    // The same mapping by hand: dividing by w gives -1 to 1, and adding 1 and halving turns that
    // into a share of the screen size.
    EXPECT_THAT((Vec2(drawnAt) / drawnAt.w + 1.0F) * Screen::Size() * 0.5F, IsWithin(0.01F, Vec2(onScreen)));

    Screen::SetSize({540.0F, 1260.0F});
    // The width is unchanged, so the extra 300 pixels of height must not move the point sideways.
    EXPECT_NEAR(camera->WorldToScreenPoint(point).x, onScreen.x, 0.01F);
}

TEST_F(RenderComponents, BrainCutsToTheFirstCameraAndBlendsOnWhenTheLiveOneIsDestroyed) {
    const Ref<Camera> camera = Spawn<Camera>();
    camera->Object()->Add<CameraBrain>()->defaultBlendTime = 1.0F;
    const Ref<VirtualCamera> near = Spawn<VirtualCamera>();
    const Ref<VirtualCamera> far = Spawn<VirtualCamera>();
    near->priority = 10;
    near->Object()->SetPosition({2.0F, 0.0F, 0.0F});
    far->Object()->SetPosition({10.0F, 0.0F, 0.0F});
    far->fieldOfView = 30.0F;

    RunFrames(1);
    // An exact match after one frame shows that the first live camera is taken over without a
    // blend, despite the blend time of 1 second.
    EXPECT_EQ(camera->Object()->Position().x, 2.0F);

    DestroyImmediate(Ref(near->Object()));
    RunSeconds(0.5);
    // Halfway through the blend from 2 to 10 the camera is near 2 + 0.5 * 8 = 6; the tolerance
    // leaves room for a frame more or less.
    EXPECT_NEAR(camera->Object()->Position().x, 6.0F, 0.3F);
    RunSeconds(0.6);
    EXPECT_EQ(camera->Object()->Position().x, 10.0F);
    EXPECT_EQ(camera->fieldOfView, 30.0F);
}

TEST_F(RenderComponents, ParticlesGiveOneNoticeWhenTheLastHasDiedAndNoneWhenSwitchedOff) {
    const Ref<ParticleSystem> particles = Spawn<ParticleSystem>();
    particles->settings = {.duration = 0.5F, .burst = 3, .rate = 10.0F, .lifetime = {1.0F, 1.0F}};
    int notices = 0;
    particles->OnStopped.Subscribe(particles, [&] { ++notices; });

    particles->Play();
    RunSeconds(0.9);
    EXPECT_FALSE(particles->IsEmitting());
    // The burst of 3 and half a second at 10 per second make 8. With a lifetime of 1 second none
    // has died after 0.9, though emission has ended.
    EXPECT_NEAR(particles->ParticleCount(), 8, 1);
    EXPECT_EQ(notices, 0);
    RunSeconds(2.0);
    EXPECT_EQ(notices, 1);

    particles->Play();
    RunFrames(2);
    particles->Object()->SetActive(false);
    particles->Object()->SetActive(true);
    RunSeconds(2.0);
    // Switching off ends the run silently, and switching on does not take it up again: the 2
    // seconds would have been enough for a second notice.
    EXPECT_EQ(notices, 1);
}

TEST_F(RenderComponents, AnimatorFadesIntoATriggeredClipAndReturnsToRest) {
    const Ref<Animator> animator = Spawn<Animator>();
    const Ref<SceneObject> arm = animator->Object()->AddChild("arm", {0.0F, 1.0F, 0.0F});
    // One key at time zero holds the same offset of 2 throughout the clip. The track is listed
    // twice below, so the offsets must add up: 1 + 2 + 2 = 5 at full weight.
    const AnimationTrack lift{"arm", AnimationChannel::Move, {{0.0F, {0.0F, 2.0F, 0.0F}}}};
    animator->clips = std::make_shared<AnimationClips>(AnimationClips{{"wave", {{lift, lift}, 1.0F, 0.2F}}});

    animator->SetTrigger("wave");
    RunSeconds(0.1);
    // Half of the 0.2 second fade gives half of the offset, 1 + 0.5 * 4 = 3.
    EXPECT_NEAR(arm->LocalPosition().y, 3.0F, 0.6F);
    RunSeconds(0.5);
    EXPECT_EQ(arm->LocalPosition().y, 5.0F);
    RunSeconds(1.0);
    EXPECT_EQ(arm->LocalPosition().y, 1.0F);
    EXPECT_THROW(animator->SetTrigger("wove"), Error);
}

TEST_F(RenderComponents, SplineIsTravelledByWorldDistanceAndBendsAMeshAlongItself) {
    const Ref<Spline> spline = Spawn<Spline>();
    // The points are unevenly spaced, so equal steps of the parameter cover unequal distances.
    // With the scale of 2 the curve runs from 0 to 8 in the world, and travelling 5 must end at x
    // = 5.
    spline->points = {{0.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F}, {4.0F, 0.0F, 0.0F}};
    spline->Object()->SetLocalScale(2.0F);
    EXPECT_THAT(spline->Evaluate(spline->Travel(0.0, 5.0F)), IsWithin(0.01F, Vec3(5.0F, 0.0F, 0.0F)));
    // Travel beyond the end stops at 1.
    EXPECT_EQ(spline->Travel(0.9, 100.0F), 1.0);

    const Ref<MeshRenderer> strip = spline->Object()->Add<MeshRenderer>();
    strip->mesh = std::make_shared<Mesh>(Shapes::Quad({4.0F, 1.0F}, 8));
    spline->Object()->Add<SplineBend>()->spline = spline;
    // Moved after the bend was added, so the pose has to follow the points as they are now.
    spline->points[0] = {0.5F, 0.0F, -2.0F};
    // The quad's left edge goes to the start of the spline and its right edge to the end, while
    // its height of 1 stays as half a unit to either side. The positions are local: the object's
    // scale of 2 does not show in them.
    EXPECT_THAT(strip->PosedVertices().front().position, IsWithin(0.01F, Vec3(0.5F, -0.5F, -2.0F)));
    EXPECT_THAT(strip->PosedVertices().back().position, IsWithin(0.01F, Vec3(4.0F, 0.5F, 0.0F)));
}

TEST(PaintTexture, AStrokeLeavesNoGapsAndStopsAtTheEdge) {
    PaintTexture cover(64, 64, Color::White());
    // Four bytes make a pixel, and the first of them is red.
    const auto redAt = [&](int x, int y) { return cover.Pixels()[(y * 64 + x) * 4]; };

    // In pixels the stroke runs along row 16 from far outside the left edge to x = 48. The radius
    // of 0.1 is 6.4 pixels, so column 60 stays white.
    cover.Paint({-3.0F, 0.25F}, {0.75F, 0.25F}, {.radius = {0.1F, 0.1F}});
    // A dab wholly outside the picture must leave it as it is.
    cover.Paint({5.0F, 5.0F}, {5.0F, 5.0F}, {});
    for (int x = 0; x < 48; ++x) {
        EXPECT_EQ(redAt(x, 16), 0) << x;
    }
    EXPECT_EQ(redAt(60, 16), 255);
    EXPECT_EQ(redAt(20, 48), 255);
}

TEST(TriangleBatch, JoinsAnEarlierRunOnlyWhereThatCannotChangeThePicture) {
    const SpriteHandle panel = MakeSprite(std::make_shared<Texture>(1, 1));
    const SpriteHandle label = MakeSprite(std::make_shared<Texture>(1, 1));
    TriangleBatch batch(true);
    const auto add = [&](const SpriteHandle& sprite, float x) {
        batch.AddSprite(sprite.get(), {x, 0.0F, 0.0F}, Axis::Right, Axis::Up, Color::White());
    };

    for (const float x : {0.0F, 10.0F, 20.0F}) {
        add(panel, x);
        add(label, x);
    }
    // The pairs stand too far apart to overlap, so the panels can share one run and the labels a
    // later one: each label is still drawn over its own panel.
    EXPECT_EQ(batch.Runs().size(), 2U);

    // This panel covers part of the label at 10. Joining the earlier panels would put it beneath
    // that label, so it needs a third run.
    add(panel, 10.5F);
    ASSERT_EQ(batch.Runs().size(), 3U);
    EXPECT_EQ(batch.Runs().back().texture, panel->texture.get());
}

TEST(Shapes, EverySolidIsClosedAndFacesOutwards) {
    // The notch cuts a triangle of area 1 from a square of area 4, and a depth of 2 makes the
    // volume 6.
    const std::vector<Vec2> notched{{0, 0}, {0, 2}, {1, 1}, {2, 2}, {2, 0}};
    const std::vector<Vec2> cone{{0, 0}, {1, 0}, {0, 3}};
    const std::vector<Vec3> path{{0, 0, 0}, {0, 0, 2}};
    // The tube's expected volume is a cylinder of radius 1 and length 2 plus a rounded cap at both
    // ends: 2 pi + 4/3 pi = 10/3 pi.
    const std::vector<std::pair<Geometry, float>> solids{{Shapes::Box({1, 2, 3}), 6.0F},
                                                         {Shapes::Box({1, 2, 3}, 0.05F, 2), 6.0F},
                                                         {Shapes::Sphere(48), Pi / 6.0F},
                                                         {Shapes::Cylinder(1, 1, 2, 0.02F, 48), 2.0F * Pi},
                                                         {Shapes::Lathe(cone, 48), Pi},
                                                         {Shapes::Tube(path, {1, 1}, 48), Pi * 10.0F / 3.0F},
                                                         {Shapes::Extrusion(notched, 2, 0.02F), 6.0F}};

    // The signed volume comes out right, wherever the solid stands, only without holes or flipped triangles.
    for (const auto& [solid, expected] : solids) {
        Mat4 mirroredAndMoved(1.0F);
        // Mirroring turns the winding of a triangle round, so Append has to reverse it back or the
        // volume comes out negative.
        mirroredAndMoved[0].x = -1.0F;
        mirroredAndMoved[3] = {5.0F, 7.0F, 9.0F, 1.0F};
        Geometry moved;
        moved.Append(solid, mirroredAndMoved, 0);

        float volume = 0.0F;
        for (std::size_t first = 0; first < moved.slots[0].size(); first += 3) {
            const auto corner = [&](std::size_t index) {
                return moved.vertices[moved.slots[0][first + index]].position;
            };
            // A triangle and the world's origin span a tetrahedron of this signed volume. Over a
            // closed surface the parts outside the solid cancel out.
            volume += glm::dot(corner(0), glm::cross(corner(1), corner(2))) / 6.0F;
        }
        // Flat facets and bevelled edges take a little off the ideal volume; 48 sides lose about
        // 0.3 percent of a circle's area.
        EXPECT_NEAR(volume, expected, expected * 0.02F);
    }
}

} // namespace
} // namespace Engine
