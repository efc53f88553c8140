/*
 * Fills the session, sign-up and consent records and names each of their fields for RecordFields.
 * Loose ids and platform details go in through the constructors, where AttributionInfo and
 * MediationInfo are turned into records that can be sent. MapFields later pairs each member with
 * its key and, for many texts, a TextRule. Events map the fields of EventPayload before their own.
 * The keys are what the receiver sees, so renaming a member is harmless but changing a key is not.
 */
#include "sdk/core/ventrix/records/session_records.h"
#include "engine/core/text.h"

#include <arpa/inet.h>

namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data {
namespace {

// Judges by a predicate instead of by length. An empty string is no address, so the ClientIp of a
// default-made SessionData does not meet this rule until it is set.
constexpr TextRule IpAddress{.matches = IsIpAddress, .typeName = "ipv4 or ipv6"};
// Shared by the plain ids from other services. The lower bound of 0 admits an empty id, and 256 is
// the upper bound.
constexpr TextRule ForeignId{0, 256};

} // namespace

bool IsIpAddress(std::string_view text) {
    // inet_pton needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string address(text);
    // Large enough for either family: IPv6 writes 16 bytes and IPv4 only 4. The parsed value
    // itself is not used.
    in6_addr parsed{};
    // Compared with 1 because inet_pton also returns -1, for an unsupported family, and that would
    // count as true.
    return ::inet_pton(AF_INET, address.c_str(), &parsed) == 1 || ::inet_pton(AF_INET6, address.c_str(), &parsed) == 1;
}

Identification::Identification(std::string name, std::string id) : Name(std::move(name)), Id(std::move(id)) {}

void Identification::MapFields(RecordFields& fields) {
    fields.Map("name", Name);
    fields.Map("id", Id);
}

TrackingIdentification::TrackingIdentification(std::string name, std::string id, std::string networkName,
                                               std::string campaignName, std::string adSetName, std::string adName,
                                               bool isOrganic)
    : Identification(std::move(name), std::move(id)), NetworkName(std::move(networkName)),
      CampaignName(std::move(campaignName)), AdSetName(std::move(adSetName)), AdName(std::move(adName)),
      IsOrganic(isOrganic) {}

void TrackingIdentification::MapFields(RecordFields& fields) {
    // Puts name and id in front of the campaign fields. Without this call an attribution entry
    // would go out with no id at all.
    Identification::MapFields(fields);
    fields.Map("network_name", NetworkName);
    fields.Map("campaign_name", CampaignName);
    fields.Map("ad_set_name", AdSetName);
    fields.Map("ad_name", AdName);
    fields.Map("is_organic", IsOrganic);
}

// The platform's enumerator name in lower case becomes the record's name, so Unknown gives
// "unknown". Renaming an enumerator therefore changes what is sent. The strings are copied and the
// info stays as it was.
TrackingIdentification AttributionInfo::ToIdentification() const {
    return {Engine::ToLower(Engine::EnumName(Platform)), Id, NetworkName, CampaignName, AdSetName, AdName, IsOrganic};
}

// Names the record in the same way as AttributionInfo does, but there is no campaign to carry, so
// the plain Identification is enough.
Identification MediationInfo::ToIdentification() const {
    return {Engine::ToLower(Engine::EnumName(Platform)), Id};
}

// The parameters come in another order than the fields, and four of them are optional strings, so
// a swapped pair would still compile.
Identifications::Identifications(const std::optional<AttributionInfo>& attributionInfo,
                                 std::optional<std::string> facebookId, std::optional<std::string> gameAnalyticsId,
                                 const std::optional<MediationInfo>& mediationInfo,
                                 std::optional<std::string> firebaseInstallationUuid,
                                 std::optional<std::string> storeLoginId)
    : FacebookId(std::move(facebookId)), FirebaseInstallationUuid(std::move(firebaseInstallationUuid)),
      GameAnalyticsId(std::move(gameAnalyticsId)), StoreLoginId(std::move(storeLoginId)) {
    // With no info the optional stays empty, which is not the same as a list of no entries. With
    // info the list has exactly one entry.
    if (attributionInfo) {
        AttributionId = std::vector{attributionInfo->ToIdentification()};
    }
    if (mediationInfo) {
        MediationId = std::vector{mediationInfo->ToIdentification()};
    }
}

void Identifications::MapFields(RecordFields& fields) {
    fields.Map("attribution_id", AttributionId);
    fields.Map("facebook_id", FacebookId, ForeignId);
    fields.Map("firebase_installation_uuid", FirebaseInstallationUuid, ForeignId);
    fields.Map("game_analyst_id", GameAnalyticsId, ForeignId);
    fields.Map("mediation_id", MediationId);
    fields.Map("store_login_id", StoreLoginId, ForeignId);
}

// The country is converted here and nowhere else in this record. A Country assigned directly to
// the field is mapped just as it stands, so it must already be a two-letter code.
SessionData::SessionData(std::string clientIp, Data::Identifications identifications, bool isNotificationLogin,
                         std::string notificationId, std::string country, std::string osVersion,
                         bool notificationsEnabled, bool isGDPRCountry, bool gdpr, Core::ATTStatus attStatus,
                         std::optional<std::string> username, std::optional<std::string> installSource)
    : ClientIp(std::move(clientIp)), Identifications(std::move(identifications)),
      IsNotificationLogin(isNotificationLogin), NotificationId(std::move(notificationId)),
      Country(ToTwoLetterCode(country)), OSVersion(std::move(osVersion)), NotificationsEnabled(notificationsEnabled),
      IsGDPRCountry(isGDPRCountry), Gdpr(gdpr), AttStatus(attStatus), Username(std::move(username)),
      InstallSource(std::move(installSource)) {}

void SessionData::MapFields(RecordFields& fields) {
    // The fields common to events come from the base; an override that skipped this call would
    // drop them.
    EventPayload::MapFields(fields);
    fields.Map("client_ip", ClientIp, IpAddress);
    fields.Map("identifications", Identifications);
    fields.Map("is_notification_login", IsNotificationLogin);
    fields.Map("notification_id", NotificationId, TextRule{0, 512});
    // Both bounds are 2, so "US" fits while "USA" and an empty string do not.
    fields.Map("country", Country, TextRule{2, 2});
    fields.Map("os_version", OSVersion, TextRule{2, 100});
    fields.Map("notifications_enabled", NotificationsEnabled);
    fields.Map("is_gdpr_country", IsGDPRCountry);
    fields.Map("gdpr", Gdpr);
    fields.Map("att_status", AttStatus);
    // A username that is present must have at least one character. A player without one is
    // expressed by the empty optional, not by an empty string.
    fields.Map("username", Username, TextRule{1, 256});
    fields.Map("install_source", InstallSource, TextRule{0, 50});
}

SignUpData::SignUpData(std::string clientIp, bool isReferred, std::string referenceToken)
    : ClientIp(std::move(clientIp)), IsReferred(isReferred), ReferenceToken(std::move(referenceToken)) {}

void SignUpData::MapFields(RecordFields& fields) {
    EventPayload::MapFields(fields);
    fields.Map("client_ip", ClientIp);
    fields.Map("is_referred", IsReferred);
    // The lower bound of 0 lets the default empty token pass.
    fields.Map("reference_token", ReferenceToken, TextRule{0, 512});
}

// The three flags stand side by side, as do the three strings, so arguments in the wrong order
// compile without complaint.
ConsentData::ConsentData(bool isGdprCountry, bool gdpr, bool notificationsEnabled, Core::ATTStatus attStatus,
                         std::string action, std::string type, std::string screen)
    : IsGdprCountry(isGdprCountry), Gdpr(gdpr), NotificationsEnabled(notificationsEnabled), AttStatus(attStatus),
      Action(std::move(action)), Type(std::move(type)), Screen(std::move(screen)) {}

void ConsentData::MapFields(RecordFields& fields) {
    EventPayload::MapFields(fields);
    fields.Map("is_gdpr_country", IsGdprCountry);
    fields.Map("gdpr", Gdpr);
    fields.Map("notifications_enabled", NotificationsEnabled);
    fields.Map("att_status", AttStatus);
    // These three texts may be empty, as they are in a default-made record, but are bounded at
    // 256.
    fields.Map("action", Action, TextRule{0, 256});
    fields.Map("type", Type, TextRule{0, 256});
    fields.Map("screen", Screen, TextRule{0, 256});
}

} // namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data
