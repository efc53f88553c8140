#pragma once

#include "engine/render/texture.h"

#include <string>
#include <string_view>
#include <vector>

/// Pictures by name: "ui/panel" is assets/pictures/ui/panel.svg. Loading is cheap, since pixels are decoded only when
/// they are first drawn, and the same name gives the same handle. An unknown name throws an error that names it.
namespace Engine::Assets {

/// The picture as a texture of its own, for materials. Where it is only ever drawn small, `halvings` halves its
/// width and height that many times over as it is decoded, and each halving saves three quarters of its memory.
TextureHandle LoadTexture(std::string_view name, int halvings = 0);
/// The picture within its atlas, if it has one, with its slice borders.
SpriteHandle LoadSprite(std::string_view name);

bool HasPicture(std::string_view name);
/// The names that start with `prefix`, in alphabetical order.
std::vector<std::string> PictureNames(std::string_view prefix);

/// Frees the pictures and models that nobody holds, and the device's copies of pictures that are held but not shown.
void UnloadUnused();

} // namespace Engine::Assets
