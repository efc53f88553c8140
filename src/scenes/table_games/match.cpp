#include "scenes/table_games/table_games.h"

#include "engine/assets/assets.h"
#include "engine/assets/model.h"
#include "engine/physics/collider.h"
#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/levels/resource_system.h"
#include "game/minigames/match/match_game_mini_game_ui.h"
#include "scenes/cards/card_looks.h"
#include "scenes/table_games/table_game_pieces.h"

namespace Jestrum::Scenes {

using namespace Engine;
using namespace Theme;
using namespace MatchGame;

namespace {

constexpr float ColumnX = 1.37F;
constexpr float RowSpacing = 1.9F;
/// The lines run at this height, clear of the pieces.
constexpr float LineHeight = 0.42F;
/// A touched piece swells to a scale of 2; from this one, that is a gentle pulse.
constexpr float RestScale = 1.7F;

enum class Outline { Card, Disc };

/// The finger finds a piece where its picture is, and where the line runs. A box as tall as the line's height would
/// show its top face above the picture, and a straight line from a bottom card to the top emoji would catch the middle
/// emoji by that face's corner; a ball about the line's height keeps to the disc's round shape.
void AddTarget(MatchGameObject& piece, Outline outline, Vec2 size) {
    if (outline == Outline::Card) {
        piece.Object()->Add<BoxCollider>(Vec3(1.5F, 2.0F * LineHeight, 1.7F) / RestScale);
        return;
    }
    const Ref<SphereCollider> ball = piece.Object()->Add<SphereCollider>(0.5F * size.x / RestScale);
    ball->center = Axis::Up * (LineHeight - MatHeight - 0.1F) / RestScale;
}

/// Returns the piece's body, whose own units are the world's. `side` is -1 in the left column and 1 in the right.
Ref<SceneObject> DressPiece(MatchGameObject& piece, float side, std::string_view glow, Vec2 glowSize, Outline outline) {
    piece.Object()->SetLocalScale(RestScale);
    AddTarget(piece, outline, glowSize);
    const auto body = piece.Object()->AddChild("Body");
    body->SetLocalScale(1.0F / RestScale);

    piece.lineAnchorPoint = body->AddChild("Anchor", {-0.72F * side, LineHeight - MatHeight - 0.1F, 0.0F});
    BuildModel(piece.lineAnchorPoint, "table_games/pin");

    const auto addGlow = [&](const char* name, Color color) {
        const auto object = body->AddChild(name, Axis::Up * -0.05F, LyingFlat);
        const auto outline = object->Add<SpriteRenderer>();
        outline->sprite = Assets::LoadSprite(glow);
        outline->size = glowSize;
        outline->color = color;
        object->SetActive(false);
        return object;
    };
    piece.greenOutline = addGlow("Outline", Palette::Go);
    piece.wrongOutline = addGlow("Wrong outline", Palette::Fail);
    return body;
}

/// A tick or a cross on a disc, hung over the outer top corner of a card once its line is judged.
Ref<SceneObject> AddVerdictMark(SceneObject& body, std::string_view icon, Color color) {
    constexpr float Units = 200.0F;
    constexpr float Width = 0.78F;
    const Vec3 corner{-0.62F, 0.3F, 0.8F};

    const auto mark = WorldCanvas(body.AddChild("Verdict", corner, LyingFlat), std::string(icon), Vec2(Units), Width);
    Picture(mark, "ui/circle", At::Fill(), Palette::Ink);
    Picture(mark, "ui/circle", At::Fill(14.0F), color);
    Icon(mark, icon, At::Center(0.0F, 4.0F).Size(140.0F));
    PopIn(mark);
    mark->Object()->SetActive(false);
    return mark->Object();
}

Ref<MatchGameMemeObject> AddMeme(SceneObject& level, float z) {
    const auto piece = level.AddChild("Meme", {-ColumnX, MatHeight + 0.1F, z})->Add<MatchGameMemeObject>();
    piece->groupNumber = MatchGameObject::MemeGroup;
    const auto body = DressPiece(*piece, -1.0F, "table_games/card_glow", {1.5F, 1.88F}, Outline::Card);

    piece->memeCard = Instantiate(BuildCard<MemeCard>, body);
    piece->memeCard->Object()->SetLocalEuler(CardAngles::FaceUp);
    piece->memeCard->Object()->SetLocalScale(1.3F);
    piece->correctMark = AddVerdictMark(*body, "check", Palette::Go);
    piece->wrongMark = AddVerdictMark(*body, "close", Palette::Fail);
    return piece;
}

Ref<MatchGameEmojiObject> AddEmoji(SceneObject& level, float z) {
    const auto piece = level.AddChild("Emoji", {ColumnX, MatHeight + 0.1F, z})->Add<MatchGameEmojiObject>();
    piece->groupNumber = MatchGameObject::EmojiGroup;
    const auto body = DressPiece(*piece, 1.0F, "ui/circle", Vec2(1.68F), Outline::Disc);

    BuildModel(body, "table_games/emoji_tile");
    piece->emojiSprite = body->AddChild("Face", Axis::Up * 0.15F, LyingFlat)->Add<SpriteRenderer>();
    piece->emojiSprite->size = Vec2(1.15F);
    return piece;
}

Ref<Link> BuildLink(SceneObject& root) {
    const auto link = root.Add<Link>();
    link->line = root.Add<LineRenderer>();
    link->line->outlineWidth = 0.018F;
    link->line->outlineColor = Theme::Palette::Ink;
    link->line->sortingOrder = 1;
    link->neutralMaterial = MakeMaterial({.color = Theme::Palette::Paper});
    link->correctMaterial = MakeMaterial({.color = Theme::Palette::Go});
    link->wrongMaterial = MakeMaterial({.color = Theme::Palette::Fail});
    return link;
}

std::vector<LinkLevelAsset> LoadPuzzles() {
    std::vector<FileEntry> files = FileSystem::List(Paths::Content() / "puzzles");
    std::ranges::sort(files, {}, &FileEntry::path);

    std::vector<LinkLevelAsset> puzzles;
    for (const FileEntry& file : files) {
        const Json json = ReadJsonFile(file.path);
        const JsonReader reader(json, file.path.string());
        LinkLevelAsset& puzzle = puzzles.emplace_back();
        puzzle.memeCards = ResourceSystem::Instance()->GetCardsWithIds(reader["memeCards"].As<std::vector<int>>());
        reader["correctOrder"].Read(puzzle.correctOrder);
        for (const JsonReader& emoji : reader["emojis"].Elements()) {
            puzzle.emojis.push_back({Assets::LoadSprite(emoji.As<std::string>())});
        }
    }
    return puzzles;
}

} // namespace

Ref<MatchGameController> BuildMatchLevel(SceneObject& root) {
    AddMat(root, "match_mat", Color::Hex(0x1450A8));
    root.AddChild("Drawing plane")->Add<BoxCollider>(Vec3(12.0F, 2.0F * LineHeight, 16.0F));

    const auto controller = root.Add<MatchGameController>();
    for (const float z : {RowSpacing, 0.0F, -RowSpacing}) {
        controller->memeObjects.push_back(AddMeme(root, z));
        controller->emojiObjects.push_back(AddEmoji(root, z));
    }
    controller->linkPrefab = BuildLink;
    controller->levels = LoadPuzzles();
    controller->minigameCamera = AddTableCamera(root, 0.45F, 5.1F);
    return controller;
}

void BuildMatchScreen(SceneObject& gameplayPanel) {
    const auto [screen, shelf] = AddTableGameScreen<MatchGameMiniGameUI>(gameplayPanel, "Match");
    ShelfFan(shelf, "bear", -430.0F);
    ShelfFan(shelf, "alien", 430.0F);
    AddRulesSign(shelf, screen->gameInfoText);

    screen->matchTutorial = Hand(screen, At::Center())->Object()->Add<MatchTutorial>();
    screen->matchTutorial->startPoint = {-280.0F, 280.0F};
    screen->matchTutorial->endPoint = {290.0F, -90.0F};
    screen->matchTutorial->duration = 1.4F;
}

} // namespace Jestrum::Scenes
