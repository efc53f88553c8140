/*
 * Parses and lays out rich text when it is first needed, builds a quad for each visible glyph and
 * draws the mesh in up to three passes. Edits to the text or style clear the layout size, which
 * makes the next Layout call start afresh. LocalizedText feeds translations into the text beside
 * it.
 */
#include "engine/ui/text.h"

#include "engine/assets/localization.h"

namespace Engine {
namespace {

BatchStyle LetterStyle(float growth) {
    // The glyph's true edge is at 0.5, and a lower threshold makes letters fatter. Growth of
    // 0.09375 em, half the field's reach, gives 0.25; the full reach gives 0.
    return {.texture = &Font::Atlas(), .isDistanceField = true, .edge = 0.5F - 0.5F * growth / Font::FieldReach};
}

} // namespace

void Text::SetText(std::string text) {
    if (_text != text) {
        _text = std::move(text);
        _layoutSize.reset();
        MarkDirty();
    }
}

TextStyle& Text::EditStyle() {
    // The layout is dropped before the caller writes, so fetch the reference anew for each edit
    // instead of keeping it.
    _layoutSize.reset();
    MarkDirty();
    return _style;
}

void Text::SetMaxVisibleCharacters(int count) {
    if (std::exchange(_maxVisibleCharacters, count) != count) {
        MarkDirty();
    }
}

const TextLayout& Text::Layout() {
    const Vec2 size = GetRect()->Size();
    // An empty optional differs from any size, so a reset forces a layout just as a resized
    // rectangle does.
    if (_layoutSize != size) {
        _characters = ParseRichText(_text);
        _layout = LayOutText(_characters, _style, size);
        _layoutSize = size;
    }
    return _layout;
}

void Text::Draw(TriangleBatch& batch) {
    if (Alpha() <= 0.0F || Mesh().empty()) {
        return;
    }

    // Shadow, outline and letters are added from back to front. The shadow's offset is a share of
    // the laid-out font size.
    if (_style.shadowOffset != Vec2(0.0F)) {
        DrawBacking(batch, _style.shadowColor, _style.shadowOffset * _layout.fontSize);
    }
    if (_style.outlineWidth > 0.0F) {
        DrawBacking(batch, _style.outlineColor, Vec2(0.0F));
    }
    batch.AddTriangles(Mesh(), LetterStyle(_style.boldness));
}

void Text::BuildMesh(UiMesh& mesh, const Rect& rect, Color color) {
    for (const PlacedGlyph& glyph : Layout().glyphs) {
        // Stopping here relies on glyphs coming in the order of their characters.
        if (static_cast<int>(glyph.index) >= _maxVisibleCharacters) {
            break;
        }

        const RichCharacter& rich = _characters[glyph.index];
        if (const std::optional<GlyphPicture>& picture = glyph.font->Picture(rich.character)) {
            const Vec2 pen = rect.min + glyph.pen;
            AddQuad(mesh, {pen + picture->min * glyph.size, pen + picture->max * glyph.size},
                    {picture->uvMin, picture->uvMax},
                    rich.color ? rich.color->WithAlpha(rich.color->a * color.a) : color);
        }
    }
}

void Text::DrawBacking(TriangleBatch& batch, Color color, Vec2 offset) {
    // One buffer serves all texts and is overwritten by each call, which spares an allocation per
    // pass.
    static UiMesh backing;

    backing = Mesh();
    for (UiVertex& vertex : backing) {
        vertex.position += Vec3(offset, 0.0F);
        // It fades faster than the letters, or it would show through them and darken them.
        vertex.color = color.WithAlpha(color.a * vertex.color.a * vertex.color.a);
    }
    // The shadow is grown by the outline's width as well, so it matches the outlined letters.
    batch.AddTriangles(backing, LetterStyle(_style.outlineWidth));
}

void LocalizedText::OnCreate() {
    Localization::OnLanguageChanged.Subscribe(this, &LocalizedText::Refresh);
    // The event reports later changes of language; the first translation has to be fetched here.
    Refresh();
}

void LocalizedText::SetTerm(std::string term) {
    _term = std::move(term);
    Refresh();
}

void LocalizedText::Refresh() {
    Object()->Get<Text>()->SetText(Localization::Translate(_term));
}

} // namespace Engine
