/*
 * Draws small scenes offscreen and judges them by the colour of chosen pixels and by the number of
 * draw calls. The fixture sets a camera 10 units before the plane z = 0 with a plain blue
 * backdrop, so blue at a point means that nothing covers it. ColorAt projects a world point and
 * reads that pixel from a new screenshot, so a change made between two readings shows in the
 * second. DrawCalls draws a frame before it reads the count, which tests compare with the count of
 * the scene before they added to it.
 */
#include "engine/assets/assets.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/paint_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/shapes.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using Pixel = std::array<int, 3>;
constexpr Color Red = Color::Hex(0xFF0000);

/// A camera on the -z axis before a blue backdrop.
class Drawing : public Testing::EngineTest {
protected:
    // The enumeration is named through EngineTest because plain Drawing means this class here. The
    // base is constructed before the members, so the engine is set up by the time the camera is
    // spawned.
    Drawing() : EngineTest(EngineTest::Drawing::Offscreen), _camera(Spawn<Camera>()) {
        _camera->Object()->SetPosition({0.0F, 0.0F, -10.0F});
        _camera->backdropTop = _camera->backdropBottom = Color::Hex(0x0000FF);
    }

    static Ref<MeshRenderer> Show(Geometry geometry, Vec3 at, MaterialHandle material) {
        const Ref<MeshRenderer> renderer = Spawn<MeshRenderer>();
        renderer->mesh = std::make_shared<Mesh>(std::move(geometry));
        renderer->materials = {std::move(material)};
        renderer->Object()->SetPosition(at);
        return renderer;
    }

    static int DrawCalls() {
        // The count belongs to the last frame, so a frame with the present scene has to be drawn
        // first.
        Renderer::DrawFrame();
        return Renderer::LastFrame().drawCalls;
    }

    Pixel ColorAt(Vec3 point) const {
        const Screenshot shot = Renderer::TakeScreenshot();
        const glm::ivec2 at(_camera->WorldToScreenPoint(point));
        // Screen y counts from the bottom, while the rows of a screenshot start at the top: in a
        // picture 960 high, y = 0 is row 959. A pixel takes three bytes. The point has to be in
        // view.
        const std::uint8_t* pixel = &shot.pixels.at(((shot.height - 1 - at.y) * shot.width + at.x) * 3);
        return {pixel[0], pixel[1], pixel[2]};
    }

    Ref<Camera> _camera;
};

TEST_F(Drawing, AnOverrideShowsOnOneRendererAndAPaintedMaskWearsItsSurfaceAway) {
    const auto cover = std::make_shared<PaintTexture>(32, 32, Color::White());
    const MaterialHandle shared = MakeMaterial({.color = Red, .blend = BlendMode::Cutout, .isLit = false});
    Show(Shapes::Quad({2, 2}), {0, 3, 0}, shared);
    const Ref<MeshRenderer> card = Show(Shapes::Quad({2, 2}), {}, shared);
    // The override applies to slot 0 of this renderer alone; the other quad uses the same material
    // and must stay red.
    card->Override(0) = {.color = Color::Hex(0x00FF00), .mask = cover};
    EXPECT_EQ(ColorAt({0, 3, 0}), (Pixel{255, 0, 0}));
    EXPECT_EQ(ColorAt({-0.5F, 0.5F, 0}), (Pixel{0, 255, 0}));

    // On a quad from -1 to 1 this spot is x = -1 + 0.25 * 2 = -0.5 and y = -1 + 0.75 * 2 = 0.5,
    // the point read next. Painting lowers the mask there, and the cutout material then lets the
    // backdrop through.
    cover->Paint({0.25F, 0.75F}, {0.25F, 0.75F}, {});
    EXPECT_EQ(ColorAt({-0.5F, 0.5F, 0}), (Pixel{0, 0, 255}));
    EXPECT_EQ(ColorAt({-0.5F, -0.5F, 0}), (Pixel{0, 255, 0}));
}

