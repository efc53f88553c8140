/*
 * Lays text out in two stages: it breaks the characters into lines at a trial font size, repeating
 * with smaller sizes while the result does not fit, and then gives each visible character a pen
 * position. `Measure` leaves its lines in `_lines`, and `PlaceGlyphs` reads them, so the placing
 * must follow the measurement whose layout is returned. Advances are computed once in the
 * constructor and stay valid for each size tried.
 */
#include "engine/ui/typesetting/text_layout.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr float ShrinkStep = 0.95F;
// Leaves room for rounding, so that a text exactly as wide as its box is not broken or shrunk.
constexpr float FitTolerance = 1.001F;

/// Lays out one text. Lines are measured in ems, so that trying another font size only changes the room they have.
class Typesetter {
public:
    Typesetter(std::span<const RichCharacter> characters, const TextStyle& style, Vec2 box)
        : _characters(characters), _style(style), _box(box) {
        _advances.reserve(characters.size());
        for (const RichCharacter& rich : characters) {
            // One entry for each character, at the same index, already multiplied by the
            // character's own scale.
            _advances.push_back((FontOf(rich).Advance(rich.character) + style.letterSpacing) * rich.scale);
        }
    }

    TextLayout LayOut() {
        TextLayout layout = Measure(_style.size);
        while (!layout.fits && _style.minSize > 0.0F && layout.fontSize > _style.minSize) {
            // Stopping exactly at the minimum is what ends the loop. From 48 with a minimum of 40
            // the sizes are 45.6, 43.32, about 41.15 and then 40, which is kept even if it does
            // not fit.
            layout = Measure(std::max(layout.fontSize * ShrinkStep, _style.minSize));
        }
        PlaceGlyphs(layout);
        return layout;
    }

private:
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::size_t next = 0; ///< Where the following line begins.
        float width = 0.0F;
        float scale = 1.0F; ///< Of its largest character.
        bool cutsWord = false;
    };

    Font& FontOf(const RichCharacter& rich) const { return Font::Get(rich.isBold ? FontFace::Title : _style.font); }

    TextLayout Measure(float fontSize) {
        TextLayout layout;
        layout.fontSize = fontSize;

        _lines.clear();
        // `TakeLine` moves `next` on by at least one character even when none fits, or this would
        // not end. A newline at the very end of the text adds no further line.
        for (std::size_t begin = 0; begin < _characters.size(); begin = _lines.back().next) {
            const Line& line = _lines.emplace_back(TakeLine(begin, _box.x * FitTolerance / fontSize));
            layout.extent.x = std::max(layout.extent.x, line.width * fontSize);
            layout.extent.y += line.scale * _style.lineHeight * fontSize;
            layout.fits = layout.fits && !line.cutsWord;
        }

        layout.lineCount = static_cast<int>(_lines.size());
        layout.fits =
            layout.fits && layout.extent.x <= _box.x * FitTolerance && layout.extent.y <= _box.y * FitTolerance;
        return layout;
    }

    Line TakeLine(std::size_t begin, float room) const {
        Line line{.begin = begin, .end = begin, .next = begin};
        // A copy of the line as it stood at the latest place where it may break.
        std::optional<Line> lastBreak;
        float pen = 0.0F;

        for (std::size_t i = begin; i < _characters.size(); ++i) {
            const char32_t character = _characters[i].character;
            if (character == U'\n') {
                line.next = i + 1;
                return line;
            }

            pen += _advances[i];
            // Blanks move the pen but not `end` or `width`, so those at the end of a line neither
            // force a break nor shift its alignment.
            if (character != U' ') {
                if (_style.wraps && pen > room && i > begin) {
                    // Set after `lastBreak` was copied, so the mark is seen only when there was no
                    // such place and the word itself is cut.
                    line.cutsWord = true;
                    return lastBreak.value_or(line);
                }
                // The first visible character replaces the default scale, so a line of small print
                // can be lower than 1.
                line.scale = line.end == begin ? _characters[i].scale : std::max(line.scale, _characters[i].scale);
                line.end = i + 1;
                line.width = pen;
            }

            line.next = i + 1;
            // The break lies after the character: a hyphen stays on its line, while a run of
            // blanks is skipped before the next one. A hyphen or slash that opens a line is no
            // break.
            if (character == U' ' || ((character == U'-' || character == U'/') && i > begin)) {
                lastBreak = line;
            }
        }
        return line;
    }

    void PlaceGlyphs(TextLayout& layout) const {
        // Indexed by both alignment enums, so their order matters: Left and Top, Center and
        // Middle, Right and Bottom.
        constexpr float Shares[] = {0.0F, 0.5F, 1.0F};
        const float size = layout.fontSize;
        const float capHeight = Font::Get(_style.font).CapHeight();

        // Heights grow upwards. For a box of 100 and a text of 60, Top starts at 100, Middle at 80
        // and Bottom at 60.
        float top = _box.y - (_box.y - layout.extent.y) * Shares[static_cast<int>(_style.verticalAlign)];
        for (const Line& line : _lines) {
            Vec2 pen((_box.x - line.width * size) * Shares[static_cast<int>(_style.align)],
                     top - (_style.lineHeight + capHeight) * line.scale * size / 2.0F);
            for (std::size_t i = line.begin; i < line.end; ++i) {
                if (_characters[i].character != U' ') {
                    layout.glyphs.push_back({i, &FontOf(_characters[i]), pen, size * _characters[i].scale});
                }
                pen.x += _advances[i] * size;
            }
            // The same step that `Measure` adds to the extent; the two must agree or the vertical
            // alignment is off.
            top -= _style.lineHeight * line.scale * size;
        }
    }

    std::span<const RichCharacter> _characters;
    const TextStyle& _style;
    Vec2 _box;
    std::vector<float> _advances;
    std::vector<Line> _lines;
};

} // namespace

TextLayout LayOutText(std::span<const RichCharacter> characters, const TextStyle& style, Vec2 box) {
    return Typesetter(characters, style, box).LayOut();
}

} // namespace Engine
