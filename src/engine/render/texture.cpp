/*
 * Decodes pictures and keeps their copies on the graphics device up to date. `Bind` drives it: it
 * creates the device texture if there is none, notes the time for `RestIfIdle`, and sends the rows
 * that changed. A texture from a file loads its pixels inside `Create` and keeps none in memory,
 * while one made at run time keeps them and sends them from `Bind`. `Upload` multiplies the alpha
 * into colour pixels on their way to the device; raw files arrive with that done.
 */
#include "engine/render/texture.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/file_system.h"
#include "engine/render/device/device.h"

#include <stb/stb_image.h>

#include <fstream>

namespace Engine {

namespace {

// At four bytes to a pixel, this holds a decoded picture to 256 MiB.
constexpr int LargestSide = 8192;
/// Pictures rest when a level is made. What the moments before it drew stays, while what an earlier screen alone
/// showed, such as the book's pages or the wheel, leaves the device until it is shown again.
constexpr double IdleSeconds = 10.0;

int BytesPerPixel(PixelFormat format) {
    return format == PixelFormat::Rgba ? 4 : 1;
}

Error BrokenPicture(const Path& file) {
    return Error("The picture {} is missing or malformed.", file.string());
}

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Reads the header first, so that a picture too large is refused before its pixels are decoded.
// Whatever channels the file has, the result has four.
std::optional<DecodedImage> Decode(std::span<const std::uint8_t> bytes) {
    DecodedImage image;
    const int length = static_cast<int>(bytes.size());
    if (bytes.empty() || stbi_info_from_memory(bytes.data(), length, &image.width, &image.height, nullptr) == 0 ||
        std::max(image.width, image.height) > LargestSide) {
        return std::nullopt;
    }

    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> topDown(
        stbi_load_from_memory(bytes.data(), length, &image.width, &image.height, nullptr, 4), &stbi_image_free);
    if (!topDown) {
        return std::nullopt;
    }

    const std::size_t rowLength = static_cast<std::size_t>(image.width) * 4;
    image.pixels.reserve(rowLength * image.height);
    // The decoder gives the top row first, while row 0 of a texture is the bottom one, so the rows
    // are copied in reverse.
    for (int row = image.height - 1; row >= 0; --row) {
        const stbi_uc* start = topDown.get() + rowLength * row;
        image.pixels.insert(image.pixels.end(), start, start + rowLength);
    }
    return image;
}

/// Averages each square of four pixels, each colour weighted by its alpha, as filtering with the alpha multiplied in
/// would.
DecodedImage Halved(const DecodedImage& image) {
    // An odd side loses its last column or row: 5 becomes 2. Repeated halving so gives the same
    // size as the shift in the constructor, which `UploadEncodedFile` relies on.
    DecodedImage half{image.width / 2, image.height / 2, {}};
    half.pixels.resize(static_cast<std::size_t>(half.width) * half.height * 4);
    const auto at = [](auto& picture, int x, int y) {
        return picture.pixels.data() + (static_cast<std::size_t>(y) * picture.width + x) * 4;
    };

    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            const std::array corners{at(image, 2 * x, 2 * y), at(image, 2 * x + 1, 2 * y), at(image, 2 * x, 2 * y + 1),
                                     at(image, 2 * x + 1, 2 * y + 1)};
            int alpha = 0;
            std::array<int, 3> weighted{};
            for (const std::uint8_t* corner : corners) {
                alpha += corner[3];
                for (int channel = 0; channel < 3; ++channel) {
                    weighted.at(channel) += corner[channel] * corner[3];
                }
            }
            std::uint8_t* pixel = at(half, x, y);
            for (int channel = 0; channel < 3; ++channel) {
                // One opaque red pixel among three invisible ones stays full red, (65025 + 127) /
                // 255 = 255, and gets an alpha of 64. Four invisible pixels would divide by zero,
                // so they become black.
                pixel[channel] = static_cast<std::uint8_t>(alpha == 0 ? 0 : (weighted.at(channel) + alpha / 2) / alpha);
            }
            pixel[3] = static_cast<std::uint8_t>((alpha + 2) / 4);
        }
    }
    return half;
}

