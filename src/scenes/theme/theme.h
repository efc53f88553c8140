#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "scenes/theme/motion.h"
#include "scenes/theme/palette.h"
#include "scenes/theme/place.h"
#include "widgets/buttons/generic_button.h"
#include "widgets/buttons/generic_toggle.h"

#include <string>
#include <string_view>

/// The pieces that every screen is made of. Each adds a child to `parent` and returns what a builder will wire:
///
///     Dialog dialog = AddDialog(root, Term("Settings/Title"), {900, 1200});
///     Label(dialog.body, Term("Settings/Sound"), At::Top(0, -220).Size(600, 80));
///     popup->okButton = PrimaryButton(dialog.body, Term("Common/Ok"), "check", At::Bottom(0, 160));
///
/// Icons are named as their files in assets/pictures/icons. Texts shrink to fit their place.
namespace Theme {

using ThemedButton = Engine::Ref<Tovarin::UI::Widgets::GenericButton>;

/// What a text says: a string as it stands, or a `Term`.
struct Words {
    Words(const char* literal) : text(literal) {}
    Words(std::string literal) : text(std::move(literal)) {}

    std::string text;
    bool isTerm = false;
};

/// A translation that follows the player's language.
Words Term(std::string term);

// Canvases

/// Makes the object itself a screen canvas of that `Layer`.
Engine::Ref<Engine::Canvas> MakeScreen(Node object, int layer = Layer::Screen);
/// A canvas in the 3-D scene, upright and facing -z: `size` canvas units, which span `worldWidth`.
Engine::Ref<Engine::Canvas> WorldCanvas(Node parent, std::string name, Engine::Vec2 size, float worldWidth);

// Pictures

/// Any picture by its full name, such as "ui/glow". One without slice borders keeps its proportions.
Engine::Ref<Engine::Image> Picture(Node parent, std::string_view name, const Place& place,
                                   Engine::Color color = Palette::White);
Engine::Ref<Engine::Image> Icon(Node parent, std::string_view icon, const Place& place);
/// A plain rectangle.
Engine::Ref<Engine::Image> Block(Node parent, const Place& place, Engine::Color color);
/// A sheet of paper with an ink outline. It stops touches.
Engine::Ref<Engine::Image> Panel(Node parent, const Place& place);
/// A sunken area of a panel.
Engine::Ref<Engine::Image> Well(Node parent, const Place& place);
/// A small outlined slab of any colour, for rows and name tags.
Engine::Ref<Engine::Image> Tile(Node parent, const Place& place, Engine::Color color = Palette::Paper);
/// A dark, see-through pill that keeps a title readable over the 3-D scene.
Engine::Ref<Engine::Image> Plate(Node parent, const Place& place);
/// The patterned sky of a screen that hides the room, which is not drawn meanwhile. It stops touches.
Engine::Ref<Engine::Image> Backdrop(Node parent);
/// Darkens everything behind. It stops touches.
Engine::Ref<Engine::Image> Dim(Node parent, float alpha = 0.8F);
/// A glow with slowly turning rays, to go behind a prize.
Engine::Ref<Engine::SceneObject> Rays(Node parent, const Place& place, Engine::Color color = Palette::Gold);
/// The pointing hand of the tutorials; its place is that of the fingertip.
Engine::Ref<Engine::Image> Hand(Node parent, const Place& place);

// Texts

/// White with an ink outline: readable on anything.
Engine::Ref<Engine::Text> Title(Node parent, const Words& words, const Place& place, float size = 96.0F,
                                Engine::Color color = Palette::White);
/// Plain lettering, for paper.
Engine::Ref<Engine::Text> Label(Node parent, const Words& words, const Place& place, float size = 48.0F,
                                Engine::Color color = Palette::Ink);
/// Returns the text, for `AlignLeft(Label(...))`.
Engine::Ref<Engine::Text> AlignLeft(Engine::Ref<Engine::Text> text);
Engine::Ref<Engine::Text> AlignRight(Engine::Ref<Engine::Text> text);
/// A title on a ribbon, which is the text's parent.
Engine::Ref<Engine::Text> Ribbon(Node parent, const Words& words, const Place& place, Hue hue = Hue::Purple);
/// The side of a speech bubble that its tail points out of, towards the speaker.
enum class TailSide { Bottom, Right, Top };
/// A label in a speech bubble, which is the text's parent; its tail is `tailOffset` from the middle of its side.
Engine::Ref<Engine::Text> Bubble(Node parent, const Words& words, const Place& place, float tailOffset = 0.0F,
                                 TailSide side = TailSide::Bottom);

// Controls

/// A lipped button with an icon, if one is named, and a caption. It turns grey while it is disabled.
ThemedButton TextButton(Node parent, const Words& caption, std::string_view icon, const Place& place, Hue hue);
/// The one obvious next action of a screen.
ThemedButton PrimaryButton(Node parent, const Words& caption, std::string_view icon, const Place& place);
/// An offer that is paid by watching an ad: golden, shining, with the ad badge.
ThemedButton RewardedButton(Node parent, const Words& caption, const Place& place);
ThemedButton IconButton(Node parent, std::string_view icon, const Place& place, Hue hue = Hue::Blue);
/// The red cross on the top right corner of a panel.
ThemedButton CloseButton(Node panel);
/// The quiet way to decline an offer. It pops in when it is switched on, and turns grey while it is disabled.
ThemedButton NoThanks(Node parent, const Place& place, const Words& caption = Term("Common/NoThanks"));
/// A button's caption, for code that writes it; give such a button a plain string, not a `Term`.
Engine::Ref<Engine::Text> CaptionOf(Node button);

Engine::Ref<Tovarin::UI::Widgets::ImageToggle> Switch(Node parent, const Place& place);
Engine::Ref<Engine::Slider> ProgressBar(Node parent, const Place& place, Engine::Color color = Palette::Go);
/// Add rows to its `content` with `At::Row`, and give that its height with `SetSizeDelta({0, height})`.
Engine::Ref<Engine::ScrollView> ScrollList(Node parent, const Place& place);

// Dialogs

struct Dialog {
    /// Fills the parent and dims what is behind.
    Engine::Ref<Engine::SceneObject> root;
    /// The panel in the middle. Its top 110 units lie under the ribbon.
    Engine::Ref<Engine::SceneObject> body;
    Engine::Ref<Engine::Text> title;
};

Dialog AddDialog(Node parent, const Words& title, Engine::Vec2 size, Hue hue = Hue::Purple);

} // namespace Theme
