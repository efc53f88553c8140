/*
 * Sets out what an analytics platform must offer so that VentrixManager can use it without knowing
 * the concrete class. The manager calls Initialize, and the platform reports through
 * InitializeFinished once it is ready. Some events arrive as finished records, others as loose
 * values from which the platform has to make its own record. The includes bring in the record
 * types, so users of the manager get them as well.
 */
#pragma once

#include "sdk/core/platform_base.h"
#include "sdk/core/ventrix/global_data.h"
#include "sdk/core/ventrix/records/economy_records.h"
#include "sdk/core/ventrix/records/gameplay_records.h"
#include "sdk/core/ventrix/records/log_records.h"
#include "sdk/core/ventrix/records/session_records.h"
#include "sdk/core/ventrix/user_data.h"

namespace Tovarin::MarketingSDK::Core::Ventrix {

namespace Data = Events::Data;

/// The contract of the maker's own analytics client. What becomes of an event sent before it is ready is the platform's
/// affair.
class VentrixPlatformBase : public AnnouncingPlatformBase {
public:
    using Factory = PlatformFactory<VentrixPlatformBase>;
    using AnnouncingPlatformBase::AnnouncingPlatformBase;

    // Receives the sharing choice as it stands at the start; later changes come through
    // DataSharableChanged.
    virtual void Initialize(bool dataSharable) = 0;
    virtual void DataSharableChanged(bool dataSharable) = 0;

    virtual void SetLogLevel(LogLevel logLevel) = 0;
    // The reference is only good for the length of the call as far as this contract goes. An
    // implementation that sends later has to take what it needs before it returns.
    virtual void SendEvent(const Data::IAnalyticData& data) = 0;
    // Both levels are given, so the platform need not remember the previous one.
    virtual void SendLevelEvent(int previousLevel, int currentLevel, ProgressType progressType) = 0;
    virtual void SendAdImpressionEvent(const std::string& adName, AdType adType, double cpm,
                                       const std::string& cpmCurrency, const std::string& network,
                                       const std::string& placementId, const std::string& screenName) = 0;
    virtual void SendClickEvent(const std::string& screenName, const std::string& buttonName) = 0;
    virtual void SendConsentEvent(bool isGdprCountry, bool gdpr, const std::string& action, const std::string& type,
                                  const std::string& screen) = 0;
    // An empty optional means that the value does not apply or is not known, and should not be
    // turned into an empty string or a zero.
    virtual void SendDiffEvent(const std::string& itemId, const std::string& itemType, std::int64_t itemAmount,
                               const std::string& reason, const std::string& reasonAction, std::int64_t lastValue,
                               DiffType diffType, const std::optional<std::string>& reasonId,
                               std::optional<std::int64_t> reasonStep,
                               const std::optional<std::string>& reasonEventUuid,
                               const std::optional<std::string>& transactionId) = 0;
    virtual void SendGameEventEvent(std::int64_t eventId, const std::string& eventType, std::int64_t joinCount,
                                    const std::string& joinType, std::int64_t missionId,
                                    const std::string& missionStatus, const std::string& missionType,
                                    std::int64_t totalMissions, std::int64_t claimedMissions) = 0;
    virtual void SendEventJoinEvent(std::int64_t eventId, const std::string& joinType,
                                    const std::string& eventType) = 0;
    // ConsentData and SessionData also have fields that are not passed in these calls. For a
    // SessionData these are the client address, the OS version, the notification setting and the
    // ATT status, which an implementation has to find for itself.
    virtual void SendSessionEvent(const Data::Identifications& identifications, bool isNotificationLogin,
                                  const std::string& notificationId, bool isGDPRCountry, bool gdpr,
                                  const std::string& country, const std::optional<std::string>& username,
                                  const std::optional<std::string>& installSource) = 0;
    // The same holds for SignUpData, whose client address is not an argument.
    virtual void SendSignUpEvent(bool isReferred, const std::string& referenceToken) = 0;
    virtual void SendSocialEvent(const std::string& type, const std::string& action, const std::string& reason,
                                 const std::optional<std::string>& detail) = 0;
    virtual void SendTutorialEvent(std::int64_t step, const std::string& stepName, const std::string& tutorialName) = 0;
    virtual void SendUpgradeEvent(const std::string& progressionType, std::int64_t progressionId,
                                  std::int64_t progressionLevel, UpgradeType upgradeType) = 0;
    // LogData keeps its message by shared pointer, while this is a plain reference. To wrap it,
    // copy it into a new shared AdErrorMessageData; a copy made as MessageData would lose the
    // fields.
    virtual void SendAdErrorEvent(const std::string& logType, const Data::AdErrorMessageData& message) = 0;
    virtual void SendErrorEvent(const std::string& logType, const Data::ErrorMessageData& message) = 0;
    // The price is always present, while its local form may be missing.
    virtual void SendIAPEvent(const std::string& productName, const std::string& productId,
                              const std::string& productType, double price, const std::string& receiptInfo,
                              const std::optional<std::string>& localCurrency, std::optional<double> localPrice,
                              std::optional<bool> duplicateReceipt, const std::optional<std::string>& screenName) = 0;
    virtual void SendBundleJoinEvent(const std::string& bundleId, const std::string& bundleType,
                                     const std::string& bundleName, const std::string& screen,
                                     const std::optional<std::vector<Data::IAPItemData>>& items) = 0;
    // Shared ownership lets the platform keep the objects for later events while the game still
    // holds them. The full one serves events such as the session, the lite one events such as the
    // log.
    virtual void SetUserData(const std::shared_ptr<Data::UserData>& userData,
                             const std::shared_ptr<Data::UserDataLite>& userDataLite) = 0;
    // Separate from the optional username of SendSessionEvent, so a name can also be given outside
    // a session event.
    virtual void SetUsername(const std::string& username) = 0;
    // One entry per call, taken by reference; a platform that keeps it needs its own copy.
    virtual void AddOrUpdateAbTestData(const Data::ABTestData& abTestData) = 0;
    // Takes a kind of MessageData too, though its first argument is called key and not logType.
    virtual void SendAudioAdMissedOpportunityEvent(const std::string& key,
                                                   const Data::AudioAdMissedOpportunityMessageData& data) = 0;

protected:
    // Protected, so readiness is announced from within a platform and not by its users. It only
    // forwards to the base, whose method does the announcing.
    void InitializeFinished() { InitializeFinishedOnce(); }
};

} // namespace Tovarin::MarketingSDK::Core::Ventrix
