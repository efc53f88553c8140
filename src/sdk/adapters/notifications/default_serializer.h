#pragma once

#include "engine/core/tell_once.h"
#include "engine/platform/guarded_file.h"
#include "sdk/adapters/notifications/game_notification.h"

namespace Tovarin::MarketingSDK::Production::Notification {

/// Stores the pending notifications in a binary file, which is replaced whole through the guarded write. It keeps no
/// last good copy: an earlier list brought back would show again notifications that were shown since. An unreadable
/// file is kept aside, with one logged error; one that the disk fails to give is held, and not written over in the run.
/// A list larger than any stored file leaves out those to be delivered last, with one warning.
///
/// The file is a version byte, a 32-bit count and the entries. An entry is: optional id, title, body, subtitle, group,
/// data (not in version 0), optional badge, delivery time as 64-bit ticks of the local clock, 32-bit priority and a
/// delayed byte. Numbers are little-endian; an optional one follows a byte that says whether it is there. A text is its
/// length as an unsigned LEB128 number, and then its UTF-8 bytes.
class DefaultSerializer : public IPendingNotificationsSerializer {
public:
    static constexpr std::uint8_t Version = 2;

    static constexpr Engine::GuardedFile::Copy FileCopy = Engine::GuardedFile::Copy::None;
    /// The names that writing the file gives beside it.
    static constexpr Engine::FileSystem::Beside FileBeside = Engine::GuardedFile::NamesBeside(FileCopy);

    explicit DefaultSerializer(Engine::Path file) : _file(std::move(file), FileCopy) {}

    /// Throws for a notification without a delivery time.
    bool Serialize(const std::vector<PendingNotification>& notifications) override;
    std::optional<std::vector<NotificationHandle>> Deserialize(const IGameNotificationsPlatform& platform) override;

private:
    Engine::GuardedFile _file;
    Engine::TellOnce _told;
};

} // namespace Tovarin::MarketingSDK::Production::Notification
