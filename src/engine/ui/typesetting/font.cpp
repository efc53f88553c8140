/*
 * Loads typefaces through FreeType, measures characters and renders their distance fields into one
 * shared atlas. Advance and Picture answer from caches and go to LoadGlyph on a first request.
 * LoadGlyph fills the face's single glyph slot, so its results must be read before the next load.
 * Picture leads through Rasterise, which reserves a place, copies the pixels and returns the
 * coordinates in ems and in the atlas.
 */
#include "engine/ui/typesetting/font.h"

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/render/texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>
#include <stdexcept>

namespace Engine {
namespace {

constexpr int PixelsPerEm = 64;
constexpr int AtlasWidth = 1024;
constexpr int AtlasHeight = 2048;
constexpr float UnitsPerEm = PixelsPerEm * 64.0F; // FreeType measures in 64ths of a pixel.

FT_Library Library() {
    // Started on first use and not shut down, so fonts in static storage can still close their
    // faces at exit.
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            throw std::runtime_error("FreeType could not be started");
        }
        // The reach of 0.1875 em becomes 0.1875 * 64 = 12 pixels. It is set on the renderer that
        // makes fields from bitmaps, the one Rasterise uses.
        const auto spread = static_cast<FT_Int>(Font::FieldReach * PixelsPerEm);
        FT_Property_Set(created, "bsdf", "spread", &spread);
        return created;
    }();
    return library;
}

/// Hands out places in the atlas, left to right on shelves as high as their tallest glyph.
class ShelfPacker {
public:
    std::optional<glm::ivec2> Reserve(int width, int height) {
        // At x = 1000 a glyph 30 wide would end at 1030, past 1024, so it opens a new shelf above
        // the tallest glyph of the last one.
        if (_next.x + width > AtlasWidth) {
            _next = {0, _next.y + _shelfHeight};
            _shelfHeight = 0;
        }
        if (_next.y + height > AtlasHeight) {
            return std::nullopt;
        }

        const glm::ivec2 place = _next;
        // The gap keeps texture filtering from picking up a neighbour's pixels.
        _next.x += width + Gap;
        _shelfHeight = std::max(_shelfHeight, height + Gap);
        return place;
    }

private:
    static constexpr int Gap = 1;

    glm::ivec2 _next{0, 0};
    int _shelfHeight = 0;
};

void CopyToAtlas(const FT_Bitmap& bitmap, glm::ivec2 place) {
    const auto rows = static_cast<int>(bitmap.rows);
    for (int row = 0; row < rows; ++row) {
        // FreeType's bitmap begins with the top row here, while the atlas counts upwards, so the
        // rows are copied in reverse order.
        const unsigned char* source = bitmap.buffer + (rows - 1 - row) * bitmap.pitch;
        std::copy_n(source, bitmap.width, Font::Atlas().Pixels().begin() + (place.y + row) * AtlasWidth + place.x);
    }
    Font::Atlas().MarkRowsChanged(place.y, rows);
}

} // namespace

void Font::FaceCloser::operator()(FT_FaceRec_* face) const {
    FT_Done_Face(face);
}

Font::Font(const std::filesystem::path& file) {
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), file.c_str(), 0, &face) != 0) {
        throw std::runtime_error(file.string() + ": not a readable font");
    }
    // Owned from here on, so the face is closed if anything later throws.
    _face.reset(face);
    // A width of 0 means the same as the height.
    FT_Set_Pixel_Sizes(face, 0, PixelsPerEm);

    if (LoadGlyph(U'H')) {
        // At 64 pixels per em there are 4096 units, so a height of 2867 is about 0.7 em.
        _capHeight = static_cast<float>(face->glyph->metrics.height) / UnitsPerEm;
    }
}

Font& Font::Get(FontFace face) {
    static Font body(Paths::Content() / FileOf(FontFace::Body));
    static Font title = [] {
        Font font(Paths::Content() / FileOf(FontFace::Title));
        // Its zero has a dot inside, and with an outline that reads as an eight.
        font.Substitute(U'0', U'O');
        return font;
    }();
    return face == FontFace::Title ? title : body;
}

std::filesystem::path Font::FileOf(FontFace face) {
    return face == FontFace::Title ? "fonts/Dosis-ExtraBold.otf" : "fonts/Quicksand-Bold.ttf";
}

Texture& Font::Atlas() {
    static Texture atlas(AtlasWidth, AtlasHeight, PixelFormat::Red);
    return atlas;
}

bool Font::HasGlyph(char32_t character) const {
    return FT_Get_Char_Index(_face.get(), character) != 0;
}

float Font::Advance(char32_t character) {
    const auto [entry, isNew] = _advances.try_emplace(character, 0.0F);
    // A failed load leaves 0 in the cache and is not tried again.
    if (isNew && LoadGlyph(character)) {
        entry->second = static_cast<float>(_face->glyph->advance.x) / UnitsPerEm;
    }
    return entry->second;
}

const std::optional<GlyphPicture>& Font::Picture(char32_t character) {
    // An empty result is cached too, so blanks and glyphs that found no room are not rendered
    // again on each request. References to the map's entries stay valid as it grows.
    const auto [entry, isNew] = _pictures.try_emplace(character);
    if (isNew) {
        entry->second = Rasterise(character);
    }
    return entry->second;
}

bool Font::LoadGlyph(char32_t character) {
    // The substitute is applied first, so the question mark steps in when the font lacks the
    // replacement.
    if (const auto substitute = _substitutes.find(character); substitute != _substitutes.end()) {
        character = substitute->second;
    }
    return FT_Load_Char(_face.get(), HasGlyph(character) ? character : U'?', FT_LOAD_NO_HINTING) == 0;
}

std::optional<GlyphPicture> Font::Rasterise(char32_t character) {
    // A field made from the filled glyph, unlike one made from its outline, is not fooled by overlapping contours.
    FT_GlyphSlot glyph = _face->glyph;
    // The order matters: the plain rendering yields the bitmap from which the second call makes
    // the field. Blanks have no rows and stop before it.
    if (!LoadGlyph(character) || FT_Render_Glyph(glyph, FT_RENDER_MODE_NORMAL) != 0 || glyph->bitmap.rows == 0 ||
        FT_Render_Glyph(glyph, FT_RENDER_MODE_SDF) != 0) {
        return std::nullopt;
    }

    // Shared by all fonts, as the atlas is; separate packers would hand out the same places twice.
    static ShelfPacker packer;
    const glm::ivec2 size(glyph->bitmap.width, glyph->bitmap.rows);
    const std::optional<glm::ivec2> place = packer.Reserve(size.x, size.y);
    if (!place) {
        Log::Warning("The glyph atlas is full; U+{:04X} is not drawn", static_cast<unsigned>(character));
        return std::nullopt;
    }
    CopyToAtlas(glyph->bitmap, *place);

    // The slot gives the top edge above the baseline, so the height is taken off to reach the
    // bottom: a top of 50 and 60 rows give -10, or about -0.16 em.
    const Vec2 corner(glyph->bitmap_left, glyph->bitmap_top - size.y);
    const Vec2 atlasSize(AtlasWidth, AtlasHeight);
    return GlyphPicture{.min = corner / static_cast<float>(PixelsPerEm),
                        .max = (corner + Vec2(size)) / static_cast<float>(PixelsPerEm),
                        .uvMin = Vec2(*place) / atlasSize,
                        .uvMax = Vec2(*place + size) / atlasSize};
}

} // namespace Engine
