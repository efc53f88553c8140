/*
 * Turns what the scene shows at this moment into a weighted list of moves, and draws one from it.
 * The Add functions fill a Moves object, Drop thins it out by trace text, and Choose picks by
 * weight; the caller then runs the chosen function on the session. Those functions capture points
 * and numbers, never scene objects, so they can run again after the scene has changed. UI controls
 * are listed only if a touch at their centre would reach them, and 3-D objects only if no UI
 * covers the point. PressLockedHome stands apart: it lists nothing and acts at once.
 */
#include "moves.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/reachability.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "game/core/book/collection_book_controller.h"
#include "game/core/card_round/screen/meme_card_mini_game_ui.h"
#include "game/core/data/global_save_data.h"
#include "game/core/flow/base_mini_game_ui.h"
#include "game/core/flow/game_manager.h"
#include "game/core/room/idle_unlockable.h"
#include "game/core/room/idle_unlockable_canvas.h"
#include "game/minigames/card_trade/card_trade_mini_game_ui.h"
#include "game/minigames/match/match_game_mini_game_ui.h"
#include "game/screens/card_pack/card_pack.h"
#include "game/screens/card_pack/card_pack_opener.h"
#include "game/screens/menu/menu_panel.h"
#include "game/screens/store/pack_box.h"
#include "game/screens/store/store_canvas.h"
#include "sdk/core/ui/dummy_ads.h"
#include "session.h"

