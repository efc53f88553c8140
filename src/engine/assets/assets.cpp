#include "engine/assets/assets.h"

#include "engine/assets/model.h"
#include "engine/core/log.h"
#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "engine/ui/canvas.h"

#include <malloc.h>

namespace Engine::Assets {

namespace {

/// What the content build recorded of a picture.
struct PictureEntry {
    Vec2 size;
    Vec4 slice;
    std::string atlas;
    Vec2 at; ///< In the atlas, from its top left.
};
BOOST_DESCRIBE_STRUCT(PictureEntry, (), (size, slice, atlas, at))

struct PictureIndex {
    std::map<std::string, Vec2> atlases;
    std::map<std::string, PictureEntry, std::less<>> pictures;
};
BOOST_DESCRIBE_STRUCT(PictureIndex, (), (atlases, pictures))

/// By file and halvings.
std::map<std::pair<std::string, int>, TextureHandle> textures;
std::map<std::string, SpriteHandle, std::less<>> sprites;

const PictureIndex& Index() {
    static const auto index = LoadJson<PictureIndex>(Paths::Content() / "pictures.json");
    return index;
}

const PictureEntry& Entry(std::string_view name) {
    const auto found = Index().pictures.find(name);
    if (found == Index().pictures.end()) {
        throw Error("There is no picture named '{}'.", name);
    }
    return found->second;
}

TextureHandle TextureIn(std::string_view folder, std::string_view name, std::string_view ending, Vec2 size,
                        int halvings = 0) {
    const std::string file = fmt::format("{}/{}{}", folder, name, ending);
    TextureHandle& texture = textures[{file, halvings}];
    if (!texture) {
        texture = std::make_shared<Texture>(std::string(name), Paths::Content() / file, static_cast<int>(size.x),
                                            static_cast<int>(size.y), halvings);
    }
    return texture;
}

/// Atlases hold the screens' pictures at one texel to a canvas unit, and the canvas is drawn at the window's scale.
/// The pictures of a large atlas (backdrops, curtains, rims) are never drawn larger than they are, so at half of that
/// scale or less its finest level would never be read, and stays in the file. Small pictures such as icons and
/// avatars are often drawn enlarged, and keep theirs. A window that later grows shows the large ones a little softer.
int AtlasHalvings(std::string_view atlas) {
    const bool isLarge = atlas.find("_large_") != std::string_view::npos;
    return isLarge && Canvas::IsDrawnAtHalfOrLess() ? 1 : 0;
}

} // namespace

TextureHandle LoadTexture(std::string_view name, int halvings) {
    if (halvings < 0) {
        throw ArgumentOutOfRangeError("halvings", halvings);
    }
    return TextureIn("pictures", name, ".png", Entry(name).size, halvings);
}

SpriteHandle LoadSprite(std::string_view name) {
    if (const auto found = sprites.find(name); found != sprites.end()) {
        return found->second;
    }

    const PictureEntry& entry = Entry(name);
    Sprite sprite{.name = std::string(name), .size = entry.size, .border = entry.slice};
    if (entry.atlas.empty()) {
        sprite.texture = LoadTexture(name);
    } else {
        const Vec2 atlasSize = Index().atlases.at(entry.atlas);
        sprite.texture = TextureIn("atlases", entry.atlas, Texture::RawEnding, atlasSize, AtlasHalvings(entry.atlas));
        sprite.uvMin = Vec2(entry.at.x, atlasSize.y - entry.at.y - entry.size.y) / atlasSize;
        sprite.uvMax = sprite.uvMin + entry.size / atlasSize;
    }
    return sprites[std::string(name)] = std::make_shared<Sprite>(std::move(sprite));
}

bool HasPicture(std::string_view name) {
    return Index().pictures.contains(name);
}

std::vector<std::string> PictureNames(std::string_view prefix) {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Index().pictures) {
        if (name.starts_with(prefix)) {
            names.push_back(name);
        }
    }
    return names;
}

void UnloadUnused() {
    // Models and sprites hold textures, so they go first.
    const auto isUnused = [](const auto& entry) { return entry.second.use_count() == 1; };
    UnloadUnusedModels();
    std::erase_if(sprites, isUnused);
    std::erase_if(textures, isUnused);
    for (const auto& [file, texture] : textures) {
        texture->RestIfIdle();
    }
    // Pictures leave holes all over the heap, which the allocator would otherwise keep.
    malloc_trim(0);
}

} // namespace Engine::Assets
