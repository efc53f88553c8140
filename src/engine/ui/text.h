#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/typesetting/text_layout.h"

#include <limits>
#include <string>

namespace Engine {

/// Rich UTF-8 text in a rectangle; see `ParseRichText` for its tags. The graphic's colour is that of the letters, and
/// its alpha fades outline and shadow with them.
class Text : public Graphic {
public:
    static constexpr int AllCharacters = std::numeric_limits<int>::max();

    Text() = default;
    explicit Text(const TextStyle& style) : _style(style) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    const TextStyle& Style() const { return _style; }
    /// Lays the text out again when it is next needed: `label->EditStyle().size = 60.0F`.
    TextStyle& EditStyle();

    /// Without the tags.
    int CharacterCount() const { return static_cast<int>(ParseRichText(_text).size()); }
    int MaxVisibleCharacters() const { return _maxVisibleCharacters; }
    /// The hidden characters keep their room.
    void SetMaxVisibleCharacters(int count);

    const TextLayout& Layout();

    void Draw(TriangleBatch& batch) override;

private:
    void BuildMesh(UiMesh& mesh, const Rect& rect, Color color) override;

    /// Draws the letters once more behind themselves, grown by the outline.
    void DrawBacking(TriangleBatch& batch, Color color, Vec2 offset);

    std::string _text;
    TextStyle _style;
    int _maxVisibleCharacters = AllCharacters;

    std::vector<RichCharacter> _characters;
    TextLayout _layout;
    /// The size that the layout was made for; none when it is out of date.
    std::optional<Vec2> _layoutSize;
};

/// Keeps the text on the same object at the translation of a term.
class LocalizedText : public Component {
public:
    explicit LocalizedText(std::string term) : _term(std::move(term)) {}

    const std::string& Term() const { return _term; }
    void SetTerm(std::string term);

private:
    void OnCreate() override;

    void Refresh();

    std::string _term;
};

} // namespace Engine
