// Draws models into a contact sheet, with the game's own renderer and light.

#include "engine/assets/assets.h"
#include "engine/assets/model.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/window.h"
#include "room_stage.h"

#include <CLI/CLI.hpp>

using namespace Engine;

namespace {

constexpr float FieldOfView = 30.0F;
constexpr std::string_view PicturePrefix = "pictures/";
constexpr int BlendShapeCount = 5;
// Animations advance in steps of a sixtieth of a second, not in one leap to the wanted time.
constexpr float PoseStep = 1.0F / 60.0F;

// What the command line sets. The values here hold for options that are not given.
struct Options {
    std::vector<std::string> subjects;
    std::string file = "models.png";
    std::array<int, 2> tile{400, 400};
    int columns = 4;
    float yaw = 20.0F;
    float pitch = 20.0F;
    float zoom = 1.0F;
    float time = 0.8F;
    float blend = 0.0F;
};

// Sets the blend shapes and then, if there is a trigger, plays its animation up to `options.time`.
// A model without a trigger needs no Animator, since the function returns before it looks for one.
void Pose(SceneObject& object, std::string_view trigger, const Options& options) {
    for (int shape = 0; shape < BlendShapeCount; ++shape) {
        object.Get<MeshRenderer>()->SetBlendShapeWeight(shape, options.blend);
    }
    if (trigger.empty()) {
        return;
    }

    const Ref<Animator> animator = object.Get<Animator>();
    animator->SetTrigger(trigger);
    // The default of 0.8 seconds takes about 48 steps. A time of 0 takes none, so the trigger is
    // set but nothing advances.
    for (float time = 0.0F; time < options.time; time += PoseStep) {
        animator->Advance(PoseStep);
    }
}

// Adds a camera that looks at the centre of `bounds` from the angles in the options.
void Frame(const Bounds& bounds, const Options& options) {
    const Ref<SceneObject> eye = SceneObject::Create("Camera");
    eye->Add<Camera>()->fieldOfView = FieldOfView;
    eye->SetLocalEuler({options.pitch, options.yaw, 0.0F});
    // Half the diagonal is the radius of a sphere round the box, so the distance does not depend
    // on yaw or pitch. A diagonal of 2 gives 1 / tan(15 degrees), about 3.7; a zoom of 2 halves
    // that.
    const float distance = glm::length(bounds.Size()) * 0.5F / std::tan(glm::radians(FieldOfView * 0.5F));
    // Forward follows from the rotation, which therefore has to be set first.
    eye->SetPosition(bounds.Center() - eye->Forward() * distance / options.zoom);
}

void StageModel(const std::string& name, std::string_view trigger, const Options& options) {
    const Ref<SceneObject> object = BuildModel({}, name);
    if (name.starts_with("figures/")) {
        // At yaw 0 the camera stands on the -z side. The half turn makes it see the +z side of a
        // figure.
        object->SetLocalEuler({0.0F, 180.0F, 0.0F});
    }
    Pose(*object, trigger, options);

    const Ref<MeshRenderer> renderer = object->Get<MeshRenderer>();
    const Bounds& local = renderer->mesh->LocalBounds();
    Bounds bounds;
    // Two opposite corners are enough, because a turn of 0 or 180 degrees about y keeps the box in
    // line with the axes. The turn has to be made before this.
    bounds.Include(object->TransformPoint(local.min));
    bounds.Include(object->TransformPoint(local.max));
    Frame(bounds, options);
}

void StagePicture(const std::string& name) {
    constexpr float ShareOfTile = 0.96F;
    const Ref<Camera> camera = SceneObject::Create("Camera")->Add<Camera>();
    const Ref<SpriteRenderer> picture = SceneObject::Create("Picture")->Add<SpriteRenderer>();
    picture->sprite = Assets::LoadSprite(name);
    picture->Object()->SetPosition(Axis::Forward);

    // The screen's far corner at depth 1, where the picture stands, is half the view away from the
    // centre, hence the doubling.
    const Vec2 view = Vec2(camera->ScreenToWorldPoint(Vec3(Screen::Size(), 1.0F))) * 2.0F;
    const Vec2 fit = view * ShareOfTile / picture->sprite->size;
    // The smaller factor keeps the proportions and fits both sides. In a view of 2 by 2, a sprite
    // of 4 by 2 has factors 0.48 and 0.96, and becomes 1.92 by 0.96.
    picture->size = picture->sprite->size * std::min(fit.x, fit.y);
}

// Stages one subject, takes its picture and empties the scene, so that the next subject starts
// without the old camera and models. The text after `@` is a level for a room and a trigger for a
// model; for a picture it is ignored.
Screenshot Photograph(const std::string& subject, const Options& options) {
    const std::size_t at = subject.find('@');
    const std::string name = subject.substr(0, at);
    const std::string detail = at == std::string::npos ? "" : subject.substr(at + 1);
    if (name.starts_with("IdleEnvironments/")) {
        // No level, or one that is not a number, counts as 0, which StageRoom raises to an
        // object's first level if that is higher.
        StageRoom(name, ParseText<int>(detail).value_or(0));
    } else if (name.starts_with(PicturePrefix)) {
        StagePicture(name.substr(PicturePrefix.size()));
    } else {
        StageModel(name, detail, options);
    }

    Screenshot shot = Renderer::TakeScreenshot();
    fmt::print("{}: {} triangles in {} draw calls, shadows included\n", subject, Renderer::LastFrame().triangles,
               Renderer::LastFrame().drawCalls);
    Scene::Clear();
    return shot;
}

Screenshot MakeSheet(const Options& options) {
    const int count = static_cast<int>(options.subjects.size());
    // At least one subject is required on the command line, so this is not 0 and the divisions
    // below are sound.
    const int columns = std::min(options.columns, count);
    const auto [width, height] = options.tile;

    // The rows are rounded up: 5 subjects in 4 columns need (5 + 3) / 4 = 2.
    Screenshot sheet{width * columns, height * ((count + columns - 1) / columns)};
    sheet.pixels.resize(static_cast<std::size_t>(sheet.width) * sheet.height * 3);
    for (int index = 0; index < count; ++index) {
        const Screenshot tile = Photograph(options.subjects[index], options);
        for (int row = 0; row < height; ++row) {
            // Counted in pixels, with three bytes to each. With tiles of 400 by 400 in 4 columns,
            // row 0 of subject 5 starts at (1 * 400 + 0) * 1600 + 1 * 400 = 640400.
            const int start = (index / columns * height + row) * sheet.width + index % columns * width;
            std::copy_n(&tile.pixels[row * width * 3], width * 3, &sheet.pixels[start * 3]);
        }
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App commandLine("Draws models into a contact sheet.");
    commandLine
        .add_option("models", options.subjects,
                    "group/name[@trigger], IdleEnvironments/name@level or pictures/group/name")
        ->required();
    commandLine.add_option("-o,--out", options.file, "The PNG to write");
    commandLine.add_option("--tile", options.tile, "Width and height of each picture")->check(CLI::Range(16, 2048));
    commandLine.add_option("--columns", options.columns, "Pictures to a row")->check(CLI::PositiveNumber);
    commandLine.add_option("--yaw", options.yaw, "Degrees round the model; 0 looks along +z");
    commandLine.add_option("--pitch", options.pitch, "Degrees down on the model");
    commandLine.add_option("--zoom", options.zoom, "1 shows the whole model")->check(CLI::PositiveNumber);
    commandLine.add_option("--time", options.time, "Seconds after the trigger");
    commandLine.add_option("--blend", options.blend, "Weight of the blend shapes, 0 to 100");
    CLI11_PARSE(commandLine, argc, argv);

    RunLogged([&] {
        Paths::SetContent(Paths::ProgramFolder() / "content");
        const glm::ivec2 size(options.tile[0], options.tile[1]);
        const Window window({.title = "Models", .size = size, .isOffscreen = true});
        // Window and screen have the size of one tile, which MakeSheet relies on when it copies
        // the rows of a screenshot.
        Screen::SetSize(size);
        Renderer::Start();
        MakeSheet(options).SavePng(options.file);
        Renderer::Stop();
    });
    Scene::Clear();
    // The exit code follows the log, so an error logged while drawing fails the run even if the
    // PNG was written.
    return Log::ErrorCount() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