TEST_F(Drawing, APictureLongOutOfSightLeavesTheDeviceAndComesBackUnchanged) {
    const Ref<SpriteRenderer> drop = Spawn<SpriteRenderer>();
    drop->sprite = Assets::LoadSprite("fx/drop");
    const Pixel before = ColorAt({0.05F, -0.1F, 0});
    Assets::UnloadUnused();
    // The picture was drawn a moment ago, so unloading must pass it over even though nothing else
    // is on screen.
    EXPECT_TRUE(drop->sprite->texture->IsOnDevice());

    // Nothing is drawn during these ten minutes, so the texture counts as unused although the
    // sprite still holds it.
    Time::Advance(600.0);
    Assets::UnloadUnused();
    EXPECT_FALSE(drop->sprite->texture->IsOnDevice());
    // Reading the colour draws the sprite again, which has to bring its texture back to the
    // device.
    EXPECT_EQ(ColorAt({0.05F, -0.1F, 0}), before);
}

TEST_F(Drawing, ShadowsFallAlongTheLightUntilTheyAreSwitchedOff) {
    Spawn<Light>()->Object()->LookAt({1, 0, 1});
    Show(Shapes::Quad({20, 20}), {}, MakeMaterial({.color = Color::Hex(0x808080)}));
    // The light runs equally along x and z. From the box at (-1, 0, -2), two steps lead to (1, 0,
    // 0) on the wall, where the shadow is looked for. Seen from the camera the box stands to the
    // left and does not hide that point.
    Show(Shapes::Box(Vec3(1.0F)), {-1, 0, -2}, {});

    const int lit = ColorAt({1, 3, 0})[0];
    // The margin of 20 levels keeps rounding from passing as a shadow.
    EXPECT_LT(ColorAt({1, 0, 0})[0], lit - 20);
    Renderer::SetShadowsEnabled(false);
    EXPECT_NEAR(ColorAt({1, 0, 0})[0], lit, 2);
    Renderer::SetShadowsEnabled(true);
}

TEST_F(Drawing, ABeamStrengthensTheKeyLightNearItsLineAndLeavesTheRestAsItWas) {
    const Ref<Light> light = Spawn<Light>();
    light->castsShadows = false;
    const MaterialHandle grey = MakeMaterial({.color = Color::Hex(0x606060)});
    const Vec3 onTheLine{0, 0, 0};
    // Three units from the light's line, which is outside the beam radius of 2 set below.
    const Vec3 aside{0, 3, 0};
    Show(Shapes::Quad({1, 1}), onTheLine, grey);
    Show(Shapes::Quad({1, 1}), aside, grey);
    const Pixel plain = ColorAt(aside);
    light->intensity = 1.5F;
    const Pixel strong = ColorAt(aside);
    // Without a clear gap between the two strengths the comparisons below would prove nothing.
    ASSERT_GT(strong[0], plain[0] + 20);

    light->intensity = 1.0F;
    light->beamRadius = 2.0F;
    light->beamGain = 1.5F;
    // The gain of 1.5 on an intensity of 1 must equal the plain intensity of 1.5 measured before.
    // The two quads share material and direction, so their colours can be compared exactly.
    EXPECT_EQ(ColorAt(onTheLine), strong);
    EXPECT_EQ(ColorAt(aside), plain);
}

TEST_F(Drawing, WhatIsOutOfViewOrMaskedCostsNothingAndAtlasSpritesShareACall) {
    const int empty = DrawCalls();

    // Far outside the view to the right. The next sphere stands in full view, but on a layer that
    // the camera's mask leaves out.
    Show(Shapes::Sphere(8), {60, 0, 0}, {});
    Show(Shapes::Sphere(8), {}, {})->Object()->SetLayer(5);
    _camera->cullingMask = ~MaskOf(5);
    EXPECT_EQ(DrawCalls(), empty);

    const auto hidden = Spawn<Canvas>();
    hidden->Object()->AddChild("Sparkle")->Add<SpriteRenderer>()->sprite = Assets::LoadSprite("fx/star");
    hidden->SetEnabled(false);
    EXPECT_EQ(DrawCalls(), empty) << "a hidden canvas spills its sprites into the scene";

    // The three sprites come from one atlas, so they may add a single call between them.
    for (const char* name : {"fx/star", "fx/puff", "fx/drop"}) {
        Spawn<SpriteRenderer>()->sprite = Assets::LoadSprite(name);
    }
    EXPECT_EQ(DrawCalls(), empty + 1);
    EXPECT_EQ(ColorAt({0.05F, -0.1F, 0}), (Pixel{0x6F, 0xD3, 0xFF}));
}

