#pragma once

#include "engine/render/texture.h"

#include <optional>

namespace Tovarin::Utility::GenericUtilities {

struct AvatarDatabase {
    std::vector<Engine::SpriteHandle> avatarSprites;
};

/// The pictures that stand for computer players. The count and the lookups raise an error without the database.
class AvatarManager {
public:
    /// Reads the database; call it before the first scene.
    static void Load();
    static const std::optional<GenericUtilities::AvatarDatabase>& AvatarDatabase() { return _database; }

    static int GetAvatarSpriteCount();
    /// These log an error and answer nothing when there is no such picture.
    static Engine::SpriteHandle GetRandomAvatarSprite();
    static Engine::SpriteHandle GetAvatarSprite(int index);

private:
    static inline std::optional<GenericUtilities::AvatarDatabase> _database;
};

} // namespace Tovarin::Utility::GenericUtilities
