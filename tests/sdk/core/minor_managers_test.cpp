/*
 * Puts the SDK's smaller services through their paces on dummy platforms: audio ads, login, cloud
 * values, back end, push and the rating prompt. Most tests install a small subclass of a dummy
 * before Launch and then play the service's part, through callbacks that the subclass fires itself
 * or opens to the test. What the game would see is checked on the managers, and expected errors
 * are compared through TakeErrors in the order they were logged. The cloud store is static state,
 * so its tests pair Initialize with Dispose.
 */
#include "engine/platform/crypto.h"
#include "sdk/core/audio_ads/audio_ad_manager.h"
#include "sdk/core/authentication/authentications_manager.h"
#include "sdk/core/backend_service/backend_service_manager.h"
#include "sdk/core/cloud_storage/cloud_key_value_storage_controller.h"
#include "sdk/core/native/native_controller.h"
#include "sdk/dummy/dummy_audio_ad_platform.h"
#include "sdk/dummy/dummy_authentication_platform.h"
#include "sdk/dummy/dummy_backend_service_platform.h"
#include "sdk/dummy/dummy_notification_platforms.h"
#include "sdk/support/sdk_test.h"
#include "support/loopback_server.h"

namespace Testing {
namespace {

namespace Dummy = Tovarin::MarketingSDK::Dummy;
namespace CloudStore = Sdk::CloudKeyValueStorage::CloudKeyValueStorageController;
using Sdk::MarketingSDK;
using Sdk::Authentication::AuthPlatform;
using testing::ElementsAre;
using testing::HasSubstr;
using MinorManagers = SdkTest;

// Leaves a rewarded request open, so that the test decides when and with what result it ends. The
// using declaration makes AdPlaybackCompleted callable from outside the class.
struct PatientAudioAds : Dummy::AudioAds::DummyAudioAdPlatform {
    using DummyAudioAdPlatform::AdPlaybackCompleted;
    using DummyAudioAdPlatform::DummyAudioAdPlatform;

    void RequestAndPlayRewardedAd(Sdk::AudioAds::AudioAdBannerSize) override {}
};

// Three requests and two completions must give exactly three results. The second request replaces
// the first, which is told false; the third falls into the cooldown and is told false as well.
// That leaves one request open for two completions, so one of them must add nothing.
TEST_F(MinorManagers, EveryAudioAdRequestCompletesOnce) {
    using namespace Sdk::AudioAds;
    // Install comes before Launch because the SDK builds the platform while launching; the handle
    // is dereferenced afterwards.
    const auto platform = Install<PatientAudioAds>(Sdk::ModuleType::AudioAd, "audio");
    Launch();
    std::vector<bool> results;
    const auto note = [&](bool success) { results.push_back(success); };

    MarketingSDK::AudioAds()->RequestAndPlayRewardedAd(AudioAdBannerSize::Large, note);
    MarketingSDK::AudioAds()->RequestAndPlayRewardedAd(AudioAdBannerSize::Large, note);
    MarketingSDK::AudioAds()->RequestAndPlaySkippableAd(AudioAdBannerSize::Large, note);
    (*platform)->AdPlaybackCompleted(AudioAdPlaybackResult::Skipped);
    (*platform)->AdPlaybackCompleted(AudioAdPlaybackResult::Finished);
    EXPECT_THAT(results, ElementsAre(false, false, true))
        << "the replaced request, the one in the cooldown, the one heard";
}

// Initialises and logs in within the call itself, so the test can check the outcome on the next
// line without running frames. Both callbacks carry the id from PlatformID, which differs from the
// Dummy id that the test asks for first.
struct WillingLogin : Dummy::Authentication::DummyAuthenticationPlatform {
    using DummyAuthenticationPlatform::DummyAuthenticationPlatform;

