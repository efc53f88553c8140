#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/cards/card.h"
#include "game/core/collection/money_controller.h"
#include "game/screens/ui_manager.h"
#include "game_support/game_test.h"

#include <map>

namespace Testing {

/// The shipped game, with its screens pressed by touches and rewarded ads that end when and how the test says.
class ScreenTest : public GameTest {
protected:
    /// By card id, without the cards that the player has none of.
    using Copies = std::map<int, int>;

    /// The leaderboard starts switched off.
    explicit ScreenTest(Drawing drawing = Drawing::Off);

    static Jestrum::UI::UIManager& Screens() { return *Find<Jestrum::UI::UIManager>(); }
    static int Coins() { return Jestrum::MoneyController::Instance()->GetMoney(); }
    static Copies OwnedCopies();

    /// Launches without interstitials, and notes each rewarded ad in `ads`.
    void LaunchWithAds();
    void EndAd(bool wasWatched);

    /// Whether a finger on the control's middle would reach it and be heard.
    static bool CanPress(const Engine::Ref<Engine::Selectable>& control);
    /// Waits until the control can be pressed, and taps it; throws when it never can.
    void Press(const Engine::Ref<Engine::Selectable>& control);

    /// The rules of every screen: each text fits its box and is at least 36 canvas units high...
    static void ExpectReadable(const std::string& name, const std::vector<Engine::Ref<Engine::Text>>& texts);
    /// ...and each control that is shown is at least 130 units across and clear of the banner at the bottom...
    static void ExpectLargeAndClearOfTheBanner(const std::string& name, const Engine::SceneObject& screen);
    /// ...and no text that is shown lies over another.
    static void ExpectApart(const std::string& name, const std::vector<Engine::Ref<Engine::Text>>& texts);
    /// ...and no card that is drawn is cut by an edge of the screen: it is either wholly on it or wholly off.
    static void ExpectWholeOrOff(const std::string& name, const std::vector<Engine::Ref<Jestrum::Card>>& cards);

    /// As "<origin>/<screen>".
    std::vector<std::string> ads;
};

} // namespace Testing
