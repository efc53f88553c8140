/*
 * Turns SVG sources into PNGs and packs some of them into atlas pages, redoing what is out of
 * date. BuildPictures first rasterises in parallel and reads back the sizes, then lays out the
 * pages on one thread, writes the index and paints the pages in parallel from the PNGs. The order
 * matters: the layout needs the sizes, and the result of writing the index helps to decide which
 * pages to repaint. Pages point into the vector of pictures, so it must not change once the layout
 * has begun. Exceptions from work on the worker threads become rejections.
 */
#include "pictures.h"

#include "content_output.h"
#include "content_source.h"
#include "engine/platform/file_system.h"
#include "engine/render/texture.h"

#include <librsvg/rsvg.h>
#include <stb/stb_image.h>
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <map>
#include <thread>

namespace fs = std::filesystem;

namespace ContentBuild {

namespace {

// The width of a page and the limit of its height. A page is painted just as tall as its lowest
// cell needs.
constexpr int AtlasSize = 2048;
/// Larger pictures get pages of their own, so that the small ones stay together.
constexpr int LargestSmall = 500;
/// Edge pixels are repeated this far round each picture, so that filtering never reaches a neighbour.
constexpr int Gutter = 4;

/// Picture groups and the atlas that they share.
const std::map<std::string, std::string> AtlasOfGroup = {{"ui", "ui"},       {"icons", "ui"},      {"fx", "fx"},
                                                         {"emoji", "faces"}, {"avatars", "faces"}, {"wheel", "wheel"}};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Painter = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// One PNG to make. `source` points into the ContentSource's list, which must outlive it. `frame`
// picks the name and, for a source with frames, the CSS class to show. BuildPictures takes a width
// of 0 to mean that the picture could not be made.
struct Picture {
    const PictureSource* source = nullptr;
    std::size_t frame = 0;
    fs::path png;
    int width = 0;
    int height = 0;

    const std::string& Name() const { return source->names[frame]; }
};

struct AtlasPage {
    fs::path file;
    int height = 0;
    // The rectangle is the whole cell; the picture itself starts Gutter pixels in from its top
    // left corner.
    std::vector<std::pair<const Picture*, stbrp_rect>> places;
};

// The threads draw indices from one shared counter, so that a slow item does not hold up the rest
// and no item is taken twice. The function returns when the work is done, because the jthreads
// join as `workers` is destroyed, which happens before `next` goes. `work` must catch its own
// exceptions: one that left a thread would end the program.
template <typename Item, typename Work>
void InParallel(std::vector<Item>& items, Work work) {
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> workers;
    // hardware_concurrency may return 0, and one worker is still needed then.
    for (unsigned count = std::max(1U, std::thread::hardware_concurrency()); count > 0; --count) {
        workers.emplace_back([&] {
            for (std::size_t index = next++; index < items.size(); index = next++) {
                work(items[index]);
            }
        });
    }
}

Surface MakeSurface(int width, int height) {
    return {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy};
}

/// An interrupted build must not leave half a file that looks up to date.
void WritePng(const Surface& surface, const fs::path& png) {
    const fs::path partial = png.string() + ".partial";
    const cairo_status_t status = cairo_surface_write_to_png(surface.get(), partial.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(png.string() + ": " + cairo_status_to_string(status));
    }
    fs::rename(partial, png);
}

Surface Halved(const Surface& surface) {
    Surface half = MakeSurface(cairo_image_surface_get_width(surface.get()) / 2,
                               cairo_image_surface_get_height(surface.get()) / 2);
    const Painter painter(cairo_create(half.get()), &cairo_destroy);
    // The scale has to come before the source, because cairo ties the source to the transformation
    // in force when it is set.
    cairo_scale(painter.get(), 0.5, 0.5);
    cairo_set_source_surface(painter.get(), surface.get(), 0.0, 0.0);
    cairo_paint(painter.get());
    return half;
}

/// In the form that `Texture::RawEnding` describes. Cairo's alpha is multiplied in already.
void WriteRaw(Surface surface, const fs::path& file) {
    std::string bytes;
    for (int level = 0; level < Engine::Texture::MipLevels; ++level, surface = Halved(surface)) {
        // Cairo may still hold back drawing, so it has to flush before the pixels are read
        // directly.
        cairo_surface_flush(surface.get());
        const std::size_t rowLength = cairo_image_surface_get_stride(surface.get());
        const auto* rows = reinterpret_cast<const char*>(cairo_image_surface_get_data(surface.get()));
        // The last row goes first, so the bytes of a level begin with the bottom of the picture.
        for (int row = cairo_image_surface_get_height(surface.get()) - 1; row >= 0; --row) {
            // With four bytes to a pixel the stride is four times the width. The rows have no
            // padding, and the loop below can walk the bytes as one run of pixels.
            bytes.append(rows + rowLength * row, rowLength);
        }
    }

    // Cairo keeps blue first.
    static_assert(std::endian::native == std::endian::little);
    // A pixel lies in memory as blue, green, red, alpha. Swapping bytes 0 and 2 gives red, green,
    // blue, alpha.
    for (char *pixel = bytes.data(), *end = pixel + bytes.size(); pixel != end; pixel += 4) {
        const char blue = pixel[0];
        pixel[0] = pixel[2];
        pixel[2] = blue;
    }
    Engine::FileSystem::Replace(file, bytes);
}

void ThrowIfFailed(GError* error) {
    if (error != nullptr) {
        // Copied first, since g_error_free frees the message too.
        const std::string message = error->message;
        g_error_free(error);
        throw std::runtime_error(message);
    }
}

void Rasterise(const fs::path& svg, const Picture& picture) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(rsvg_handle_new_from_file(svg.c_str(), &error),
                                                                        &g_object_unref);
    ThrowIfFailed(error);

