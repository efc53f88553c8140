#pragma once

#include "engine/scene/component.h"
#include "game/core/levels/prefab_name_data.h"

namespace Jestrum {

/// Answers the name of the content that an id stands for. An id that no content has is an error.
class PrefabNameLooker : public Engine::Component {
public:
    PrefabNameData nameData;

    std::string GetLevelName(MiniGamePrefabType type) const;
    /// An unknown id is logged and gets the empty name.
    std::vector<std::string> GetMemeCardNamesByIds(const std::vector<int>& ids) const;
    std::vector<std::string> GetQuestionNamesByIds(const std::vector<int>& ids) const;
    std::string GetIdleEnvironmentNameById(int id) const;
    std::string GetIdleUnlockableResourceAssetPath(int id, int meshLevel) const;
};

} // namespace Jestrum
