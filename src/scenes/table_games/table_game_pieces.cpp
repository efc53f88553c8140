/*
 * Makes the pieces that the table games share: the mat, the camera above it and the rules sign.
 */
#include "scenes/table_games/table_game_pieces.h"

#include "engine/assets/assets.h"
#include "engine/assets/model.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace Jestrum::Scenes {

using namespace Engine;
using namespace Theme;

void AddMat(SceneObject& level, std::string_view picture, Color rim) {
    const auto mat = AddModel(level.AddChild("Mat"), "table_games/mat", {{"rim", rim}});
    // Replaces the texture of the model's first material, so that one mat model serves different
    // pictures.
    mat->Override(0).texture = Assets::LoadTexture(fmt::format("table_games/{}", picture));
}

Ref<VirtualCamera> AddTableCamera(SceneObject& level, float z, float width) {
    constexpr float FieldOfView = 36.0F;
    constexpr float Pitch = 72.0F;
    // A view at distance d shows 2 * d * tan(FieldOfView / 2) * aspect across; this is that
    // formula solved for d.
    const float distance = width / (2.0F * std::tan(glm::radians(FieldOfView / 2.0F)) * Camera::DesignAspect);

    // Backs away from the point at `z` along the line of sight, which keeps that point in the
    // middle of the view at any width.
    const Vec3 position = Axis::Forward * z - Euler(Pitch, 0.0F, 0.0F) * Axis::Forward * distance;
    const auto camera = level.AddChild("Camera", position, {Pitch, 0.0F, 0.0F})->Add<VirtualCamera>();
    camera->fieldOfView = FieldOfView;
    return camera;
}

Ref<SceneObject> AddRulesSign(Node shelf, const std::string& term) {
    const auto sign = Tile(shelf, At::Center().Size(650.0F, 156.0F));
    Label(sign, Term(term), At::Fill(26.0F, 20.0F, 26.0F, 10.0F), 48.0F);
    return sign->Object();
}

} // namespace Jestrum::Scenes