    if (picture.source->hasFrames) {
        // For frame 2 this hides what has the class `frame`, except where it also has `f2`. The
        // second rule wins because its selector names two classes.
        const std::string style = ".frame { display: none !important } .frame.f" + std::to_string(picture.frame) +
                                  " { display: inline !important }";
        rsvg_handle_set_stylesheet(handle.get(), reinterpret_cast<const guint8*>(style.data()), style.size(), &error);
        ThrowIfFailed(error);
    }

    RsvgRectangle viewport{};
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &viewport.width, &viewport.height)) {
        throw std::runtime_error("the svg element needs a width and a height");
    }

    // Part of a pixel still needs a whole one: a width of 100.2 gives a surface of 101. The
    // viewport keeps the exact size, so the drawing is not stretched.
    const Surface surface = MakeSurface(static_cast<int>(std::ceil(viewport.width)), //
                                        static_cast<int>(std::ceil(viewport.height)));
    const Painter painter(cairo_create(surface.get()), &cairo_destroy);
    rsvg_handle_render_document(handle.get(), painter.get(), &viewport, &error);
    ThrowIfFailed(error);
    WritePng(surface, picture.png);
}

/// When the file last changed, or any of the shared parts that it could be using.
fs::file_time_type LastChange(const ContentSource& source, const fs::path& file) {
    fs::file_time_type time = fs::last_write_time(source.Root() / file);
    // For ui/panel.svg this is ui/parts. Which parts an SVG really uses is not looked up, so a
    // changed part counts as a change to each SVG beside that folder.
    const fs::path parts = source.Root() / file.parent_path() / "parts";
    if (fs::is_directory(parts)) {
        for (const fs::directory_entry& part : fs::recursive_directory_iterator(parts)) {
            time = std::max(time, part.last_write_time());
        }
    }
    return time;
}

void BringUpToDate(ContentSource& source, Picture& picture) {
    try {
        if (IsOlderThan(picture.png, LastChange(source, picture.source->file))) {
            Rasterise(source.Root() / picture.source->file, picture);
        }
        // The size is read even if the PNG was up to date, because the layout needs unchanged
        // pictures too. If rasterising throws, this is skipped and the width stays 0.
        if (stbi_info(picture.png.c_str(), &picture.width, &picture.height, nullptr) == 0) {
            throw std::runtime_error("its picture cannot be read back");
        }
    } catch (const std::exception& error) {
        source.Reject(picture.source->file, error.what());
    }
}

/// Takes as many of `waiting` as fit on one page.
AtlasPage FillPage(std::vector<const Picture*>& waiting) {
    // Adds a gutter on both sides and rounds up to a multiple of 4: 100 becomes 111 / 4 * 4 = 108,
    // and 101 becomes 112. Such sizes stay whole numbers when a page is halved twice.
    const auto cellSize = [](int size) { return (size + 3 * Gutter - 1) / Gutter * Gutter; };
    std::vector<stbrp_rect> cells;
    for (const Picture* picture : waiting) {
        stbrp_rect& cell = cells.emplace_back();
        cell.w = cellSize(picture->width);
        cell.h = cellSize(picture->height);
    }

    std::vector<stbrp_node> nodes(AtlasSize);
    stbrp_context context;
    stbrp_init_target(&context, AtlasSize, AtlasSize, nodes.data(), AtlasSize);
    stbrp_pack_rects(&context, cells.data(), static_cast<int>(cells.size()));

    AtlasPage page;
    std::vector<const Picture*> left;
    // The packer hands the cells back in the order in which it got them, so an index still pairs a
    // cell with its picture.
    for (std::size_t index = 0; index < cells.size(); ++index) {
        if (cells[index].was_packed != 0) {
            page.places.emplace_back(waiting[index], cells[index]);
            page.height = std::max(page.height, cells[index].y + cells[index].h);
        } else {
            left.push_back(waiting[index]);
        }
    }
    waiting = std::move(left);
    return page;
}