TEST_F(Drawing, MeshesThatLookAlikeShareACallAndEachKeepsItsPlace) {
    const int empty = DrawCalls();
    const MeshHandle quad = std::make_shared<Mesh>(Shapes::Quad({0.4F, 0.4F}));
    const MaterialHandle red = MakeMaterial({.color = Red, .isLit = false});
    std::vector<Ref<MeshRenderer>> quads;
    for (int index = 0; index < 30; ++index) {
        quads.push_back(Spawn<MeshRenderer>());
        quads.back()->mesh = quad;
        quads.back()->materials = {red};
        quads.back()->castsShadow = false;
        // Six columns and five rows stand 1 apart and are 0.4 wide, so the backdrop shows between
        // them. The row comes from a whole-number division.
        quads.back()->Object()->SetPosition({index % 6 - 2.5F, index / 6 - 2.0F, 0.0F});
    }
    // Thirty quads fill one call of 24 and put 6 in another.
    EXPECT_EQ(DrawCalls(), empty + 2) << "one call holds up to 24";

    quads[0]->Override(0).color = Color::Hex(0x00FF00);
    quads[1]->Object()->SetLocalScale({-1.0F, 1.0F, 1.0F});
    // The 28 quads left over still take two calls. The green one differs in colour, and mirroring
    // reverses the winding of the other, so neither can join them.
    EXPECT_EQ(DrawCalls(), empty + 4) << "another colour, and a mirrored one, need calls of their own";
    EXPECT_EQ(ColorAt(quads[0]->Object()->Position()), (Pixel{0, 255, 0}));
    // The mirrored quad, an ordinary one and the last of the second call.
    for (const int index : {1, 2, 29}) {
        EXPECT_EQ(ColorAt(quads[index]->Object()->Position()), (Pixel{255, 0, 0})) << index;
    }
    EXPECT_EQ(ColorAt({-2.0F, -2.0F, 0.0F}), (Pixel{0, 0, 255})) << "between the quads";
}

TEST_F(Drawing, AHalvedPictureIsAQuarterOfTheTextureAndLooksTheSameWhenSmall) {
    const TextureHandle full = Assets::LoadTexture("card_faces/common");
    const TextureHandle half = Assets::LoadTexture("card_faces/common", 1);
    // The same name and the same number of halvings must give back the very same texture.
    EXPECT_EQ(Assets::LoadTexture("card_faces/common", 1), half);
    EXPECT_EQ(glm::ivec2(half->Width(), half->Height()), glm::ivec2(full->Width() / 2, full->Height() / 2));
    EXPECT_THROW(Assets::LoadTexture("card_faces/common", -1), ArgumentOutOfRangeError);

    // The two cards reach from -1.8 to -0.2 and from 0.2 to 1.8, so neither covers the other.
    Show(Shapes::Quad({1.6F, 1.04F}), {-1, 0, 0}, MakeMaterial({.texture = full, .isLit = false}));
    Show(Shapes::Quad({1.6F, 1.04F}), {1, 0, 0}, MakeMaterial({.texture = half, .isLit = false}));
    // The points are measured from the middle of a card, so both cards are read at the same place
    // in the picture. Small differences from filtering are allowed for.
    for (const Vec3& point : {Vec3(-0.6F, 0.0F, 0.0F), Vec3(0.0F, 0.3F, 0.0F), Vec3(0.5F, -0.4F, 0.0F)}) {
        const Pixel left = ColorAt(point + Vec3(-1, 0, 0));
        const Pixel right = ColorAt(point + Vec3(1, 0, 0));
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(left.at(channel), right.at(channel), 12) << channel;
        }
    }
}

TEST_F(Drawing, AScreenOfEveryShapeIsDrawnAndShotToItsEdges) {
    // The windows are wider than the design shape, taller at the design width, and narrower.
    for (const Vec2& window : {Vec2(720.0F, 960.0F), Vec2(540.0F, 1260.0F), Vec2(411.0F, 960.0F)}) {
        Screen::SetSize(window);
        const Screenshot shot = Renderer::TakeScreenshot();
        // The corners below are worked out from this size, so a wrong one ends the test here.
        ASSERT_EQ(glm::ivec2(shot.width, shot.height), glm::ivec2(window)) << window.x;
        for (const glm::ivec2& corner : {glm::ivec2(0, 0), glm::ivec2(shot.width - 1, 0),
                                         glm::ivec2(0, shot.height - 1), glm::ivec2(shot.width - 1, shot.height - 1)}) {
            const std::uint8_t* pixel = &shot.pixels.at((corner.y * shot.width + corner.x) * 3);
            // The scene is empty, so a corner that is not blue means that the picture stops short
            // of the window's edge.
            EXPECT_EQ((Pixel{pixel[0], pixel[1], pixel[2]}), (Pixel{0, 0, 255}))
                << window.x << "x" << window.y << " at " << corner.x << ", " << corner.y;
        }
    }
}