namespace Playtest {

using namespace Engine;
using namespace Jestrum;

namespace {

/// Side trips and ways out are taken less often than the way on.
float Appeal(const Moves& moves, const Ref<Selectable>& control) {
    // The first test that fits decides, so the order counts: the home button of a card trade gets
    // its 0.05 here and not the 30 of the offers below.
    const SceneObject& object = *control->Object();
    if (const auto screen = object.GetInParents<BaseMiniGameUI>(); screen && control == screen->homeButton.Get()) {
        // A card game is long; at the others' rate it would hardly ever be played to its end. A match is over in three
        // links, so at that rate its way out would hardly ever be taken.
        if (screen.As<MemeCardMiniGameUI>()) {
            // Against the waiting entry's 4 alone, this is about one turn in 2000.
            return 0.002F;
        }
        // Against the same 4, about 7 turns in 100 for a match and 1 in 100 for the other games.
        return screen.As<MatchGame::MatchGameMiniGameUI>() ? 0.3F : 0.05F;
    }
    if (const auto trade = object.GetInParents<CardTradeMiniGame::UI::CardTradeMiniGameUI>()) {
        // These offers exclude each other, and the reshuffle is the one that comes first.
        return control == trade->shuffleButton.Get() ? 0.5F : 30.0F;
    }
    if (const auto ad = object.GetInParents<Tovarin::MarketingSDK::Core::UI::DummyRewardedAd>()) {
        // Closing early is rare, so most ads are seen through to their claim.
        return control == ad->closeButton.Get() ? 0.1F : 4.0F;
    }
    const auto menu = object.GetInParents<UI::MenuPanel>();
    if (menu && control == menu->startButton.Get()) {
        // The one weight here that grows when the bot dawdles: 1 becomes 100, and the start button
        // then beats nearly everything else on offer.
        return moves.WayOn(1.0F);
    }
    if (menu && control == menu->settingsButton.Get()) {
        return 0.05F;
    }
    return object.GetInParents<CollectionBookItem>() ? 0.05F : 1.0F;
}

/// As the trace names the move of pressing it.
std::string NameOf(const Selectable& control) {
    // The name becomes part of the trace that --avoid, --end-at and --mark-at search, so a change
    // of wording here breaks the texts given to them.
    for (const auto& store : Scene::FindAll<StoreCanvas>()) {
        // In any other state the button falls through to the name of its object at the end.
        if (store->button.Get() == &control && store->State() == Idle::UnlockableState::Sufficient) {
            return fmt::format("buy with coins for {}", store->Price());
        }
    }
    for (const auto& object : Scene::FindAll<Idle::IdleUnlockableBase>()) {
        if (object->unlockableCanvas && object->unlockableCanvas->button.Get() == &control) {
            // With the price that it pays, or the ad, so that a journey can tell one purchase from the next.
            const std::string name = object.As<Idle::StoolUnlockable>() ? "Upgrade stools" : "Upgrade";
            const Idle::UnlockableState state = object->State();
            // An object that is always paid by ads has a look of its own.
            if (state == Idle::UnlockableState::AlwaysRewarded) {
                // Names no price, as no coins are paid.
                return name + " always for an ad";
            }
            if (state == Idle::UnlockableState::Rewarded) {
                return name + " for an ad";
            }
            const std::vector<int>& prices = object->presetData.prices;
            // The current level is the index of the next price. After the last upgrade it is past
            // the end, and the size check below catches that, as it does a negative level, which
            // the cast makes huge.
            const auto level = static_cast<std::size_t>(object->GetCurrentLevel());
            // The price is named only if the state, the level and the coins all allow the
            // purchase. With prices of 100 and 250, level 1 and 300 coins this gives "Upgrade for
            // 250"; at level 2, or with 200 coins, just "Upgrade".
            return state == Idle::UnlockableState::Sufficient && level < prices.size() &&
                           GlobalSaveData::moneyAmount >= prices[level]
                       ? fmt::format("{} for {}", name, prices[level])
                       : name;
        }
    }
    return control.Object()->name;
}

void AddBookMoves(Moves& moves, const CollectionBookController& book) {
    // A closed book offers only itself; pages and tabs come once it is open.
    if (!book.IsOpen()) {
        moves.AddTap("book", 0.1F, PointOf(book));
        return;
    }
    // A quick swipe over 0.6 of the width in 8 frames. Forward weighs twice as much as back, so
    // the bot works its way through the book.
    moves.AddStroke("page forward", 1.0F, {OnScreen(0.8F, 0.72F), OnScreen(0.2F, 0.72F)}, 8);
    moves.AddStroke("page back", 0.5F, {OnScreen(0.2F, 0.72F), OnScreen(0.8F, 0.72F)}, 8);
    for (const Ref<CollectionBookTab>& tab : {book.commonTab, book.rareTab, book.epicTab}) {
        moves.AddTap("tab", 0.3F, PointOf(*tab));
    }
}

void SpendTimeAway(Session& session, float seconds) {
    // Focus goes before the pause and comes back after it, so the two nest.
    session.App().SetFocused(false);
    session.App().SetPaused(true);
    // The whole absence is one step of the application: 30 s is a single call, not 1800 frames. It
    // goes past Session::Step, so moments and marks are looked at only when the session steps
    // next.
    session.App().Step(seconds, false);
    session.App().SetPaused(false);
    session.App().SetFocused(true);
}

} // namespace

void Moves::Add(std::string name, float weight, std::function<void(Session&)> make) {
    // Checks nothing: whoever calls it directly must know that the move can be made.
    _moves.push_back({std::move(name), weight, std::move(make)});
}

void Moves::AddTap(std::string name, float weight, Vec2 point) {
    // A stroke that stays in place. It lasts three frames: the press, one move to the same point,
    // and the release.
    AddStroke(std::move(name), weight, {point, point}, 1);
}

void Moves::AddStroke(std::string name, float weight, std::vector<Vec2> points, int framesPerLeg) {
    // Only the first point is tested, since that is where the finger comes down; the rest may
    // cross the UI or leave the screen. The list of points must not be empty.
    if (IsOnScreen(points.front()) && !UiEvents::HitTest(points.front())) {
        Add(std::move(name), weight,
            [points = std::move(points), framesPerLeg](Session& session) { session.Stroke(points, framesPerLeg); });
    }
}

void Moves::Drop(std::string_view scene, const std::vector<std::string>& texts) {
    std::erase_if(_moves, [&](const Move& move) {
        // Built just as PlayOn builds the trace for Notice, so the same text works for --avoid and
        // --end-at.
        const std::string trace = fmt::format("{}: {}", scene, move.name);
        // The waiting entry has no function and always stays, which leaves Choose something to
        // draw.
        return move.make && std::ranges::any_of(
                                texts, [&](const std::string& text) { return trace.find(text) != std::string::npos; });
    });
}

const Move& Moves::Choose() {
    float total = 0.0F;
    for (const Move& move : _moves) {
        total += move.weight;
    }
    // The draw is a point on a line where each move takes up its weight. With weights 4, 1 and
    // 0.05, a draw of 4.5 leaves 0.5 after the first and -0.5 after the second, so the second is
    // chosen.
    float draw = _random.Range(0.0F, total);
    for (const Move& move : _moves) {
        draw -= move.weight;
        if (draw < 0.0F) {
            return move;
        }
    }
    // Reached when rounding, or a draw equal to the total, leaves nothing below zero.
    return _moves.back();
}

Vec2 OnScreen(float x, float y) {
    // Shares below 0 or above 1 are allowed and give points off the screen, as the stray drag
    // wants.
    return Screen::Size() * Vec2(x, y);
}
Vec2 PointOf(const SceneObject& object) {
    return Camera::Main()->WorldToScreenPoint(object.Position());
}
bool IsOnScreen(Vec2 point) {
    return Rect{{}, Screen::Size()}.Contains(point);
}

void AddControlMoves(Moves& moves) {
    for (const Ref<Selectable>& control : Scene::FindAll<Selectable>()) {
        if (!control->IsActiveAndEnabled() || !control->IsInteractable()) {
            continue;
        }
        const Vec2 point = RectOf(*control)->ScreenRect().Center();
        // The control itself must answer at its centre. One that lies under a panel, or is
        // scrolled out of view, is passed over.
        if (IsOnScreen(point) && UiEvents::PointerHandlerAt(point) == control.Get()) {
            // The point is fixed now. PlayOn steps no frame between listing a move and first
            // making it, so the control is still there.
            moves.Add(NameOf(*control), Appeal(moves, control), [point](Session& session) { session.Tap(point); });
        }
    }

    // Until the claim can be pressed, waiting is offered as a named move, a second at a time,
    // beside the unlikely early close.
    const auto ad = Scene::FindFirst<Tovarin::MarketingSDK::Core::UI::DummyRewardedAd>();
    if (ad && !ad->claimButton->IsInteractable()) {
        moves.Add("watch the ad", 1.0F, [](Session& session) { session.Wait(1.0F); });
    }
}

void AddRoomMoves(Moves& moves) {
    for (const auto& pack : Scene::FindAll<PackSelectionGame::CardPack>()) {
        // Asked first, so a pack that is being opened gets the long, slow stroke that tears it and
        // not the tap for its cards.
        if (pack->packOpener && pack->packOpener->IsOpening()) {
            moves.AddStroke("tear", 4.0F, {OnScreen(0.2F, 0.68F), OnScreen(0.8F, 0.68F)}, 20);
        } else if (pack->CanSwipe()) {
            moves.AddTap("next card", 4.0F, OnScreen(0.5F, 0.5F));
        }
    }

    const GameState state = GameManager::Instance()->CurrentGameState();
    if (state == GameState::CardsEarned) {
        // Goes in by Add and not AddTap, so it is offered even where the UI covers the point.
        moves.Add("go on", 1.0F, [](Session& session) { session.Tap(OnScreen(0.5F, 0.3F)); });
    } else if (state == GameState::Menu) {
        // Relies on the menu's scene holding a book, as the result is dereferenced at once.
        AddBookMoves(moves, *Scene::FindFirst<CollectionBookController>());
        for (const auto& box : Scene::FindAll<Store::PackBox>()) {
            moves.AddTap("pack box", 0.2F, PointOf(*box));
        }
    }
}

void PressLockedHome(Session& session) {
    for (const Ref<BaseMiniGameUI>& screen : Scene::FindAll<BaseMiniGameUI>()) {
        if (!screen->IsShown() || !screen->homeButton || !screen->homeButton->IsActiveAndEnabled()) {
            continue;
        }
        const Vec2 home = RectOf(*screen->homeButton)->ScreenRect().Center();
        // A button that works is only reported, and the search goes on to the next screen.
        if (screen->homeButton->IsInteractable()) {
            // Live and in reach: the press would be the player's way out, and is not made.
            if (UiEvents::PointerHandlerAt(home) == screen->homeButton.Get()) {
                Log::Info("Home is live in {}.", Session::SceneName());
            }
            continue;
        }
        // Taken before the tap, so that the log can tell whether the state is another one
        // afterwards.
        const GameState before = GameManager::Instance()->CurrentGameState();
        session.Tap(home);
        Log::Info("Home pressed while locked in {}: {}.", Session::SceneName(),
                  GameManager::Instance()->CurrentGameState() == before ? "nothing answered" : "the state changed");
        // One press a call, on the first screen with a locked button.
        return;
    }
}

void AddMonkeyMoves(Moves& moves) {
    // The bot's own generator. All the values are drawn while listing, chosen or not, and kept in
    // the moves, so a double tap or an --again repeat touches the same spot.
    RandomGenerator& random = moves.Random();
    const Vec2 here = OnScreen(random.Range(0.0F, 1.0F), random.Range(0.0F, 1.0F));
    // May lie up to a fifth of the screen beyond an edge, so some drags run off it.
    const Vec2 there = OnScreen(random.Range(-0.2F, 1.2F), random.Range(-0.2F, 1.2F));
    const int frames = random.Range(1, 30);
    const float seconds = random.Range(0.1F, 30.0F);

    moves.Add("stray tap", 2.0F, [here](Session& session) { session.Tap(here); });
    moves.Add("stray drag", 1.0F, [=](Session& session) { session.Drag(here, there, frames); });
    moves.Add("pause", 0.03F, [seconds](Session& session) { SpendTimeAway(session, seconds); });
    // The finger is still down when the app loses focus: this move presses, lets 6 frames pass and
    // never lifts it.
    moves.Add("pause mid-touch", 0.03F, [=](Session& session) {
        Input::Press(here);
        session.Wait(0.1F);
        SpendTimeAway(session, 1.0F);
    });

    for (const Ref<BaseMiniGameUI>& screen : Scene::FindAll<BaseMiniGameUI>()) {
        // Unlike AddControlMoves, this does not ask whether the button is locked or covered, so it
        // is pressed in those states too.
        if (screen->IsShown() && screen->homeButton) {
            const Vec2 home = RectOf(*screen->homeButton)->ScreenRect().Center();
            moves.Add("home", 0.03F, [home](Session& session) { session.Tap(home); });
        }
    }

    // Only one of the two network moves is on offer at a time. Coming back weighs 1 and failing
    // 0.03, so spells offline are rare and short.
    if (!Reachability::IsReachable()) {
        moves.Add("network returns", 1.0F,
                  [](Session&) { Reachability::Override(NetworkReachability::ViaLocalAreaNetwork); });
    } else if (GameManager::Instance()->IsLoadingFinished()) {
        moves.Add("network fails", 0.03F, [](Session&) {
            // In place before the manager is told, so the two agree by the time it acts.
            Reachability::Override(NetworkReachability::NotReachable);
            // What the probe would find at its next turn; it may be switched off.
            GameManager::Instance()->UpdateInternetState(false);
        });
    }
}

} // namespace Playtest
