/*
 * Describes the events for a session, a first start and an answer about consent, with the ids that
 * a session carries. AttributionInfo and MediationInfo are plain inputs; Identifications turns
 * them into records and SessionData holds the result. Each event states its name and the kind of
 * user data that must go with it. The fields are public and have defaults, so a record can be
 * built by constructor or filled in field by field.
 */
#pragma once

#include "sdk/core/ventrix/event_payload.h"

namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data {

/// The player's id at another service.
struct Identification : Record {
    Identification() = default;
    Identification(std::string name, std::string id);

    std::string Name;
    std::string Id;

protected:
    // Protected rather than private because TrackingIdentification calls it to map the name and id
    // before its own fields.
    void MapFields(RecordFields& fields) override;
};

/// The player's id at an attribution service, with the campaign that brought them.
struct TrackingIdentification : Identification {
    TrackingIdentification() = default;
    TrackingIdentification(std::string name, std::string id, std::string networkName, std::string campaignName,
                           std::string adSetName, std::string adName, bool isOrganic);

    std::string NetworkName;
    std::string CampaignName;
    std::string AdSetName;
    std::string AdName;
    bool IsOrganic = false;

private:
    void MapFields(RecordFields& fields) override;
};

// What is known from an attribution service, as plain data. It is not a Record and has no field
// mapping, so it reaches an event only by way of ToIdentification.
struct AttributionInfo {
    AppTrackingPlatform Platform = AppTrackingPlatform::Unknown;
    std::string Id;
    std::string NetworkName;
    std::string CampaignName;
    std::string AdSetName;
    std::string AdName;
    bool IsOrganic = false;

    TrackingIdentification ToIdentification() const;
};

// The counterpart for ad mediation, with no more than a platform and an id.
struct MediationInfo {
    AdMediationPlatform Platform = AdMediationPlatform::Unknown;
    std::string Id;

    Identification ToIdentification() const;
};

/// The player's ids at all the other services.
struct Identifications : Record {
    Identifications() = default;
    // The two infos are read and converted, so they are taken by reference; the strings are taken
    // by value and moved into place.
    Identifications(const std::optional<AttributionInfo>& attributionInfo, std::optional<std::string> facebookId,
                    std::optional<std::string> gameAnalyticsId, const std::optional<MediationInfo>& mediationInfo,
                    std::optional<std::string> firebaseInstallationUuid, std::optional<std::string> storeLoginId);

    // A list although the constructor puts in one entry at most. Code that fills the field
    // directly may add more.
    std::optional<std::vector<TrackingIdentification>> AttributionId;
    std::optional<std::string> FacebookId;
    std::optional<std::string> FirebaseInstallationUuid;
    std::optional<std::string> GameAnalyticsId;
    // Holds Identification by value, so a TrackingIdentification placed here would keep only its
    // name and id. That is why the attribution entries have a list of their own type.
    std::optional<std::vector<Identification>> MediationId;
    std::optional<std::string> StoreLoginId;

private:
    void MapFields(RecordFields& fields) override;
};

/// Whether the text is an IPv4 or IPv6 address.
bool IsIpAddress(std::string_view text);

/// A session began.
struct SessionData : EventPayload {
    SessionData() = default;
    // Username and install source may be left out. Four flags are among the other arguments, two
    // of them adjacent, so their order needs care.
    SessionData(std::string clientIp, Data::Identifications identifications, bool isNotificationLogin,
                std::string notificationId, std::string country, std::string osVersion, bool notificationsEnabled,
                bool isGDPRCountry, bool gdpr, Core::ATTStatus attStatus, std::optional<std::string> username = {},
                std::optional<std::string> installSource = {});

    std::string ClientIp;
    // The member has the name of its type, so the type must be reached through the namespace, here
    // and in the constructor.
    Data::Identifications Identifications;
    bool IsNotificationLogin = false;
    std::string NotificationId;
    // The constructor stores the two-letter form, and the mapping asks for exactly two characters.
    std::string Country;
    std::string OSVersion;
    bool NotificationsEnabled = false;
    bool IsGDPRCountry = false;
    bool Gdpr = false;
    Core::ATTStatus AttStatus{};
    std::optional<std::string> Username;
    std::optional<std::string> InstallSource;

    std::string EventName() const override { return "session"; }
    // A session asks for the full user data, while the sign-up and consent events make do with the
    // lite one.
    std::vector<UserDataKind> DependencyTypes() const override { return {UserDataKind::UserData}; }

private:
    void MapFields(RecordFields& fields) override;
};

/// The player's first start.
struct SignUpData : EventPayload {
    SignUpData() = default;
    // An empty reference token is accepted by the mapping, so a player who was not referred needs
    // no placeholder.
    SignUpData(std::string clientIp, bool isReferred, std::string referenceToken);

    std::string ClientIp;
    bool IsReferred = false;
    std::string ReferenceToken;

    std::string EventName() const override { return "sign_up"; }
    std::vector<UserDataKind> DependencyTypes() const override { return {UserDataKind::UserDataLite}; }

private:
    void MapFields(RecordFields& fields) override;
};

/// The player answered a question of consent.
struct ConsentData : EventPayload {
    ConsentData() = default;
    // Takes the flags in the order of the fields, with the country flag before the answer itself.
    ConsentData(bool isGdprCountry, bool gdpr, bool notificationsEnabled, Core::ATTStatus attStatus, std::string action,
                std::string type, std::string screen);

    bool IsGdprCountry = false;
    bool Gdpr = false;
    bool NotificationsEnabled = false;
    // Zeroed by the braces, so a default-made record has a defined value before the real status is
    // set.
    Core::ATTStatus AttStatus{};
    std::string Action;
    std::string Type;
    std::string Screen;

    std::string EventName() const override { return "consent"; }
    std::vector<UserDataKind> DependencyTypes() const override { return {UserDataKind::UserDataLite}; }

private:
    void MapFields(RecordFields& fields) override;
};

} // namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data
