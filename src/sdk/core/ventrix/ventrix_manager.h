/*
 * Puts one manager in front of whichever analytics platform was chosen at construction. The
 * constructor creates the platform, Initialize starts it, and the send and set methods hand their
 * arguments straight on. Nothing is queued, checked or remembered here, so a call made before
 * IsInitialized is true reaches the platform all the same. To add an event, declare it in
 * VentrixPlatformBase, implement it in the platforms and forward it here.
 */
#pragma once

#include "sdk/core/manager_base.h"
#include "sdk/core/ventrix/ventrix_platform_base.h"

namespace Tovarin::MarketingSDK::Core::Ventrix {

/// The way to the maker's own analytics client. Every call goes to the platform unchanged.
class VentrixManager : public ManagerBase {
public:
    // Used both when the platform is created and when IsDummy compares names, so the two cannot
    // drift apart. It has to equal the type name that the dummy platform reports.
    static constexpr const char* DummyPlatformTypeName = "Tovarin.MarketingSDK.Dummy.Ventrix.DummyVentrixPlatform";

    VentrixManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings);

    // Two of the three arguments are there for the common manager interface and are not used by
    // this manager.
    void Initialize(bool dataSharable, bool isFirstSession, TimePoint firstSessionTime) override;
    void OnDataSharableChanged(bool dataSharable) override;

    // Decided by type name, so this header does not need to include the dummy class.
    bool IsDummy() const { return _platform->TypeName() == DummyPlatformTypeName; }
    // The platform's own state; the manager keeps no flag of its own that could disagree with it.
    bool IsInitialized() const { return _platform->IsInitialized(); }

    void SetLogLevel(LogLevel logLevel) { _platform->SetLogLevel(logLevel); }
    // Takes one object for each kind that an event can ask for in DependencyTypes. UserDataLite
    // derives from UserData, so a lite object also compiles as the first argument, but a full one
    // is refused as the second.
    void SetUserData(const std::shared_ptr<Data::UserData>& userData,
                     const std::shared_ptr<Data::UserDataLite>& userDataLite) {
        _platform->SetUserData(userData, userDataLite);
    }
    void SetUsername(const std::string& username) { _platform->SetUsername(username); }
    void AddOrUpdateAbTestData(const Data::ABTestData& abTestData) { _platform->AddOrUpdateAbTestData(abTestData); }

