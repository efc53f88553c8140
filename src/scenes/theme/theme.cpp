/*
 * Puts together the pictures, texts, buttons and dialogs that screens are built from. Nearly all
 * of them rest on a few makers: Picture loads a sprite and places it, AddText makes lettering for
 * Title and Label, and AddButtonFace joins a control to its picture before AddButtonContent or an
 * icon goes on top. Sizes inside a piece are shares of its real size, so a piece has to be placed
 * before its borders, insets and lettering are worked out. Controls whose fields are set after
 * they are added go through Wired, which holds their hooks back until then.
 */
#include "scenes/theme/theme.h"

#include "engine/assets/assets.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace Theme {
namespace {

using namespace Engine;
namespace Widgets = Tovarin::UI::Widgets;

constexpr Vec2 ButtonSize{600.0F, 180.0F};
constexpr Vec2 IconButtonSize{140.0F, 146.0F};
/// The button height at which the lip and the corners have the size that they were drawn at.
constexpr float DrawnButtonHeight = 140.0F;
/// How far the lip lifts the middle of a button's face, as a share of its height.
constexpr float FaceLift = 0.065F;
/// The width that a button's icon takes with the gap after it, as a share of its own.
constexpr float IconRoom = 1.14F;
// A text may shrink to this share of its size and no further: a Title of 96 stops at 48.
constexpr float SmallestTextShare = 0.5F;

// The enumerator's value is the index, so the names must stay in the order of Hue. They end up in
// picture names such as "ui/button_green" and "ui/ribbon_purple", so a hue needs a file for each
// piece that it is used with.
std::string NameOf(Hue hue) {
    constexpr const char* Names[] = {"green", "yellow", "red", "blue", "purple", "grey", "paper"};
    return Names[static_cast<int>(hue)];
}

Ref<Image> Blocking(Ref<Image> image) {
    image->blocksTouches = true;
    return image;
}

/// Builds a piece so that its hooks run only once it is complete, also outside a template.
template <class Build>
auto Wired(const Build& build) {
    // Carries the result out of the lambda, so `build` has to return a type that can be made empty
    // and assigned, as a Ref can.
    std::invoke_result_t<Build> piece;
    Scene::Build([&] { piece = build(); });
    return piece;
}

// A place without a size gets 900 units by 1.4 times the lettering, which is 67.2 for a size of
// 48. Any minSize in the style passed in is overwritten.
Ref<Text> AddText(Node parent, const Words& words, const Place& place, TextStyle style, Color color) {
    style.minSize = style.size * SmallestTextShare;

    const Ref<SceneObject> object = Group(parent, "Text", place.OrSize({900.0F, style.size * 1.4F}));
    Ref<Text> text = object->Add<Text>(style);
    text->SetColor(color);
    // The key of a term goes to LocalizedText alone and is not set as the text itself.
    if (words.isTerm) {
        object->Add<LocalizedText>(words.text);
    } else {
        text->SetText(words.text);
    }
    return text;
}

// Puts the control on the picture's own object, so that face, rectangle and control are one node.
// Control must convert to a GenericButton reference, as that is what callers get back.
template <class Control>
ThemedButton AddButtonFace(Node parent, std::string name, const Place& place, Hue hue) {
    return Wired([&] {
        const Ref<Image> face = Picture(parent, "ui/button_" + NameOf(hue), place);
        const Vec2 size = face->GetRect()->Size();
        // The shorter side sets the scale of lip and corners, but no more than ButtonSize.y. A
        // button of 600 by 180 gets 180 / 140, about 1.29; one of 140 by 146 gets 1; one 300 high
        // stays at 1.29.
        face->SetBorderScale(std::min({size.x, size.y, ButtonSize.y}) / DrawnButtonHeight);
        // Picture has named the object after its sprite, which would be the same for every button
        // of one hue.
        face->Object()->name = std::move(name);

        ThemedButton button = face->Object()->Add<Control>();
        button->transition = Transition::SpriteSwap;
        button->spriteState.disabled = Assets::LoadSprite("ui/button_grey");
        return button;
    });
}

/// Keeps an icon right before a centred caption, however long that is. As a mesh effect it runs only on a change.
class LeadingIcon : public MeshEffect {
public:
    explicit LeadingIcon(Ref<RectTransform> icon) : _icon(std::move(icon)) {}

    void ModifyMesh(UiMesh& /*mesh*/) override {
        const float captionWidth = Object()->Get<Text>()->Layout().extent.x;
        // The position counts from the caption's middle, as the icon is a child of the text. For a
        // caption 300 wide and an icon of 100, the icon's middle goes to -150 - 64 = -214. Its
        // right edge is then at -164, which leaves a gap of 14 before the caption.
        _icon->SetAnchoredPosition({-captionWidth / 2.0F - _icon->Size().x * (IconRoom - 0.5F), 0.0F});
    }

private:
    Ref<RectTransform> _icon;
};

/// An opaque picture over the whole screen, which spares the renderer the scene behind it.
class CoveringImage : public Image {
public:
    using Image::Image;

