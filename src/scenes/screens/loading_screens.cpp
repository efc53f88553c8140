/*
 * Builds the two waiting screens, which share one look: logo, rays, three cards and a caption.
 * DressWaitingScreen gives that look to a panel fresh from AddPanel and stores the cards' rects in
 * its fields. The loading panel is returned for the caller to keep, while the pause break panel is
 * merely added under the parent.
 */
#include "game/screens/loading/loading_panel.h"
#include "game/screens/loading/pause_break_fake_loading_panel.h"
#include "scenes/screens/panels.h"

namespace Jestrum::Scenes {
namespace {

using namespace Engine;
using namespace Theme;

void DressWaitingScreen(const Ref<UI::HoppingCardsPanel>& panel, const Words& caption) {
    Backdrop(panel);
    Rays(panel, At::Center(0.0F, 300.0F).Size(1300.0F), Palette::White.WithAlpha(0.35F));
    Pulse(Picture(panel, "ui/logo", At::Center(0.0F, 340.0F).Size(960.0F, 565.0F)), 1.03F, 1.1F);

    // The fields hold the rects of the pictures, so the panel can move the cards without building
    // or looking them up itself.
    panel->cardYellow = Picture(panel, "ui/card_yellow", At::Center(-250.0F, -310.0F).Tilt(10.0F))->GetRect();
    panel->cardRed = Picture(panel, "ui/card_red", At::Center(0.0F, -285.0F))->GetRect();
    panel->cardPurple = Picture(panel, "ui/card_purple", At::Center(250.0F, -310.0F).Tilt(-10.0F))->GetRect();
    Title(panel, caption, At::Center(0.0F, -580.0F), 68.0F);
}

} // namespace

Ref<UI::LoadingPanel> BuildLoadingPanel(Node parent) {
    Ref<UI::LoadingPanel> panel = AddPanel<UI::LoadingPanel>(parent, "LoadingPanel", Layer::Cover);
    panel->loadingDuration = 2.5F;
    panel->jumpAmount = 70.0F;
    panel->jumpDuration = 0.4F;
    DressWaitingScreen(panel, Term("Loading/Loading"));
    return panel;
}

void BuildPauseBreakPanel(Node parent) {
    DressWaitingScreen(AddPanel<UI::PauseBreakFakeLoadingPanel>(parent, "PauseBreakPanel", Layer::Cover),
                       Term("Loading/ShortBreak"));
}

} // namespace Jestrum::Scenes
