/*
 * Fills one static sprite list from a JSON file and hands out its sprites by index or at random.
 * Load has to succeed first: both lookups go through the count, which throws while the optional is
 * empty.
 */
#include "utilities/avatar_manager.h"

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/json.h"
#include "engine/platform/paths.h"

namespace Tovarin::Utility::GenericUtilities {

using namespace Engine;

void AvatarManager::Load() {
    _database.reset();
    const Path file = Paths::Content() / "AvatarDatabase.json";
    if (!FileSystem::Exists(file)) {
        Log::Warning("File not found at : Assets/Resources/AvatarDatabase.asset - Please create Avatar Database from "
                     "top menu (Tovarin -> Generic Utilities -> Create Avatar Database).");
        return;
    }

    const Json json = ReadJsonFile(file);
    GenericUtilities::AvatarDatabase database;
    for (const JsonReader& name : JsonReader(json, file.string())["avatarSprites"].Elements()) {
        database.avatarSprites.push_back(Assets::LoadSprite(name.As<std::string>()));
    }
    // Stored after the last sprite is read, so an exception on the way leaves the database unset
    // and not half filled.
    _database = std::move(database);
}

int AvatarManager::GetAvatarSpriteCount() {
    return static_cast<int>(_database.value().avatarSprites.size());
}

SpriteHandle AvatarManager::GetRandomAvatarSprite() {
    if (GetAvatarSpriteCount() == 0) {
        Log::Error(R"("avatarSprites" is empty. Please add sprite at Assets/Resources/AvatarDatabase.asset.)");
        return nullptr;
    }
    // The upper bound is exclusive: with 4 sprites the draw gives 0 to 3, which passes the range
    // check in GetAvatarSprite.
    return GetAvatarSprite(Random::Range(0, GetAvatarSpriteCount()));
}

SpriteHandle AvatarManager::GetAvatarSprite(int index) {
    // With 4 sprites, -1 and 4 are both refused.
    if (index < 0 || index >= GetAvatarSpriteCount()) {
        Log::Error(R"("{0}" is outside the "{1}" length.)", index, "avatarSprites");
        return nullptr;
    }
    return _database.value().avatarSprites[static_cast<std::size_t>(index)];
}

} // namespace Tovarin::Utility::GenericUtilities
