/*
 * Checks the helpers under the SDK's managers: text conversion, log masking, main-thread dispatch,
 * web requests, user and device ids, fields reached by name, and quiet hours. Pure functions are
 * run over tables of inputs and results; the rest use the SDK fixture for its log, settings and
 * simulated clock. Several tests change process-wide state, such as the log level, the defined
 * Java classes or the remembered user id, and set up what they need before they check it.
 */
#include "engine/platform/stored_settings.h"
#include "sdk/core/android/android_bridge.h"
#include "sdk/core/notification/notification_period_time.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/utilities/device_utils.h"
#include "sdk/core/utilities/engine_main_thread_dispatcher.h"
#include "sdk/core/utilities/generic_utilities.h"
#include "sdk/core/utilities/json_serialization_option.h"
#include "sdk/core/utilities/security_utils.h"
#include "sdk/core/utilities/user_utils.h"
#include "sdk/core/utilities/utils.h"
#include "sdk/support/sdk_test.h"
#include "support/loopback_server.h"

#include <thread>

namespace Testing {
namespace {

using namespace Sdk::Utilities;
using Result = TovarinHttpClientResponse::Result;
using testing::ElementsAre;
using testing::HasSubstr;
namespace StoredSettings = Engine::StoredSettings;
using SdkUtilities = SdkTest;

// A capital starts a new word, so "ABTest" becomes three. Spaces give one underscore however many
// there are, but none before a digit: "Level 1" turns into "level1". A tab is dropped without
// separating, and a leading underscore goes too.
TEST(Utils, SnakeCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"A", "a"},
        {"Level Start", "level_start"},
        {"myEvent name", "my_event_name"},
        {"ABTest", "a_b_test"},
        {"already_snake", "already_snake"},
        {"Level 1", "level1"},
        {"a  b", "a_b"},
        {"a\tb", "ab"},
        {"_x", "x"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(Utils::ToSnakeCase(input), expected);
    }
}

// Covers Unicode spaces as well as ASCII ones. The zero-width space stays, because Unicode does
// not class it as white space, and bytes that are not valid UTF-8 pass through unchanged while the
// space between them is removed.
TEST(GenericUtilities, RemoveWhitespaceDropsEveryKindOfSpace) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {" a\tb\r\nc\v\f", "abc"},
        {"no\u00A0break\u0085", "nobreak"},
        {"em\u2003thin\u2009narrow\u202Fideographic\u3000line\u2028end", "emthinnarrowideographiclineend"},
        {"zero\u200Bwidth é", "zero\u200Bwidthé"},
        {"\xFF \xE2\x80", "\xFF\xE2\x80"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(GenericUtilities::RemoveWhitespace(input), expected) << input;
    }
}

TEST(Utils, Base64UrlCarriesAnyText) {
    // The text is C3 BF C2 BF 3F 3E in UTF-8, which plain Base64 writes as "w7/Cvz8+". It needs
    // both characters that the URL form replaces, / by _ and + by -.
    EXPECT_EQ(Utils::EncodeBase64Url("ÿ¿?>"), "w7_Cvz8-");
    for (const char* text : {"", "a", "ab", "ÿ¿?>", "Grüße 🙂"}) {
        EXPECT_EQ(Utils::DecodeBase64Url(Utils::EncodeBase64Url(text)), text);
    }
    // One Base64 character carries six bits, too few for a byte, so this is refused and not read
    // as empty.
    EXPECT_THROW(Utils::DecodeBase64Url("a"), Engine::Error);
}