/// Filtering straight alpha would bleed the colour of invisible pixels into the edges.
void MultiplyAlphaIn(std::span<std::uint8_t> pixels) {
    for (std::uint8_t *pixel = pixels.data(), *end = pixel + pixels.size(); pixel != end; pixel += 4) {
        // Opaque pixels would come out unchanged, so they are passed over.
        for (int channel = 0; pixel[3] != 255 && channel < 3; ++channel) {
            // Adding 127 rounds to the nearest: 201 at alpha 128 becomes 101, where plain division
            // would give 100.
            pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * pixel[3] + 127) / 255);
        }
    }
}

} // namespace

std::array<std::uint8_t, 4> ToBytes(Color color) {
    const auto toByte = [](float channel) { return RoundToByte(Clamp01(channel) * 255.0F); };
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

Texture::Texture(int width, int height, PixelFormat format)
    : _width(width), _height(height), _format(format),
      _pixels(static_cast<std::size_t>(width) * height * BytesPerPixel(format)) {}

Texture::Texture(std::string name, std::filesystem::path file, int width, int height, int halvings)
    : _name(std::move(name)), _file(std::move(file)), _width(width >> halvings), _height(height >> halvings),
      _halvings(halvings) {}

Texture::~Texture() {
    // A name from another device generation is not deleted, since it does not belong to the
    // present one.
    if (IsOnDevice()) {
        glDeleteTextures(1, &_deviceName);
    }
}

TextureHandle Texture::FromEncoded(std::span<const std::uint8_t> bytes) {
    std::optional<DecodedImage> image = Decode(bytes);
    if (!image) {
        return {};
    }

    auto texture = std::make_shared<Texture>(image->width, image->height);
    // Replaces the zeroed pixels of the constructor. With no file behind it, the texture keeps
    // these and is never put to rest.
    texture->_pixels = std::move(image->pixels);
    return texture;
}

// Keeps one range that covers all changes: rows 2 to 4 and then 10 to 11 make 2 to 11, with the
// rows between sent as well. The end is exclusive, and the range is cut to the picture.
void Texture::MarkRowsChanged(int firstRow, int rowCount) {
    const bool wasChanged = _firstChangedRow < _endChangedRow;
    _firstChangedRow = std::max(0, wasChanged ? std::min(_firstChangedRow, firstRow) : firstRow);
    _endChangedRow = std::min(_height, std::max(wasChanged ? _endChangedRow : 0, firstRow + rowCount));
}

void Texture::Bind() {
    if (!IsOnDevice()) {
        Create();
    }
    _lastDrawn = Time::RealNow();
    glBindTexture(GL_TEXTURE_2D, _deviceName);

    // A texture from a file has no pixels here, so marking its rows sends nothing.
    if (_firstChangedRow < _endChangedRow && !_pixels.empty()) {
        const std::size_t rowLength = static_cast<std::size_t>(_width) * BytesPerPixel(_format);
        Upload({_pixels.begin() + static_cast<std::ptrdiff_t>(rowLength * _firstChangedRow),
                _pixels.begin() + static_cast<std::ptrdiff_t>(rowLength * _endChangedRow)},
               _firstChangedRow);
        // Equal ends mean that nothing is waiting.
        _endChangedRow = _firstChangedRow;
    }
}

void Texture::RestIfIdle() {
    if (IsOnDevice() && !_file.empty() && Time::RealNow() - _lastDrawn > IdleSeconds) {
        glDeleteTextures(1, &_deviceName);
        // 0 stands for not being on the device, as in a new texture, so `Device::generation` must
        // not be 0 while textures are in use.
        _deviceGeneration = 0;
    }
}

bool Texture::IsOnDevice() const {
    return _deviceGeneration == Device::generation;
}

void Texture::Create() {
    const int levels = DeviceLevels();
    const bool hasMips = levels > 1;
    // Set before the file is read, so that a broken one counts as being on the device and is not
    // read again at every draw.
    _deviceGeneration = Device::generation;
    glGenTextures(1, &_deviceName);
    glBindTexture(GL_TEXTURE_2D, _deviceName);
    // This fixes the size and the number of levels, so later uploads can only fill them in.
    glTexStorage2D(GL_TEXTURE_2D, levels, _format == PixelFormat::Rgba ? GL_RGBA8 : GL_R8, _width, _height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, hasMips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    if (_file.empty()) {
        // The new storage holds none of the pixels yet. `Bind` sends them all right after this
        // returns.
        MarkRowsChanged(0, _height);
        return;
    }

    // A broken file is reported once, and leaves the picture blank.
    RunLogged([&] { _file.extension() == RawEnding ? UploadRawFile() : UploadEncodedFile(); });
}

void Texture::UploadEncodedFile() const {
    // A file that cannot be read becomes an empty one, which `Decode` refuses, so both end in the
    // same error.
    const std::string bytes = FileSystem::Read(_file).value_or("");
    std::optional<DecodedImage> image = Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    for (int halving = 0; image && halving < _halvings; ++halving) {
        image = Halved(*image);
    }
    // The storage already has the size given to the constructor, so a picture of another size
    // cannot go in.
    if (!image || image->width != _width || image->height != _height) {
        throw BrokenPicture(_file);
    }
    Upload(std::move(image->pixels), 0);
    glGenerateMipmap(GL_TEXTURE_2D);
}

int Texture::DeviceLevels() const {
    // Small pictures get a single level: the shorter side must be at least 8 pixels unhalved, or 4
    // when halved once.
    if (_file.empty() || std::min(_width, _height) < 1 << (MipLevels - _halvings)) {
        return 1;
    }
    // A raw file brings its levels along, and the finest ones that were halved away are simply not read.
    return _file.extension() == RawEnding ? MipLevels - _halvings : MipLevels;
}

void Texture::UploadRawFile() const {
    // In strips, so that the whole of it is never in memory twice.
    constexpr int StripRows = 32;
    // Wide enough for the finest kept level; the coarser ones fill only the front of it.
    std::vector<char> strip(static_cast<std::size_t>(_width) * StripRows * 4);
    std::ifstream file(_file, std::ios::binary | std::ios::ate);

    // The levels that are kept end the file; those before them are finer than the device takes.
    const int levels = DeviceLevels();
    std::streamoff keptBytes = 0;
    for (int level = 0; level < levels; ++level) {
        keptBytes += std::streamoff{_width >> level} * (_height >> level) * 4;
    }
    // The file was opened at its end, so `tellg` gives its length. For a picture of 1024 by 1024
    // halved once, the kept levels of 512 and 256 take 1310720 bytes of 5505024, and the 4194304
    // skipped are the finest level.
    const std::streamoff skippedBytes = file ? std::streamoff{file.tellg()} - keptBytes : -1;
    // Unhalved, the length must match to the byte, which catches a file of another size.
    if (skippedBytes < 0 || (_halvings == 0 && skippedBytes != 0) || !file.seekg(skippedBytes)) {
        throw BrokenPicture(_file);
    }

    for (int level = 0; level < levels; ++level) {
        const int width = _width >> level;
        for (int row = 0, height = _height >> level; row < height; row += StripRows) {
            const int rowCount = std::min(StripRows, height - row);
            if (!file.read(strip.data(), std::streamsize{width} * rowCount * 4)) {
                throw BrokenPicture(_file);
            }
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, row, width, rowCount, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
        }
    }
}

// Takes the rows by value because the alpha is multiplied in place; the texture's own pixels must
// stay as they are, or a second upload would multiply them again.
void Texture::Upload(std::vector<std::uint8_t> rows, int firstRow) const {
    if (_format == PixelFormat::Rgba) {
        MultiplyAlphaIn(rows);
    }

    const int rowCount = static_cast<int>(rows.size()) / (_width * BytesPerPixel(_format));
    // Rows of one byte to a pixel need not be a multiple of four long: at a width of 5, the
    // default alignment would read 8 bytes for each.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, _width, rowCount, _format == PixelFormat::Rgba ? GL_RGBA : GL_RED,
                    GL_UNSIGNED_BYTE, rows.data());
}

SpriteHandle MakeSprite(TextureHandle texture) {
    if (!texture) {
        return {};
    }
    // The sprite copies the name, so a later `SetName` on the texture does not reach it.
    return std::make_shared<Sprite>(
        Sprite{.name = texture->Name(), .texture = texture, .size = Vec2(texture->Width(), texture->Height())});
}

} // namespace Engine
