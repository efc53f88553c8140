/*
 * Drives the game's screens by touch and holds their layout to shared rules. Presses wait until a
 * control rests and a finger would really reach it, then tap through the base fixture. The layout
 * checks read rectangles in screen pixels and convert by the canvas scale wherever a limit is
 * given in canvas units. They judge one moment and run no frames, so the caller must first let the
 * screen settle.
 */
#include "game_support/screen_test.h"

#include "engine/input/input.h"
#include "engine/platform/config.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "game/core/data/global_save_data.h"
#include "sdk/core/ads/ad_manager.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/ui/dummy_ads.h"

namespace Testing {

using namespace Engine;

// The base has restored the defaults by now and nothing is launched yet, so a test can still merge
// its own settings over these, as `UseDummyServices` does to turn the dummy ads off.
ScreenTest::ScreenTest(Drawing drawing) : GameTest(drawing) {
    Config::Merge("MarketingSettings.json", R"({"ShowDummyAds": true})");
    SetSwitches(R"({"IsLeaderboardOpen": false})");
}

void ScreenTest::ExpectReadable(const std::string& name, const std::vector<Ref<Text>>& texts) {
    constexpr float SmallestText = 36.0F;
    // No text is passed over for being hidden or empty, so the caller chooses which ones to hand
    // in.
    for (const Ref<Text>& text : texts) {
        EXPECT_TRUE(text->Layout().fits && text->Layout().fontSize >= SmallestText) << name << ": " << text->GetText();
    }
}

namespace {

/// What the finger sees of a control, in canvas units. A themed button's picture draws its drop shadow inside the
/// rectangle, under the face, so its face is shorter than the rectangle by that shadow.
Vec2 FaceSize(const Selectable& control, Vec2 size) {
    // As drawn in the button pictures: a face 129 units high on a 136 high picture, whose corners are drawn at full
    // size on a button 140 high, and at most at that of a 180 high one.
    constexpr float DrawnShadow = 7.0F;
    constexpr float DrawnButtonHeight = 140.0F;
    constexpr float LargestBorderHeight = 180.0F;

    const SpriteHandle& face = control.image ? control.image->GetSprite() : nullptr;
    // Only the themed button pictures have the shadow; any other control, or one without a
    // picture, counts with its full rectangle.
    if (!face || !face->name.starts_with("ui/button_")) {
        return size;
    }
    // The shadow grows with the shorter side up to the cap. A button 400 by 140 loses 7 and shows
    // a face 133 high; one 400 by 240 is capped at 180 / 140, loses 9 and shows 231.
    const float borderScale = std::min({size.x, size.y, LargestBorderHeight}) / DrawnButtonHeight;
    return size - Vec2(0.0F, DrawnShadow * borderScale);
}

} // namespace

void ScreenTest::ExpectLargeAndClearOfTheBanner(const std::string& name, const SceneObject& screen) {
    constexpr float SmallestTarget = 130.0F;
    constexpr float BannerHeight = 150.0F;
    // The banner's height is in canvas units and the controls' rectangles are in pixels: at a
    // scale of 0.5 the lowest 75 pixels are barred.
    const Rect usable{{0.0F, BannerHeight * Canvas::ScaleFactor()}, Screen::Size()};
    for (const Ref<Selectable>& control : screen.GetAllInChildren<Selectable>()) {
        const Rect shown = RectOf(*control)->ScreenRect();
        if (shown.Width() * shown.Height() == 0.0F) {
            continue; // Still to pop in.
        }
        EXPECT_TRUE(usable.Contains(shown.min) && usable.Contains(shown.max))
            << name << ": " << control->Object()->name;
        const Vec2 face = FaceSize(*control, shown.Size() / Canvas::ScaleFactor());
        // The small allowance keeps a control of exactly the least size from failing by the
        // rounding of the division above.
        EXPECT_GE(std::min(face.x, face.y), SmallestTarget - 0.01F) << name << ": " << control->Object()->name;
    }
}

void ScreenTest::ExpectApart(const std::string& name, const std::vector<Ref<Text>>& texts) {
    // The plain pointers own nothing; they stay good because `texts` holds the references for the
    // whole call.
    std::vector<std::pair<Rect, const Text*>> shown;
    for (const Ref<Text>& text : texts) {
        const Rect rect = RectOf(*text)->ScreenRect();
        if (text->IsActiveAndEnabled() && !text->GetText().empty() && rect.Width() * rect.Height() > 0.0F) {
            shown.emplace_back(rect, text.Get());
        }
    }
    for (auto one = shown.begin(); one != shown.end(); ++one) {
        // Starts after `one`, so that each pair is compared once and no text with itself.
        for (auto other = std::next(one); other != shown.end(); ++other) {
            // Rectangles overlap only when they do so on both axes. Touching is allowed: one from
            // 0 to 100 and another from 100 to 200 pass.
            const bool overlap = one->first.min.x < other->first.max.x && other->first.min.x < one->first.max.x &&
                                 one->first.min.y < other->first.max.y && other->first.min.y < one->first.max.y;
            EXPECT_FALSE(overlap) << name << ": '" << one->second->GetText() << "' and '" << other->second->GetText()
                                  << "'";
        }
    }
}

void ScreenTest::ExpectWholeOrOff(const std::string& name, const std::vector<Ref<Jestrum::Card>>& cards) {
    // A card's outline may stand a hair over the edge that its face touches.
    constexpr float Slack = 2.0F;
    const Ref<Camera> camera = Camera::Main();
    const Rect screen{Vec2(-Slack), Screen::Size() + Vec2(Slack)};
    for (const Ref<Jestrum::Card>& card : cards) {
        const Ref<MeshRenderer> mesh = card->meshRenderer;
        if (!mesh || !mesh->IsActiveAndEnabled() || !mesh->mesh) {
            continue;
        }
        // Takes the four corners of the card's flat face, at the middle of its thickness. All four
        // on the screen or none passes; one to three means that an edge cuts the card.
        const Bounds bounds = mesh->mesh->LocalBounds();
        int inside = 0;
        int corners = 0;
        for (const float x : {bounds.min.x, bounds.max.x}) {
            for (const float z : {bounds.min.z, bounds.max.z}) {
                const Vec3 seen = camera->WorldToScreenPoint(mesh->Object()->TransformPoint({x, bounds.Center().y, z}));
                // A point behind the camera can still project to a place within the screen, so the
                // depth is asked as well.
                inside += seen.z > 0.0F && screen.Contains(Vec2(seen)) ? 1 : 0;
                ++corners;
            }
        }
        EXPECT_TRUE(inside == 0 || inside == corners)
            << name << ": card " << card->Object()->name << " has " << corners - inside << " corners off the screen";
    }
}

ScreenTest::Copies ScreenTest::OwnedCopies() {
    Copies copies;
    for (const auto& [id, card] : GlobalSaveData::CollectedCardDictionary) {
        // Leaves out cards with a count of zero, so that the map can be compared directly with one
        // that `With` has built.
        if (card.count > 0) {
            copies[id] = card.count;
        }
    }
    return copies;
}

// The switch and the subscription need the running game, so they follow the launch. `Relaunch`
// goes through `Launch` and does not repeat them. The callback keeps a pointer to this fixture,
// and so may only run while the fixture lives.
void ScreenTest::LaunchWithAds() {
    Launch();
    Game().isInterEnabled = false;

    const auto note = [this](const std::string&, const std::string&, const std::string& origin,
                             const std::string& screen) { ads.push_back(origin + "/" + screen); };
    Sdk::MarketingSDK::Ads()->OnRewardedShowed.Subscribe(&Game(), note);
}

void ScreenTest::EndAd(bool wasWatched) {
    // The dummy ad must already be in the scene, as the reference is used unchecked; `Press` waits
    // only for its button.
    const Ref<Sdk::UI::DummyRewardedAd> ad = Find<Sdk::UI::DummyRewardedAd>();
    Press(wasWatched ? ad->claimButton : ad->closeButton);
}

bool ScreenTest::CanPress(const Ref<Selectable>& control) {
    return control->IsActiveAndEnabled() && control->IsInteractable() &&
           UiEvents::PointerHandlerAt(ScreenPointOf(*control->Object())) == control.Get();
}

void ScreenTest::Press(const Ref<Selectable>& control) {
    // A control that is still popping in would slip away from under the finger.
    Vec2 lastPoint;
    const auto isReady = [&] {
        const Vec2 point = ScreenPointOf(*control->Object());
        // The exchange stores the new point and hands back the one before, so this measures the
        // movement between two checks. It comes first in the condition so that the point is
        // renewed even while the control cannot be pressed.
        return glm::distance(std::exchange(lastPoint, point), point) < 1.0F && CanPress(control);
    };

    if (!RunUntil(isReady)) {
        throw Error("'{}' cannot be pressed", control->Object()->name);
    }
    TapOn(*control);
}

} // namespace Testing
