/*
 * Builds the main menu as one panel: play, settings, collection and store buttons, hints that
 * point at the corner buttons, a card collection overlay and a settings popup. BuildMenuPanel
 * calls the helpers and stores what they return in the panel's fields, through which the panel
 * reaches its parts. Several parts start inactive and wait to be switched on. The order of the
 * calls matters, since a later sibling is drawn above an earlier one.
 */
#include "engine/assets/localization.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_animation.h"
#include "game/screens/menu/card_collection_panel.h"
#include "game/screens/menu/menu_panel.h"
#include "game/screens/menu/settings_popup.h"
#include "game/screens/overlays/swipe_tutorial.h"
#include "scenes/screens/panels.h"
#include "scenes/theme/stage.h"

namespace Jestrum::Scenes {
namespace {

using namespace Engine;
using namespace Theme;

/// The middle of the row of buttons above the banner.
constexpr float ButtonRowY = 280.0F;
// Distance from the side edge to the middle of a corner button. The hints use it too, so pointer,
// rays and button stay in line when it changes.
constexpr float CornerX = 140.0F;

// The values are used as signs in BuildHint, so they must stay -1 and 1.
enum class Side { Left = -1, Right = 1 };
enum class Hint { Optional, Forced };

/// `inward` runs from the side's edge towards the middle.
Place InCorner(Side side, float inward, float y) {
    // Offsets count from the anchored corner with x growing to the right, so the right side needs
    // a minus: 140 inward becomes -140 from the right edge.
    return side == Side::Left ? At::BottomLeft(inward, y) : At::BottomRight(-inward, y);
}

/// A big icon that leaps out of its button, with a word below.
ThemedButton CornerButton(Node parent, const Words& caption, std::string_view icon, Side side, Hue hue) {
    // Made without words or icon, as both are placed by hand below. The icon's middle is 52 above
    // the button's and its half height is 78, so it reaches 130, which is 30 past the button's top
    // edge at 100.
    ThemedButton button = TextButton(parent, "", "", InCorner(side, CornerX, ButtonRowY).Size(210.0F, 200.0F), hue);
    button->Object()->name = caption.text;
    Icon(button, icon, At::Center(0.0F, 52.0F).Size(156.0F));
    Title(button, caption, At::Center(0.0F, -40.0F).Size(180.0F, 64.0F), 50.0F);
    PopIn(button);
    return button;
}

/// Points at the corner button of that side, which must come later in the hierarchy to stay above the dimming.
Ref<SceneObject> BuildHint(Node parent, const Words& message, Side side, Hint kind) {
    // The forced kind differs from the optional one in just two things, the dimming and the rays.
    // They are added before the pointer and the bubble, which therefore stay bright on top of
    // them.
    Ref<SceneObject> hint = Group(parent, message.text);
    if (kind == Hint::Forced) {
        Dim(hint, 0.65F);
        Rays(hint, InCorner(side, CornerX, ButtonRowY).Size(620.0F));
    }

    Bob(Picture(hint, "ui/pointer", InCorner(side, CornerX, 500.0F)), {0.0F, 36.0F}, 0.4F);
    // The bubble sits further in than the button it speaks of, so its tail is shifted back towards
    // the edge: -230 on the left side, 230 on the right.
    const float tailX = 230.0F * static_cast<float>(side);
    // Bubble hands back a part inside the bubble, so the pop goes on the parent of that part's
    // object to move the whole.
    PopIn(Bubble(hint, message, InCorner(side, 370.0F, 760.0F).Size(660.0F, 200.0F), tailX)->Object()->Parent());

    hint->SetActive(false);
    return hint;
}

Ref<Toggle> SettingRow(Node body, const Words& name, std::string_view icon, float down) {
    const Ref<Image> row = Well(body, At::Row(down, 150.0F, 56.0F));
    Icon(row, icon, At::Left(86.0F, 0.0F));
    AlignLeft(Label(row, name, At::Fill(166.0F, 16.0F, 250.0F, 16.0F), 58.0F));
    return Switch(row, At::Right(-126.0F, 0.0F));
}

std::vector<Ref<LanguageButton>> LanguageGrid(Node parent, const std::vector<Localization::Language>& languages,
                                              int columns, Vec2 cell) {
    std::vector<Ref<LanguageButton>> buttons;
    for (const Localization::Language& language : languages) {
        const auto index = static_cast<int>(buttons.size());
        // Integer division and remainder turn the running index into row and column, and the half
        // moves from the cell's corner to its middle. With 3 columns and cells of 256 by 160,
        // index 4 is column 1, row 1, so its middle is (384, 240). The y is negated when placed,
        // because the grid is anchored at the top and y grows upwards.
        const Vec2 middle = cell * (Vec2(index % columns, index / columns) + 0.5F);
        const ThemedButton button =
            TextButton(parent, language.name, "", At::TopLeft(middle.x, -middle.y).Size(cell - 10.0F), Hue::Paper);

        // The reference points into the vector and would dangle after the next growth, so it must
        // not be kept beyond this round of the loop.
        const Ref<LanguageButton>& choice = buttons.emplace_back(button->Object()->Add<LanguageButton>());
        choice->languageName = language.name;
        choice->languageCode = language.code;

        const Ref<Image> mark = Picture(button, "ui/disc", At::TopRight(-20.0F, -12.0F).Size(72.0F), Palette::Go);
        Icon(mark, "check", At::Fill(13.0F));
        choice->selectedMark = mark->Object();
    }
    return buttons;
}

Ref<UI::SettingsPopup> BuildSettings(Node parent) {
    constexpr int Columns = 3;
    // A button's drop shadow is drawn inside its rect: at this height the face alone keeps to the smallest target.
    constexpr Vec2 LanguageCell{256.0F, 160.0F};

    const std::vector<Localization::Language> languages = Localization::Languages();
    // The division is done in floats so that a part-filled row counts as a whole one: 7 languages
    // over 3 columns give 2.33, hence 3 rows and a grid 480 high. Integer division would give 2
    // and leave the seventh button outside the well.
    const auto languageRows = std::ceil(static_cast<float>(languages.size()) / Columns);
    const float gridHeight = LanguageCell.y * languageRows;

    // The 1040 covers everything but the language grid, so the dialog grows with the number of
    // languages: a grid of 480 makes it 1520 high.
    const Dialog dialog = AddDialog(parent, Term("Settings/Title"), {920.0F, 1040.0F + gridHeight});
    dialog.root->Add<CanvasGroup>();

    Ref<UI::SettingsPopup> popup = dialog.root->Add<UI::SettingsPopup>();
    popup->closeButton = CloseButton(dialog.body);
    // Rows are placed by their distance from the top and are 150 high. This one ends at 280 and
    // the next starts at 296; that one ends at 446 and the language well starts at 462. Each gap
    // is 16, so a new row means shifting those below it by 166.
    popup->soundToggle = SettingRow(dialog.body, Term("Settings/Sound"), "sound", 130.0F);
    popup->vibrationToggle = SettingRow(dialog.body, Term("Settings/Vibration"), "vibration", 296.0F);

    // The well is 160 higher than the grid: 144 above it for the heading, and 16 left below it.
    const Ref<Image> well = Well(dialog.body, At::Row(462.0F, 160.0F + gridHeight, 56.0F));
    Icon(well, "language", At::TopLeft(86.0F, -76.0F));
    AlignLeft(Label(well, Term("Settings/Language"), At::Row(16.0F, 118.0F, 166.0F), 58.0F));
    popup->languageButtons =
        LanguageGrid(Group(well, "Languages", At::Row(144.0F, gridHeight, 20.0F)), languages, Columns, LanguageCell);

    const auto link = [&](const char* term, std::string_view icon, float y) {
        return TextButton(dialog.body, Term(term), icon, At::Bottom(0.0F, y).Size(808.0F, 146.0F), Hue::Blue);
    };
    popup->termsOfUseButton = link("Settings/Terms", "document", 308.0F);
    popup->privacyPolicyButton = link("Settings/Privacy", "shield", 150.0F);

    // The small starting scale is set inside the function, so each call starts again from 0.7
    // instead of from wherever the body was left.
    const auto spring = [](SceneObject& body) {
        body.SetLocalScale(0.7F);
        return TweenScale(body, 1.0F, 0.25F).SetEase(Ease::OutBack).SetUnscaled();
    };
    popup->entrance = dialog.body->Add<TweenAnimation>(spring, false);
    return popup;
}

Ref<UI::CardCollectionPanel> BuildCollectionOverlay(Node parent) {
    const Ref<SceneObject> root = Group(parent, "CardCollectionPanel");
    Ref<UI::CardCollectionPanel> overlay = root->Add<UI::CardCollectionPanel>();

    Curtain(root, 750.0F, Term("Book/Title"));

    // The close button and the swipe caption share one spot, 250 above the bottom edge, so they
    // are not meant to be visible together. Each is switched off on its own object, so activating
    // the overlay's root reveals neither.
    overlay->closeButton = TextButton(root, Term("Menu/Close"), "close",
                                      At::Bottom(0.0F, ButtonRowY - 30.0F).Size(460.0F, 160.0F), Hue::Red);
    PopIn(overlay->closeButton);
    overlay->closeButton->Object()->SetActive(false);

    const Ref<SceneObject> caption = Tile(root, At::Bottom(0.0F, ButtonRowY - 30.0F).Size(960.0F, 150.0F))->Object();
    Bob(Icon(caption, "left", At::Left(90.0F, 4.0F).Size(84.0F)), {-16.0F, 0.0F});
    Label(caption, Term("Menu/SwipeHint"), At::Fill(140.0F, 20.0F, 140.0F, 10.0F), 54.0F);
    Bob(Icon(caption, "right", At::Right(-90.0F, 4.0F).Size(84.0F)), {16.0F, 0.0F});
    PopIn(caption);
    caption->SetActive(false);

    const Ref<SceneObject> swipe = Group(root, "SwipeTutorial", At::Center());
    Hand(swipe, At::Center());
    overlay->swipeTutorial = swipe->Add<UI::SwipeTutorial>();
    overlay->swipeTutorial->caption = caption;
    overlay->swipeTutorial->duration = 1.3F;
    // Start and end have the same height, so the hand moves straight to the left, 560 units in
    // all.
    overlay->swipeTutorial->startPoint = {280.0F, -80.0F};
    overlay->swipeTutorial->endPoint = {-280.0F, -80.0F};

    root->SetActive(false);
    return overlay;
}

} // namespace

Ref<UI::MenuPanel> BuildMenuPanel(Node parent) {
    Ref<UI::MenuPanel> menu = AddPanel<UI::MenuPanel>(parent, "MenuPanel");
    // The order from here on is the drawing order. The overlay comes first, the hints come before
    // the corner buttons they point at, and the settings popup comes last so that it covers the
    // rest of the menu.
    menu->cardCollectionPanel = BuildCollectionOverlay(menu);
    menu->settingsButton = IconButton(menu, "settings", At::TopLeft(105.0F, -100.0F));

    menu->collectionTutorialPanel = BuildHint(menu, Term("Menu/CollectionHint"), Side::Left, Hint::Forced);
    menu->collectionTutorialPanelNoForce = BuildHint(menu, Term("Menu/CollectionHint"), Side::Left, Hint::Optional);
    menu->storeTutorialPanel = BuildHint(menu, Term("Menu/StoreHint"), Side::Right, Hint::Forced);
    menu->storeTutorialPanelNoForce = BuildHint(menu, Term("Menu/StoreHint"), Side::Right, Hint::Optional);

    // The pulse runs on the group and the pop on the button inside it, so the two animations never
    // write to the same object.
    const Ref<SceneObject> play = Group(menu, "Play", At::Bottom(0.0F, ButtonRowY));
    Pulse(play);
    menu->startButton = PrimaryButton(play, Term("Menu/Play"), "play", At::Center().Size(510.0F, 200.0F));
    PopIn(menu->startButton);

    menu->collectionButton = CornerButton(menu, Term("Menu/Collection"), "book", Side::Left, Hue::Blue);
    menu->collectionButton->Object()->SetActive(false);
    menu->storeButton = CornerButton(menu, Term("Menu/Store"), "store", Side::Right, Hue::Purple);
    menu->storeButton->Object()->SetActive(false);

    menu->storePanel = Group(menu, "StorePanel");
    // This button takes the very spot of the collection button. It lives inside the store panel,
    // so it comes and goes with it; showing both buttons at once would put one on top of the
    // other.
    menu->roomButton = CornerButton(menu->storePanel, Term("Menu/Room"), "home", Side::Left, Hue::Blue);
    menu->storePanel->SetActive(false);

    menu->settingsPopup = BuildSettings(menu);
    return menu;
}

} // namespace Jestrum::Scenes
