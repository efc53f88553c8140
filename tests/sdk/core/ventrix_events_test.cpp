/*
 * Checks the JSON that the Ventrix records and the event builder give, and the errors they raise.
 * Sample records are written with `ToJson`, read back with `FromJson` and written again, so that
 * both directions are held to the same text. The builder tests put parts into an `EventBuilder` in
 * a chosen order and compare the merged object with a literal. Broken values are expected to fail
 * when a record is written or read, not when it is built.
 */
#include "engine/core/log.h"
#include "engine/platform/json.h"
#include "sdk/core/analytics/hyper_casual_level_data.h"
#include "sdk/core/ventrix/event_builder.h"
#include "sdk/core/ventrix/ventrix_platform_base.h"

#include <gmock/gmock.h>

namespace {

using namespace Sdk::Ventrix::Events::Data;
using Tovarin::Ventrix::Events::EventBuilder;

// `SomeGlobalData` uses this id for the user and for the event. The zero id below is accepted as
// `idfa_gps_adid` but refused as `user_id`.
constexpr const char* Uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* ZeroUuid = "00000000-0000-0000-0000-000000000000";

// Some values change on the way out: "Android" is written as "android" and "en-US" as "en". The
// arguments go by position, so their order has to follow the fields of `GlobalData`.
GlobalData SomeGlobalData(const char* userId = Uuid) {
    return {userId,
            2,
            Uuid,
            "game",
            "com.game",
            Sdk::MarketName::GooglePlay,
            false,
            "Android",
            "en-US",
            ZeroUuid,
            "",
            7,
            Sdk::GameType::HyperCasual,
            "eu",
            30,
            {{"tone", {true, 1, "tone", "bold"}}}};
}

// The address and the status are not checked here. A bad one fails only when the record is
// written, which lets the failure cases below build such a session first.
SessionData SomeSession(const char* address, Sdk::ATTStatus status = Sdk::ATTStatus::Denied) {
    const AttributionInfo attribution{Sdk::AppTrackingPlatform::Appsflyer, "a1", "net", "camp", "set", "ad", true};
    // The empty string still appears in the JSON as `facebook_id`, while the three `{}` arguments
    // leave no key at all.
    const Identifications ids(attribution, "", {}, MediationInfo{Sdk::AdMediationPlatform::ApplovinMax, "m1"}, {}, {});
    return {address, ids, false, "", "DEU", "os 1", true, true, false, status};
}

template <class T>
void ExpectForm(const T& record, const std::string& json) {
    // Parsing and dumping the literal removes its line breaks and indentation, so tests can lay it
    // out freely.
    EXPECT_EQ(record.ToJson(), Engine::Json::parse(json).dump());
    // The round trip compares texts, so a record type needs no equality operator.
    EXPECT_EQ(FromJson<T>(json).ToJson(), record.ToJson());
}

TEST(VentrixEvents, AnEventIsOneObjectAtAnyDate) {
    // This date is 2208988800 seconds after 1970, more than a signed 32-bit number holds
    // (2147483647), so a narrow timestamp would show up in `event_ts`.
    Engine::Calendar::Simulate(Engine::Calendar::FromUtc({2040, 1, 1}));
    Engine::Reachability::Override(Engine::NetworkReachability::ViaCarrierDataNetwork);
    const GlobalData global = SomeGlobalData();
    // The time is a float. Widened to double without care it would be written as
    // 0.10000000149011612, but 0.1 is expected.
    const HyperCasualLevelData level(0, 1, Sdk::ProgressType::Start, "L1", 0.1F);
    const HyperCasualLiteUserData user(1);

    EventBuilder builder;
    // A builder without parts gives an empty text. Once it has event data, a missing container is
    // an error instead.
    EXPECT_EQ(builder.ToString(), "");
    builder.AddEventData(level).AddEventData(user);
    EXPECT_THROW(builder.ToString(), Engine::Error);
    // The failed `ToString` leaves the builder usable: the two parts added before it still appear
    // in the result.
    builder.SetContainerData(global);

    EXPECT_EQ(builder.ToString(), Engine::Json::parse(R"({
        "user_id": "0f8fad5b-d9cb-469f-a165-70867728950e", "session_id": 2,
        "event_uuid": "0f8fad5b-d9cb-469f-a165-70867728950e", "app_name": "game", "app_id": "com.game",
        "market_name": "google_play", "event_ts": "2208988800", "global_schema_version": 1, "is_admin": false,
        "os_name": "android", "device_language": "en", "idfa_gps_adid": "00000000-0000-0000-0000-000000000000",
        "idfv": "", "app_version": 7, "game_type": "hyper_casual", "server_region": "eu", "session_time": 30,
        "ab_test_obj": {"tone": {"is_for_new_user": true, "test_id": 1, "test_name": "tone", "test_variant": "bold"}},
        "user_data_app_name": "hyper_casual_lite", "user_data_version": 1, "event_name": "level",
        "event_schema_version": 1,
        "event_data": {"old_level": 0, "new_level": 1, "progress_type": "start", "level_id": "L1", "level_time": 0.1,
                       "network_reachability": "carrier", "level": {"property_name": "level", "property_amount": 1}}
    })")
                                      .dump());
    EXPECT_EQ(FromJson<GlobalData>(global.ToJson()).ToJson(), global.ToJson());
}

