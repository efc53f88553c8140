/*
 * Turns the console's options into a window of rows and writes edits back through each option's
 * own functions. F1 and the close button only change the console's visibility, and the event for
 * that tears down or builds the window. Each row that shows a value leaves a function in
 * `_refreshers`; these run after clicks, switch changes and the console's own change events, so a
 * value that depends on another option stays current.
 */
#include "scenes/theme/debug_console_panel.h"

#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace Theme {
namespace {

using namespace Engine;

constexpr float RowHeight = 130.0F;
constexpr float RowGap = 10.0F;
constexpr float HeadingHeight = 100.0F;
constexpr float NameSize = 38.0F;
constexpr float NameMargin = 28.0F;
/// A switch or a play button, with the gaps around it.
constexpr float ControlRoom = 250.0F;
/// Names of values stand on a line of their own, above the controls or the value, which need the whole width.
constexpr float NameLineHeight = 64.0F;

bool HasNameLine(const DebugOption& option) {
    return option.kind == DebugOption::Kind::Number || option.kind == DebugOption::Kind::Text;
}

/// Lets a long list break into lines after its commas.
std::string Breakable(const std::string& value) {
    // "1,2, 3," becomes "1, 2, 3,": a comma that ends the text or already has a space after it
    // gets none. Only the display changes, not the option's value.
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        text += value[i];
        if (value[i] == ',' && i + 1 < value.size() && value[i + 1] != ' ') {
            text += ' ';
        }
    }
    return text;
}

std::vector<std::string> Categories() {
    // Keeps the order in which categories first appear; options of one category need not stand
    // together.
    std::vector<std::string> categories;
    for (const DebugOption& option : DebugConsole::Options()) {
        if (std::ranges::find(categories, option.category) == categories.end()) {
            categories.push_back(option.category);
        }
    }
    return categories;
}

} // namespace

Ref<DebugConsolePanel> DebugConsolePanel::Build(SceneObject& root) {
    root.name = "DebugConsole";
    return root.Add<DebugConsolePanel>();
}

void DebugConsolePanel::OnCreate() {
    DebugConsole::OnVisibilityChanged.Subscribe(this, &DebugConsolePanel::VisibilityChanged);
    DebugConsole::OnOptionsChanged.Subscribe(this, &DebugConsolePanel::RefreshValues);
}

void DebugConsolePanel::OnFrame() {
    if (DebugConsole::IsAllowed() && Input::WasKeyPressed(Key::F1)) {
        DebugConsole::SetVisible(!DebugConsole::IsVisible());
    }
}

void DebugConsolePanel::VisibilityChanged(bool isVisible) {
    // Done on opening as well as closing: the refreshers hold the old window's widgets, so they
    // must go with it.
    Destroy(_window);
    _refreshers.clear();

    if (isVisible) {
        Scene::Build([this] { BuildWindow(); });
        RefreshValues();
    }
}

void DebugConsolePanel::BuildWindow() {
    _window = Object()->AddChild("Window");
    MakeScreen(_window, Layer::DebugConsole);

    const Dialog dialog = AddDialog(_window, "Debug console", {1000.0F, 1600.0F}, Hue::Blue);
    OnClick(CloseButton(dialog.body), [] { DebugConsole::SetVisible(false); });
    _list = ScrollList(dialog.body, At::Fill(36.0F, 60.0F, 36.0F, 110.0F));

    // Distance from the top of the list to the next piece. A category with one number takes 100
    // for its heading, 130 + 64 = 194 for the row and 10 for the gap, 304 in all.
    float down = 0.0F;
    for (const std::string& category : Categories()) {
        AlignLeft(Label(_list->content, "<b>" + category + "</b>", At::Row(down, HeadingHeight, 24.0F), 54.0F,
                        Palette::Violet));
        down += HeadingHeight;

        for (const DebugOption& option : DebugConsole::Options()) {
            if (option.category == category) {
                const float height = RowHeight + (HasNameLine(option) ? NameLineHeight : 0.0F);
                AddRow(option, At::Row(down, height));
                down += height + RowGap;
            }
        }
    }
    _list->content->SetSizeDelta({0.0F, down});
}