    void Draw(TriangleBatch& batch) override {
        Image::Draw(batch);
        const Ref<CanvasGroup> fade = Object()->GetInParents<CanvasGroup>();
        // While the screen fades, the scene still shows through and has to be drawn, so it is
        // covered only at full opacity or where there is no CanvasGroup to fade it.
        if (!fade || fade->Alpha() == 1.0F) {
            Renderer::CoverScene();
        }
    }
};

// Works out everything from the button's height, so the face must have its final size. At 180 the
// margin is 36 and the icon 100.8, and the caption starts 36 + 114.9 = 150.9 from the left. The
// lower inset of 41.4 exceeds the upper one of 18 by twice FaceLift, which raises the caption's
// middle by 11.7, onto the face above the lip.
void AddButtonContent(const ThemedButton& button, const Words& caption, std::string_view icon, Hue hue) {
    const float height = RectOf(*button)->Size().y;
    const float margin = height * 0.2F;
    const float iconSize = icon.empty() ? 0.0F : height * 0.56F;

    const Place place =
        At::Fill(margin + iconSize * IconRoom, height * (0.1F + 2.0F * FaceLift), margin, height * 0.1F);
    // Paper is the one hue that takes plain ink lettering; the others get the white, outlined
    // Title.
    const Ref<Text> text = hue == Hue::Paper ? Label(button, caption, place, height * 0.33F)
                                             : Title(button, caption, place, height * 0.44F);

    if (!icon.empty()) {
        text->Object()->Add<LeadingIcon>(Icon(text, icon, At::Center().Size(iconSize))->GetRect());
    }
}

} // namespace

Words Term(std::string term) {
    Words words(std::move(term));
    words.isTerm = true;
    return words;
}

Ref<Canvas> MakeScreen(Node object, int layer) {
    Ref<Canvas> canvas = object->Add<Canvas>(CanvasSpace::Screen, layer);
    // The canvas has to be added first, as only it can tell whether it lies within another. A
    // nested one fills its parent, and an outer one takes the screen's size.
    Put(object, canvas->IsNested() ? At::Fill() : At::Center().Size(Canvas::ScreenSize()));
    return canvas;
}

Ref<Canvas> WorldCanvas(Node parent, std::string name, Vec2 size, float worldWidth) {
    const Ref<SceneObject> object = Group(parent, std::move(name), At::Center().Size(size));
    // One canvas unit becomes worldWidth / size.x: a canvas 1000 wide that spans 2 is scaled by
    // 0.002, and its height follows by the same factor. The width must not be zero.
    object->SetLocalScale(worldWidth / size.x);
    return object->Add<Canvas>(CanvasSpace::World);
}

// The name serves both to load the sprite and to name the object. A place without a size takes the
// sprite's own.
Ref<Image> Picture(Node parent, std::string_view name, const Place& place, Color color) {
    const SpriteHandle sprite = Assets::LoadSprite(name);
    Ref<Image> image = Group(parent, std::string(name), place.OrSize(sprite->size))->Add<Image>(sprite);
    image->SetPreserveAspect(true);
    image->SetColor(color);
    return image;
}

Ref<Image> Icon(Node parent, std::string_view icon, const Place& place) {
    return Picture(parent, "icons/" + std::string(icon), place.OrSize(Vec2(100.0F)));
}

Ref<Image> Block(Node parent, const Place& place, Color color) {
    Ref<Image> image = Group(parent, "Block", place)->Add<Image>();
    image->SetColor(color);
    return image;
}

Ref<Image> Panel(Node parent, const Place& place) {
    return Blocking(Picture(parent, "ui/panel", place));
}

Ref<Image> Well(Node parent, const Place& place) {
    return Picture(parent, "ui/well", place);
}

Ref<Image> Tile(Node parent, const Place& place, Color color) {
    return Picture(parent, "ui/tile", place, color);
}

Ref<Image> Plate(Node parent, const Place& place) {
    return Picture(parent, "ui/pill", place, Palette::Ink.WithAlpha(0.65F));
}

Ref<Image> Backdrop(Node parent) {
    return Blocking(Group(parent, "Backdrop")->Add<CoveringImage>(Assets::LoadSprite("ui/backdrop")));
}

Ref<Image> Dim(Node parent, float alpha) {
    return Blocking(Block(parent, At::Fill(), Color::Hex(0x21106B, alpha)));
}

