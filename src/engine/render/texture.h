#pragma once

#include "engine/core/math.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

enum class PixelFormat {
    Rgba, ///< Four bytes to a pixel, alpha not multiplied in.
    Red,  ///< One byte to a pixel: distance fields.
};

/// A colour as four bytes, red first, each channel clamped.
std::array<std::uint8_t, 4> ToBytes(Color color);

/// A picture on the graphics device. Row 0 is the bottom row and lies at v = 0.
///
/// A texture knows its size from the start, but reaches the device only when it is first drawn. One that comes from
/// a file is not even decoded before that, so a run with drawing off never touches its pixels.
class Texture {
public:
    /// Full, half and quarter size: as far down as the gutters of an atlas keep its pictures apart.
    static constexpr int MipLevels = 3;
    /// A file with this ending holds what the device takes: every mip level in turn, as red, green, blue and alpha
    /// bytes with the alpha multiplied in. Atlases come so, since decoding one would take most of the launch.
    static constexpr std::string_view RawEnding = ".rgba";

    /// A texture that keeps its pixels, all zero at first, for its owner to change through `Pixels`.
    Texture(int width, int height, PixelFormat format = PixelFormat::Rgba);
    /// A texture that is decoded from `file`, of `width` by `height` pixels, when it is first drawn, and halved
    /// `halvings` times over on the way; a raw file leaves out that many of its finest levels instead. Use
    /// `Assets::LoadTexture` or `Assets::LoadSprite`.
    Texture(std::string name, std::filesystem::path file, int width, int height, int halvings = 0);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture();

    /// Decodes a PNG or JPEG. Empty when the bytes are neither.
    static std::shared_ptr<Texture> FromEncoded(std::span<const std::uint8_t> bytes);

    /// The asset's name; empty for a texture made at run time.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Width() const { return _width; }
    int Height() const { return _height; }

    /// Empty for a texture that comes from a file. Call `MarkRowsChanged` after writing.
    std::span<std::uint8_t> Pixels() { return _pixels; }
    std::span<const std::uint8_t> Pixels() const { return _pixels; }
    /// These rows are sent to the device again before the next draw.
    void MarkRowsChanged(int firstRow, int rowCount);

    /// For the renderer: brings the device's copy up to date and binds it to the active unit.
    void Bind();
    /// A texture that comes from a file and has not been drawn for a while gives up its copy on the device. The next
    /// draw brings it back.
    void RestIfIdle();
    bool IsOnDevice() const;

private:
    void Create();
    int DeviceLevels() const;
    void UploadEncodedFile() const;
    void UploadRawFile() const;
    void Upload(std::vector<std::uint8_t> rows, int firstRow) const;

    std::string _name;
    std::filesystem::path _file;
    int _width = 0;
    int _height = 0;
    int _halvings = 0;
    PixelFormat _format = PixelFormat::Rgba;
    std::vector<std::uint8_t> _pixels;
    int _firstChangedRow = 0;
    int _endChangedRow = 0;
    unsigned _deviceName = 0;
    int _deviceGeneration = 0;
    double _lastDrawn = 0.0;
};

using TextureHandle = std::shared_ptr<Texture>;

/// A named part of a texture, usually of an atlas that it shares with others.
struct Sprite {
    std::string name;
    TextureHandle texture;
    Vec2 uvMin{0.0F, 0.0F}; ///< Bottom left.
    Vec2 uvMax{1.0F, 1.0F};
    Vec2 size{0.0F, 0.0F};               ///< In pixels, which are canvas units.
    Vec4 border{0.0F, 0.0F, 0.0F, 0.0F}; ///< Nine-slice borders in pixels: left, bottom, right, top.

    /// The texture coordinate of a point of the sprite, given from (0, 0) at its bottom left to (1, 1).
    Vec2 Uv(Vec2 point) const { return uvMin + (uvMax - uvMin) * point; }
};

using SpriteHandle = std::shared_ptr<const Sprite>;

/// A sprite that shows the whole of `texture`; empty when that is.
SpriteHandle MakeSprite(TextureHandle texture);

} // namespace Engine
