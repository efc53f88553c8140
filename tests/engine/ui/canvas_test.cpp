/*
 * Checks the UI from layout to touch: where rectangles land on the screen, what an image's mesh
 * covers, and which control a finger reaches. The fixture shows one screen canvas, tests hang
 * rectangles and buttons on it, and Tap, Drag or Input feed in touches that become clicks as
 * frames run. Buttons made by AddButton append their letter to one shared string, which so tells
 * who was clicked and in what order. Layout sizes are in canvas units and touches in pixels, with
 * two units to a pixel on the screen canvases here.
 */
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

class CanvasTest : public Testing::EngineTest, public Tracked {
protected:
    CanvasTest() {
        Screen::SetSize({540.0F, 960.0F});
        canvas = Spawn<Canvas>();
        // A finger comes down on a screen that a frame has shown.
        RunFrames(1);
    }

    static Ref<RectTransform> AddRect(SceneObject& parent, Vec2 size, Vec2 position = {}) {
        Ref<RectTransform> rect = RectOf(*parent.AddChild("Rect"));
        rect->SetSize(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }

    /// A button that notes its name in `clicks`.
    Ref<Button> AddButton(SceneObject& parent, char name, Vec2 position = {}) {
        Ref<Button> button = AddRect(parent, {200.0F, 200.0F}, position)->Object()->Add<Button>();
        button->OnClick.Subscribe(this, [this, name] { clicks += name; });
        return button;
    }

    // Adds up half the cross product of each triangle, taking three vertices at a time. Triangles
    // that overlap count twice, so a fill that draws a part double comes out too large.
    static float Area(const UiMesh& mesh) {
        float area = 0.0F;
        for (std::size_t i = 0; i < mesh.size(); i += 3) {
            area += glm::length(
                glm::cross(mesh[i + 1].position - mesh[i].position, mesh[i + 2].position - mesh[i].position));
        }
        return area / 2.0F;
    }

    static constexpr Vec2 Middle{270.0F, 480.0F};

    Ref<Canvas> canvas;
    std::string clicks;
};

TEST_F(CanvasTest, AnchoredAndStretchedRectanglesFollowTheScreensShape) {
    const Ref<RectTransform> bar = AddRect(*canvas->Object(), {-80.0F, 100.0F}, {0.0F, -20.0F});
    bar->SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
    bar->SetPivot({0.5F, 1.0F});
    const Ref<RectTransform> corner = AddRect(*bar->Object(), {40.0F, 40.0F}, {-20.0F, 0.0F});
    corner->SetAnchor({1.0F, 0.5F});
    // The canvas measures 1080 by 1920 units here. The bar spans x 40 to 1040 and y 1800 to 1900,
    // so the corner's centre lies at (1020, 1850), which is pixel (510, 925).
    EXPECT_EQ(corner->ScreenRect(), (Rect{{500.0F, 915.0F}, {520.0F, 935.0F}}));

    Screen::SetSize({720.0F, 960.0F});
    RunFrames(1);
    // Under stretched anchors the width is added to the parent's, so -80 acts as a margin: 1440 -
    // 80 = 1360.
    EXPECT_EQ(bar->Size(), Vec2(1360.0F, 100.0F));
    EXPECT_EQ(corner->ScreenRect(), (Rect{{680.0F, 915.0F}, {700.0F, 935.0F}}));

    Screen::SetSize({540.0F, 1260.0F});
    RunFrames(1);
    EXPECT_EQ(corner->ScreenRect(), (Rect{{500.0F, 1215.0F}, {520.0F, 1235.0F}}));
}

TEST_F(CanvasTest, TheAnchoredPositionIsTheObjectsPositionSeenFromTheAnchor) {
    const Ref<RectTransform> rect = AddRect(*canvas->Object(), {10.0F, 10.0F});
    rect->SetAnchor({0.0F, 0.0F});
    rect->Object()->SetPosition(canvas->ScreenToWorld({50.0F, 100.0F}));
    // Pixel (50, 100) is (100, 200) in units, counted from the lower left corner where the anchor
    // sits.
    EXPECT_EQ(rect->AnchoredPosition(), Vec2(100.0F, 200.0F));

    // A change of parent keeps the place on the screen, although the anchor now refers to the new
    // parent.
    rect->Object()->SetParent(AddRect(*canvas->Object(), {300.0F, 300.0F}, {70.0F, 0.0F})->Object());
    EXPECT_EQ(rect->ScreenRect().Center(), Vec2(50.0F, 100.0F));

    TweenAnchoredJump(rect, {0.0F, 0.0F}, 50.0F, 1, 0.2F);
    RunSeconds(0.3);
    // The anchor is the new parent's lower left corner, half of 300 to the left of its centre and
    // as much below it.
    EXPECT_NEAR(glm::distance(rect->Object()->LocalPosition(), Vec3(-150.0F, -150.0F, 0.0F)), 0.0F, 0.01F);
}

TEST_F(CanvasTest, AFilledImageCoversItsShareOnTheRightSide) {
    const Ref<Image> image = AddRect(*canvas->Object(), {100.0F, 100.0F})->Object()->Add<Image>();
    const struct {
        FillDirection direction;
        float amount;
        // The side of the centre on which the filled part must lie, by sign; a zero leaves that
        // axis unchecked. A fill to the Right starts at the left edge, so 0.3 of it stays at x <=
        // 0. Seven eighths of a turn reach into every quarter, so that case checks the area alone.
        Vec2 lean;
    } cases[] = {
        {FillDirection::Right, 0.3F, {-1.0F, 0.0F}},     {FillDirection::Left, 0.3F, {1.0F, 0.0F}},
        {FillDirection::Up, 0.3F, {0.0F, -1.0F}},        {FillDirection::Down, 0.3F, {0.0F, 1.0F}},
        {FillDirection::Clockwise, 0.25F, {1.0F, 1.0F}}, {FillDirection::CounterClockwise, 0.25F, {-1.0F, 1.0F}},
        {FillDirection::Clockwise, 0.875F, {}},
    };

    for (const auto& [direction, amount, lean] : cases) {
        image->SetFillDirection(direction);
        image->SetFillAmount(amount);
        EXPECT_NEAR(Area(image->Mesh()), 10000.0F * amount, 1.0F);
        for (const UiVertex& vertex : image->Mesh()) {
            EXPECT_TRUE(vertex.position.x * lean.x > -0.01F && vertex.position.y * lean.y > -0.01F);
        }
    }
}

TEST_F(CanvasTest, AClickGoesToTheTopMostButtonAndNeedsTheFingerToStayOnIt) {
    AddButton(*canvas->Object(), 'a');
    AddButton(*canvas->Object(), 'b', {100.0F, 0.0F});
    AddButton(*Spawn<Canvas>(CanvasSpace::Screen, -1)->Object(), 'c', {-100.0F, 0.0F});
    RunFrames(1);

    // In pixels, 'a' spans x 220 to 320, 'b' 270 to 370 and 'c' 170 to 270. At 280 the later
    // sibling 'b' lies over 'a', at 260 'a' beats 'c' on the lower canvas, and at 200 there is
    // only 'c'.
    Tap(Middle + Vec2(10.0F, 0.0F));
    Tap(Middle - Vec2(10.0F, 0.0F));
    Tap(Middle - Vec2(70.0F, 0.0F));
    // The finger goes down on 'a' and comes up where 'b' lies on top, so neither is clicked.
    Drag(Middle - Vec2(10.0F, 0.0F), Middle + Vec2(10.0F, 0.0F));
    EXPECT_EQ(clicks, "bac");

    Input::Press(Middle);
    RunFrames(2);
    EXPECT_TRUE(UiEvents::IsPointerOverUi());
    Input::Cancel();
    RunFrames(2);
    EXPECT_FALSE(UiEvents::IsPointerOverUi());
    EXPECT_EQ(clicks, "bac");
}

TEST_F(CanvasTest, HiddenUiLetsTouchesThroughAndLockedUiSwallowsThem) {
    const struct {
        std::function<void(SceneObject&)> change;
        std::string_view clicked;
    } cases[] = {
        {[](SceneObject&) {}, "t"},
        {[](SceneObject& group) { group.SetActive(false); }, "b"},
        {[](SceneObject& group) { group.SetLocalScale(0.0F); }, "b"},
        {[](SceneObject& group) { group.Add<Canvas>()->SetEnabled(false); }, "b"},
        {[](SceneObject& group) { group.Add<CanvasGroup>()->SetBlocksTouches(false); }, "b"},
        {[](SceneObject& group) { group.Add<Mask>(); }, "b"},
        {[](SceneObject& group) { group.Add<CanvasGroup>()->SetInteractable(false); }, ""},
    };

    AddButton(*canvas->Object(), 'b');
    for (const auto& [change, clicked] : cases) {
        const Ref<SceneObject> group = AddRect(*canvas->Object(), {10.0F, 10.0F})->Object();
        AddButton(*group, 't');
        change(*group);
        // A frame shows it before the finger comes.
        RunFrames(1);

        clicks.clear();
        // 20 pixels off the middle is still on both buttons, which reach 50 pixels out, but
        // outside the small group itself, so its Mask cuts 't' away there.
        Tap(Middle + Vec2(20.0F));
        EXPECT_EQ(clicks, clicked);
        // A group left behind would cover 'b' in the next case.
        DestroyImmediate(group);
    }
}

TEST_F(CanvasTest, ATouchThatBeganBeforeAPanelCameOnScreenNeverPressesItsButtons) {
    // The panel is a canvas holding a plain group, the offer, that holds the button. Whatever brings the button into
    // sight or within reach counts: a canvas switched on by itself, or with the object that holds it, or inside
    // another panel; the group switched on inside a canvas that has long been shown; the button's own object; a canvas
    // group faded in from nothing, or made interactable, or made to catch touches again.
    const auto offer = [](Canvas& panel) -> SceneObject& { return *panel.Object()->Child(0); };
    // Adds the component on the first call and finds it again later, so hiding and showing act on
    // the same one.
    const auto fader = [&](Canvas& panel) {
        const Ref<CanvasGroup> group = offer(panel).Get<CanvasGroup>();
        return group ? group : offer(panel).Add<CanvasGroup>();
    };
    const struct {
        const char* way;
        std::function<void(Canvas&, bool)> show;
    } ways[] = {
        {"its canvas", [](Canvas& panel, bool isOn) { panel.SetEnabled(isOn); }},
        {"its object", [](Canvas& panel, bool isOn) { panel.Object()->SetActive(isOn); }},
        {"a panel inside",
         [&](Canvas& panel, bool isOn) {
             Ref<Canvas> inner = offer(panel).Get<Canvas>();
             (inner ? inner : offer(panel).Add<Canvas>())->SetEnabled(isOn);
         }},
        {"a group switched on inside a canvas shown", [&](Canvas& panel, bool isOn) { offer(panel).SetActive(isOn); }},
        {"the button's own object", [&](Canvas& panel, bool isOn) { offer(panel).Child(0)->SetActive(isOn); }},
        {"a canvas group faded in", [&](Canvas& panel, bool isOn) { fader(panel)->SetAlpha(isOn ? 0.1F : 0.0F); }},
        {"a canvas group made interactable", [&](Canvas& panel, bool isOn) { fader(panel)->SetInteractable(isOn); }},
        {"a canvas group that catches touches again",
         [&](Canvas& panel, bool isOn) { fader(panel)->SetBlocksTouches(isOn); }},
    };
    // Frames drawn with the control before the finger's frame; none when it comes while the finger is down. Only
    // once a frame with it has been on screen while the next was made can the finger have meant it.
    const struct {
        std::optional<int> framesShown;
        std::string_view clicked;
    } moments[] = {{std::nullopt, ""}, {0, ""}, {1, "p"}, {5, "p"}};

    // Each pair of way and moment gets a fresh panel that stays hidden for three frames, so no
    // earlier showing can count for it.
    for (const auto& [way, show] : ways) {
        for (const auto& [framesShown, clicked] : moments) {
            SCOPED_TRACE(fmt::format("{}, {} frames", way, framesShown.value_or(-1)));
            const Ref<Canvas> panel = Spawn<Canvas>(CanvasSpace::Screen, 1);
            const Ref<RectTransform> group = AddRect(*panel->Object(), {400.0F, 400.0F});
            AddButton(*group->Object(), 'p');
            show(*panel, false);
            RunFrames(3);

            clicks.clear();
            if (framesShown) {
                // With zero frames the control is switched on, but the press comes before any
                // frame has drawn it, so it must not click.
                show(*panel, true);
                RunFrames(*framesShown);
            }
            Input::Press(Middle);
            RunFrames(1);
            if (!framesShown) {
                show(*panel, true);
                RunFrames(3);
            }
            Input::Release();
            RunFrames(1);
            EXPECT_EQ(clicks, clicked);
            // The next touch is its own.
            Tap(Middle);
            EXPECT_EQ(clicks, std::string(clicked) + "p");
            DestroyImmediate(panel->Object());
        }
    }
}

TEST_F(CanvasTest, AFailingClickIsLoggedAndAButtonMayDestroyItself) {
    const Ref<Button> button = AddButton(*canvas->Object(), 'a');
    // AddButton's own listener notes the letter, and this one destroys the button while its click
    // is still being raised. The second tap then meets no button, which leaves one letter and one
    // error.
    button->OnClick.Subscribe(this, [&] {
        DestroyImmediate(button->Object());
        throw Error("broken handler");
    });

    Tap(Middle);
    Tap(Middle);
    EXPECT_EQ(clicks, "a");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("broken handler"));
}

