/*
 * Turns single pieces of a model's JSON into values: sizes, colours, solid geometry and animation
 * clips. The functions keep no state between calls; ReadClips and its helper add to the containers
 * they are given. ReadShape picks a builder by the part's "shape" and reads the keys which that
 * builder needs. Bad input ends in Fail on the JSON value concerned, which does not return.
 */
#include "engine/assets/model_parts.h"

#include "engine/render/shapes.h"

namespace Engine::ModelParts {

namespace {

constexpr int DefaultSides = 12;
constexpr float FullTurn = 360.0F;

// The fallback goes through the same test as a number from the file.
int ReadCount(const JsonReader& part, std::string_view key, int fallback, int least) {
    const int count = part.Get(key, fallback);
    if (count < least) {
        part[key].Fail("expected at least " + std::to_string(least));
    }
    return count;
}

template <class Point>
std::vector<Point> ReadPoints(const JsonReader& part, std::size_t least) {
    auto points = part["points"].As<std::vector<Point>>();
    // Only neighbours are compared, so a path may come back to an earlier point.
    if (points.size() < least || std::ranges::adjacent_find(points) != points.end()) {
        part["points"].Fail("expected at least " + std::to_string(least) + " points, each unlike the one before");
    }
    return points;
}

/// One number, or one for either end.
Vec2 ReadRadii(const JsonReader& part) {
    const JsonReader radius = part["radius"];
    return radius.Value().is_number() ? Vec2(radius.As<float>()) : radius.As<Vec2>();
}

std::vector<Vec2> ReadOutline(const JsonReader& part) {
    std::vector<Vec2> outline;
    if (part.Has("points")) {
        outline = ReadPoints<Vec2>(part, 3);
    } else if (part.Has("radius")) {
        // Corners round a circle; two radii take turns, which makes a star.
        const Vec2 radii = ReadRadii(part);
        const int corners = ReadCount(part, "sides", DefaultSides, 3);
        for (int corner = 0; corner < corners; ++corner) {
            const float angle = 2.0F * Pi * static_cast<float>(corner) / static_cast<float>(corners);
            // The first corner is at the top, at (0, radius). With 10 sides and radii 1 and 0.5,
            // corners 0, 2, 4, 6 and 8 lie at 1 and the others at 0.5, a star with five points.
            outline.push_back(Vec2(std::sin(angle), std::cos(angle)) * radii[corner % 2]);
        }
    } else {
        const Vec2 half = part["size"].As<Vec2>() * 0.5F;
        outline = {-half, {half.x, -half.y}, half, {-half.x, half.y}};
    }

    const float round = part.Get("round", 0.0F);
    return round > 0.0F ? Shapes::RoundCorners(outline, round, ReadCount(part, "steps", 3, 1)) : outline;
}

// Bakes the scale into a copy by appending to an empty geometry. The model's own slot is given
// later, when AddShape appends the result.
Geometry Scaled(const Geometry& geometry, Vec3 scale) {
    Geometry scaled;
    scaled.Append(geometry, Mat4(glm::mat3(scale.x, 0, 0, 0, scale.y, 0, 0, 0, scale.z)), 0);
    return scaled;
}

// One source gives a track for each channel it has, and a second for each if it is mirrored:
// "move" and "turn" with "mirror" make four.
void ReadTrack(const JsonReader& source, std::vector<AnimationTrack>& tracks) {
    CheckKeys(source, "node move turn grow repeats mirror");
    for (const auto& [key, channel] : {std::pair{"move", AnimationChannel::Move},
                                       {"turn", AnimationChannel::Turn},
                                       {"grow", AnimationChannel::Grow}}) {
        if (!source.Has(key)) {
            continue;
        }

        AnimationTrack track{source.Get<std::string>("node", ""), channel, {}, source.Get("repeats", false)};
        for (const Vec4& values : source[key].As<std::vector<Vec4>>()) {
            // The first number is the time and the rest the offset: [0.5, 0, 30, 0] is (0, 30, 0)
            // at time 0.5.
            track.keys.push_back({values[0], {values[1], values[2], values[3]}});
        }
        // Equal times pass, so two keys may share a moment.
        if (track.keys.empty() || !std::ranges::is_sorted(track.keys, {}, &AnimationTrack::Key::time)) {
            source[key].Fail("expected keys in order of time");
        }
        tracks.push_back(track);

        if (source.Get("mirror", false)) {
            // The first track is already stored as a copy, so this one can be changed in place.
            // The mirror plane is x = 0: a move flips x, a turn flips y and z, so that (10, 20,
            // 30) becomes (10, -20, -30), and growth stays as it is.
            track.node = MirroredName(track.node);
            for (AnimationTrack::Key& mirrored : track.keys) {
                mirrored.offset *= channel == AnimationChannel::Move   ? Vec3(-1.0F, 1.0F, 1.0F)
                                   : channel == AnimationChannel::Turn ? Vec3(1.0F, -1.0F, -1.0F)
                                                                       : Vec3(1.0F);
            }
            tracks.push_back(track);
        }
    }
}

} // namespace

void CheckKeys(const JsonReader& object, std::string_view known) {
    const std::vector<std::string_view> keys = SplitText(known, ' ');
    for (const auto& [key, member] : object.Members()) {
        if (std::ranges::find(keys, key) == keys.end()) {
            member.Fail("unknown key");
        }
    }
}

Vec3 ReadSize(const JsonReader& object, std::string_view key, Vec3 fallback) {
    // The key must be known to exist before its value is looked at; without it, Get supplies the
    // fallback.
    const bool isOneNumber = object.Has(key) && object[key].Value().is_number();
    return isOneNumber ? Vec3(object[key].As<float>()) : object.Get(key, fallback);
}

Color ReadColor(const JsonReader& text, const ModelPalette& palette) {
    const auto whole = text.As<std::string>();
    const std::size_t star = whole.find('*');
    const std::string name = whole.substr(0, star);
    // Without a star the name is the whole text and the factor 1. "coat*0.5" halves the colour,
    // and "coat*1.25" goes a quarter of the way to white; alpha stays the same in both cases.
    const std::optional<float> factor = star == std::string::npos ? 1.0F : ParseText<float>(whole.substr(star + 1));

    const auto named = palette.find(name);
    // The palette is asked first, so its entry wins over what Color::Parse would make of the same
    // text.
    const std::optional<Color> color = named != palette.end() ? named->second : Color::Parse(name);
    if (!color || !factor) {
        text.Fail("'" + whole + "' is neither #RRGGBB nor in the palette");
    }

    // Beyond 1 it moves towards white, which keeps the hue where multiplying would clip.
    return (*factor <= 1.0F ? *color * *factor : Lerp(*color, Color::White(), *factor - 1.0F)).WithAlpha(color->a);
}

Geometry ReadShape(const JsonReader& part) {
    const auto shape = part["shape"].As<std::string>();
    // Checked before the shape is known, so a number below 3 fails even for a box, which makes no
    // use of it.
    const int sides = ReadCount(part, "sides", DefaultSides, 3);
    const float arc = part.Get("arc", FullTurn);
    const float bevel = part.Get("bevel", 0.0F);

    if (shape == "box") {
        return Shapes::Box(ReadSize(part, "size", Vec3(1.0F)), bevel, ReadCount(part, "steps", 1, 1));
    }
    if (shape == "sphere") {
        const Vec2 cut = part.Get("cut", Vec2(0.0F, 1.0F));
        // The sphere is built first and stretched afterwards, so three unlike sizes give an
        // ellipsoid.
        return Scaled(Shapes::Sphere(sides, cut.x, cut.y, arc), ReadSize(part, "size", Vec3(1.0F)));
    }
    if (shape == "cylinder") {
        const Vec2 radii = ReadRadii(part);
        return Shapes::Cylinder(radii.x, radii.y, part["height"].As<float>(), bevel, sides, arc);
    }
    if (shape == "capsule") {
        // Reads "sides" again because the fallback for a capsule is 8 and not the 12 used above.
        return Shapes::Tube(ReadPoints<Vec3>(part, 2), ReadRadii(part), ReadCount(part, "sides", 8, 3));
    }
    if (shape == "lathe") {
        return Shapes::Lathe(ReadPoints<Vec2>(part, 2), sides, arc);
    }
    if (shape == "torus") {
        return Shapes::Torus(part["radius"].As<float>(), part["thickness"].As<float>(), sides, arc);
    }
    if (shape == "extrusion") {
        return Shapes::Extrusion(ReadOutline(part), part.Get("depth", 0.0F), bevel);
    }
    if (shape == "quad") {
        return Shapes::Quad(part["size"].As<Vec2>(), ReadCount(part, "columns", 1, 1));
    }
    // The message names blob because a file may ask for one, but AddShape deals with blobs before
    // it calls this function.
    part["shape"].Fail("expected box, sphere, cylinder, capsule, lathe, torus, extrusion, quad or blob");
}

// ReadFile calls this after reading the file's parts, so clips from included files are already in
// the map and can serve as a base.
void ReadClips(const JsonReader& file, AnimationClips& clips) {
    if (!file.Has("clips")) {
        return;
    }

    for (const auto& [name, source] : file["clips"].Members()) {
        CheckKeys(source, "base length fade tracks");
        AnimationClip clip;
        if (source.Has("base")) {
            const auto base = clips.find(source["base"].As<std::string>());
            if (base == clips.end()) {
                source["base"].Fail("no clip of this name comes before");
            }
            // Starts as a copy of the base: length and fade stay unless they are given, and the
            // clip's own tracks come after the base's.
            clip = base->second;
        }

        clip.length = source.Get("length", clip.length);
        clip.fade = source.Get("fade", clip.fade);
        for (const JsonReader& track : source.Has("tracks") ? source["tracks"].Elements() : std::vector<JsonReader>()) {
            ReadTrack(track, clip.tracks);
        }
        // Stored last, so a clip can name as its base the earlier clip of its own name and thereby
        // extend it.
        clips[name] = std::move(clip);
    }
}

// A name with another ending, "arm_l" included, comes back unchanged.
std::string MirroredName(std::string name) {
    if (name.ends_with("_r")) {
        name.back() = 'l';
    }
    return name;
}

} // namespace Engine::ModelParts
