#pragma once

#include "sdk/adapters/common/services_config.h"
#include "sdk/adapters/common/stand_in.h"
#include "sdk/adapters/notifications/notification_center.h"
#include "sdk/core/marketing_sdk.h"

#include <set>

namespace Tovarin::MarketingSDK::Production::Notification::Android {

/// Stands in for the device's notification service. Its schedule ends with the process, and what it shows is a toast
/// that fades by itself and opens nothing. Like a device, it drops what has no permission or no channel.
class LocalNotificationCenter : public NotificationCenter {
public:
    explicit LocalNotificationCenter(Adapters::ServicesConfig::Notifications config) : _config(config) {}

    void RegisterNotificationChannel(const Channel& channel) override { _channels.insert(channel.id); }
    void DeleteNotificationChannel(const std::string& channelId) override { _channels.erase(channelId); }

    int SendNotification(const Record& record, const std::string& channelId) override {
        while (_scheduled.contains(_nextId)) {
            ++_nextId;
        }
        SendNotificationWithExplicitID(record, channelId, _nextId);
        return _nextId++;
    }

    void SendNotificationWithExplicitID(const Record& record, const std::string& channelId, int id) override {
        _scheduled.insert_or_assign(id, Intent{record, id, channelId});
        if (!std::exchange(_isWatchingTheClock, true)) {
            Adapters::RunEverySecond([this] { DeliverNext(); });
        }
    }

    void CancelScheduledNotification(int id) override { _scheduled.erase(id); }
    void CancelAllScheduledNotifications() override { _scheduled.clear(); }
    void CancelDisplayedNotification(int) override {}
    void CancelAllDisplayedNotifications() override {}
    std::optional<Intent> GetLastNotificationIntent() const override { return std::nullopt; }

    PermissionStatus UserPermissionToPost() const override { return _permission; }

    void RequestPermission() override {
        if (_permission == PermissionStatus::NotRequested) {
            _permission = PermissionStatus::RequestPending;
            Adapters::AnswerLater([this] {
                _permission = _config.denyPermission ? PermissionStatus::Denied : PermissionStatus::Allowed;
            });
        }
    }

    void OpenNotificationSettings() override {}

private:
    /// One at a time, because a toast replaces the one before it.
    void DeliverNext() {
        const auto first =
            std::ranges::min_element(_scheduled, {}, [](const auto& entry) { return entry.second.record.fireTime; });
        if (first == _scheduled.end() || first->second.record.fireTime > Engine::Calendar::Now()) {
            return;
        }

        const Intent intent = std::move(_scheduled.extract(first).mapped());
        if (_permission == PermissionStatus::Allowed && _channels.contains(intent.channel)) {
            Core::MarketingSDK::ShowInfoDialogPanel(intent.record.title + "\n" + intent.record.text);
            OnNotificationReceived.Raise(intent);
        }
    }

    Adapters::ServicesConfig::Notifications _config;
    PermissionStatus _permission = PermissionStatus::NotRequested;
    std::set<std::string> _channels;
    std::map<int, Intent> _scheduled;
    /// Begins at the clock, to stay clear of the ids that an earlier run stored.
    int _nextId = static_cast<int>(Engine::Calendar::UnixSeconds() % 1'000'000'000);
    bool _isWatchingTheClock = false;
};

} // namespace Tovarin::MarketingSDK::Production::Notification::Android
