/*
 * Reads a model's JSON files and merges the solids they describe into one mesh, with nodes, blobs,
 * materials and clips beside it. Control runs from Read through ReadFile, ReadParts and
 * ReadRepeats to ReadPart, which calls ReadParts again for nested parts and Include for further
 * files. A Scope carries down what a part inherits; each part works on its own copy, so its
 * changes reach its contents but not its neighbours. The results gather in the reader's members
 * until Read moves them out.
 */
#include "engine/assets/model_reader.h"

#include "engine/assets/assets.h"
#include "engine/assets/model_parts.h"
#include "engine/platform/paths.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

BOOST_DESCRIBE_ENUM(BlendMode, Opaque, Cutout, Alpha, Additive)

namespace {

using namespace ModelParts;

// This limit is what ends a chain of files that include each other.
constexpr int DeepestInclude = 16;
constexpr float DefaultBlobStrength = 0.35F;
constexpr std::string_view FileKeys = "note palette materials parts clips castsShadow receivesShadow";
// ReadParts rejects a key that is missing here, so a key newly read by ReadPart, AddShape or
// ReadShape has to be added to this list as well.
constexpr std::string_view PartKeys =
    "note at turn scale mirror repeat node on parts include palette morph color gloss glow "
    "material shape size bevel steps sides arc cut radius height thickness points "
    "round depth columns strength";

/// What a part inherits from those around it.
struct Scope {
    /// To the space of `joint`: at rest, and at the full weight of `blendShape`.
    Mat4 transform;
    // Equal to `transform` until a part with "morph" sets them apart. Later placements multiply
    // both, so parts nested in a morphing one move along with it.
    Mat4 morphed;
    std::optional<std::size_t> blendShape;
    std::size_t joint = 0;
    // Points to a palette owned by a caller further up, such as the local one in ReadFile, so a
    // scope must not outlive the call that it was made for.
    const ModelPalette* palette = nullptr;
    Color bottomColor;
    Color topColor;
    float gloss = 0.0F;
    float glow = 0.0F;
    // Empty means the default material, which SlotOf makes when it is first needed.
    std::string material;
    int includeDepth = 0;

    // Starts placement afresh in another joint's space. Colours, finish and material stay, but a
    // morph ends here, since its two transforms were relative to the former joint.
    void MoveOnto(std::size_t otherJoint, const Mat4& placement) {
        joint = otherJoint;
        transform = placement;
        morphed = placement;
        blendShape.reset();
    }

    // The inner placement goes on the right, so it acts on a point before the outer ones do.
    Scope Within(const Mat4& inner) const {
        Scope scope = *this;
        scope.transform *= inner;
        scope.morphed *= inner;
        return scope;
    }
};

struct Placement {
    Vec3 at;
    Vec3 turn;
    Vec3 scale{1.0F};

    // Keys that the source lacks keep their present values. A part at [0, 1, 0] whose "morph"
    // gives only a "turn" therefore morphs in place.
    Placement ChangedBy(const JsonReader& source) const {
        return {source.Get("at", at), source.Get("turn", turn), ReadSize(source, "scale", scale)};
    }
    // Kept apart from the scale because EnterNode stores rotation and scale separately.
    Mat4 Unscaled() const { return glm::translate(Mat4(), at) * glm::mat4_cast(Euler(turn)); }
    Mat4 Matrix() const { return glm::scale(Unscaled(), scale); }
};

// Negates one axis, 0 to 2 for x to z. Relies on Mat4() being the identity, as the first entry of
// _restingJoints does.
Mat4 Mirror(int axis) {
    Mat4 mirror;
    mirror[axis][axis] = -1.0F;
    return mirror;
}

void ReadColors(const JsonReader& source, Scope& scope) {
    // An array of two is a gradient from bottom to top; anything else is read as one colour for
    // both ends.
    const bool isGradient = source.Value().is_array() && source.Value().size() == 2;
    scope.bottomColor = ReadColor(isGradient ? source.Elements()[0] : source, *scope.palette);
    scope.topColor = ReadColor(isGradient ? source.Elements()[1] : source, *scope.palette);
}

/// Walks the parts of a model's files and merges them into one geometry.
class ModelReader {
public:
    // Good for one call, since it moves the results out of the members.
    Model Read(std::string_view name, const ModelPalette& palette);

private:
    const Json& Document(std::string_view name);
    void ReadFile(std::string_view name, Scope scope);
    void ReadMaterial(const std::string& name, const JsonReader& source, const ModelPalette& palette);
    void ReadParts(const JsonReader& owner, const Scope& scope);
    void ReadRepeats(const JsonReader& part, Scope scope);
    void ReadPart(const JsonReader& part, Scope scope);
    void EnterNode(std::string name, const Placement& placement, Scope& scope);
    std::size_t JointNamed(const JsonReader& name) const;
    void Include(const JsonReader& part, Scope scope);
    void AddShape(const JsonReader& part, const Scope& scope);
    std::size_t SlotOf(const JsonReader& part, const std::string& material);