Ref<SceneObject> Rays(Node parent, const Place& place, Color color) {
    Ref<SceneObject> rays = Group(parent, "Rays", place.OrSize(Vec2(1000.0F)));
    Spin(Picture(rays, "ui/sun_rays", At::Fill(), color.WithAlpha(color.a * 0.7F)), 30.0F);
    // Added after the rays and so drawn over them. It covers 70 % of the place, or 700 of the
    // usual 1000 units.
    Picture(rays, "ui/glow", At::Center().Size(RectOf(*rays)->Size() * 0.7F), color);
    return rays;
}

Ref<Image> Hand(Node parent, const Place& place) {
    // Replaces any pivot in the given place with the fingertip's spot in the picture, 35.5 %
    // across and 93 % up, so that the hand also turns and scales about that point.
    return Picture(parent, "ui/hand", place.Pivot(0.355F, 0.93F));
}

Ref<Text> Title(Node parent, const Words& words, const Place& place, float size, Color color) {
    const TextStyle style{.font = FontFace::Title,
                          .size = size,
                          .lineHeight = 1.12F,
                          .letterSpacing = 0.035F,
                          .boldness = 0.012F,
                          .outlineWidth = 0.1F,
                          .outlineColor = Palette::Ink,
                          .shadowOffset = {0.0F, -0.06F},
                          .shadowColor = Palette::Ink};
    return AddText(parent, words, place, style, color);
}

Ref<Text> Label(Node parent, const Words& words, const Place& place, float size, Color color) {
    return AddText(parent, words, place, {.size = size}, color);
}

Ref<Text> AlignLeft(Ref<Text> text) {
    text->EditStyle().align = TextAlign::Left;
    return text;
}

Ref<Text> AlignRight(Ref<Text> text) {
    text->EditStyle().align = TextAlign::Right;
    return text;
}

Ref<Text> Ribbon(Node parent, const Words& words, const Place& place, Hue hue) {
    const Ref<Image> ribbon = Picture(parent, "ui/ribbon_" + NameOf(hue), place.OrSize({860.0F, 190.0F}));
    // The height alone sets the scale, and the width may differ freely. On a ribbon half as high
    // as its picture the scale is 0.5, so the side insets are 48 and the lettering 44.
    const float scale = ribbon->GetRect()->Size().y / ribbon->GetSprite()->size.y;
    ribbon->SetBorderScale(scale);
    return Title(ribbon, words, At::Fill(96.0F * scale, 58.0F * scale, 96.0F * scale, 14.0F * scale), 88.0F * scale);
}

Ref<Text> Bubble(Node parent, const Words& words, const Place& place, float tailOffset, TailSide side) {
    // The tail's middle lies this far outside the bubble, so that its base covers the outline.
    constexpr float TailOut = 14.0F;

    const Ref<Image> bubble = Picture(parent, "ui/bubble", place.OrSize({640.0F, 190.0F}));
    // The picture points down; turned a quarter, it points right, and turned half, up.
    Place tail = At::Bottom(tailOffset, -TailOut);
    // The offset runs along the chosen side, so it is an x at the bottom and top but a y at the
    // right. TailOut is negative only at the bottom, where outwards is down.
    if (side == TailSide::Right) {
        tail = At::Right(TailOut, tailOffset).Tilt(90.0F);
    } else if (side == TailSide::Top) {
        tail = At::Top(tailOffset, TailOut).Tilt(180.0F);
    }
    Picture(bubble, "ui/bubble_tail", tail);
    return Label(bubble, words, At::Fill(36.0F, 22.0F, 36.0F, 22.0F), 52.0F);
}

ThemedButton TextButton(Node parent, const Words& caption, std::string_view icon, const Place& place, Hue hue) {
    // The caption's text also names the object. For a Term that is its key, so the name is the
    // same in every language.
    ThemedButton button = AddButtonFace<Widgets::GenericButton>(parent, caption.text, place.OrSize(ButtonSize), hue);
    AddButtonContent(button, caption, icon, hue);
    return button;
}

ThemedButton PrimaryButton(Node parent, const Words& caption, std::string_view icon, const Place& place) {
    return TextButton(parent, caption, icon, place, Hue::Green);
}

ThemedButton RewardedButton(Node parent, const Words& caption, const Place& place) {
    ThemedButton button =
        AddButtonFace<Widgets::RewardedButton>(parent, caption.text, place.OrSize(ButtonSize), Hue::Yellow);
    button->Object()->Add<ShineEffect>();
    AddButtonContent(button, caption, "ad", Hue::Yellow);
    return button;
}

