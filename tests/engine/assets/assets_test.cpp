/*
 * Checks how pictures are cached and how models are built from JSON. The model tests write small
 * files into the test's own data folder, load them by name and look at the resulting vertices or
 * at the error. Expected numbers follow from the coordinates and colours in the JSON.
 */
#include "engine/assets/assets.h"
#include "engine/assets/model.h"
#include "engine/render/mesh_renderer.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

using Pictures = Testing::EngineTest;

TEST_F(Pictures, AreSharedByNameAndFreedOnlyWhenNobodyHoldsThem) {
    const SpriteHandle held = Assets::LoadSprite("fx/star");
    // The returned handle dies with this statement, so nothing but the cache can still hold the
    // texture.
    const std::weak_ptr<Texture> dropped = Assets::LoadTexture("fx/puff");
    Assets::UnloadUnused();

    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(Assets::LoadSprite("fx/star"), held);
    // Two names lead to one texture, even though the first handle to this one was dropped.
    EXPECT_EQ(Assets::LoadSprite("fx/puff")->texture, held->texture);
    EXPECT_THAT([] { Assets::LoadSprite("fx/stra"); }, ThrowsMessage<Error>(HasSubstr("fx/stra")));
    // The bytes start like a PNG but hold no picture, which gives an empty result and no
    // exception.
    EXPECT_FALSE(Texture::FromEncoded(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3}));
}

class Models : public Testing::EngineTest {
protected:
    // Content is looked up in the folder that Write fills.
    Models() { Paths::SetContent(DataFolder()); }

    void Write(const std::string& name, std::string_view json) {
        FileSystem::Replace(DataFolder() / "models" / (name + ".json"), json);
    }

    // Measures the posed vertices, so moved joints and blend shapes count.
    static Bounds BoundsOf(const MeshRenderer& renderer) {
        Bounds bounds;
        for (const MeshVertex& vertex : renderer.PosedVertices()) {
            bounds.Include(vertex.position);
        }
        return bounds;
    }
};

TEST_F(Models, MirroredJointsCarryTheirPartsAndBlendShapesMoveThem) {
    Write("arms", R"({"parts": [{"node": "arm_r", "at": [2, 0, 0], "mirror": "x", "parts": [
        {"shape": "box", "at": [1, 0, 0], "morph": {"index": 1, "at": [1, 0, 4]}}]}]})");
    // The box is 1 wide and centred at 2 + 1 = 3, so it reaches 3.5, and its mirror image -3.5.
    const Ref<SceneObject> model = BuildModel({}, "arms");
    const Ref<MeshRenderer> renderer = model->Get<MeshRenderer>();
    EXPECT_EQ(renderer->materials.size(), 1U);
    EXPECT_EQ(BoundsOf(*renderer).min.x, -3.5F);
    EXPECT_EQ(BoundsOf(*renderer).max.x, 3.5F);

    // The mirrored box is now centred at -5 - 1 = -6 and reaches -6.5. Half the blend weight takes
    // it half the way to a depth of 4, so its near side is at 2 - 0.5 = 1.5. The x of the morph
    // equals that of the box, so nothing shifts sideways, and the right arm keeps its 3.5.
    model->Find("arm_l")->SetLocalPosition({-5.0F, 0.0F, 0.0F});
    renderer->SetBlendShapeWeight(1, 50.0F);
    EXPECT_EQ(BoundsOf(*renderer).min, Vec3(-6.5F, -0.5F, 1.5F));
    EXPECT_EQ(BoundsOf(*renderer).max.x, 3.5F);
}

TEST_F(Models, WhoeverUsesAModelHasTheLastWordOnItsColours) {
    Write("cup", R"({"palette": {"paint": "#FF0000"}, "parts": [{"shape": "box", "color": "paint*0.2"}]})");
    Write("set", R"({"parts": [{"include": "cup", "palette": {"paint": "#00FF00"}}, {"include": "cup"}]})");
    using Bytes = std::array<std::uint8_t, 4>;

    // The first vertex belongs to the include that has a palette, the last to the one without. A
    // fifth of 255 is 51.
    const auto& own = Assets::LoadModel("set")->mesh->Data().vertices;
    EXPECT_EQ(own.front().color, (Bytes{0, 51, 0, 255}));
    EXPECT_EQ(own.back().color, (Bytes{51, 0, 0, 255}));
    // A palette given by the caller outranks even the colour that the cup brings along.
    const auto& blue = Assets::LoadModel("set", {{"paint", Color::Hex(0x0000FF)}})->mesh->Data().vertices;
    EXPECT_EQ(blue.back().color, (Bytes{0, 0, 51, 255}));
}

TEST_F(Models, AMistakeNamesTheFileAndTheKey) {
    // Each part is paired with a word the message must contain. The last one includes the very
    // file it is written to.
    const std::pair<std::string, std::string> mistakes[] = {
        {R"({"shape": "box", "colour": "#FFFFFF"})", "colour"},
        {R"({"shape": "box", "color": "#FFFFFG"})", "color"},
        {R"({"shape": "cube"})", "shape"},
        {R"({"shape": "capsule", "radius": 1, "points": [[0, 0, 0]]})", "points"},
        {R"({"shape": "sphere", "sides": 0})", "sides"},
        {R"({"shape": "box", "material": "glass"})", "glass"},
        {R"({"include": "broken"})", "include"}};

    for (const auto& [part, key] : mistakes) {
        // The same file is replaced each time, so a failure remembered from the case before would
        // show up as the wrong word.
        Write("broken", R"({"parts": [)" + part + "]}");
        EXPECT_THAT([] { Assets::LoadModel("broken"); },
                    ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("broken.json"), HasSubstr(key))));
    }
}

} // namespace
} // namespace Engine