    Model _model;
    Geometry _geometry;
    AnimationClips _clips;
    // Entry n names _model.materials[n], so the two lists must grow together.
    std::vector<std::string> _slotNames;
    // Where each joint rests in the model's space. Entry 0 is the model's own object and n the nth
    // node, so an entry is added with each node.
    std::vector<Mat4> _restingJoints{Mat4()};
    // Files by name, so that one included several times is read once. A std::map keeps references
    // valid while entries are added, and Document hands out references that are in use while
    // includes add more.
    std::map<std::string, Json, std::less<>> _documents;
};

Model ModelReader::Read(std::string_view name, const ModelPalette& palette) {
    ReadFile(name, {.palette = &palette});

    // The shadow settings come from the outermost file alone; an included file may have these
    // keys, but they have no effect.
    const JsonReader file(Document(name), ModelFile(name).string());
    _model.castsShadow = file.Get("castsShadow", true);
    _model.receivesShadow = file.Get("receivesShadow", true);

    Bounds bounds;
    for (const MeshVertex& vertex : _geometry.vertices) {
        // Vertices are stored in the space of their joint, so each is first taken to the model's
        // space. The bounds are those of the resting pose.
        bounds.Include(_restingJoints[vertex.joint] * Vec4(vertex.position, 1.0F));
        _model.isJointed = _model.isJointed || vertex.joint != 0;
    }
    // Gives every material a slot, even one that no part uses, so that slots and materials match
    // by index.
    _geometry.slots.resize(_slotNames.size());
    _model.mesh = std::make_shared<Mesh>(std::move(_geometry), bounds);
    if (!_clips.empty()) {
        _model.clips = std::make_shared<AnimationClips>(std::move(_clips));
    }
    // A member is not moved on return by itself, so without std::move the model would be copied.
    return std::move(_model);
}

const Json& ModelReader::Document(std::string_view name) {
    const auto found = _documents.find(name);
    // The right side of the assignment is evaluated first, so a file that fails to load leaves no
    // empty entry behind.
    return found != _documents.end() ? found->second : _documents[std::string(name)] = ReadJsonFile(ModelFile(name));
}

// The order matters: materials take colours from the palette, parts need the materials to exist,
// and clips come last so that they can build on or replace those of included files.
void ModelReader::ReadFile(std::string_view name, Scope scope) {
    const JsonReader file(Document(name), ModelFile(name).string());
    CheckKeys(file, FileKeys);

    // A file's own colours are only defaults: whoever uses it has the last word.
    ModelPalette palette = *scope.palette;
    scope.palette = &palette;
    if (file.Has("palette")) {
        for (const auto& [colorName, color] : file["palette"].Members()) {
            // Does nothing if the name is already there. If the user of this file sets "coat" to
            // red, a blue "coat" here is passed over. Later entries may refer to names already in
            // the palette.
            palette.emplace(colorName, ReadColor(color, palette));
        }
    }
    if (file.Has("materials")) {
        for (const auto& [materialName, material] : file["materials"].Members()) {
            ReadMaterial(materialName, material, palette);
        }
    }

    ReadParts(file, scope);
    ReadClips(file, _clips);
}

void ModelReader::ReadMaterial(const std::string& name, const JsonReader& source, const ModelPalette& palette) {
    CheckKeys(source, "color texture blend lit twoSided");
    // The first material of a name wins. A file's materials are read before its includes, so the
    // including file overrides the included one.
    if (std::ranges::find(_slotNames, name) != _slotNames.end()) {
        return;
    }

    Material material{.blend = source.Get("blend", BlendMode::Opaque),
                      .isLit = source.Get("lit", true),
                      .isTwoSided = source.Get("twoSided", false)};
    if (source.Has("color")) {
        material.color = ReadColor(source["color"], palette);
    }
    if (source.Has("texture")) {
        const auto picture = source["texture"].As<std::string>();
        if (!Assets::HasPicture(picture)) {
            source["texture"].Fail("there is no picture named '" + picture + "'");
        }
        material.texture = Assets::LoadTexture(picture);
    }
    _slotNames.push_back(name);
    _model.materials.push_back(MakeMaterial(std::move(material)));
}

void ModelReader::ReadParts(const JsonReader& owner, const Scope& scope) {
    if (!owner.Has("parts")) {
        return;
    }

    for (const JsonReader& part : owner["parts"].Elements()) {
        CheckKeys(part, PartKeys);
        // Each letter doubles the images: "xz" gives the part as it is, mirrored in x, mirrored in
        // z, and mirrored in both.
        std::vector<Scope> images{scope};
        for (const char axis : part.Get<std::string>("mirror", "")) {
            if (axis < 'x' || axis > 'z') {
                part["mirror"].Fail("expected letters out of x, y and z");
            }
            // The count is taken beforehand because the loop adds to the list it walks.
            for (std::size_t index = 0, count = images.size(); index < count; ++index) {
                images.push_back(images[index].Within(Mirror(axis - 'x')));
            }
        }
        for (const Scope& image : images) {
            ReadRepeats(part, image);
        }
    }
}

void ModelReader::ReadRepeats(const JsonReader& part, Scope scope) {
    if (!part.Has("repeat")) {
        ReadPart(part, scope);
        return;
    }

    const JsonReader repeat = part["repeat"];
    CheckKeys(repeat, "count at turn scale colors");
    const Mat4 step = Placement().ChangedBy(repeat).Matrix();
    const std::vector<JsonReader> colors =
        repeat.Has("colors") ? repeat["colors"].Elements() : std::vector<JsonReader>();
    // Steps add up from copy to copy. With "at" [1, 0, 0] and a count of 3, the copies are shifted
    // by 0, 1 and 2; a "turn" in the step sets them round a curve. A count of 0 makes none.
    for (std::size_t copy = 0; copy < repeat["count"].As<std::size_t>(); ++copy) {
        if (!colors.empty()) {
            // The colours are used in turn: with two of them, the third copy has the first again.
            // A "color" on the part itself is read later and wins.
            ReadColors(colors[copy % colors.size()], scope);
        }
        ReadPart(part, scope);
        scope = scope.Within(step);
    }
}

void ModelReader::ReadPart(const JsonReader& part, Scope scope) {
    if (part.Has("color")) {
        ReadColors(part["color"], scope);
    }
    scope.gloss = part.Get("gloss", scope.gloss);
    scope.glow = part.Get("glow", scope.glow);
    scope.material = part.Get("material", scope.material);

    if (part.Has("on")) {
        // Comes before the part's own placement, which therefore counts from the named node and
        // not from the surrounding parts.
        scope.MoveOnto(JointNamed(part["on"]), Mat4());
    }

    const Placement placement = Placement().ChangedBy(part);
    if (part.Has("node")) {
        EnterNode(part["node"].As<std::string>(), placement, scope);
    } else if (part.Has("morph")) {
        CheckKeys(part["morph"], "index at turn scale");
        scope.blendShape = part["morph"]["index"].As<std::uint8_t>();
        scope.transform *= placement.Matrix();
        // The morphed pose starts from the part's own placement and changes just the keys that
        // "morph" gives.
        scope.morphed *= placement.ChangedBy(part["morph"]).Matrix();
    } else {
        scope = scope.Within(placement.Matrix());
    }

    // These are independent: one part may have a shape, an include and nested parts, and they
    // share its placement.
    if (part.Has("shape")) {
        AddShape(part, scope);
    }
    if (part.Has("include")) {
        Include(part, scope);
    }
    ReadParts(part, scope);
}

void ModelReader::EnterNode(std::string name, const Placement& placement, Scope& scope) {
    // A node cannot be mirrored, so it is turned as its image would be and hands the mirroring on to its parts.
    Mat4 pose = scope.transform * placement.Unscaled();
    // Negative after an odd number of mirrorings; two of them amount to a rotation. For a node at
    // x = 1 mirrored in x, the pose has x = -1 and a flipped x axis. Multiplying by Mirror(0)
    // turns the axis back without touching the position, and the parts get the same mirror, which
    // cancels it.
    const bool isMirrored = glm::determinant(pose) < 0.0F;
    const Mat4 handedOn = isMirrored ? Mirror(0) : Mat4();
    pose *= handedOn;

    // The column lengths are the scale inherited from the surroundings. It is divided out because
    // quat_cast expects a pure rotation, and then joined with the node's own scale.
    const Vec3 scale(glm::length(pose[0]), glm::length(pose[1]), glm::length(pose[2]));
    const Quat rotation = glm::quat_cast(glm::scale(pose, 1.0F / scale));
    _model.nodes.push_back(
        {isMirrored ? MirroredName(name) : name, scope.joint, pose[3], rotation, scale * placement.scale});
    _restingJoints.push_back(_restingJoints[scope.joint] * glm::scale(pose, placement.scale));

    // The node was just added, so the size is its number counted from 1. Its parts start from its
    // origin, with nothing but the mirroring left over.
    scope.MoveOnto(_model.nodes.size(), handedOn);
}

std::size_t ModelReader::JointNamed(const JsonReader& name) const {
    // Finds the first node of that name among those read so far. The 1 added below makes room for
    // joint 0, the model's own object.
    const auto node = std::ranges::find(_model.nodes, name.As<std::string>(), &Model::Node::name);
    if (node == _model.nodes.end()) {
        name.Fail("no node of this name comes before");
    }
    return static_cast<std::size_t>(node - _model.nodes.begin()) + 1;
}

void ModelReader::Include(const JsonReader& part, Scope scope) {
    const auto name = part["include"].As<std::string>();
    // The depth is counted in this call's copy of the scope, so includes side by side do not add
    // up; the 17th level of nesting fails. Testing for the file here makes the error point at the
    // "include" that asked for it.
    if (++scope.includeDepth > DeepestInclude || !Assets::HasModel(name)) {
        part["include"].Fail("'" + name + "' is missing or includes itself");
    }

    ModelPalette palette = *scope.palette;
    if (part.Has("palette")) {
        for (const auto& [colorName, color] : part["palette"].Members()) {
            // Colours are looked up in the surrounding palette and not in the one being filled, so
            // { "a": "b", "b": "a" } swaps the two. Unlike in ReadFile, an entry here replaces an
            // inherited one.
            palette[colorName] = ReadColor(color, *scope.palette);
        }
    }
    scope.palette = &palette;
    ReadFile(name, scope);
}

void ModelReader::AddShape(const JsonReader& part, const Scope& scope) {
    if (part["shape"].Value() == "blob") {
        // A blob adds no vertices to the mesh. Its size follows the scale of the x and z axes, and
        // its turn is dropped.
        const Vec2 scale(glm::length(scope.transform[0]), glm::length(scope.transform[2]));
        _model.blobs.push_back({scope.joint, scope.transform[3], part["size"].As<Vec2>() * scale,
                                part.Get("strength", DefaultBlobStrength)});
        return;
    }

    Geometry shape = ReadShape(part);
    Bounds bounds;
    // Measured before placement, so a gradient runs along the shape's own y axis and turns with
    // the part.
    for (const MeshVertex& vertex : shape.vertices) {
        bounds.Include(vertex.position);
    }

    const std::array<std::uint8_t, 4> finish = ToBytes({scope.gloss, scope.glow});
    for (MeshVertex& vertex : shape.vertices) {
        const float height = InverseLerp(bounds.min.y, bounds.max.y, vertex.position.y);
        vertex.color = ToBytes(Lerp(scope.bottomColor, scope.topColor, height));
        vertex.gloss = finish[0];
        vertex.glow = finish[1];
        vertex.joint = static_cast<std::uint16_t>(scope.joint);
    }

    if (scope.blendShape) {
        // Index 2 makes room for three blend shapes; those that no part uses stay empty.
        _geometry.blendShapes.resize(std::max(_geometry.blendShapes.size(), *scope.blendShape + 1));
        // The numbers that Append will give these vertices, so this has to run before it.
        auto index = static_cast<std::uint32_t>(_geometry.vertices.size());
        for (const MeshVertex& vertex : shape.vertices) {
            // The difference of the two matrices takes a point straight to its shift. If the part
            // is at y = 1 and its morph at y = 1.5, each offset is (0, 0.5, 0), in the joint's
            // space.
            const Vec3 offset = (scope.morphed - scope.transform) * Vec4(vertex.position, 1.0F);
            _geometry.blendShapes[*scope.blendShape].push_back({index++, offset});
        }
    }
    _geometry.Append(shape, scope.transform, SlotOf(part, scope.material));
}

std::size_t ModelReader::SlotOf(const JsonReader& part, const std::string& material) {
    const auto slot = static_cast<std::size_t>(std::ranges::find(_slotNames, material) - _slotNames.begin());
    // Not found. A part without a material gets the default one, stored under an empty name so
    // that later such parts share its slot.
    if (slot == _slotNames.size()) {
        if (!material.empty()) {
            part.Fail("there is no material named '" + material + "'");
        }
        _slotNames.emplace_back();
        _model.materials.push_back(MakeMaterial());
    }
    return slot;
}

} // namespace

// Loading and Assets::HasModel both get their path here, so they agree on where a model is.
Path ModelFile(std::string_view name) {
    return Paths::Content() / "models" / (std::string(name) + ".json");
}

Model ReadModel(std::string_view name, const ModelPalette& palette) {
    return ModelReader().Read(name, palette);
}

} // namespace Engine