    AuthPlatform PlatformID() const override { return AuthPlatform::Facebook; }
    void Initialize(bool) override { InitializeFinished(PlatformID()); }
    void Login() override { LoginSuccessfully("token", "42", PlatformID()); }
};

// Covers three runs: one that logs in, one that finds the login again without calling Login, and
// one after the logout that must not.
TEST_F(MinorManagers, ALoginIsResumedUntilTheLogout) {
    Install<WillingLogin>(Sdk::ModuleType::Authentication, "login");
    Launch();
    FinishStartUp();
    EXPECT_FALSE(MarketingSDK::Authentication()->IsLoggedIn());
    // Neither call may change the login: no platform answers to the Dummy id, and friends need a
    // logged-in user. Each leaves one error, in this order.
    MarketingSDK::Authentication()->Login(AuthPlatform::Dummy);
    MarketingSDK::Authentication()->GetFriends();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("There is not Dummy Auth"), HasSubstr("You have to Login")));
    MarketingSDK::Authentication()->Login(AuthPlatform::Facebook);
    // A successful login also puts the user's id into the cloud values, under a key that belongs
    // to the platform.
    EXPECT_EQ(CloudStore::GetString("facebookUserId", ""), "42");

    Relaunch();
    FinishStartUp();
    EXPECT_EQ(MarketingSDK::Authentication()->Token(), "token");
    MarketingSDK::Authentication()->Logout();

    Relaunch();
    FinishStartUp();
    EXPECT_FALSE(MarketingSDK::Authentication()->IsLoggedIn());
}

TEST_F(MinorManagers, PicturesComeOnlyFromTheWeb) {
    using Manager = Sdk::Authentication::AuthenticationsManager;
    // Declared ahead of the server, whose handler refers to it, so that it is destroyed after the
    // server.
    const std::string onePixel =
        Engine::Crypto::FromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==")
            .value();
    const LoopbackServer server([&](const LoopbackServer::Request& request) {
        return LoopbackServer::Answer{.body = request.path == "/me.png" ? onePixel : "text"};
    });
    // A real picture lies at the file address, so the refusal below is owed to the kind of address
    // and not to a file that is absent.
    Engine::FileSystem::Replace(DataFolder() / "me.png", onePixel);

    const auto picture = Manager::GetUrlTextureAsync(server.Url("/me.png"), "avatar");
    // The server does answer this path, but with text. The operation must still become done, with
    // an empty texture, or whoever waits on isDone would wait for ever.
    const auto garbage = Manager::GetUrlTextureAsync(server.Url("/other"), "avatar");
    Manager::GetUrlTexture(
        "file://" + (DataFolder() / "me.png").string(), [](const auto&) { ADD_FAILURE(); }, "avatar");
    // Real time is needed, since the answers come over a socket and not from the simulated clock.
    ASSERT_TRUE(RunUntilInRealTime([&] { return picture->isDone && garbage->isDone; }));

    ASSERT_TRUE(picture->texture);
    EXPECT_EQ(picture->texture->Name(), "avatar");
    EXPECT_FALSE(garbage->texture);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Not an http"), HasSubstr("could not get url"), HasSubstr("Not a picture")));
}

TEST_F(MinorManagers, BothCloudStoresKeepWholeValues) {
    // The bundle name decides which store Initialize sets up. Of the two, the one ending in "Core"
    // can list its values through GetAll.
    for (const char* bundle : {"com.tovarin.marketingsdk.ads", "com.tovarin.marketingsdk.BackendCore"}) {
        // The doubled braces are fmt's way of writing single ones; the lone pair takes the bundle
        // name.
        Configure("ProductionModuleInfo.json", fmt::format(R"({{"modules": [{{"packageBundle": "{}"}}]}})", bundle));
        CloudStore::Initialize(false);
        // 4294967297 is 2^32 + 1 and would come back as 1 if a store cut it to 32 bits; the
        // smallest 64-bit number tests the other end. The default of 9 is not among the values, so
        // a lost one cannot pass for a stored one.
        for (const std::int64_t value : {4294967297L, 0L, -1L, std::numeric_limits<std::int64_t>::min()}) {
            // This key has 16 characters, exactly the longest allowed.
            CloudStore::SetLong("abcdefghijklmnop", value);
            EXPECT_EQ(CloudStore::GetLong("abcdefghijklmnop", 9), value) << bundle;
        }
        EXPECT_EQ(CloudStore::GetAll().has_value(), std::string_view(bundle).ends_with("Core"));
        CloudStore::Dispose();
    }

    // With the store disposed of, a read gives the default and Sync reports false, neither with an
    // error. The 17-character key still throws, so its length is checked even when no store is
    // there.
    EXPECT_EQ(CloudStore::GetLong("abcdefghijklmnop", 9), 9);
    EXPECT_FALSE(CloudStore::Sync());
    EXPECT_THROW(CloudStore::SetBool("abcdefghijklmnopq", true), Sdk::CloudKeyValueStorage::ExceededMaxLenghtException);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("lenght is bigger than maximum lenght 16.")));
}