TEST(VentrixEvents, RecordsAreWrittenAndReadBack) {
    // "DEU" is written as "de". The round trip then reads "de" and has to write it unchanged, so
    // the conversion must also accept its own result.
    ExpectForm(SomeSession("::1"), R"({"event_name": "session", "event_schema_version": 1, "client_ip": "::1",
        "identifications": {
            "attribution_id": [{"name": "appsflyer", "id": "a1", "network_name": "net", "campaign_name": "camp",
                                "ad_set_name": "set", "ad_name": "ad", "is_organic": true}],
            "facebook_id": "", "mediation_id": [{"name": "applovinmax", "id": "m1"}]},
        "is_notification_login": false, "notification_id": "", "country": "de", "os_version": "os 1",
        "notifications_enabled": true, "is_gdpr_country": true, "gdpr": false, "att_status": "denied"})");

    ExpectForm(DiffData("coin", "soft", 5, "win", "earn", 20, Sdk::DiffType::Source, {}, 3),
               R"({"event_name": "diff", "event_schema_version": 1, "diff_type": "source", "item_id": "coin",
                   "item_type": "soft", "item_amount": 5, "reason": "win", "reason_action": "earn", "reason_step": 3,
                   "last_value": 20})");

    // Here unset fields are written as null instead of being left out, and the ad type as a
    // number. The text is compared as it stands, so the order of the keys counts too.
    const auto missed = std::make_shared<AudioAdMissedOpportunityMessageData>();
    missed->AdType = Sdk::AdType::Rewarded;
    missed->Reason = "cooldown";
    EXPECT_EQ(
        LogData("missed", missed).ToJObject()["message"].dump(),
        R"({"ad_name":null,"ad_type":3,"network":null,"placement_id":null,"screen_name":null,"reason":"cooldown"})");
}

TEST(VentrixEvents, ARecordThatBreaksACheckFails) {
    // The record is built while the table of cases is filled, and only `ToJson` runs inside the
    // attempt. A constructor that threw would end the test before the first case.
    const auto writing = [](auto record) { return [record] { record.ToJson(); }; };
    const auto impression = [](double cpm, const char* currency) {
        return AdImpressionData("ad", Sdk::AdType::Banner, cpm, currency, "net", "", "");
    };
    // The prefix holds valid fields, so a failure comes from `fields`: what is wrong in it, or
    // what it lacks.
    const auto readingLevel = [](std::string fields) {
        return [fields] {
            FromJson<LevelData>(R"({"event_name": "level", "event_schema_version": 1, "old_level": 0, )" + fields +
                                "}");
        };
    };

    // The euro sign is one UTF-16 unit and the emoji two, which makes three, while "euro" with
    // four is refused below. In UTF-8 the same text has seven bytes. A price of exactly zero is
    // allowed.
    EXPECT_NO_THROW(impression(0.0, "€🙂").ToJson()) << "lengths count UTF-16 units";
    // NaN has a case of its own because it fails every ordered comparison, so a plain test for
    // "below zero" would let it pass. The text "1" as `new_level` is reported before the missing
    // `progress_type`.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {writing(impression(-0.5, "usd")), "Cannot marshal type double"},
        {writing(impression(std::nan(""), "usd")), "Cannot marshal type double"},
        {writing(impression(1.0, "euro")), "Cannot marshal type string"},
        {writing(LevelData(0, 0, Sdk::ProgressType::Fail)), "Cannot marshal type long"},
        {writing(LevelData(0, 1, Sdk::ProgressType::Fail, "")), "Cannot marshal type string"},
        {writing(SomeSession("1.2.3")), "Cannot marshal type ipv4 or ipv6"},
        {writing(SomeSession("1.2.3.4", Sdk::ATTStatus::NotAvailable)), "Cannot marshal type AttStatus"},
        {writing(SomeGlobalData(ZeroUuid)), "Cannot marshal type string"},
        {readingLevel(R"("new_level": 1, "progress_type": "Start")"), "Cannot unmarshal type ProgressType"},
        {readingLevel(R"("new_level": "1")"), "Cannot unmarshal type long"},
        {readingLevel(R"("new_level": 1)"), "Required property 'progress_type' is missing"},
    };
    for (const auto& [attempt, message] : cases) {
        EXPECT_THAT(attempt, testing::ThrowsMessage<Engine::Error>(testing::StrEq(message)));
    }
}

TEST(VentrixEvents, LaterPartsMergeIntoEarlierOnes) {
    struct Extras : IAnalyticData {
        std::optional<Sdk::Parameters> values;
        std::vector<Currency> wallet;

        void MapFields(RecordFields& fields) override {
            fields.Map("values", values);
            fields.Map("wallet", wallet);
        }
    };
    Extras first;
    first.values = Sdk::Parameters{{"kept", 1}, {"replaced", 1}};
    first.wallet = {{"coins", 1}};
    Extras second;
    // A null does not replace an earlier value, so "kept" stays 1. "replaced" changes from a
    // number to a text, and "empty" stays as null because nothing came before it.
    second.values = Sdk::Parameters{{"kept", {}}, {"replaced", "two"}, {"empty", {}}};
    second.wallet = {{"coins", 2}, {"gems", 3}};

    const GlobalData global = SomeGlobalData();
    EventBuilder builder;
    builder.SetContainerData(global);
    // Adding `first` again at the end changes nothing. If the last part simply won, "replaced" and
    // the coins would both go back to 1.
    builder.AddEventData(first).AddEventData(second).AddEventData(first);
    // The wallet has two entries, not three: the second amount of coins takes the place of the
    // first.
    EXPECT_EQ(builder.ToJObject()["event_data"], Engine::Json::parse(R"({
        "values": {"kept": 1, "replaced": "two", "empty": null},
        "wallet": [{"currency_name": "coins", "currency_amount": 2}, {"currency_name": "gems", "currency_amount": 3}]})"));
}

} // namespace
