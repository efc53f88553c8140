/*
 * Lays out the leaderboard panel and gives the Leaderboard component its rows, pictures and tuning
 * values. BuildRow serves twice: for the rows that stand in the window from the start, and as the
 * template from which the board can make more, so a change to it reaches both. The offer button
 * and the legend share one place below the board, and the button's active state decides whether
 * the legend shows.
 */
#include "engine/assets/assets.h"
#include "game/screens/leaderboard/leaderboard.h"
#include "game/screens/leaderboard/leaderboard_panel.h"
#include "scenes/screens/panels.h"
#include "scenes/theme/stage.h"

namespace Jestrum::Scenes {
namespace {

using namespace Engine;
using namespace Theme;
using ::UI::Leaderboard;
using ::UI::LeaderboardItem;

constexpr int VisibleRows = 5;

/// A small card with its count beside it. Returns the two.
std::pair<Ref<SceneObject>, Ref<Text>> CardCount(Node row, const char* picture, float x) {
    // The count's middle lies one picture width to the right of the card's: with x at 348 it is at
    // 420. The braces also fix the order, so the picture is added before the text.
    return {Picture(row, picture, At::Left(x, -32.0F).Size(72.0F))->Object(),
            AlignLeft(Label(row, "", At::Left(x + 72.0F, -32.0F).Size(76.0F, 60.0F), 44.0F))};
}

// The row starts with a rival's background and empty texts; both backgrounds are loaded here so
// that either can be put on `bgImage` later.
Ref<LeaderboardItem> BuildRow(SceneObject& root) {
    Put(root, At::Center().Size(970.0F, 170.0F));

    Ref<LeaderboardItem> row = root.Add<LeaderboardItem>();
    row->playerBg = Assets::LoadSprite("leaderboard/row_player");
    row->defaultBg = Assets::LoadSprite("leaderboard/row_rival");
    row->bgImage = Picture(root, "leaderboard/row_rival", At::Fill());

    row->rankText = Label(root, "", At::Left(96.0F, 4.0F).Size(150.0F, 90.0F), 62.0F, Palette::Violet);
    row->rankText->EditStyle().font = FontFace::Title;
    row->pp = Icon(root, "person", At::Left(240.0F, 4.0F).Size(132.0F));
    row->nameText = AlignLeft(Label(root, "", At::Left(520.0F, 40.0F).Size(390.0F, 66.0F), 52.0F));

    std::tie(row->commonCardBG, row->commonCount) = CardCount(root, "wheel/common_1", 348.0F);
    std::tie(row->rareCardBG, row->rareCount) = CardCount(root, "wheel/rare_1", 484.0F);
    std::tie(row->epicCardBG, row->epicCount) = CardCount(root, "wheel/epic_1", 620.0F);

    row->trophy = Icon(root, "trophy", At::Right(-196.0F, 4.0F).Size(76.0F));
    row->totalPointText = Title(root, "", At::Right(-90.0F, 6.0F).Size(120.0F, 90.0F), 66.0F);
    return row;
}

Ref<RectTransform> BuildRows(Node board, const Place& place) {
    // Wide and high enough for the player's row while it is enlarged.
    const Ref<SceneObject> window =
        Group(board, "Ranks", place.Size(1200.0F, Leaderboard::CellSize * VisibleRows + 12.0F));
    window->Add<Mask>();

    for (int row = 0; row < VisibleRows; ++row) {
        // Counts from the top down: rows 0 to 4 give 2, 1, 0, -1 and -2 cells, so row 2 sits in
        // the middle of the window. This needs an odd VisibleRows; with 4 the rows would run from
        // 2 to -1 and stand off centre.
        const int rowsAboveMiddle = VisibleRows / 2 - row;
        const float y = Leaderboard::CellSize * static_cast<float>(rowsAboveMiddle);
        Instantiate(BuildRow, window)->Rect()->SetAnchoredPosition({0.0F, y});
    }
    return RectOf(*window);
}

/// Says what the points are for, in the offer's place while there is none. Plain words, so that nothing looks like
/// a button before the offer can be taken.
void AddLegend(Node board, const Place& place, const Ref<SceneObject>& offer) {
    const Ref<Text> legend = Title(board, Term("Leaderboard/Legend"), place.Size(1000.0F, 200.0F), 66.0F);
    // The legend is a sibling of the offer and not its child, or it would vanish along with it.
    // The offer's own flag is asked, so hiding a parent of both does not count as the offer being
    // gone.
    ShowWhile(legend, [offer] { return !offer->IsActiveSelf(); });
}

} // namespace

Ref<LeaderboardPanel> BuildLeaderboardPanel(Node parent) {
    Ref<LeaderboardPanel> panel = AddPanel<LeaderboardPanel>(parent, "LeaderboardPanel");
    Backdrop(panel);
    Audience(panel, 4);

    const Ref<SceneObject> root = Group(panel, "Leaderboard", At::Center(0.0F, 20.0F));
    Rays(root, At::Center(0.0F, 740.0F).Size(900.0F), Palette::Paper);
    Sway(Icon(root, "trophy", At::Center(0.0F, 780.0F).Size(300.0F)), 4.0F);
    Panel(root, At::Center(0.0F, 20.0F).Size(1110.0F, 1140.0F));
    // The panel's top edge is at 20 + 1140 / 2 = 590 and the ribbon spans 465 to 675, so it
    // straddles that edge and has to be added after the panel to lie over it.
    Ribbon(root, Term("Leaderboard/Title"), At::Center(0.0F, 570.0F).Size(1020.0F, 210.0F), Hue::Red);

    const Ref<Leaderboard> board = root->Add<Leaderboard>();
    board->ranksParent = BuildRows(root, At::Center(0.0F, -10.0F));
    board->rankItemPrefab = BuildRow;
    board->userPP = Assets::LoadSprite("icons/laugh");
    // Whatever picture has this prefix joins the list, so a new avatar needs no change here.
    for (const std::string& avatar : Assets::PictureNames("avatars/bot_")) {
        board->playerPPList.push_back(Assets::LoadSprite(avatar));
    }

    board->userStartingRankCount = 1000;
    board->levelUpMin = 12;
    board->levelUpMax = 25;
    board->extraLevelUpForRewarded = 40;
    board->slideCurve = Curve{{0.0F, 0.6F}, {0.4F, 0.25F}, {1.0F, 1.0F}};
    board->slideTime = 2.0F;
    board->maxPerSlideTime = 0.3F;

    // One middle for the offer and the legend, each with its own size. The offer reaches down to
    // -690 - 105 = -795 and the refusal below starts at -885 + 77 = -808, which leaves 13 between
    // them.
    const Place below = At::Center(0.0F, -690.0F);
    board->rewardedButton = RewardedButton(root, Term("Leaderboard/Boost"), below.Size(800.0F, 210.0F));
    AddLegend(root, below, board->rewardedButton->Object());
    PopIn(board->rewardedButton);
    board->thanksButton = NoThanks(root, At::Center(0.0F, -885.0F).Size(560.0F, 154.0F));

    panel->Leaderboard = board;
    return panel;
}

} // namespace Jestrum::Scenes