TEST_F(Drawing, ATallScreenShowsItsExtraHeightAboveALensThatKeepsTheBottomAndTapsHitWhatIsDrawn) {
    Screen::SetSize({411.0F, 960.0F});
    // With no share below, all of the extra height goes above the framing.
    _camera->extraHeightBelow = 0.0F;
    // The bottom edge of the framed picture at the distance of the quads, and its top edge.
    const float framedEdge = 10.0F * std::tan(glm::radians(_camera->fieldOfView) / 2.0F);
    EXPECT_NEAR(_camera->WorldToScreenPoint({0.0F, -framedEdge, 0.0F}).y, 0.0F, 0.01F);
    // At a width of 411 the framing is 960 * 411 / 540, about 731 pixels high. The remaining 229
    // or so lie above it.
    EXPECT_NEAR(_camera->WorldToScreenPoint({0.0F, framedEdge, 0.0F}).y, 960.0F * 411.0F / 540.0F, 0.01F);

    const MaterialHandle red = MakeMaterial({.color = Red, .isLit = false});
    // The quad reaches 0.25 below its middle, so at 0.3 above the bottom edge it is just wholly in
    // view.
    const Vec3 low(1.0F, 0.3F - framedEdge, 0.0F);
    Show(Shapes::Quad({0.5F, 0.5F}), low, red);
    Show(Shapes::Quad({0.5F, 0.5F}), {-1.0F, framedEdge + 1.0F, 0.0F}, red);
    Renderer::DrawFrame();
    EXPECT_EQ(ColorAt(low), (Pixel{255, 0, 0}));
    EXPECT_EQ(ColorAt({-1.0F, framedEdge + 1.0F, 0.0F}), (Pixel{255, 0, 0})) << "above what was framed";

    const Ray tap = _camera->ScreenPointToRay(Vec2(_camera->WorldToScreenPoint(low)));
    // The ray is followed to the plane z = 0, where the quads stand, and must arrive at the point
    // that was projected.
    EXPECT_NEAR(glm::distance(tap.PointAt(-tap.origin.z / tap.direction.z), low), 0.0F, 1e-3F);
}

