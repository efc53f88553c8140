/*
 * Asks BlocksSight whether a renderer's mesh crosses the straight line between two points, first
 * with a transformed box and then with a mesh that is swapped between calls. No camera or drawn
 * frame is involved.
 */
#include "engine/render/sight.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

class Sight : public Testing::EngineTest {};

TEST_F(Sight, OnlyWhatCrossesTheLineShortOfItsEndBlocksIt) {
    // A unit box, moved, turned and stretched, so that the line is taken into the mesh's own space.
    const Ref<MeshRenderer> box = Spawn<MeshRenderer>();
    box->mesh = std::make_shared<const Mesh>(Shapes::Box(Vec3(1.0F)));
    box->Object()->SetPosition({0.0F, 0.0F, 5.0F});
    box->Object()->SetLocalEuler({0.0F, 45.0F, 0.0F});
    box->Object()->SetLocalScale({4.0F, 1.0F, 1.0F});
    const Vec3 eye(0.0F);

    struct Case {
        const char* what;
        Vec3 point;
        bool isBlocked;
    };
    // Turned by 45 degrees, the box meets the z axis about 0.71 before its middle, at z = 4.29, so
    // a line that ends at 3 stops short of it. The line to (8, 0, 10) passes beyond the stretched
    // end.
    for (const auto& [what, point, isBlocked] : {
             Case{"behind it", {0.0F, 0.0F, 10.0F}, true},
             Case{"behind its stretched end", {1.2F, 0.0F, 10.0F}, true},
             Case{"before it", {0.0F, 0.0F, 3.0F}, false},
             Case{"beside it", {0.0F, 2.0F, 10.0F}, false},
             Case{"past its end", {8.0F, 0.0F, 10.0F}, false},
         }) {
        EXPECT_EQ(BlocksSight(*box, eye, point), isBlocked) << what;
    }
}

TEST_F(Sight, AMeshThatIsReplacedIsSeenAsItIsNow) {
    const Ref<MeshRenderer> piece = Spawn<MeshRenderer>();
    piece->Object()->SetPosition({0.0F, 0.0F, 5.0F});
    EXPECT_FALSE(BlocksSight(*piece, Vec3(0.0F), {0.0F, 0.0F, 10.0F})) << "nothing drawn";
    piece->mesh = std::make_shared<const Mesh>(Shapes::Box(Vec3(1.0F)));
    EXPECT_TRUE(BlocksSight(*piece, Vec3(0.0F), {0.0F, 0.0F, 10.0F}));
    // Swapping the two ends must not change the answer.
    EXPECT_TRUE(BlocksSight(*piece, {0.0F, 0.0F, 10.0F}, Vec3(0.0F))) << "seen from the other end";
    // A mesh without triangles blocks nothing, and the answer for the box before it must not
    // linger.
    piece->mesh = std::make_shared<const Mesh>(Geometry());
    EXPECT_FALSE(BlocksSight(*piece, Vec3(0.0F), {0.0F, 0.0F, 10.0F})) << "an empty mesh";
}

} // namespace
} // namespace Engine