void DebugConsolePanel::AddRow(const DebugOption& option, const Place& place) {
    const Ref<SceneObject> row = Well(_list->content, place)->Object();
    row->name = option.name;
    if (HasNameLine(option)) {
        AlignLeft(Label(row, option.name, At::Row(8.0F, NameLineHeight, NameMargin), NameSize));
        AddValueControls(Group(row, "Controls", At::Fill(0.0F, 0.0F, 0.0F, NameLineHeight)), option);
        return;
    }

    AlignLeft(Label(row, option.name, At::Fill(NameMargin, 8.0F, ControlRoom, 8.0F), NameSize));
    if (option.kind == DebugOption::Kind::Action) {
        OnClick(IconButton(row, "play", At::Right(-120.0F, 0.0F).Size(200.0F, RowHeight), Hue::Green), option.action);
    } else if (option.kind == DebugOption::Kind::Switch) {
        const Ref<Toggle> toggle = Switch(row, At::Right(-120.0F, 0.0F));
        // Setting it without notifying keeps a refresh from counting as the user's change, which
        // would call `set` and refresh again.
        _refreshers.emplace_back([toggle, option] { toggle->SetOnWithoutNotify(option.get() == ToText(true)); });
        toggle->OnValueChanged.Subscribe(this, [this, option](bool isOn) {
            option.set(ToText(isOn));
            RefreshValues();
        });
    }
}

void DebugConsolePanel::AddValueControls(Node row, const DebugOption& option) {
    Ref<Text> value;
    // Without a setter the value is plain text; with one it is the caption of a button that opens
    // the keypad.
    if (option.set) {
        const ThemedButton field =
            TextButton(row, "", "", At::Right(-230.0F, 0.0F).Size(180.0F, RowHeight), Hue::Paper);
        OnClick(field, [this, option] { OpenKeypad(option); });
        value = CaptionOf(field);
    } else {
        value = AlignLeft(Label(row, "", At::Fill(NameMargin, 8.0F, NameMargin, 0.0F), NameSize, Palette::SoftInk));
        value->EditStyle().lineHeight = 1.05F;
        value->EditStyle().verticalAlign = TextVerticalAlign::Top;
    }
    _refreshers.emplace_back([value, option] { value->SetText(Breakable(option.get())); });

    // Measured from the right edge, the controls meet without overlapping: minus spans -450 to
    // -320, the keypad button -320 to -140 and plus -140 to -10.
    if (option.kind == DebugOption::Kind::Number) {
        OnClick(IconButton(row, "minus", At::Right(-385.0F, 0.0F).Size(RowHeight)), [option] { option.Step(-1); });
        OnClick(IconButton(row, "plus", At::Right(-75.0F, 0.0F).Size(RowHeight)), [option] { option.Step(1); });
    }
}

void DebugConsolePanel::OpenKeypad(const DebugOption& option) {
    // Thirteen keys fill three rows of four and begin a fourth with 0. The last three buttons fill
    // that row, so another key would push the check button into a fifth.
    constexpr std::string_view Keys = "789:456-123.0";
    constexpr int Columns = 4;

    const Dialog keypad = AddDialog(_window, option.name, {860.0F, 1060.0F}, Hue::Blue);
    const Ref<Text> entry =
        Label(Well(keypad.body, At::Row(120.0F, RowHeight, 60.0F)), option.get(), At::Fill(16.0F), 64.0F);
    // Index 5, the 5 key, is in column 1 and row 1, so x = -282 + 188 = -94 and y = -370 - 176 =
    // -546.
    const auto keyPlace = [](int index) {
        const Vec2 cell(index % Columns, index / Columns);
        return At::Top(-282.0F + 188.0F * cell.x, -370.0F - 176.0F * cell.y).Size(176.0F, 164.0F);
    };

    int index = 0;
    for (const char key : Keys) {
        OnClick(TextButton(keypad.body, std::string(1, key), "", keyPlace(index++), Hue::Blue),
                [entry, key] { entry->SetText(entry->GetText() + key); });
    }
    // On an empty entry the size less one wraps round to the largest value, which `substr` cuts to
    // the text's length, so the entry just stays empty.
    OnClick(IconButton(keypad.body, "left", keyPlace(index++), Hue::Yellow),
            [entry] { entry->SetText(entry->GetText().substr(0, entry->GetText().size() - 1)); });
    OnClick(IconButton(keypad.body, "close", keyPlace(index++), Hue::Red), [keypad] { Destroy(keypad.root); });
    // Only this writes to the option. Until then the typing lives in the entry's label, so the
    // close key drops it.
    OnClick(IconButton(keypad.body, "check", keyPlace(index), Hue::Green), [keypad, entry, option] {
        option.set(entry->GetText());
        Destroy(keypad.root);
    });
}

void DebugConsolePanel::RefreshValues() {
    // A refresher must not add to the list or clear it, as that would invalidate this loop's
    // iterators.
    for (const std::function<void()>& refresh : _refreshers) {
        refresh();
    }
}

void DebugConsolePanel::OnClick(const ThemedButton& button, std::function<void()> action) {
    button->OnClick.Subscribe(this, [this, action = std::move(action)] {
        action();
        RefreshValues();
    });
}

} // namespace Theme
