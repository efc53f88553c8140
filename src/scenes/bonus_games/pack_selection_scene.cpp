/*
 * Builds the level and the screen of a game in which the player picks packs from a row at a booth.
 * The first row is built with the level, while the better one for a replay is handed to the
 * controller as a function, together with the points where it appears and comes to rest. Both rows
 * go through the same helper and differ in their counts, colour, caption and effects. The screen
 * and the level are tied together by the type name of the controller.
 */
#include "scenes/bonus_games/pack_selection_scene.h"

#include "engine/assets/model.h"
#include "engine/core/type_name.h"
#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "game/minigames/pack_selection/light_alternator.h"
#include "game/minigames/pack_selection/pack_selection_game.h"
#include "game/minigames/pack_selection/pack_selection_gameplay_controller.h"
#include "game/minigames/pack_selection/pack_selection_mini_game_ui.h"
#include "game/minigames/pack_selection/selection_hand.h"
#include "game/screens/card_pack/card_pack.h"
#include "game/screens/card_pack/pack_selection_tutorial_ui.h"
#include "scenes/bonus_games/replay_offer_scene.h"
#include "scenes/card_pack/card_pack_scene.h"
#include "scenes/effects.h"
#include "scenes/theme/motion.h"
#include "scenes/theme/theme.h"

