/*
 * Creates the crowd's controller, ties it to the room and the gameplay, and gives it two lists of
 * figure templates. scene.room and scene.gameplay must be filled before BuildCrowd runs.
 */
#include "scenes/crowd.h"

#include "engine/assets/model.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/crowd/character.h"
#include "game/core/crowd/character_controller.h"
#include "game/core/flow/gameplay_controller.h"
#include "scenes/effects.h"

namespace Jestrum::Scenes {

using namespace Engine;

namespace {

// The name is captured by value, because the template outlives the string it was made from.
Template<Character> CrowdMember(const std::string& name) {
    return [name](SceneObject& root) {
        root.name = name;
        const auto member = root.Add<Character>();
        member->dropEase = FigureDrop;
        member->skinnedMeshRenderer = AddModel(root, "figures/" + name);
        // The tears are looked up by name under the root, so this comes after the model has been
        // added.
        member->tear1 = Effects::Add(root.Find("tear_l"), Effects::Tears());
        member->tear2 = Effects::Add(root.Find("tear_r"), Effects::Tears());
        return member;
    };
}

} // namespace

void BuildCrowd(MainScene& scene) {
    const auto crowd = SceneObject::Create("Crowd")->Add<CharacterController>();
    crowd->idleEnvironmentController = scene.room;
    scene.gameplay->characterController = crowd;

    // Both lists grow in step: number 3 adds "crowd_a_3" to one and "crowd_b_3" to the other.
    for (int number = 1; number <= FiguresInASet; ++number) {
        crowd->characterPrefabs.push_back(CrowdMember(fmt::format("crowd_a_{}", number)));
        crowd->newCharacterPrefabs.push_back(CrowdMember(fmt::format("crowd_b_{}", number)));
    }
}

} // namespace Jestrum::Scenes
