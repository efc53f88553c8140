// The kinds of event: each builds its record and sends it through `SendEvent`.

#include "ventrix/core/ventrix.h"

#include "engine/platform/crypto.h"
#include "sdk/core/utilities/device_utils.h"
#include "sdk/core/utilities/user_utils.h"

namespace Tovarin::Ventrix::Core {
namespace {

namespace DeviceUtils = Sdk::Utilities::DeviceUtils;
namespace UserUtils = Sdk::Utilities::UserUtils;

// Every status other than `Authorized` comes out as false, so the records built from this cannot
// tell one kind of missing permission from another.
bool AreNotificationsEnabled() {
    return UserUtils::NotificationStatus() == Sdk::Utilities::NotificationStatus::Authorized;
}

// One template serves the three message types sent as logs below. `Message` is deduced from the
// declared type of the argument, so an object of a derived type would be cut down to that declared
// type when copied.
template <class Message>
Data::LogData ToLogData(const std::string& logType, const Message& message) {
    // The record gets its own copy on the heap: the caller lends the message by reference only and
    // may change or destroy it once the sender has returned.
    return Data::LogData(logType, std::make_shared<Message>(message));
}

} // namespace

// Both levels go into the record as given; nothing here compares them or looks at whether they fit
// the progress type.
bool Ventrix::SendLevelEvent(int previousLevel, int currentLevel, Sdk::ProgressType progressType) {
    return SendEvent(Data::LevelData(previousLevel, currentLevel, progressType));
}

// The price and the names are recorded as they come. Raising a negative revenue to 0 or replacing
// an empty ad name is up to the caller.
bool Ventrix::SendAdImpressionEvent(const std::string& adName, Sdk::AdType adType, double cpm,
                                    const std::string& cpmCurrency, const std::string& network,
                                    const std::string& placementId, const std::string& screenName) {
    return SendEvent(Data::AdImpressionData(adName, adType, cpm, cpmCurrency, network, placementId, screenName));
}

bool Ventrix::SendClickEvent(const std::string& screenName, const std::string& buttonName) {
    return SendEvent(Data::ClickData(screenName, buttonName));
}

bool Ventrix::SendConsentEvent(bool isGdprCountry, bool gdpr, const std::string& action, const std::string& type,
                               const std::string& screen) {
    // Tested before anything else because the refresh and the status reads below are static and
    // would run even without a component.
    if (!_instance) {
        return false;
    }

    // Has to come before the record is built: its arguments are read during construction, and a
    // later refresh could not reach them.
    RefreshDeviceFacts();
    return SendEvent(Data::ConsentData(isGdprCountry, gdpr, AreNotificationsEnabled(), UserUtils::GetIDFAStatus(),
                                       action, type, screen));
}

// An absent optional stays absent in the record instead of turning into an empty string or a 0.
// `reasonEventUuid` is a field of the record and does not become this event's own id.
bool Ventrix::SendDiffEvent(const std::string& itemId, const std::string& itemType, std::int64_t itemAmount,
                            const std::string& reason, const std::string& reasonAction, std::int64_t lastValue,
                            Sdk::DiffType diffType, const std::optional<std::string>& reasonId,
                            std::optional<std::int64_t> reasonStep, const std::optional<std::string>& reasonEventUuid,
                            const std::optional<std::string>& transactionId) {
    return SendEvent(Data::DiffData(itemId, itemType, itemAmount, reason, reasonAction, lastValue, diffType, reasonId,
                                    reasonStep, reasonEventUuid, transactionId));
}

// The record takes its values in the order of the parameters. Five of them are 64-bit integers and
// four are strings, so two swapped values of one type would still compile.
bool Ventrix::SendGameEventEvent(std::int64_t eventId, const std::string& eventType, std::int64_t joinCount,
                                 const std::string& joinType, std::int64_t missionId, const std::string& missionStatus,
                                 const std::string& missionType, std::int64_t totalMissions,
                                 std::int64_t claimedMissions) {
    return SendEvent(Data::EventData(eventId, eventType, joinCount, joinType, missionId, missionStatus, missionType,
                                     totalMissions, claimedMissions));
}

// Here `joinType` stands before `eventType`, the reverse of `SendGameEventEvent`. Both are
// strings, so the compiler does not notice a mix-up.
bool Ventrix::SendEventJoinEvent(std::int64_t eventId, const std::string& joinType, const std::string& eventType) {
    return SendEvent(Data::EventJoinData(eventId, joinType, eventType));
}

bool Ventrix::SendSessionEvent(const Data::Identifications& identifications, bool isNotificationLogin,
                               const std::string& notificationId, bool isGDPRCountry, bool gdpr,
                               const std::string& country, const std::optional<std::string>& username,
                               const std::optional<std::string>& installSource) {
    if (!_instance) {
        return false;
    }

    // As for the consent event, the refresh precedes the reads of the address, the notification
    // status and the IDFA status.
    RefreshDeviceFacts();
    // A given country wins and the locale's is only the fallback: "DE" stays "DE", while "" is
    // replaced by what `GetLocaleCountry` answers. The notification flag stands before the two
    // GDPR flags here but after them in `ConsentData`; all are bools, so a wrong order compiles.
    return SendEvent(Data::SessionData(DeviceUtils::IPAddress, identifications, isNotificationLogin, notificationId,
                                       country.empty() ? UserUtils::GetLocaleCountry() : country,
                                       DeviceUtils::OperatingSystemVersion(), AreNotificationsEnabled(), isGDPRCountry,
                                       gdpr, UserUtils::GetIDFAStatus(), username, installSource));
}

// The only sender here that passes an id of its own. The id is computed from a name, so user id
// "u1" gives the name "sign_up:u1" and the same id on each call, while another user id gives
// another one.
bool Ventrix::SendSignUpEvent(bool isReferred, const std::string& referenceToken) {
    // Whatever ends a run between the event's caching and the note that it was made, the next run's copy carries the
    // same id, taken from the installation's user id, which is on the disk before any event names it.
    return SendEvent(Data::SignUpData(DeviceUtils::IPAddress, isReferred, referenceToken),
                     Engine::Crypto::GuidFromName("sign_up:" + UserId()));
}

bool Ventrix::SendSocialEvent(const std::string& type, const std::string& action, const std::string& reason,
                              const std::optional<std::string>& detail) {
    return SendEvent(Data::SocialData(type, action, reason, detail));
}

bool Ventrix::SendTutorialEvent(std::int64_t step, const std::string& stepName, const std::string& tutorialName) {
    return SendEvent(Data::TutorialData(step, stepName, tutorialName));
}

// `progressionId` and `progressionLevel` are neighbours of the same type, so their order at the
// call decides which is which.
bool Ventrix::SendUpgradeEvent(const std::string& progressionType, std::int64_t progressionId,
                               std::int64_t progressionLevel, Sdk::UpgradeType upgradeType) {
    return SendEvent(Data::UpgradeData(progressionType, progressionId, progressionLevel, upgradeType));
}

// The log type is the caller's text and is not checked here, so one shape of message can serve
// several kinds of log.
bool Ventrix::SendAdErrorEvent(const std::string& logType, const Data::AdErrorMessageData& message) {
    return SendEvent(ToLogData(logType, message));
}

bool Ventrix::SendErrorEvent(const std::string& logType, const Data::ErrorMessageData& message) {
    return SendEvent(ToLogData(logType, message));
}

// Local currency and local price are optional separately; nothing here demands that they come as a
// pair. `duplicateReceipt` has three states: true, false and not stated.
bool Ventrix::SendIAPEvent(const std::string& productName, const std::string& productId, const std::string& productType,
                           double price, const std::string& receiptInfo,
                           const std::optional<std::string>& localCurrency, std::optional<double> localPrice,
                           std::optional<bool> duplicateReceipt, const std::optional<std::string>& screenName) {
    return SendEvent(Data::IAPData(productName, productId, productType, price, receiptInfo, localCurrency, localPrice,
                                   duplicateReceipt, screenName));
}

// No list and an empty list are different inputs, and both are handed on as they are.
bool Ventrix::SendBundleJoinEvent(const std::string& bundleId, const std::string& bundleType,
                                  const std::string& bundleName, const std::string& screen,
                                  const std::optional<std::vector<Data::IAPItemData>>& items) {
    return SendEvent(Data::BundleJoinData(bundleId, bundleType, bundleName, screen, items));
}

bool Ventrix::SendAudioAdMissedOpportunityEvent(const std::string& logType,
                                                const Data::AudioAdMissedOpportunityMessageData& message) {
    return SendEvent(ToLogData(logType, message));
}

} // namespace Tovarin::Ventrix::Core