ThemedButton IconButton(Node parent, std::string_view icon, const Place& place, Hue hue) {
    ThemedButton button =
        AddButtonFace<Widgets::GenericButton>(parent, std::string(icon), place.OrSize(IconButtonSize), hue);
    const Vec2 size = RectOf(*button)->Size();
    // With the usual 140 by 146, the icon is 0.62 of the shorter side, 86.8, and sits about 9.5
    // above the middle to be centred on the face.
    Icon(button, icon, At::Center(0.0F, size.y * FaceLift).Size(std::min(size.x, size.y) * 0.62F));
    return button;
}

ThemedButton CloseButton(Node panel) {
    return IconButton(panel, "close", At::TopRight(-36.0F, -36.0F).Size(136.0F, 144.0F), Hue::Red);
}

ThemedButton NoThanks(Node parent, const Place& place, const Words& caption) {
    const Ref<SceneObject> object = Group(parent, caption.text, place.OrSize({480.0F, 130.0F}));
    const Ref<Image> face = Picture(object, "ui/pill_quiet", At::Fill(0.0F, 12.0F, 0.0F, 12.0F));
    Picture(object, "ui/pill_rim", At::Fill(0.0F, 12.0F, 0.0F, 12.0F), Palette::White.WithAlpha(0.7F));
    Title(object, caption, At::Fill(36.0F, 20.0F, 36.0F, 16.0F), 56.0F);

    // Grey while a press would not count, as every other button.
    ThemedButton button = object->Add<Widgets::GenericButton>();
    // The control sits on the group rather than on a picture, so it has to be told which image the
    // sprite swap changes. The rim and the caption stay as they are.
    button->image = face;
    button->transition = Transition::SpriteSwap;
    button->spriteState.disabled = Assets::LoadSprite("ui/pill_grey");
    PopIn(object);
    return button;
}

Ref<Text> CaptionOf(Node button) {
    // Buttons from IconButton hold no text to be found.
    return button->GetInChildren<Text>(true);
}

Ref<Widgets::ImageToggle> Switch(Node parent, const Place& place) {
    const Ref<SceneObject> object = Group(parent, "Switch", place.OrSize({200.0F, 130.0F}));
    return Wired([&] {
        Ref<Widgets::ImageToggle> toggle = object->Add<Widgets::ImageToggle>();
        toggle->image = Picture(object, "ui/switch_off", At::Fill());
        toggle->spriteState.selected = Assets::LoadSprite("ui/switch_on");
        return toggle;
    });
}

Ref<Slider> ProgressBar(Node parent, const Place& place, Color color) {
    constexpr float FrameShare = 14.0F / 96.0F;

    const Ref<Image> back = Picture(parent, "ui/bar_back", place.OrSize({640.0F, 80.0F}));
    const Vec2 size = back->GetRect()->Size();
    const float thickness = std::min(size.x, size.y);
    back->SetBorderScale(thickness / back->GetSprite()->size.y);

    // The track is inset by the frame's share of the bar's thickness, 11.7 for a bar 80 thick, so
    // that the fill stays inside the frame.
    const Ref<Image> fill =
        Picture(Group(back, "Track", At::Fill(thickness * FrameShare)), "ui/bar_fill", At::Fill(), color);
    // Uses the sprite of the back, not of the fill, so that both have their borders at one scale.
    fill->SetBorderScale(thickness / back->GetSprite()->size.y);

    return Wired([&] {
        Ref<Slider> slider = back->Object()->Add<Slider>();
        slider->fillRect = fill->GetRect();
        // Only a bar taller than it is wide fills upwards; a square one fills from the left.
        slider->direction = size.y > size.x ? Slider::Direction::BottomToTop : Slider::Direction::LeftToRight;
        return slider;
    });
}

Ref<ScrollView> ScrollList(Node parent, const Place& place) {
    const Ref<SceneObject> window = Group(parent, "ScrollList", place);
    window->Add<Mask>();

    Ref<ScrollView> view = window->Add<ScrollView>();
    // The pivot on the upper edge makes the content grow downwards when it is given its height, so
    // the first rows stay at the top.
    view->content = RectOf(*Group(window, "Content", At::Row(0.0F, 0.0F).Pivot(0.5F, 1.0F)));
    return view;
}

// The dim is added before the panel and so lies behind it. Only the body pops in, taking the
// ribbon along as its child, while the dim stays still. A dialog 900 wide gets a ribbon of 730.
Dialog AddDialog(Node parent, const Words& title, Vec2 size, Hue hue) {
    constexpr float RibbonInset = 170.0F;

    Dialog dialog;
    dialog.root = Group(parent, "Dialog");
    Dim(dialog.root);
    dialog.body = Panel(dialog.root, At::Center().Size(size))->Object();
    dialog.title = Ribbon(dialog.body, title, At::Top(0.0F, -10.0F).Size(size.x - RibbonInset, 180.0F), hue);
    PopIn(dialog.body);
    return dialog;
}

} // namespace Theme
