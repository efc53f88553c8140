/*
 * Keeps one list of pending notifications in step with the device's own schedule and with a stored
 * file. A notification that is sent goes to the device at once or, in Queue mode, waits in the
 * list until the application loses focus; then the list is moved out of the quiet hours, scheduled
 * and saved. On return to the foreground the list is emptied and built again from the file.
 * Meanwhile, delivered notifications and, in Queue mode, expired ones leave the list and raise
 * events. Initialize must run first, as it creates the platform and the serializer that the rest
 * relies on.
 */
#include "sdk/adapters/notifications/engine_local_notification_platform.h"

#include "engine/platform/date_ticks.h"
#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "engine/platform/stored_settings.h"
#include "sdk/adapters/common/time_text.h"
#include "sdk/adapters/notifications/android_notifications.h"
#include "sdk/adapters/notifications/default_serializer.h"
#include "sdk/adapters/notifications/notification_debug_options.h"
#include "sdk/adapters/notifications/notification_info_json.h"
#include "sdk/adapters/notifications/pending_queue_view.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/remote_config/remote_config_manager.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/settings.h"

#include <functional>
#include <limits>
#include <ranges>

namespace Tovarin::MarketingSDK::Production::Notification {
namespace {

namespace Calendar = Engine::Calendar;
namespace SDKLog = Core::SDKLog;
using Core::OperatingMode;
using Core::Notification::NotificationInfo;
using Core::Notification::PermissionStatus;

constexpr float UpdateCycleSeconds = 1.0F;

/// Builds the line only when it is written: with a long list, the lines would cost more than the work.
template <class Line>
void LogInfo(std::string_view tag, const Line& line) {
    if (SDKLog::IsEnabled(Core::LogLevel::Info)) {
        SDKLog::Info(line(), tag);
    }
}

std::string IdText(const IGameNotification& notification) {
    return notification.Id() ? std::to_string(*notification.Id()) : "";
}

std::string TimeText(const IGameNotification& notification) {
    return notification.DeliveryTime() ? Adapters::LocalTimeText(*notification.DeliveryTime()) : "";
}

std::string DeliveryText(const IGameNotification& notification) {
    return "Delivery time: " + TimeText(notification) + "\nDelayed: " + Core::ToString(notification.Delayed());
}

/// A notification without a delivery time is never due.
TimePoint DueTime(const PendingNotification& pending) {
    // The far end of time also puts such a notification last when NumberBadges sorts by this
    // value.
    return pending.Notification->DeliveryTime().value_or(TimePoint::max());
}

} // namespace

EngineLocalNotificationPlatform::EngineLocalNotificationPlatform(const Engine::Ref<Engine::Component>& monoHandler,
                                                                 Core::Settings& settings, bool isEnabled,
                                                                 std::shared_ptr<Android::NotificationCenter> center)
    : LocalNotificationPlatformBase(monoHandler, settings, isEnabled), _center(std::move(center)) {
    // The handler that records the last notification on focus is attached only after the remote
    // configuration has loaded, in LoadingCompleted.
    Core::MarketingSDK::RemoteConfig()->OnLoadingCompleted.Subscribe(
        this, &EngineLocalNotificationPlatform::LoadingCompleted);
}

EngineLocalNotificationPlatform::~EngineLocalNotificationPlatform() = default;

void EngineLocalNotificationPlatform::Initialize(bool /*dataSharable*/) {
    SDKLog::Info("Engine, local notification starting SDK initialize.", __func__);
    _platform = std::make_unique<Android::AndroidNotificationsPlatform>(_center);
    _platform->DefaultChannelId = _settings.defaultNotificationChannelId;
    _platform->NotificationReceived.Subscribe(this, &EngineLocalNotificationPlatform::OnNotificationReceived);
    SubscribeNotificationChannels({{.Id = _settings.defaultNotificationChannelId,
                                    .Name = _settings.defaultNotificationChannelName,
                                    .Description = _settings.defaultNotificationChannelDescription}});

    // A serializer that was set before Initialize is kept; the file in the data folder is only the
    // default.
    if (!Serializer) {
        Serializer = std::make_unique<DefaultSerializer>(Engine::Paths::Data() / DefaultFilename);
    }
    // The calls below go through CheckInitialized, so the platform has to count as initialized
    // before them. The serializer must also exist by now, since OnForegrounding reads the stored
    // list.
    InitializeFinished();

    RequestSaveLastNotification();
    OnForegrounding();
    _monoHandler->StartRoutine(UpdateCycle());
    NotificationDebugOptions::Register(_settings);
    SDKLog::Info("Engine, local notification initialized.", __func__);
}

void EngineLocalNotificationPlatform::OnIsEnabledChanged(bool isEnabled) {
    LocalNotificationPlatformBase::OnIsEnabledChanged(isEnabled);
    if (IsInitialized() && isEnabled) {
        // The list goes to the file first, because OnForegrounding empties it and fills it again
        // from there. In the other order, what was sent while notifications were disabled would be
        // lost.
        CheckAndSaveNotifications();
        OnForegrounding();
    } else if (IsInitialized()) {
        // Only the device is emptied here. The entries stay in the list, and while notifications
        // are disabled CheckAndSaveNotifications saves them even if they are not scheduled.
        _platform->CancelAllScheduledNotifications();
        _platform->DismissAllDisplayedNotifications();
        SDKLog::Info("Canceled scheduled and dismissed displayed notifications because notification is disabled.",
                     __func__);
    }
    SDKLog::Info("Changed notification IsEnabled to \"" + Core::ToString(isEnabled) + "\".", __func__);
}

void EngineLocalNotificationPlatform::OnApplicationFocus(bool hasFocus) {
    if (!IsInitialized()) {
        return;
    }

    // The exchange stores the new state and compares the old one with it, so a repeated call only
    // logs. Without this, a second gain of focus would empty the list and lose what was sent since
    // the first.
    if (std::exchange(_inForeground, hasFocus) == hasFocus) {
        Engine::Log::Warning("OnApplicationFocus : {} - is already called!", Core::ToString(hasFocus));
    } else if (hasFocus) {
        OnForegrounding();
    } else {
        _platform->OnBackground();
        // In Queue mode this is the point where waiting notifications reach the device, since the
        // update cycle only removes expired ones.
        CheckAndSaveNotifications();
    }
}

void EngineLocalNotificationPlatform::OnDestroy() {
    // Without a call to Initialize there is no platform and nothing to undo. The handler is taken
    // off before the platform is disposed of, and the cleared flag makes OnNotificationReceived
    // ignore anything that still arrives.
    if (_platform) {
        _platform->NotificationReceived.UnsubscribeAll(this);
        _platform->Dispose();
        _inForeground = false;
    }
}

Engine::Routine EngineLocalNotificationPlatform::RequestPermission() {
    constexpr const char* Tag = "RequestPermission";
    if (CheckInitialized(Tag)) {
        SDKLog::Info("Notification permission requesting...", Tag);
        co_await _platform->RequestNotificationPermission();
        SDKLog::Info("Notification permission requested.", Tag);
    }
}

// Asks the center given to the constructor, not the platform, so it can be called before
// Initialize.
PermissionStatus EngineLocalNotificationPlatform::GetPermissionStatus() const {
    return ConvertAndroidPermissionStatus(_center->UserPermissionToPost());
}

PermissionStatus
EngineLocalNotificationPlatform::ConvertAndroidPermissionStatus(Android::NotificationCenter::PermissionStatus status) {
    using Device = Android::NotificationCenter::PermissionStatus;
    // Both kinds of denial become one status, so a caller cannot tell from it whether asking again
    // is still possible. A status without a case of its own counts as not determined.
    switch (status) {
    case Device::Allowed: return PermissionStatus::Authorized;
    case Device::Denied:
    case Device::DeniedDontAskAgain: return PermissionStatus::Denied;
    case Device::RequestPending: return PermissionStatus::RequestPending;
    default: return PermissionStatus::NotDetermined;
    }
}

void EngineLocalNotificationPlatform::SubscribeNotificationChannels(
    const std::vector<Core::Notification::GameNotificationChannel>& channels) {
    // Works through the center alone and so does not need the platform. Style and Privacy are
    // passed on as plain numbers, so the values of those enums must stay the ones that the
    // device's channels use.
    for (const auto& channel : channels) {
        _center->RegisterNotificationChannel(
            {.id = channel.Id,
             .name = channel.Name,
             .description = channel.Description,
             .importance = static_cast<int>(channel.Style),
             .lockScreenVisibility = static_cast<int>(channel.Privacy),
             .canShowBadge = channel.ShowsBadge,
             .canBypassDnd = channel.HighPriority,
             .enableLights = channel.ShowLights,
             .enableVibration = channel.Vibrates,
             .vibrationPattern = {channel.VibrationPattern.begin(), channel.VibrationPattern.end()}});
        SDKLog::Info("Subscribed notification channel with \"" + channel.Id + "\" id.", __func__);
    }
}

void EngineLocalNotificationPlatform::UnsubscribeNotificationChannels(const Core::StringList& channelIds) {
    for (const std::string& id : channelIds) {
        _center->DeleteNotificationChannel(id);
        SDKLog::Info("Unsubscribed notification channel with \"" + id + "\" id.", __func__);
    }
}

// Returns the id under which the notification can be canceled later, or NoNotification if the
// platform is not initialized or the notification ended up without an id. An empty channel or icon
// name is replaced by its default.
int EngineLocalNotificationPlatform::SendNotification(const std::string& title, const std::string& body,
                                                      TimePoint deliveryTime, int priority,
                                                      std::optional<int> badgeNumber, bool reschedule,
                                                      const std::string& data, const std::string& channelId,
                                                      const std::string& smallIcon, const std::string& largeIcon) {
    if (!CheckInitialized("CreateNotification")) {
        return NoNotification;
    }

    const NotificationHandle notification = _platform->CreateNotification();
    notification->SetTitle(title);
    notification->SetBody(body);
    notification->SetData(data);
    notification->SetGroup(channelId.empty() ? _settings.defaultNotificationChannelId : channelId);
    // Finer parts are cut off towards the past: 12:00:00.0007 becomes 12:00:00.000.
    notification->SetDeliveryTime(std::chrono::floor<std::chrono::milliseconds>(deliveryTime));
    notification->SetSmallIcon(smallIcon.empty() ? "icon_small" : smallIcon);
    notification->SetLargeIcon(largeIcon.empty() ? "icon_large" : largeIcon);
    notification->SetPriority(priority);
    // Set only when given, so that otherwise the notification keeps the badge it was created with.
    if (badgeNumber) {
        notification->SetBadgeNumber(badgeNumber);
    }
    LogInfo(__func__, [&] {
        return fmt::format("Created notification with \"{}\" id. Delivery time: {}", IdText(*notification),
                           TimeText(*notification));
    });

    CheckAndScheduleNotification(notification, reschedule);
    return notification->Id().value_or(NoNotification);
}

// Takes the notification off the device and out of the list. The stored file still holds it until
// the next save.
void EngineLocalNotificationPlatform::CancelNotification(int notificationId) {
    if (CheckInitialized(__func__)) {
        _platform->CancelNotification(notificationId);
        TakePending(notificationId);
        LogCanceled(notificationId);
    }
}

void EngineLocalNotificationPlatform::CancelAllNotifications() {
    if (CheckInitialized(__func__)) {
        _platform->CancelAllScheduledNotifications();
        _pending.clear();
        SDKLog::Info("Canceled all notifications.", __func__);
    }
}

// Concerns a notification that is already displayed; the list of pending ones is left alone.
void EngineLocalNotificationPlatform::DismissNotification(int notificationId) {
    if (CheckInitialized(__func__)) {
        _platform->DismissNotification(notificationId);
        SDKLog::Info(fmt::format("Dismissed notification with \"{}\" id.", notificationId), __func__);
    }
}

void EngineLocalNotificationPlatform::DismissAllNotifications() {
    if (CheckInitialized(__func__)) {
        _platform->DismissAllDisplayedNotifications();
        SDKLog::Info("Dismissed all notifications.", __func__);
    }
}

void EngineLocalNotificationPlatform::OpenNotificationSettings() {
    if (_platform) {
        _platform->OpenNotificationSettings();
    }
}

void EngineLocalNotificationPlatform::RequestSaveLastNotification() {
    if (!CheckInitialized(__func__)) {
        return;
    }

    const NotificationHandle last = _platform->GetLastNotification();
    SDKLog::Info("Last notification id from native : " + (last ? IdText(*last) : "null"), __func__);

    // The absence of a last notification is stored as well. Otherwise GetLastNotificationInfo
    // would go on reporting the one from an earlier opening.
    const std::string text =
        NotificationInfoToJsonText(last ? std::optional(ToNotificationInfo(PendingNotification(last))) : std::nullopt);
    SDKLog::Info("Saved last notification. Notification info : " + text, __func__);
    Engine::StoredSettings::SetString(LastNotificationPrefKey, text);
}

std::optional<NotificationInfo> EngineLocalNotificationPlatform::GetLastNotificationInfo() const {
    try {
        // A setting that was never stored reads as the JSON null. Text that cannot be parsed is
        // logged and also ends as no notification, so callers need not handle an exception for it.
        return NotificationInfoFromJsonText(Engine::StoredSettings::GetString(LastNotificationPrefKey, "null"),
                                            LastNotificationPrefKey);
    } catch (const Engine::JsonError& failure) {
        SDKLog::Error(fmt::format("Cannot deserialize saved notification info. Exception : {}", failure.what()),
                      __func__);
        return std::nullopt;
    }
}

std::optional<std::string> EngineLocalNotificationPlatform::GetOpenedNotificationData() const {
    const std::optional<NotificationInfo> last = GetLastNotificationInfo();
    return last ? std::optional(last->Data) : std::nullopt;
}

bool EngineLocalNotificationPlatform::CheckInitialized(const char* tag) const {
    if (!IsInitialized()) {
        SDKLog::Warning("Must call Initialize() first.", tag);
    }
    return IsInitialized();
}

// The mode is a set of bits, so Queue, ClearOnForegrounding and RescheduleAfterClearing can be on
// at the same time.
bool EngineLocalNotificationPlatform::HasMode(OperatingMode bit) const {
    return (static_cast<unsigned>(_settings.notificationMode) & static_cast<unsigned>(bit)) != 0;
}

void EngineLocalNotificationPlatform::LoadingCompleted() {
    // Unsubscribes first, so that a second loading does not add a second focus handler.
    Core::MarketingSDK::RemoteConfig()->OnLoadingCompleted.UnsubscribeAll(this);
    Core::MarketingSDK::OnApplicationPreFocus.Subscribe(this, [this](bool hasFocus) {
        if (hasFocus) {
            RequestSaveLastNotification();
        }
    });
}

// Returns false only if the quiet hours turned the notification away; it is then neither scheduled
// nor listed. True does not mean that the device has it: in Queue mode, or while notifications are
// disabled, it may only be in the list.
bool EngineLocalNotificationPlatform::CheckAndScheduleNotification(const NotificationHandle& notification,
                                                                   bool reschedule) {
    // A notification without a delivery time has nothing to wait for, so it goes to the device at
    // once even in Queue mode.
    if (IsEnabled() && (!HasMode(OperatingMode::Queue) || !notification->DeliveryTime())) {
        PendingQueueView queue(_pending);
        const bool isKept = CheckRestrictTime(notification, queue, std::nullopt);
        // Swept even when the notification is refused, as the check may have marked other entries
        // for removal. It has to happen before the list grows below, because the view works with
        // positions in it.
        queue.Sweep();
        if (!isKept) {
            return false;
        }
        ScheduleNotification(notification);
    } else if (!notification->Id()) {
        // The device has not seen this one yet, so it gets an id here; without it the caller could
        // not cancel it while it waits.
        notification->SetId(GenerateId());
    }

    _pending.emplace_back(notification, reschedule);
    LogInfo(__func__, [&] {
        return fmt::format("Added notification with {} id to PendingNotifications. PendingNotifications count: {}. "
                           "Delivery time: {}",
                           IdText(*notification), _pending.size(), TimeText(*notification));
    });
    return true;
}

// Returns whether the notification may stay. A time outside the quiet hours is left as it is; one
// inside is moved behind them, or the notification is dropped. The position is empty for a
// notification that is not in the list yet.
bool EngineLocalNotificationPlatform::CheckRestrictTime(const NotificationHandle& notification, PendingQueueView& queue,
                                                        std::optional<std::size_t> position) {
    const Core::Notification::NotificationPeriodTime& quietHours = _settings.notificationPeriodTime;
    const std::optional<TimePoint> deliveryTime = notification->DeliveryTime();
    TimePoint::duration remainingTime{};
    if (!deliveryTime || !quietHours.IsInsideRestrictTime(*deliveryTime, remainingTime)) {
        return true;
    }

    // A negative priority means that the notification is dropped rather than moved. It then also
    // never pushes another one out, as MakeRoomForDelayed is not reached.
    const bool isDeferrable = notification->Priority() >= 0;
    if (!isDeferrable || !MakeRoomForDelayed(notification, queue)) {
        Drop(notification, queue, position);
        LogInfo(__func__, [&] {
            return fmt::format("Skipped notification with \"{}\" id because {}.", IdText(*notification),
                               isDeferrable ? "max queue count has been reached"
                                            : "this notification is not deferrable");
        });
        return false;
    }

    // For a delivery at 23:30 with 8 h 30 min of quiet time left and 12 random minutes, the new
    // time is 08:12 the next day.
    notification->SetDeliveryTime(*deliveryTime + remainingTime + quietHours.GetAddRandomMinutes());
    // A listed entry is marked through the view, which MakeRoomForDelayed also asks for the number
    // of delayed ones. A new one has no position there and is marked directly.
    if (position) {
        queue.MarkDelayed(*position);
    } else {
        notification->SetDelayed(true);
    }
    return true;
}

bool EngineLocalNotificationPlatform::MakeRoomForDelayed(const NotificationHandle& notification,
                                                         PendingQueueView& queue) {
    if (queue.DelayedCount() < _settings.notificationPeriodTime.maxQueueCount) {
        return true;
    }

    const std::optional<std::size_t> lowest = queue.Lowest();
    const int lowestPriority =
        lowest ? _pending[*lowest].Notification->Priority() : PendingQueueView::UnyieldingPriority;
    // On equal priority the one already in the list stays. With the places full and a lowest
    // priority of 0, a new notification of priority 1 takes that place, and one of priority 0 is
    // refused.
    if (lowestPriority >= notification->Priority()) {
        return false;
    }

    if (lowest) {
        // The entry stays readable until the view is swept.
        const NotificationHandle yielding = _pending[*lowest].Notification;
        Drop(yielding, queue, lowest);
        LogInfo("CheckRestrictTime", [&] {
            return fmt::format("Removed notification with \"{}\" id from PendingNotifications because higher "
                               "priority notification with \"{}\" id is sent.",
                               IdText(*yielding), IdText(*notification));
        });
    }
    return true;
}

void EngineLocalNotificationPlatform::ScheduleNotification(const NotificationHandle& notification) {
    _platform->ScheduleNotification(notification);
    LogInfo(__func__, [&] {
        return "Scheduled notification with \"" + IdText(*notification) + "\" id.\n" + DeliveryText(*notification);
    });
}

void EngineLocalNotificationPlatform::Drop(const NotificationHandle& notification, PendingQueueView& queue,
                                           std::optional<std::size_t> position) {
    // As a cancel by id does, this takes the first entry with the id off the list.
    if (const std::optional<int> id = notification->Id()) {
        _platform->CancelNotification(*id);
        queue.RemoveFirstWithId(*id);
        LogCanceled(*id);
    } else if (position) {
        queue.Remove(*position);
    }
}

void EngineLocalNotificationPlatform::LogCanceled(int notificationId) {
    LogInfo("CancelNotification", [&] { return fmt::format("Canceled notification with \"{}\" id.", notificationId); });
}

// Hashes the text of the current tick and brings it into the range 0 to 2147483646, so the id fits
// an int and is never negative. If a pending notification already has that id, the next tick is
// tried.
int EngineLocalNotificationPlatform::GenerateId() const {
    const auto isTaken = [this](int id) {
        return std::ranges::any_of(_pending, [id](const auto& pending) { return pending.Notification->Id() == id; });
    };

    // Notifications that are sent in one breath may read the same time.
    for (std::int64_t ticks = Calendar::ToLocalTicks(Calendar::Now());; ++ticks) {
        const auto id = static_cast<int>(std::hash<std::string>()(std::to_string(ticks)) %
                                         static_cast<std::size_t>(std::numeric_limits<int>::max()));
        if (!isTaken(id)) {
            return id;
        }
    }
}

void EngineLocalNotificationPlatform::CheckAndSaveNotifications() {
    // Has to come before the filter below, which, while notifications are enabled, keeps only what
    // is scheduled.
    if (HasMode(OperatingMode::Queue)) {
        ScheduleQueue();
    }

    std::vector<PendingNotification> kept;
    kept.reserve(_pending.size());
    std::ranges::copy_if(_pending, std::back_inserter(kept), [this](const PendingNotification& pending) {
        // Without clearing, OnForegrounding lists everything that was stored. With clearing, an
        // entry comes back only if rescheduling is on, the sender asked for it and it has a
        // delivery time; saving any other would be of no use.
        const bool comesBack = !HasMode(OperatingMode::ClearOnForegrounding) ||
                               (HasMode(OperatingMode::RescheduleAfterClearing) && pending.Reschedule &&
                                pending.Notification->DeliveryTime());
        // While notifications are disabled nothing reaches the device, so unscheduled entries are
        // saved too and can be taken up once they are enabled again.
        return comesBack && (pending.Notification->Scheduled() || !IsEnabled());
    });

    if (Serializer->Serialize(kept)) {
        SDKLog::Info(fmt::format("{} notification(s) saved to disk.", kept.size()), __func__);
    }
}

void EngineLocalNotificationPlatform::ScheduleQueue() {
    const TimePoint earliest = Calendar::Now() + MinimumNotificationTime;
    // What is not scheduled yet and is due too soon is removed without an event. With a minimum of
    // 5 seconds, one due in 4 seconds goes and one due in exactly 5 stays. Entries that the device
    // already has stay whatever their time.
    std::erase_if(_pending, [earliest](const PendingNotification& pending) {
        return !pending.Notification->Scheduled() && DueTime(pending) < earliest;
    });

    PendingQueueView queue(_pending);
    // Goes from the last entry to the first, 2, 1, 0 for three entries, and does nothing for an
    // empty list. An entry further on may already have been dropped to make room for a more
    // important one, hence the check.
    for (std::size_t position = _pending.size(); position-- > 0;) {
        if (!queue.IsRemoved(position)) {
            CheckRestrictTime(_pending[position].Notification, queue, position);
        }
    }
    // Must come before NumberBadges, which sorts the list and would make the positions held by the
    // view point to other entries.
    queue.Sweep();

    // The device keeps the numbers that it is given; the list does not, so that they are counted anew next time.
    const bool areBadgesNumbered = NumberBadges();
    // Handing a notification to the device leaves the list as it is.
    for (auto pending = _pending.rbegin(); pending != _pending.rend(); ++pending) {
        if (IsEnabled() && !pending->Notification->Scheduled()) {
            ScheduleNotification(pending->Notification);
        }
        // Done after the entry was handed over, so the device still gets the number. A number left
        // in the list would count as a badge of the sender's own, and NumberBadges would then do
        // nothing the next time.
        if (areBadgesNumbered) {
            pending->Notification->SetBadgeNumber(std::nullopt);
        }
    }
}

// Numbers the unscheduled notifications in order of delivery and returns whether it did so. A
// single badge already set in the list turns this off for the whole list, so that set and counted
// numbers do not mix.
bool EngineLocalNotificationPlatform::NumberBadges() {
    const auto hasBadge = [](const auto& pending) { return pending.Notification->BadgeNumber().has_value(); };
    if (!_settings.autoBadging || std::ranges::any_of(_pending, hasBadge)) {
        return false;
    }

    // Sorts the pending list itself, not a copy, so ScheduleQueue afterwards hands over the latest
    // delivery first. Equal times keep their order.
    std::ranges::stable_sort(_pending, {}, DueTime);
    int number = 0;
    for (const PendingNotification& pending : _pending) {
        // Skipped entries use up no number: with 9:00 already scheduled, those at 10:00 and 11:00
        // get 1 and 2.
        if (pending.Notification->DeliveryTime() && !pending.Notification->Scheduled()) {
            pending.Notification->SetBadgeNumber(++number);
        }
    }
    return true;
}

void EngineLocalNotificationPlatform::OnForegrounding() {
    SDKLog::Info(fmt::format("OnForegrounding PendingNotification Count: {}", _pending.size()), __func__);
    // The file is the source from here on, so an entry that was not saved before this call is
    // gone.
    _pending.clear();
    DismissAllNotifications();
    _platform->OnForeground();

    // No stored list and an unreadable one both give an empty list, and the start goes on.
    auto stored = Serializer->Deserialize(*_platform).value_or(std::vector<NotificationHandle>());
    // Falling back to the present removes an entry without a time along with those that are due,
    // including one due at this very moment.
    std::erase_if(stored, [now = Calendar::Now()](const NotificationHandle& notification) {
        return notification->DeliveryTime().value_or(now) <= now;
    });

    // Without clearing, the device still holds its schedule, so the stored entries are only listed
    // and not scheduled again.
    if (!HasMode(OperatingMode::ClearOnForegrounding)) {
        for (const NotificationHandle& notification : stored) {
            _pending.emplace_back(notification);
        }
        return;
    }

    // Comes before Restore, which may schedule the same notifications anew; canceling later would
    // take those away as well. Without rescheduling, the stored entries are simply let go.
    _platform->CancelAllScheduledNotifications();
    SDKLog::Info("Canceled all scheduled notifications.", __func__);
    if (HasMode(OperatingMode::RescheduleAfterClearing)) {
        for (const NotificationHandle& notification : stored) {
            Restore(notification);
        }
    }
}

void EngineLocalNotificationPlatform::Restore(const NotificationHandle& notification) {
    constexpr const char* Tag = "OnForegrounding";

    // What was held back for the morning is not needed once the player has come by themselves.
    if (notification->Delayed() && _settings.notificationPeriodTime.IsInsideAddMaxHours()) {
        LogInfo(Tag, [&] {
            return fmt::format("Canceled notification with \"{}\" id.\nBecause the delivery time: {} between "
                               "NotificationEndTime and NotificationAddTime.",
                               IdText(*notification), TimeText(*notification));
        });
    } else if (!IsEnabled()) {
        // The file does not hold the reschedule wish. In this mode only entries that had it are
        // saved, so passing true here and below gives it back.
        _pending.emplace_back(notification, true);
        LogInfo(Tag, [&] {
            return fmt::format("Added notification with \"{}\" id to PendingNotifications.\n{}", IdText(*notification),
                               DeliveryText(*notification));
        });
    } else if (CheckAndScheduleNotification(notification, true)) {
        LogInfo(Tag, [&] {
            return fmt::format("Rescheduled notification with \"{}\" id.\n{}", IdText(*notification),
                               DeliveryText(*notification));
        });
    }
}

Engine::Routine EngineLocalNotificationPlatform::UpdateCycle() {
    while (true) {
        // Read on every round, so a change of the mode takes effect within a second and without a
        // new routine.
        if (HasMode(OperatingMode::Queue)) {
            Engine::RunLogged([this] { RemoveExpired(); });
        }
        co_await Engine::Seconds(UpdateCycleSeconds);
    }
}

void EngineLocalNotificationPlatform::RemoveExpired() {
    const TimePoint now = Calendar::Now();
    // On most rounds nothing is due, and this check spares the walk through the reversed list.
    if (std::ranges::none_of(_pending, [now](const PendingNotification& pending) { return DueTime(pending) < now; })) {
        return;
    }

    for (const PendingNotification& pending : ReversedPending()) {
        // Handlers raised below may change the list, so the removal tells whether the entry was
        // still there; one that was canceled meanwhile raises nothing. Removing it first also
        // means that handlers see the list without it.
        if (DueTime(pending) < Calendar::Now() && RemovePending(pending.Notification)) {
            SDKLog::Info(fmt::format("Removed notification with {} id from PendingNotifications.",
                                     IdText(*pending.Notification)),
                         "UpdateCycle");
            LocalNotificationExpired.Raise(pending);
            OnLocalNotificationExpired.Raise(ToNotificationInfo(pending));
        }
    }
}

void EngineLocalNotificationPlatform::OnNotificationReceived(const IGameNotification& delivered) {
    // Events are raised only in the foreground. An entry delivered in the background has come due
    // by the next OnForegrounding and is left out there.
    if (!_inForeground) {
        return;
    }

    // A delivery that matches no pending entry is only logged. The entry is off the list before
    // the events are raised, so RemoveExpired cannot report it a second time.
    if (const std::optional<PendingNotification> pending = TakePending(delivered.Id())) {
        LocalNotificationDelivered.Raise(*pending);
        OnLocalNotificationDelivered.Raise(ToNotificationInfo(*pending));
    }
    SDKLog::Info("Received engine notification with \"" + IdText(delivered) + "\" id.", __func__);
}

bool EngineLocalNotificationPlatform::RemovePending(const NotificationHandle& notification) {
    // Compares handles and not ids, so a different notification that happens to have the same id
    // stays.
    return std::erase_if(_pending, [&](const auto& pending) { return pending.Notification == notification; }) > 0;
}

// Removes and returns the first entry with this id; later ones with the same id stay. An empty id
// matches an entry that has none either.
std::optional<PendingNotification> EngineLocalNotificationPlatform::TakePending(std::optional<int> id) {
    const auto found =
        std::ranges::find_if(_pending, [id](const auto& pending) { return pending.Notification->Id() == id; });
    if (found == _pending.end()) {
        return std::nullopt;
    }

    // Moved out before the erase, which would destroy the entry or overwrite it with the next one.
    PendingNotification taken = std::move(*found);
    _pending.erase(found);
    return taken;
}

} // namespace Tovarin::MarketingSDK::Production::Notification
