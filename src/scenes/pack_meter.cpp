/*
 * Builds one notice screen with two indicators, for the pack and for the scratch card, and gives
 * their roots and bars to a CardPackController. AddIndicator makes both, which differ in picture,
 * name and colour.
 */
#include "scenes/pack_meter.h"

#include "engine/scene/scene.h"
#include "game/core/flow/card_pack_controller.h"
#include "scenes/effects.h"
#include "scenes/theme/theme.h"

namespace Jestrum::Scenes {

using namespace Engine;
using namespace Theme;

namespace {

/// Returns its bar.
Ref<Slider> AddIndicator(Node indicator, std::string_view picture, const Words& name, Color color) {
    Dim(indicator, 0.72F);
    const auto content = Group(indicator, "Content", At::Center(0.0F, 60.0F));
    // Only the content pops in; the dimming sits on the indicator itself and stays out of the
    // movement.
    PopIn(content);

    Rays(content, At::Center(0.0F, 60.0F).Size(1300.0F), color);
    Ribbon(content, Term("PackMeter/Title"), At::Center(0.0F, 580.0F));
    Sway(Picture(content, picture, At::Center(0.0F, 70.0F).Size(440.0F, 594.0F)), 5.0F, 0.7F);

    const auto sparkles = Group(content, "Sparkles", At::Center(0.0F, 70.0F));
    // Effects are about one unit across, so they are scaled up to canvas size: the box of 1.8
    // becomes 720 units, wider and taller than the picture of 440 by 594.
    sparkles->SetLocalScale(400.0F);
    Effects::Add(sparkles, Effects::Sparkles({1.8F, 1.8F, 0.0F}));

    Title(content, name, At::Center(0.0F, -330.0F), 84.0F);
    const auto bar = ProgressBar(content, At::Center(-30.0F, -480.0F).Size(720.0F, 100.0F), color);
    Pulse(Icon(content, "gift", At::Center(340.0F, -470.0F).Size(170.0F)), 1.12F);

    // Each indicator starts hidden; the controller holds its root as well as its bar.
    indicator->SetActive(false);
    return bar;
}

} // namespace

void BuildPackMeter() {
    const auto root = SceneObject::Create("Pack meter");
    MakeScreen(root, Layer::Notice);

    const auto meter = root->Add<CardPackController>();
    meter->packOpen = Group(root, "Pack");
    meter->packSlider = AddIndicator(meter->packOpen, "card_faces/bonus_pack", Term("PackMeter/Pack"), Palette::Gold);
    meter->scratch = Group(root, "Scratch card");
    meter->scratchSlider =
        AddIndicator(meter->scratch, "card_faces/bonus_scratch", Term("PackMeter/Scratch"), Palette::Sky);
}

} // namespace Jestrum::Scenes