TEST_F(Drawing, AScreenOfAnotherShapeZoomsInAboutTheKeptLineAndTapsHitWhatIsDrawn) {
    struct Case {
        Vec2 window;
        ShapeZoom zoom;
        /// Half of what the screen adds to the framing, a third of its width or nearly a third of its height, is
        /// traded for a closer view.
        float factor;
    };
    const float framedEdge = 10.0F * std::tan(glm::radians(_camera->fieldOfView) / 2.0F);
    _camera->extraHeightBelow = 0.0F;
    // A width of 720 is 4/3 of what the framing needs at this height, which gives 1 + 1/3 * 0.5,
    // about 1.167. In the narrow window the height is about 1.314 times what is needed, which
    // gives about 1.157. The share for the other direction is 1, so taking the wrong one would
    // show.
    for (const auto& [window, zoom, factor] :
         {Case{
              {720.0F, 960.0F}, {.wider = 0.5F, .taller = 1.0F, .keptLine = 0.25F}, 1.0F + (4.0F / 3.0F - 1.0F) * 0.5F},
          Case{{411.0F, 960.0F},
               {.wider = 1.0F, .taller = 0.5F, .keptLine = 0.25F},
               1.0F + (960.0F / 411.0F * Camera::DesignAspect - 1.0F) * 0.5F}}) {
        Screen::SetSize(window);
        _camera->zoom = zoom;
        EXPECT_NEAR(_camera->zoom.Factor(), factor, 1e-5F) << window.x;

        // Unzoomed, the framing would stand on the bottom edge, this many pixels high.
        const float framed = std::min(window.y, window.x / Camera::DesignAspect);
        // A quarter of the way up a framing that reaches from -framedEdge to framedEdge is
        // -framedEdge + 0.25 * 2 * framedEdge.
        const float keptLine = -framedEdge * 0.5F;
        EXPECT_NEAR(_camera->WorldToScreenPoint({0.0F, keptLine, 0.0F}).y, framed * 0.25F, 0.01F) << window.x;
        // The zoom stretches the three quarters above the kept line and leaves the line in place.
        // In the wide window the top edge moves to 960 * (0.25 + 0.75 * 1.167) = 1080, which is
        // beyond the screen.
        EXPECT_NEAR(_camera->WorldToScreenPoint({0.0F, framedEdge, 0.0F}).y, framed * (0.25F + 0.75F * factor), 0.01F)
            << window.x;
        // One world unit is framed / (2 * framedEdge) pixels before the zoom. Across, the view
        // grows from the middle of the window.
        EXPECT_NEAR(_camera->WorldToScreenPoint({1.0F, keptLine, 0.0F}).x,
                    window.x / 2.0F + framed / (2.0F * framedEdge) * factor, 0.01F)
            << "as much nearer across, in a window " << window.x << " wide";

        const MaterialHandle red = MakeMaterial({.color = Red, .isLit = false});
        const Vec3 low(1.0F, keptLine - 1.0F, 0.0F);
        Show(Shapes::Quad({0.5F, 0.5F}), low, red);
        Renderer::DrawFrame();
        EXPECT_EQ(ColorAt(low), (Pixel{255, 0, 0})) << window.x;

        const Ray tap = _camera->ScreenPointToRay(Vec2(_camera->WorldToScreenPoint(low)));
        EXPECT_NEAR(glm::distance(tap.PointAt(-tap.origin.z / tap.direction.z), low), 0.0F, 1e-3F) << window.x;
    }
}

TEST_F(Drawing, InAHalfSizeWindowALargeAtlasLeavesItsFinestLevelInTheFileAndLooksTheSame) {
    // The finest level is left out only when the interface is drawn at half size or less, so a
    // larger window would make the rest meaningless.
    ASSERT_LE(Canvas::ScaleFactor(), 0.5F);
    const TextureHandle large = Assets::LoadSprite("ui/backdrop")->texture;
    const TextureHandle small = Assets::LoadSprite("icons/ad")->texture;
    // The small atlas still has its full width, which the large one had too before it was halved.
    // The height is doubled back from the large one itself.
    const glm::ivec2 fullSize(small->Width(), large->Height() * 2);
    EXPECT_EQ(large->Width(), small->Width() / 2);
    // Built straight from the raw file at full size, so that no level is left out and there is
    // something to compare with.
    const auto whole = std::make_shared<Texture>(
        "whole", Paths::Content() / "atlases" / (large->Name() + std::string(Texture::RawEnding)), fullSize.x,
        fullSize.y);

    // Each as wide on screen as half its texels, the scale at which screens draw it here.
    const float pixelsPerUnit = _camera->WorldToScreenPoint({1, 0, 0}).x - _camera->WorldToScreenPoint({0, 0, 0}).x;
    const Vec2 size = Vec2(fullSize) / 2.0F / pixelsPerUnit;
    const Ref<MeshRenderer> shown = Show(Shapes::Quad(size), {}, MakeMaterial({.texture = large, .isLit = false}));
    Renderer::DrawFrame();
    std::vector<Pixel> halved;
    const std::array points{Vec3(-0.5F, -0.5F, 0.0F), Vec3(0.0F, 0.0F, 0.0F), Vec3(0.3F, 0.7F, 0.0F)};
    for (const Vec3& point : points) {
        halved.push_back(ColorAt(point));
    }
    // The same quad takes the other texture, so position, size and the points read stay equal and
    // the texture is the one difference.
    shown->materials = {MakeMaterial({.texture = whole, .isLit = false})};
    Renderer::DrawFrame();
    for (std::size_t index = 0; index < points.size(); ++index) {
        const Pixel expected = ColorAt(points.at(index));
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(halved.at(index).at(channel), expected.at(channel), 12) << index << " " << channel;
        }
    }
}

} // namespace
} // namespace Engine
