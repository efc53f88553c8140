/*
 * Draws the two looks of a placeholder ad, a card with a television scene and a strip along the
 * bottom, both under the same placeholder title. The caller gets the card or the strip back and
 * adds the ad component and its buttons.
 */
#include "scenes/sdk/placeholder_ad_looks.h"

namespace Jestrum::Scenes {

using namespace Theme;

Engine::Ref<Engine::SceneObject> AddPlaceholderAdCard(Engine::SceneObject& root, const Words& message) {
    MakeScreen(root, Layer::System);
    Backdrop(root);

    const Engine::Ref<Engine::Image> card = Panel(root, At::Center(0, -20).Size(900, 1320));
    PopIn(card);
    // Wider than the card, so that the longest title keeps its size; a rewarded ad's close button stands in the
    // screen's corner, clear of it.
    Ribbon(card, Term("Ads/Placeholder"), At::Top(0, -10).Size(1020, 170), Hue::Blue);

    const Engine::Ref<Engine::Image> stage = Tile(card, At::Top(0, -430).Size(760, 560), Palette::Violet);
    stage->Object()->Add<Engine::Mask>();
    Rays(stage, At::Center().Size(540));
    Sway(Icon(stage, "television", At::Center().Size(360)), 5.0F);
    Bob(Picture(stage, "emoji/tears_of_joy", At::Center(-255, -150).Size(170).Tilt(12)), {0, 18});
    Bob(Picture(stage, "emoji/star_struck", At::Center(260, 155).Size(150).Tilt(-10)), {0, -18});

    Label(card, message, At::Top(0, -860).Size(760, 240), 52);
    return card->Object();
}

Engine::Ref<Engine::Image> AddPlaceholderBanner(Engine::SceneObject& root) {
    MakeScreen(root, Layer::Cover - 1);

    // The pivot on the lower edge rests the whole strip on the screen's bottom; centred on that
    // point, half of it would hang below.
    const Engine::Ref<Engine::Image> strip = Tile(root, At::Bottom(0, 0).Pivot(0.5F, 0.0F).Size(960, BannerHeight));
    // Touches on the strip stop here and do not reach the game beneath.
    strip->blocksTouches = true;
    Icon(strip, "television", At::Left(110, 4).Size(110));
    Label(strip, Term("Ads/Placeholder"), At::Fill(200, 20, 200, 20), 56);
    return strip;
}

} // namespace Jestrum::Scenes