/// A damaged entry of the values kept for the cloud costs only itself: it comes from the settings' last good copy where
/// that holds it, the next store keeps every other value, and no write of the run pushes that copy out.
TEST_F(MinorManagers, ADamagedCloudValueCostsOnlyItself) {
    namespace StoredSettings = Engine::StoredSettings;
    constexpr const char* Key = "SecureStorage_PublicValues";
    const std::string intact = R"({"a":1,"b":"x","c":true})";
    const std::string whole = R"({"a":1,"b":"x","c":true,"d":5})";
    // Each row gives the text found in the settings and what must stand there once d = 5 has been
    // stored. In the last row b is unreadable and no copy can supply it, so a and c stay, d is
    // added and b is gone.
    const struct {
        const char* what;
        std::string damaged;
        std::string expected;
    } rows[] = {
        {"a value that does not parse", R"({"a":1,"b":tru,"c":true})", whole},
        {"a bad byte in a text", "{\"a\":1,\"b\":\"caf\xE9\",\"c\":true}", whole},
        {"no object", "[1]", whole},
        {"cut short", R"({"a":1,"b":"x")", whole},
        // Last, since it takes the copy away.
        {"a value that does not parse, without a last good copy", R"({"a":1,"b":tru,"c":true})",
         R"({"a":1,"c":true,"d":5})"},
    };
    Configure("ProductionModuleInfo.json",
              R"({"modules": [{"packageBundle": "com.tovarin.marketingsdk.BackendCore"}]})");
    // Initialised once for all rows while the settings text changes underneath. The store must
    // therefore read that text anew: values remembered from an earlier row would still contain b
    // in the last one.
    CloudStore::Initialize(false);
    int turn = 0;
    for (const auto& [what, damaged, expected] : rows) {
        SCOPED_TRACE(what);
        // Stored, then once more, so that the settings' last good copy holds the intact values.
        StoredSettings::SetString(Key, intact);
        ASSERT_TRUE(StoredSettings::FlushIfChanged());
        // The number differs each time, so the second flush has a change to write.
        StoredSettings::SetInt("turn", ++turn);
        ASSERT_TRUE(StoredSettings::FlushIfChanged());
        // Taken from the row's wording: a description containing "without" runs with the copy
        // removed, so rewording a row can change what it tests.
        const bool hasCopy = std::string_view(what).find("without") == std::string_view::npos;
        if (!hasCopy) {
            Engine::FileSystem::Remove(Engine::FileSystem::LastGoodCopy(DataFolder() / "settings.json"));
        }
        StoredSettings::SetString(Key, damaged);
        ASSERT_TRUE(StoredSettings::FlushIfChanged());
        // The log keeps growing across rows, so the count below starts here. One line naming the
        // key is expected per row, although several calls touch the damaged value.
        const std::size_t linesBefore = LogLines().size();

        CloudStore::SetLong("d", 5);
        EXPECT_EQ(CloudStore::GetLong("a", 0), 1);
        // Compared as parsed JSON, so that spacing and the order of keys do not matter.
        EXPECT_EQ(Engine::Json::parse(StoredSettings::GetString(Key)), Engine::Json::parse(expected));
        ASSERT_TRUE(StoredSettings::FlushIfChanged());
        if (hasCopy) {
            EXPECT_EQ(StoredSettings::LastGoodString(Key), intact);
        }
        const std::vector<std::string> lines = LogLines();
        EXPECT_EQ(std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(linesBefore), lines.end(),
                                [&](const std::string& line) { return line.find(Key) != std::string::npos; }),
                  1);
    }
    CloudStore::Dispose();
    TakeErrors();
}