void PaintPage(const AtlasPage& page) {
    Surface surface = MakeSurface(AtlasSize, page.height);
    const Painter painter(cairo_create(surface.get()), &cairo_destroy);
    for (const auto& [picture, cell] : page.places) {
        const Surface image(cairo_image_surface_create_from_png(picture->png.c_str()), &cairo_surface_destroy);
        cairo_set_source_surface(painter.get(), image.get(), cell.x + Gutter, cell.y + Gutter);
        // PAD repeats the nearest edge pixel outside the image, so filling the whole cell paints
        // the gutter as well. A picture 101 wide in a cell of 112 gets 4 extra pixels on the left
        // and 7 on the right.
        cairo_pattern_set_extend(cairo_get_source(painter.get()), CAIRO_EXTEND_PAD);
        cairo_rectangle(painter.get(), cell.x, cell.y, cell.w, cell.h);
        cairo_fill(painter.get());
    }
    WriteRaw(std::move(surface), page.file);
}

std::vector<AtlasPage> LayOutAtlases(const std::vector<Picture>& pictures, ContentOutput& output,
                                     nlohmann::json& index) {
    std::map<std::string, std::vector<const Picture*>> members;
    for (const Picture& picture : pictures) {
        // The group is the part before the slash: ui/panel belongs to ui. A picture whose group is
        // not in the map stays a PNG of its own.
        const auto atlas = AtlasOfGroup.find(picture.Name().substr(0, picture.Name().find('/')));
        const int side = std::max(picture.width, picture.height);
        // A side of 2040 makes a cell of 2048, which just fits an empty page. Without this limit a
        // picture could stay in `waiting` for ever, and the loop below would not end.
        if (atlas != AtlasOfGroup.end() && side <= AtlasSize - 2 * Gutter) {
            members[side <= LargestSmall ? atlas->second : atlas->second + "_large"].push_back(&picture);
        }
    }

    std::vector<AtlasPage> pages;
    for (auto& [atlas, waiting] : members) {
        for (int number = 0; !waiting.empty(); ++number) {
            const std::string name = atlas + "_" + std::to_string(number);
            AtlasPage& page = pages.emplace_back(FillPage(waiting));
            page.file = output.Claim("atlases/" + name + std::string(Engine::Texture::RawEnding));
            index["atlases"][name] = {AtlasSize, page.height};
            for (const auto& [picture, cell] : page.places) {
                index["pictures"][picture->Name()]["atlas"] = name;
                index["pictures"][picture->Name()]["at"] = {cell.x + Gutter, cell.y + Gutter};
            }
        }
    }
    return pages;
}

bool HasNewerPicture(const AtlasPage& page) {
    return std::ranges::any_of(
        page.places, [&](const auto& place) { return IsOlderThan(page.file, fs::last_write_time(place.first->png)); });
}

} // namespace

void BuildPictures(ContentSource& source, ContentOutput& output) {
    std::vector<Picture> pictures;
    for (const PictureSource& file : source.Pictures()) {
        for (std::size_t frame = 0; frame < file.names.size(); ++frame) {
            pictures.push_back({&file, frame, output.Claim("pictures/" + file.names[frame] + ".png")});
        }
    }
    InParallel(pictures, [&](Picture& picture) { BringUpToDate(source, picture); });
    std::erase_if(pictures, [](const Picture& picture) { return picture.width == 0; });

    nlohmann::json index = {{"atlases", nlohmann::json::object()}, {"pictures", nlohmann::json::object()}};
    for (const Picture& picture : pictures) {
        nlohmann::json& entry = index["pictures"][picture.Name()];
        entry["size"] = {picture.width, picture.height};
        if (!picture.source->slice.empty()) {
            entry["slice"] = picture.source->slice;
        }
    }

    std::vector<AtlasPage> pages = LayOutAtlases(pictures, output, index);
    // File times alone would miss a page whose pictures have merely moved, so a new index has the
    // pages repainted. It must be complete before this line.
    const bool hasNewLayout = output.Write("pictures.json", index.dump());
    InParallel(pages, [&](const AtlasPage& page) {
        try {
            if (hasNewLayout || HasNewerPicture(page)) {
                PaintPage(page);
            }
        } catch (const std::exception& error) {
            source.Reject("pictures", error.what());
        }
    });
}

} // namespace ContentBuild
