#pragma once

#include "engine/core/math.h"
#include "engine/render/texture.h"

#include <memory>
#include <optional>

namespace Engine {

enum class BlendMode {
    Opaque,
    Cutout, ///< Opaque, with holes where the alpha is below one half.
    Alpha,
    Additive,
};

/// How a surface looks: its colour times its texture times the mesh's vertex colours.
/// Materials are shared, so a change shows on every renderer that holds the same handle.
struct Material {
    Color color{1.0F, 1.0F, 1.0F, 1.0F};
    TextureHandle texture{};
    /// Its red channel multiplies the alpha: paint it dark to wear a `Cutout` or `Alpha` surface away.
    TextureHandle mask{};
    BlendMode blend = BlendMode::Opaque;
    bool isLit = true;
    bool isTwoSided = false;

    /// Whether what lies behind shows through, so that the order of drawing matters.
    bool IsBlended() const { return blend == BlendMode::Alpha || blend == BlendMode::Additive; }
    /// Textures compare by identity.
    friend bool operator==(const Material&, const Material&) = default;
};

using MaterialHandle = std::shared_ptr<Material>;

/// `MakeMaterial({.color = red, .isLit = false})`
inline MaterialHandle MakeMaterial(Material material = {}) {
    return std::make_shared<Material>(std::move(material));
}

/// What one renderer shows in one slot in place of its material's values, without copying the material.
struct MaterialOverride {
    std::optional<Color> color{};
    TextureHandle texture{};
    TextureHandle mask{};
};

} // namespace Engine