// Gives the test both directions: Push delivers a message as the service would, and SendQuery
// returns the query's own text as a successful answer.
struct TalkingBackend : Dummy::BackendService::DummyBackendServicePlatform {
    using DummyBackendServicePlatform::DummyBackendServicePlatform;

    void Push(std::string_view message) {
        UserDataUpdated([](const Engine::Json& json) { return std::any(json.at("coins").get<int>()); }, message);
    }

    void SendQuery(const std::string& query, const Sdk::AnyMap&, const Sdk::Completion<std::string>& onComplete,
                   bool) override {
        onComplete(true, query);
    }
};

TEST_F(MinorManagers, BackEndAnswersAreReadOrRefused) {
    const auto platform = Install<TalkingBackend>(Sdk::ModuleType::BackendService, "backend");
    Launch();
    // The first message sets 7. The second is not valid JSON, and the third is valid but lacks the
    // data and getUserData levels; had it been accepted, the value would be 8. Both leave the 7 in
    // place, with one error between them.
    for (const char* message :
         {R"({"data":{"getUserData":{"coins":7}}})", R"({"data":{"getUserData":{"coins"}}})", R"({"coins":8})"}) {
        (*platform)->Push(message);
        EXPECT_EQ(std::any_cast<int>(MarketingSDK::BackendServiceManager()->UserDataObject()), 7);
    }

    std::vector<std::pair<bool, int>> answers;
    // The platform reports success for both. "12" reads as an int, while "[]" is good JSON but no
    // number, so the caller gets false and 0.
    for (const char* answer : {"12", "[]"}) {
        MarketingSDK::BackendServiceManager()->SendQuery<int>(
            answer, [&](bool success, int value) { answers.emplace_back(success, value); });
    }
    EXPECT_THAT(answers, ElementsAre(std::pair(true, 12), std::pair(false, 0)));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Invalid message to user data"), HasSubstr("expected a whole number")));
}

struct TalkingPush : Dummy::Notification::DummyRemoteNotificationPlatform {
    using DummyRemoteNotificationPlatform::DummyRemoteNotificationPlatform;
    using DummyRemoteNotificationPlatform::TokenReceived;
};

TEST_F(MinorManagers, PushIsAuthorisedAndItsTokenStaysOutOfTheLog) {
    // Set before Launch, so that the start-up lines are written at this level too and fall under
    // the check of the whole log below.
    Settings().LogLevel = Sdk::LogLevel::Debug;
    const auto platform = Install<TalkingPush>(Sdk::ModuleType::RemoteNotification, "push");
    Launch();
    FinishStartUp();
    EXPECT_TRUE((*platform)->IsAuthorized());

    (*platform)->TokenReceived("s3cret");
    EXPECT_THAT(LogLines().back(), HasSubstr("Remote Notification token received : *** |"));
    EXPECT_THAT(LogLines(),
                testing::Each(testing::Not(HasSubstr(Engine::Config::Text("storage.json", "userIdPassPhrase")))));
}

TEST_F(MinorManagers, AFailedReviewRequestLaunchesNothing) {
    // The request ends with an error code, and a launch that followed anyway would throw and so be
    // noticed.
    struct MissingStore : Sdk::Native::ReviewManager {
        Step RequestReviewFlow() override {
            return std::make_shared<Operation>(Sdk::Native::ReviewErrorCode::PlayStoreNotFound);
        }
        Step LaunchReviewFlow(const std::string&) override { throw std::logic_error("launched"); }
    };
    Sdk::Native::ReviewManager::Install(std::make_shared<MissingStore>());
    Launch();
    MarketingSDK::Native()->ShowRateUsPopup();
    // The flow runs over frames, so it needs a few before the failure is logged.
    RunFrames(3);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("request review flow with error : PlayStoreNotFound")));
}

} // namespace
} // namespace Testing
