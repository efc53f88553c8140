/*
 * Builds a small but complete scene, draws it offscreen and checks it from both ends: what reaches
 * the picture and what a touch reaches. The constructor loads the world and the screen and lets
 * half a second pass; the builders leave references to the parts that the tests change later. One
 * test takes things away and counts the pixels that change, the other taps the button and the card
 * and compares their counters.
 */
#include "engine/assets/assets.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/shapes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

// Counts the presses that reach its object, which needs a collider to be found by a touch in the
// world.
class Pickable : public Component {
public:
    int picks = 0;

private:
    void OnPointerPress() override { ++picks; }
};

/// A table with a toy and a card on it, confetti above, and a screen with a title and a button.
class WholeSceneTest : public Testing::EngineTest {
protected:
    static constexpr Color Outline = Color::Hex(0xFF00FF);

    WholeSceneTest() : EngineTest(Drawing::Offscreen) {
        Scene::Load([this] {
            BuildWorld();
            BuildScreen();
        });
        // Gives the confetti time to spread before a picture is taken. Its lifetime is 9 seconds,
        // so it is still there for the tests.
        RunSeconds(0.5);
    }

    static Ref<SceneObject> AddSolid(Geometry geometry, Material material, Vec3 position) {
        const Ref<MeshRenderer> solid = Spawn<MeshRenderer>();
        solid->mesh = std::make_shared<Mesh>(std::move(geometry));
        solid->materials = {MakeMaterial(std::move(material))};
        solid->Object()->SetPosition(position);
        return solid->Object();
    }

    void BuildWorld() {
        const Ref<SceneObject> eye = Spawn<Camera>()->Object();
        eye->SetPosition({0.0F, 6.0F, -6.0F});
        eye->LookAt({});
        Spawn<Light>()->Object()->SetEulerAngles(Light::DefaultAngles);

        // The table's top lies at -0.21 + 0.4 / 2 = -0.01. The card at 0.02 thus stays clear of
        // it, and the two surfaces do not compete for the same depth.
        AddSolid(Shapes::Box({5.0F, 0.4F, 6.0F}, 0.1F), {.color = Color::Hex(0xF2B46B)}, {0.0F, -0.21F, 0.0F});
        AddSolid(Shapes::Sphere(24), {.color = Color::Hex(0xFF5A5F)}, {-1.0F, 0.8F, 1.0F});

        const TextureHandle picture = Assets::LoadTexture("ui/card_yellow");
        const Ref<SceneObject> cardObject = AddSolid(
            Shapes::Quad({1.5F, 1.95F}), {.texture = picture, .blend = BlendMode::Cutout}, {0.5F, 0.02F, -1.0F});
        // Lays the upright quad flat on the table. The collider is sized along the card's own
        // axes, like the quad, and turns with it.
        cardObject->SetEulerAngles({90.0F, 0.0F, 0.0F});
        cardObject->Add<BoxCollider>(Vec3(1.5F, 1.95F, 0.02F));
        card = cardObject->Add<Pickable>();

        confetti = Spawn<ParticleSystem>();
        confetti->Object()->SetPosition({1.0F, 1.0F, 1.5F});
        confetti->settings = {
            .playOnEnable = true, .burst = 40, .spread = 70.0F, .lifetime = {9.0F, 9.0F}, .speed = {0.5F, 2.0F}};
    }

    void BuildScreen() {
        const Ref<SceneObject> screen = Spawn<Canvas>()->Object();

        const TextStyle style{.font = FontFace::Title, .size = 140.0F, .outlineWidth = 0.1F, .outlineColor = Outline};
        title = screen->AddChild("Title", {0.0F, 700.0F, 0.0F})->Add<Text>(style);
        title->GetRect()->SetSize({1000.0F, 200.0F});
        title->SetText("¡Größe <color=#FFC531>1</color>!");

        const Ref<Image> face =
            screen->AddChild("Button", {0.0F, -700.0F, 0.0F})->Add<Image>(Assets::LoadSprite("ui/button_green"));
        face->GetRect()->SetSize({500.0F, 160.0F});
        button = face->Object()->Add<Button>();
    }

    /// How many pixels differ after `change`.
    static int PixelsChangedBy(const std::function<void()>& change) {
        // No frame is run between the two pictures, so the confetti's own flight does not count as
        // a change.
        const Screenshot before = Renderer::TakeScreenshot();
        change();
        const Screenshot after = Renderer::TakeScreenshot();

        int changed = 0;
        // Three bytes make a pixel, which counts once however many of them differ. Both pictures
        // must have the same size, since one index walks through the two.
        for (std::size_t i = 0; i < before.pixels.size(); i += 3) {
            changed += std::equal(&before.pixels[i], &before.pixels[i] + 3, &after.pixels[i]) ? 0 : 1;
        }
        return changed;
    }

    Ref<Pickable> card;
    Ref<ParticleSystem> confetti;
    Ref<Text> title;
    Ref<Button> button;
};

TEST_F(WholeSceneTest, EveryKindOfThingReachesThePicture) {
    SaveScreenshot("whole_scene");

    const std::pair<std::string_view, std::function<void()>> removals[] = {
        {"shadow", [] { Renderer::SetShadowsEnabled(false); }},
        {"texture", [&] { card->Object()->Get<MeshRenderer>()->materials[0]->texture.reset(); }},
        {"particles", [&] { confetti->Clear(); }},
        {"outline", [&] { title->EditStyle().outlineWidth = 0.0F; }},
        {"letters", [&] { title->SetMaxVisibleCharacters(2); }},
        {"button", [&] { button->Object()->Add<CanvasGroup>()->SetAlpha(0.0F); }},
    };
    // Nothing is put back, so each removal is measured against a picture that already lacks the
    // earlier ones. The order matters: the outline goes while the whole title is still visible,
    // and hiding letters afterwards has to show by their faces alone.
    for (const auto& [name, remove] : removals) {
        EXPECT_GT(PixelsChangedBy(remove), 300) << name;
    }
}

TEST_F(WholeSceneTest, ATouchPressesTheButtonOrPicksTheCard) {
    int clicks = 0;
    button->OnClick.Subscribe(button, [&] { ++clicks; });

    Tap(RectOf(*button)->ScreenRect().Center());
    // Comparing both counters at once also catches a tap that reaches the wrong target besides the
    // right one.
    EXPECT_EQ(std::pair(clicks, card->picks), std::pair(1, 0));

    // The projected point carries a third component, which the conversion to Vec2 drops because a
    // touch has only a place on the screen.
    Tap(Vec2(Camera::Main()->WorldToScreenPoint(card->Object()->Position())));
    EXPECT_EQ(std::pair(clicks, card->picks), std::pair(1, 1));
}

} // namespace
} // namespace Engine