TEST(SdkLog, MasksSecretsAndNothingElse) {
    // Names decide what is hidden, so ad_unit, level and ts stay, and an empty value stays empty.
    // A quoted value ends at its closing quote, not at an escaped one, or at the end of a text
    // that was cut off; a bare one ends at the next parameter or line. UUIDs are hidden wherever
    // they stand, even between encoded quotes.
    const std::pair<const char*, const char*> cases[] = {
        {"http://h/r?token=ab12&ad_unit=7&user_id=old%20id&idfv=&ts=5",
         "http://h/r?token=***&ad_unit=7&user_id=***&idfv=&ts=5"},
        {R"({"accessToken" : "a\"b", "userId":42,"level":3})", R"({"accessToken" : "***", "userId":***,"level":3})"},
        {"/players/0f8fad5b-d9cb-469f-a165-70867728950e/token", "/players/***/token"},
        {"?q=%220f8fad5b-d9cb-469f-a165-70867728950e%22", "?q=%22***%22"},
        {R"({"token":"cut off\)", R"({"token":"***)"},
        {"Link: game://gift?token=77\nData:\n   a : 1", "Link: game://gift?token=***\nData:\n   a : 1"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(Sdk::SDKLog::Mask(input), expected);
    }
}

TEST_F(SdkUtilities, TheLogWritesUpToItsLevel) {
    // Log lines carry the time, so the clock is fixed to make them comparable as whole texts.
    Engine::Calendar::Simulate(Engine::Calendar::FromLocal({2030, 1, 2, 14, 5, 9}));
    Sdk::SDKLog::SetLogLevel(Sdk::LogLevel::Warning);
    Sdk::SDKLog::Warning("one", "Tag");
    Sdk::SDKLog::Info("two", "Tag");
    // None silences even errors, yet the Editor line is still written: it does not depend on the
    // level.
    Sdk::SDKLog::SetLogLevel(Sdk::LogLevel::None);
    Sdk::SDKLog::Error("three", "Tag");
    Sdk::SDKLog::Editor("four", "Tag");
    EXPECT_THAT(LogLines(),
                ElementsAre("[Tovarin-WARNING] [Fr:14:05:09] one | Tag", "[Tovarin-EDITOR] [Fr:14:05:09] four | Tag"));
}

TEST_F(SdkUtilities, EveryLineIsMaskedAlsoWhereItsWriterForgot) {
    Engine::Calendar::Simulate(Engine::Calendar::FromLocal({2030, 1, 2, 14, 5, 9}));
    Sdk::SDKLog::SetLogLevel(Sdk::LogLevel::Debug);
    // Each writer passes its secret on unmasked, as plain text or inside an exception, so the
    // masking must happen in the log itself. An exception logged with Exception has neither level
    // nor time in front, and it is the one call here that counts as an error.
    Sdk::SDKLog::Debug("Sent get request. Url: /r?token=ab12 - Body: ", "SendRequest");
    Sdk::SDKLog::Warning(std::runtime_error(R"({"userId":"0f8fad5b-d9cb-469f-a165-70867728950e"})"), "Read");
    Sdk::SDKLog::Exception(std::runtime_error("/players/0f8fad5b-d9cb-469f-a165-70867728950e"), "Load");
    EXPECT_THAT(LogLines(),
                ElementsAre("[Tovarin-DEBUG] [Fr:14:05:09] Sent get request. Url: /r?token=*** - Body:  | "
                            "SendRequest",
                            R"([Tovarin-WARNING] [Fr:14:05:09] {"userId":"***"} | Read)", "/players/*** | Load"));
    EXPECT_EQ(TakeErrors().size(), 1U);
}

TEST_F(SdkUtilities, ADispatchedActionMayWaitForAThreadThatDispatches) {
    Spawn<EngineMainThreadDispatcher>();
    std::future<bool> inner;
    // The action runs on the main thread and waits there for a thread that enqueues another one.
    // If the queue stayed locked while its actions ran, the two would wait for each other for
    // ever. The join also ensures that inner is set before the test reads it.
    EngineMainThreadDispatcher::Enqueue([&] {
        std::jthread([&] {
            inner = EngineMainThreadDispatcher::EnqueueAsync([] { throw std::range_error("inner"); });
        }).join();
    });
    RunFrames(1);
    // The action added during the frame has run within that same frame, and its exception travels
    // through the future instead of escaping into the dispatcher.
    ASSERT_EQ(inner.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_THROW(inner.get(), std::range_error);
}

TEST_F(SdkUtilities, AFailedRequestIsLoggedWithoutItsSecrets) {
    // A 404 is still an answer: the callback gets the body together with ProtocolError. The secret
    // is in both the address and the request body, and the logged error may show neither.
    const LoopbackServer server({.status = 404, .body = "gone"});
    const JsonSerializationOption json;
    std::optional<TovarinHttpClientResponse> response;
    TovarinHttpClient::Post(
        server.Url("/?token=s3cret"), R"({"idfa":"s3cret"})", [&](const auto& answer) { response = answer; }, 0, {},
        &json);
    ASSERT_TRUE(RunUntilInRealTime([&] { return response.has_value(); }));

    EXPECT_EQ(response->result, Result::ProtocolError);
    EXPECT_EQ(response->response, "gone");
    EXPECT_EQ(server.Requests().at(0).Header("Content-Type"), "application/json");
    EXPECT_THAT(TakeErrors(),
                ElementsAre(testing::AllOf(HasSubstr("Error EngineWebRequest.Post : ProtocolError - Url : "),
                                           testing::Not(HasSubstr("s3cret")))));
}

TEST_F(SdkUtilities, RequestsEndThroughTheirCallbackUnlessAborted) {
    // Accepts requests and never answers, so a request to it stays open until it is aborted.
    const LoopbackServer silent(LoopbackServer::Hang());
    std::vector<Result> results;
    const auto note = [&](const TovarinHttpClientResponse& response) { results.push_back(response.result); };

    TovarinHttpClient::SendRequest(TovarinHttpClient::CreateRequest("get", silent.Url(), "", 0, {}, nullptr), note);
    // Ends within the frame, while the next request, given the same id 7, stays open. When the
    // first one finishes it must leave that id to its successor, or the abort below would find
    // nothing to stop.
    TovarinHttpClient::Get("", note, 0, {}, nullptr, 7);
    TovarinHttpClient::Get(silent.Url(), note, 0, {}, nullptr, 7);
    RunFrames(1);
    EXPECT_THAT(results, testing::UnorderedElementsAre(Result::Unknown, Result::ConnectionError));

    TovarinHttpClient::AbortRequest(7);
    EXPECT_EQ(Engine::Http::PendingCount(), 0U) << "the finished request must not take the reused id with it";
}

TEST_F(SdkUtilities, TheUserIdLastsAndSurvivesDamage) {
    // Forgetting the run makes UserId go back to the stored values, as a new process would.
    const auto idOfNextRun = [] {
        UserUtils::ForgetRun();
        return UserUtils::UserId();
    };
    const char* key = "MarketingSDK_EncryptedUserID";

    const std::string fresh = idOfNextRun();
    EXPECT_TRUE(Utils::IsUUID(fresh));
    EXPECT_EQ(idOfNextRun(), fresh);
    EXPECT_EQ(SecurityUtils::Decrypt(StoredSettings::GetString(key), "Qa7#Lp2w!Zr8^Tm4$Xk9&Hd3*"), fresh);

    // An unreadable id yields a new one for this run, and once an older plain id exists, that one
    // instead. The damaged entry is left as it is in both cases, and each of the two runs logs one
    // error.
    StoredSettings::SetString(key, "damaged");
    EXPECT_TRUE(Utils::IsUUID(idOfNextRun()));
    StoredSettings::SetString("VENTRIX_USERID", "older");
    EXPECT_EQ(idOfNextRun(), "older");
    EXPECT_EQ(StoredSettings::GetString(key), "damaged");
    EXPECT_EQ(TakeErrors().size(), 2U);

    // With the damaged entry gone, the next run stores the older id under the current key. It
    // therefore survives when its old entry is deleted as well.
    StoredSettings::DeleteKey(key);
    idOfNextRun();
    StoredSettings::DeleteKey("VENTRIX_USERID");
    EXPECT_EQ(idOfNextRun(), "older");
}

TEST_F(SdkUtilities, TheReportTokenIsSalted) {
    // The configured text is appended to the input, so "a" and "bc" make "abc", and the expected
    // value is the well-known SHA-1 digest of "abc". Putting the salt in front would hash "bca"
    // and fail.
    Configure("endpoints.json", R"({"impressionTokenSecret": "bc"})");
    EXPECT_EQ(SecurityUtils::GenerateToken("a"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(SdkUtilities, DeviceQueriesAnswerWhatThePhoneSaysOrAFallback) {
    using namespace Sdk::Android;
    // Builds Java objects from member names and their answers, nested as the calls go: activity,
    // application context, package manager, installer. The installer's package name decides which
    // store is reported.
    const ObjectHandle packages = MakeObject({{"getInstallerPackageName", Value("com.amazon.venezia")}});
    const ObjectHandle context = MakeObject({{"getPackageName", Value("game")}, {"getPackageManager", packages}});
    const ObjectHandle advertising = MakeObject({{"getId", Value("real")}, {"isLimitAdTrackingEnabled", Value(false)}});
    Bridge::DefineClass(Bridge::PlayerClassName,
                        MakeObject({{"currentActivity", MakeObject({{"getApplicationContext", context}})}}));
    Bridge::DefineClass(Bridge::VersionClassName, MakeObject({{"SDK_INT", Value(29)}}));
    Bridge::DefineClass(Bridge::AdvertisingIdClassName, MakeObject({{"getAdvertisingIdInfo", advertising}}));
    UserUtils::GetAdvertisingId();
    EXPECT_EQ(UserUtils::AdvertisingId(), "real");
    EXPECT_EQ(DeviceUtils::StoreName(), "AmazonAppStore");

    // Without the player class there is no context to pass on, so the advertising id cannot be
    // read although its own class is still defined.
    Bridge::DefineClass(Bridge::PlayerClassName, nullptr);
    // Clears the settings so that the id read above cannot come back from there. What remains is
    // the cautious fallback: a zero id, tracking limited and notifications denied.
    StoredSettings::DeleteAll();
    UserUtils::GetAdvertisingId();
    UserUtils::GetNotificationStatus();
    EXPECT_EQ(UserUtils::AdvertisingId(), UserUtils::ZeroAdvertisingId);
    EXPECT_TRUE(UserUtils::LimitAdTracking());
    EXPECT_EQ(UserUtils::NotificationStatus(), NotificationStatus::Denied);
    EXPECT_EQ(DeviceUtils::StoreName(), "Unknown");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("advertising id"), HasSubstr("Class not found")));
}

struct Knobs {
    static inline int Test1 = 5;
    float volume = 0.0F;
};
BOOST_DESCRIBE_STRUCT(Knobs, (), (Test1, volume))

TEST_F(SdkUtilities, FieldsAreReachedByName) {
    Knobs knobs;
    GenericUtilities::SetPropertyWithReflection(knobs, "volume", 0.5F);
    // The last argument goes in front of the name, so "Test" and "1" address Test1. The getter
    // below puts the same name together from "Test" and a suffix of "1".
    GenericUtilities::SetStaticFieldWithReflection<Knobs>("1", 6, "Test");
    EXPECT_EQ(knobs.volume, 0.5F);
    EXPECT_EQ(GenericUtilities::GetStaticFieldWithReflection<Knobs>("Test", 0, "", "1"), 6);
    // An unknown field gives the caller's default and one error, not an exception.
    EXPECT_EQ(GenericUtilities::GetStaticFieldWithReflection<Knobs>("Test2", -1), -1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Couldn't found field : Test2 in ")));
}

TEST(NotificationPeriodTime, QuietHoursMayCrossMidnight) {
    struct Case {
        const char* from;
        int hour;
        int minute;
        std::optional<int> minutesLeft;
    };
    // The first column goes into endHour, yet quiet time begins there; the rows work out to an end
    // at 08:00. From 23:00 until then is 9 hours, or 540 minutes, and from 02:00 it is 360. The
    // closing minute still counts as inside, with 0 left. An empty last column means outside,
    // which is also the answer for texts that are no time, such as "2500".
    const Case cases[] = {
        {"0100", 7, 30, 30}, {"0100", 8, 0, 0},   {"0100", 8, 1, {}}, {"0100", 0, 59, {}}, {"2200", 23, 0, 540},
        {"2200", 2, 0, 360}, {"2200", 12, 0, {}}, {"2500", 2, 0, {}}, {"1am", 2, 0, {}},
    };
    for (const Case& test : cases) {
        const Sdk::Notification::NotificationPeriodTime period{.endHour = test.from};
        Sdk::TimePoint::duration left{};
        const bool isInside =
            period.IsInsideRestrictTime(Engine::Calendar::FromLocal({2030, 7, 1, test.hour, test.minute}), left);
        // The remaining time is looked at just when the hour is inside, so 0 minutes left and
        // being outside remain two different results.
        EXPECT_EQ(isInside ? std::optional<int>(left / std::chrono::minutes(1)) : std::nullopt, test.minutesLeft)
            << test.from << " at " << test.hour;
    }
}

} // namespace
} // namespace Testing