namespace Jestrum::Scenes {
namespace {

using namespace Engine;
using namespace Theme;
using PackSelectionGame::PackSelectionGameplayController;
using Row = PackSelectionGame::PackSelectionGame;

// The first row, its way out, both points of the replay row and the light are placed from here, so
// they move together. The camera has a position of its own and has to be moved by hand.
constexpr Vec3 RowPosition{0.0F, 0.0F, -2.0F};
/// From the first pack of a row to the last.
constexpr float RowWidth = 4.1F;

struct RowCounts {
    int common = 0;
    int rare = 0;
    int epic = 0;
};
// A field that is missing from this list stays invisible to code that reads the struct through
// Boost.Describe.
BOOST_DESCRIBE_STRUCT(RowCounts, (), (common, rare, epic))

RowCounts LoadRow(const std::string& name) {
    // With at, a name that the file lacks throws, where operator[] would quietly give a row
    // without packs.
    return LoadJson<std::map<std::string, RowCounts>>(Paths::Content() / "Packs/rows.json").at(name);
}

constexpr const char* TapTerm = "PackSelection/Tap";

/// The stand's sign asks for the tap while the row takes one, and otherwise says what the row holds.
void AddCaption(SceneObject& stand, const Ref<Row>& row, const std::string& restingTerm) {
    const Ref<Canvas> caption = WorldCanvas(stand.Find("caption"), "Caption", {720.0F, 140.0F}, 3.7F);
    const auto addTitle = [&](const std::string& term) { return Title(caption, Term(term), At::Fill(), 96.0F); };
    // The first row asks for the tap in both states, so a single title without a condition will
    // do. Other rows get two titles in the same place, with opposite conditions, so that they take
    // turns.
    if (restingTerm == TapTerm) {
        addTitle(TapTerm);
        return;
    }
    // The conditions are checked long after this function has returned, so each holds its own copy
    // of the row's reference.
    ShowWhile(addTitle(TapTerm), [row] { return row->IsPicking(); });
    ShowWhile(addTitle(restingTerm), [row] { return !row->IsPicking(); });
}

Ref<Row> AddRow(SceneObject& root, RowCounts counts, Color standColor, const std::string& captionTerm) {
    const Ref<SceneObject> stand = BuildModel(root, "packs/stand", {{"body", standColor}});
    const Ref<Row> row = root.Add<Row>();
    AddCaption(*stand, row, captionTerm);

    row->cardPackPrefab = BuildCardPack;
    row->commonPackCount = counts.common;
    row->rarePackCount = counts.rare;
    row->epicPackCount = counts.epic;
    // Half the width to the left, so that the row is centred on its object and runs from -2.05 to
    // 2.05.
    row->packLocalStartPosition = {-RowWidth / 2.0F, 2.2F, 0.0F};
    // There is one gap fewer than there are packs: five packs stand 4.1 / 4 = 1.025 apart. The
    // counts have to be set before this line, and a row needs at least two packs, as the number of
    // gaps is the divisor.
    row->packOffset = {RowWidth / static_cast<float>(row->PackCount() - 1), 0.0F, 0.0F};
    row->packLocalRotation = {8.0F, -44.0F, 0.0F};
    row->packGoUpInterval = 0.2F;

    row->outOfScreenTime = 0.5F;
    row->outOfScreenEase = Ease::InCubic;
    row->moveDownTime = 0.85F;
    row->moveDownEase = Ease::InCubic;
    row->scaleOutTime = 0.35F;
    row->scaleOutEase = Ease::InBack;
    return row;
}

void AddTappingHand(const Ref<Row>& row) {
    const auto hand = row->Object()->AddChild("Hand", {}, {20.0F, 0.0F, 0.0F})->Add<PackSelectionGame::SelectionHand>();
    hand->startLocalPos = {0.3F, 1.5F, -3.0F};
    hand->offset = {0.0F, -0.7F, -3.0F};
    hand->movementSpeed = 6.0F;

    const auto canvas = WorldCanvas(hand, "Canvas", Vec2(400.0F), 1.9F);
    Pulse(Hand(canvas, At::Center()), 0.82F, 0.35F);
    // The same condition as on the stand's sign, so the hand and the request to tap come and go
    // together.
    ShowWhile(canvas, [row] { return row->IsPicking(); });
}

Ref<Row> BuildFirstRow(SceneObject& root) {
    Ref<Row> row = AddRow(root, LoadRow("first"), Theme::Palette::Fail, TapTerm);
    AddTappingHand(row);
    return row;
}

Ref<Row> BuildRewardedRow(SceneObject& root) {
    root.name = "Better row";
    const RowCounts counts = LoadRow("replay");
    const Ref<Row> row = AddRow(root, counts, Theme::Palette::Epic, "PackSelection/Better");
    // The same counts go in twice: AddRow has set the ordinary ones, which space the packs out,
    // and these are the ones the row keeps for the reward.
    row->rewardedCommonCount = counts.common;
    row->rewardedRareCount = counts.rare;
    row->rewardedEpicCount = counts.epic;
    AddTappingHand(row);

    // Mirrors the effects about the middle, with dust at -2.3 and 2.3 and confetti at -1.8 and
    // 1.8. These four are only stored for the row to use, while the sparkles below are started at
    // once.
    for (const float side : {-1.0F, 1.0F}) {
        row->downParticles.push_back(Effects::Add(root.AddChild("Dust", {side * 2.3F, 0.3F, -1.0F}), Effects::Puff()));
        row->downParticles.push_back(
            Effects::Add(root.AddChild("Confetti", {side * 1.8F, 1.4F, -1.0F}), Effects::ConfettiBurst()));
    }
    Effects::Add(root.AddChild("Sparkles", {0.0F, 2.4F, -0.6F}), Effects::Sparkles({5.2F, 2.2F, 0.0F}))->Play();
    return row;
}

void AddBooth(SceneObject& root) {
    const Ref<SceneObject> booth = root.AddChild("Booth");
    const auto bulbs = booth->Add<PackSelectionGame::LightAlternator>();
    bulbs->meshRenderer = AddModel(booth, "packs/booth");
    bulbs->blueFadedColor = Color::Hex(0x2F6BF0);
    bulbs->redFadedColor = Color::Hex(0xF0283C);
    bulbs->period = 0.4F;
    bulbs->phaseDifference = 0.4F;
    bulbs->ease = Ease::InOutSine;

    Title(WorldCanvas(booth->Find("sign"), "Sign", {780.0F, 190.0F}, 3.9F), Term("PackSelection/Sign"), At::Fill(),
          124.0F, Theme::Palette::Gold);

    // The room's light may come from behind the booth.
    root.AddChild("Light", RowPosition, {42.0F, 18.0F, 0.0F})->Add<Light>()->shadowRadius = 7.0F;
}

} // namespace

Ref<BaseMiniGameplayController> BuildPackSelectionLevel(SceneObject& root) {
    AddBooth(root);

    const auto game = root.Add<PackSelectionGameplayController>();
    const Ref<SceneObject> camera = root.AddChild("Camera", {0.0F, 6.3F, -12.3F}, {20.0F, 0.0F, 0.0F});
    game->packOpenCamera = camera->Add<VirtualCamera>();
    // The field of view and the distance of the open point are a pair: the burst and the tear hint
    // are sized for a pack seen exactly this way.
    game->packOpenCamera->fieldOfView = PackViewFieldOfView;
    // As a child of the camera, straight ahead of it, the point stays in the middle of the picture
    // wherever the camera is put or turned.
    game->packOpenPoint = camera->AddChild("Pack open point", Axis::Forward * PackViewDistance);

    game->packSelectionGame = BuildFirstRow(*root.AddChild("First row", RowPosition));
    game->outOfScreenPoint = root.AddChild("Out of screen", RowPosition - Axis::Right * 8.0F);
    // Only the function is stored, so the replay row, its file read and its effects cost nothing
    // while the level is being built.
    game->rewardedPackSelectionGamePrefab = BuildRewardedRow;
    // Nine units straight above its resting place, so that the way in is a plain drop.
    game->rewardedGameAppearPos = RowPosition + Axis::Up * 9.0F;
    game->moveDownPosition = RowPosition;
    game->tableRotation = {};
    return game;
}

void BuildPackSelectionScreen(SceneObject& gameplayPanel) {
    const Ref<SceneObject> root = gameplayPanel.AddChild("Pack selection screen");
    MakeScreen(root);

    const auto screen = root->Add<PackSelectionGame::PackSelectionMiniGameUI>();
    // Taken from the type itself, so that the link to the controller survives a rename of the
    // class.
    screen->miniGameClassName = FullTypeName(typeid(PackSelectionGameplayController));
    screen->gameInfoText = "PackSelection/Info";
    // The hint expects the pack in the middle of the canvas, which the open point in front of the
    // camera provides.
    screen->tutorial = AddTearHint(*root);
    screen->rewardedUI = Group(root, "Offer")->Add<PackSelectionGame::UI::PackSelectionRewardedUI>();
    DressReplayOffer(*screen->rewardedUI, "PackSelection/Offer", "PackSelection/Accept", 250.0F);
}

} // namespace Jestrum::Scenes
