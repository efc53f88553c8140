#pragma once

#include "engine/core/math.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>

struct FT_FaceRec_;

namespace Engine {

class Texture;

enum class FontFace { Body, Title };

/// Where a glyph's distance field lies: in ems from the pen, and in the atlas.
struct GlyphPicture {
    Vec2 min{0.0F};
    Vec2 max{0.0F};
    Vec2 uvMin{0.0F};
    Vec2 uvMax{0.0F};
};

/// A typeface. All measures are in ems. Measuring is cheap; a glyph is turned into a distance field only when it is
/// first drawn, into one atlas that all fonts share, so any amount of text needs a single texture.
class Font {
public:
    /// How far the distance field reaches to either side of a glyph's edge. Outlines cannot be wider.
    static constexpr float FieldReach = 0.1875F;

    /// Throws an error that names the file when it holds no font.
    explicit Font(const std::filesystem::path& file);

    /// The game's fonts, loaded from the content folder on first use.
    static Font& Get(FontFace face);
    /// The file of a face, relative to the content folder.
    static std::filesystem::path FileOf(FontFace face);
    static Texture& Atlas();

    /// Draws one character with the glyph of another. Call it before either is used.
    void Substitute(char32_t character, char32_t replacement) { _substitutes[character] = replacement; }

    bool HasGlyph(char32_t character) const;
    /// The height of a capital letter; lines are centred on it.
    float CapHeight() const { return _capHeight; }
    float Advance(char32_t character);
    /// None for a blank. A character that the font lacks is drawn as a question mark.
    const std::optional<GlyphPicture>& Picture(char32_t character);

private:
    struct FaceCloser {
        void operator()(FT_FaceRec_* face) const;
    };

    bool LoadGlyph(char32_t character);
    std::optional<GlyphPicture> Rasterise(char32_t character);

    std::unique_ptr<FT_FaceRec_, FaceCloser> _face;
    float _capHeight = 0.0F;
    std::unordered_map<char32_t, char32_t> _substitutes;
    std::unordered_map<char32_t, float> _advances;
    std::unordered_map<char32_t, std::optional<GlyphPicture>> _pictures;
};

} // namespace Engine