TEST_F(CanvasTest, AButtonInTheWorldIsTouchedWhereTheCameraShowsIt) {
    Spawn<Camera>()->Object()->SetPosition({0.0F, 1.0F, -10.0F});
    const Ref<Canvas> sign = Spawn<Canvas>(CanvasSpace::World);
    // Turns the button's 200 units into 2 units of the world, small enough for the camera 10 units
    // away.
    sign->Object()->SetLocalScale(0.01F);
    sign->Object()->SetLocalEuler({30.0F, 20.0F, 0.0F});
    const Rect shown = RectOf(*AddButton(*sign->Object(), 'w', {150.0F, 0.0F}))->ScreenRect();
    RunFrames(1);

    Tap(shown.Center());
    Tap(shown.max + 2.0F);
    EXPECT_EQ(clicks, "w");

    // This puts the sign behind the camera, which stands at z = -10. Projecting such a point can
    // still give screen coordinates, so the hit test has to turn it down by itself.
    sign->Object()->SetPosition({0.0F, 2.0F, -20.0F});
    EXPECT_FALSE(UiEvents::HitTest(RectOf(*sign->Object()->Child(0))->ScreenRect().Center())) << "behind the camera";
}

TEST_F(CanvasTest, ScrollingTakesTheTouchFromAButtonAndGlidesToTheEnd) {
    const Ref<ScrollView> view = AddRect(*canvas->Object(), {400.0F, 400.0F})->Object()->Add<ScrollView>();
    view->content = AddRect(*view->Object(), {400.0F, 700.0F});
    view->content->SetAnchor({0.5F, 1.0F});
    view->content->SetPivot({0.5F, 1.0F});
    // The content hangs from its top edge, so a button 150 above its middle is 350 - 150 = 200
    // below the top. That is the centre of the view, right under the finger.
    const Ref<Button> button = AddButton(*view->content->Object(), 'a', {0.0F, 150.0F});

    // The finger moves 90 pixels, or 180 units, while the content can scroll 700 - 400 = 300. The
    // rest has to come from the glide after the release.
    Drag(Middle, Middle + Vec2(0.0F, 90.0F), 3);
    EXPECT_EQ(button->CurrentState(), SelectionState::Normal);
    EXPECT_LT(view->Offset(), 300.0F);
    RunSeconds(2.0);
    EXPECT_EQ(view->Offset(), 300.0F);
    EXPECT_EQ(clicks, "");
}

TEST_F(CanvasTest, ASliderHoldsItsValueWithinItsRange) {
    const Ref<Slider> slider = AddRect(*canvas->Object(), {400.0F, 40.0F})->Object()->Add<Slider>();
    slider->fillRect = AddRect(*slider->Object(), {});
    slider->SetMaxValue(8.0F);

    slider->SetValue(2.0F);
    // 2 of 8 fills a quarter of the 400 units.
    EXPECT_EQ(slider->fillRect->Size(), Vec2(100.0F, 40.0F));
    TweenSlider(slider, 20.0F, 0.1F);
    RunSeconds(0.2);
    EXPECT_EQ(slider->Value(), 8.0F);
}

} // namespace
} // namespace Engine
