#pragma once

#include "sdk/core/ventrix/ventrix_platform_base.h"
#include "ventrix/core/ventrix.h"

namespace Tovarin::MarketingSDK::Production::VentrixRelease {

namespace Data = Tovarin::Ventrix::Core::Data;

/// The platform of the SDK's Ventrix manager. It creates the client's object, if the settings want one, and passes
/// every call on unchanged. The client starts itself.
class VentrixPlatform : public Sdk::Ventrix::VentrixPlatformBase {
public:
    VentrixPlatform(const Engine::Ref<Engine::Component>& monoHandler, Sdk::Settings& settings);

    void Initialize(bool dataSharable) override;
    void DataSharableChanged(bool dataSharable) override { _dataSharable = dataSharable; }

    void SetLogLevel(Sdk::LogLevel logLevel) override { Client::SetLogLevel(logLevel); }
    void SetUserData(const std::shared_ptr<Data::UserData>& userData,
                     const std::shared_ptr<Data::UserDataLite>& userDataLite) override {
        Client::SetUserData(userData, userDataLite);
    }
    void SetUsername(const std::string& username) override { Client::SetUsername(username); }
    void AddOrUpdateAbTestData(const Data::ABTestData& abTestData) override {
        Client::AddOrUpdateABTestData(abTestData);
    }

    void SendEvent(const Data::IAnalyticData& data) override { Client::SendEvent(data); }
    void SendLevelEvent(int previousLevel, int currentLevel, Sdk::ProgressType progressType) override {
        Client::SendLevelEvent(previousLevel, currentLevel, progressType);
    }
    void SendAdImpressionEvent(const std::string& adName, Sdk::AdType adType, double cpm,
                               const std::string& cpmCurrency, const std::string& network,
                               const std::string& placementId, const std::string& screenName) override {
        Client::SendAdImpressionEvent(adName, adType, cpm, cpmCurrency, network, placementId, screenName);
    }
    void SendClickEvent(const std::string& screenName, const std::string& buttonName) override {
        Client::SendClickEvent(screenName, buttonName);
    }
    void SendConsentEvent(bool isGdprCountry, bool gdpr, const std::string& action, const std::string& type,
                          const std::string& screen) override {
        Client::SendConsentEvent(isGdprCountry, gdpr, action, type, screen);
    }
    void SendDiffEvent(const std::string& itemId, const std::string& itemType, std::int64_t itemAmount,
                       const std::string& reason, const std::string& reasonAction, std::int64_t lastValue,
                       Sdk::DiffType diffType, const std::optional<std::string>& reasonId,
                       std::optional<std::int64_t> reasonStep, const std::optional<std::string>& reasonEventUuid,
                       const std::optional<std::string>& transactionId) override {
        Client::SendDiffEvent(itemId, itemType, itemAmount, reason, reasonAction, lastValue, diffType, reasonId,
                              reasonStep, reasonEventUuid, transactionId);
    }
    void SendGameEventEvent(std::int64_t eventId, const std::string& eventType, std::int64_t joinCount,
                            const std::string& joinType, std::int64_t missionId, const std::string& missionStatus,
                            const std::string& missionType, std::int64_t totalMissions,
                            std::int64_t claimedMissions) override {
        Client::SendGameEventEvent(eventId, eventType, joinCount, joinType, missionId, missionStatus, missionType,
                                   totalMissions, claimedMissions);
    }
    void SendEventJoinEvent(std::int64_t eventId, const std::string& joinType, const std::string& eventType) override {
        Client::SendEventJoinEvent(eventId, joinType, eventType);
    }
    void SendSessionEvent(const Data::Identifications& identifications, bool isNotificationLogin,
                          const std::string& notificationId, bool isGDPRCountry, bool gdpr, const std::string& country,
                          const std::optional<std::string>& username,
                          const std::optional<std::string>& installSource) override {
        Client::SendSessionEvent(identifications, isNotificationLogin, notificationId, isGDPRCountry, gdpr, country,
                                 username, installSource);
    }
    void SendSignUpEvent(bool isReferred, const std::string& referenceToken) override {
        Client::SendSignUpEvent(isReferred, referenceToken);
    }
    void SendSocialEvent(const std::string& type, const std::string& action, const std::string& reason,
                         const std::optional<std::string>& detail) override {
        Client::SendSocialEvent(type, action, reason, detail);
    }
    void SendTutorialEvent(std::int64_t step, const std::string& stepName, const std::string& tutorialName) override {
        Client::SendTutorialEvent(step, stepName, tutorialName);
    }
    void SendUpgradeEvent(const std::string& progressionType, std::int64_t progressionId, std::int64_t progressionLevel,
                          Sdk::UpgradeType upgradeType) override {
        Client::SendUpgradeEvent(progressionType, progressionId, progressionLevel, upgradeType);
    }
    void SendAdErrorEvent(const std::string& logType, const Data::AdErrorMessageData& message) override {
        Client::SendAdErrorEvent(logType, message);
    }
    void SendErrorEvent(const std::string& logType, const Data::ErrorMessageData& message) override {
        Client::SendErrorEvent(logType, message);
    }
    void SendIAPEvent(const std::string& productName, const std::string& productId, const std::string& productType,
                      double price, const std::string& receiptInfo, const std::optional<std::string>& localCurrency,
                      std::optional<double> localPrice, std::optional<bool> duplicateReceipt,
                      const std::optional<std::string>& screenName) override {
        Client::SendIAPEvent(productName, productId, productType, price, receiptInfo, localCurrency, localPrice,
                             duplicateReceipt, screenName);
    }
    void SendBundleJoinEvent(const std::string& bundleId, const std::string& bundleType, const std::string& bundleName,
                             const std::string& screen,
                             const std::optional<std::vector<Data::IAPItemData>>& items) override {
        Client::SendBundleJoinEvent(bundleId, bundleType, bundleName, screen, items);
    }
    void SendAudioAdMissedOpportunityEvent(const std::string& logType,
                                           const Data::AudioAdMissedOpportunityMessageData& message) override {
        Client::SendAudioAdMissedOpportunityEvent(logType, message);
    }

private:
    using Client = Tovarin::Ventrix::Core::Ventrix;

    /// Only noted: events are cached and sent whatever it says.
    bool _dataSharable = false;
};

} // namespace Tovarin::MarketingSDK::Production::VentrixRelease
