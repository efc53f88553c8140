#pragma once

#include "engine/ui/typesetting/font.h"
#include "engine/ui/typesetting/rich_text.h"

#include <span>
#include <vector>

namespace Engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// How a text looks. Sizes are in the units of its rectangle; outline and shadow are in ems, so they shrink with it.
struct TextStyle {
    FontFace font = FontFace::Body;
    float size = 48.0F;
    /// Above zero, a text that is too large for its rectangle shrinks until it fits, but no further than this.
    float minSize = 0.0F;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wraps = true;
    float lineHeight = 1.2F;
    float letterSpacing = 0.0F;

    /// How far the letters and their outline reach beyond the font's own shapes; less than `Font::FieldReach`.
    float boldness = 0.0F;
    float outlineWidth = 0.0F;
    Color outlineColor{0.0F, 0.0F, 0.0F, 1.0F};
    Vec2 shadowOffset{0.0F, 0.0F}; ///< Zero: no shadow.
    Color shadowColor{0.0F, 0.0F, 0.0F, 1.0F};
};

struct PlacedGlyph {
    std::size_t index = 0; ///< Of its character.
    Font* font = nullptr;
    Vec2 pen{0.0F}; ///< On the base line, from the bottom left of the box.
    float size = 0.0F;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs; ///< In reading order; blanks have none.
    float fontSize = 0.0F;           ///< After shrinking.
    int lineCount = 0;
    Vec2 extent{0.0F};
    /// False when the text leaves its box, or a word had to be cut in two.
    bool fits = true;
};

/// Breaks the characters into lines at blanks and after hyphens and slashes, and places them in a box of the given
/// size.
TextLayout LayOutText(std::span<const RichCharacter> characters, const TextStyle& style, Vec2 box);

} // namespace Engine