    // The general way in, for a record the caller has already built. Passing by reference keeps
    // its dynamic type, so its own field mapping still applies.
    void SendEvent(const Data::IAnalyticData& data) { _platform->SendEvent(data); }
    void SendLevelEvent(int previousLevel, int currentLevel, ProgressType progressType) {
        _platform->SendLevelEvent(previousLevel, currentLevel, progressType);
    }
    // Five of the arguments are strings, and the compiler will not notice if two of them are
    // exchanged.
    void SendAdImpressionEvent(const std::string& adName, AdType adType, double cpm, const std::string& cpmCurrency,
                               const std::string& network, const std::string& placementId,
                               const std::string& screenName) {
        _platform->SendAdImpressionEvent(adName, adType, cpm, cpmCurrency, network, placementId, screenName);
    }
    void SendClickEvent(const std::string& screenName, const std::string& buttonName) {
        _platform->SendClickEvent(screenName, buttonName);
    }
    // Carries fewer values than ConsentData has fields: the notification setting and the ATT
    // status are not among them.
    void SendConsentEvent(bool isGdprCountry, bool gdpr, const std::string& action, const std::string& type,
                          const std::string& screen) {
        _platform->SendConsentEvent(isGdprCountry, gdpr, action, type, screen);
    }
    // The amount and the last value are both 64-bit integers, so keep them apart when calling. The
    // four optionals at the end have no defaults and must be passed even when empty.
    void SendDiffEvent(const std::string& itemId, const std::string& itemType, std::int64_t itemAmount,
                       const std::string& reason, const std::string& reasonAction, std::int64_t lastValue,
                       DiffType diffType, const std::optional<std::string>& reasonId,
                       std::optional<std::int64_t> reasonStep, const std::optional<std::string>& reasonEventUuid,
                       const std::optional<std::string>& transactionId) {
        _platform->SendDiffEvent(itemId, itemType, itemAmount, reason, reasonAction, lastValue, diffType, reasonId,
                                 reasonStep, reasonEventUuid, transactionId);
    }
    void SendGameEventEvent(std::int64_t eventId, const std::string& eventType, std::int64_t joinCount,
                            const std::string& joinType, std::int64_t missionId, const std::string& missionStatus,
                            const std::string& missionType, std::int64_t totalMissions, std::int64_t claimedMissions) {
        _platform->SendGameEventEvent(eventId, eventType, joinCount, joinType, missionId, missionStatus, missionType,
                                      totalMissions, claimedMissions);
    }
    void SendEventJoinEvent(std::int64_t eventId, const std::string& joinType, const std::string& eventType) {
        _platform->SendEventJoinEvent(eventId, joinType, eventType);
    }
    // The country comes after the two GDPR flags here, but before them in the constructor of
    // SessionData. Do not copy an argument list from one to the other.
    void SendSessionEvent(const Data::Identifications& identifications, bool isNotificationLogin,
                          const std::string& notificationId, bool isGDPRCountry, bool gdpr, const std::string& country,
                          const std::optional<std::string>& username, const std::optional<std::string>& installSource) {
        _platform->SendSessionEvent(identifications, isNotificationLogin, notificationId, isGDPRCountry, gdpr, country,
                                    username, installSource);
    }
    void SendSignUpEvent(bool isReferred, const std::string& referenceToken) {
        _platform->SendSignUpEvent(isReferred, referenceToken);
    }
    void SendSocialEvent(const std::string& type, const std::string& action, const std::string& reason,
                         const std::optional<std::string>& detail) {
        _platform->SendSocialEvent(type, action, reason, detail);
    }
    void SendTutorialEvent(std::int64_t step, const std::string& stepName, const std::string& tutorialName) {
        _platform->SendTutorialEvent(step, stepName, tutorialName);
    }
    void SendUpgradeEvent(const std::string& progressionType, std::int64_t progressionId, std::int64_t progressionLevel,
                          UpgradeType upgradeType) {
        _platform->SendUpgradeEvent(progressionType, progressionId, progressionLevel, upgradeType);
    }
    // The message is passed by its exact type, so no field is lost on the way, and the caller
    // keeps ownership.
    void SendAdErrorEvent(const std::string& logType, const Data::AdErrorMessageData& message) {
        _platform->SendAdErrorEvent(logType, message);
    }
    void SendErrorEvent(const std::string& logType, const Data::ErrorMessageData& message) {
        _platform->SendErrorEvent(logType, message);
    }
    // An empty duplicateReceipt means that nothing is known, which differs from false. The local
    // currency and the local price are separate optionals, and nothing here requires them to come
    // together.
    void SendIAPEvent(const std::string& productName, const std::string& productId, const std::string& productType,
                      double price, const std::string& receiptInfo, const std::optional<std::string>& localCurrency,
                      std::optional<double> localPrice, std::optional<bool> duplicateReceipt,
                      const std::optional<std::string>& screenName) {
        _platform->SendIAPEvent(productName, productId, productType, price, receiptInfo, localCurrency, localPrice,
                                duplicateReceipt, screenName);
    }
    // An empty optional and an empty list of items are both possible and are passed on as they
    // are.
    void SendBundleJoinEvent(const std::string& bundleId, const std::string& bundleType, const std::string& bundleName,
                             const std::string& screen, const std::optional<std::vector<Data::IAPItemData>>& items) {
        _platform->SendBundleJoinEvent(bundleId, bundleType, bundleName, screen, items);
    }
    void SendAudioAdMissedOpportunityEvent(const std::string& key,
                                           const Data::AudioAdMissedOpportunityMessageData& data) {
        _platform->SendAudioAdMissedOpportunityEvent(key, data);
    }

private:
    // Owned by the manager alone and set once in its constructor. The methods above dereference it
    // without a test, so it must never be reset while the manager is in use.
    std::unique_ptr<VentrixPlatformBase> _platform;
};

} // namespace Tovarin::MarketingSDK::Core::Ventrix
