/*
 * Drives the Firebase adapter through whole launches of the SDK and checks what reaches the game:
 * remote values, messages, tokens and log lines. A test writes JSON files with Configure and
 * launches with Start, or with Wake when it has to act before loading ends. It then reads static
 * fields, the log, the admin panel and the errors. Fetched values land in the static fields of a
 * small described struct, which outlive a launch within the process, so a test that launches
 * repeatedly must put back the value it compares. A file has to be configured before the launch
 * that is to read it.
 */
#include "engine/platform/guarded_file.h"
#include "engine/platform/json.h"
#include "engine/platform/stored_settings.h"
#include "sdk/adapters/adapters_test.h"
#include "sdk/adapters/firebase/firebase_sdk_controller.h"
#include "sdk/core/notification/notification_manager.h"
#include "sdk/core/remote_config/remote_config_definitions.h"
#include "sdk/core/remote_config/remote_value_bounds.h"
#include "support/file_faults.h"
#include "support/loopback_server.h"

namespace Testing {
namespace {

using namespace testing;
using Tovarin::MarketingSDK::FirebaseCore::FirebaseAdapter::FirebaseSDKController;

// The order gives the numbers 0, 1 and 2, and the tests use both ways to choose a mood: "Merry"
// selects by name and "2" selects Wild, while "merry" and "7" match nothing.
enum class Mood { Calm, Merry, Wild };
BOOST_DESCRIBE_ENUM(Mood, Calm, Merry, Wild)

struct Tuning {
    // These initial values are the defaults that the tests expect back when a remote value is
    // refused, so they have to differ from the values sent. Being static, they belong to the
    // process and not to one launch.
    static inline int Rounds = 3;
    static inline std::int64_t Jackpot = 1;
    static inline float Speed = 0.1F;
    static inline bool IsOpen = false;
    static inline std::string Greeting = "hi";
    static inline Mood ByName = Mood::Calm;
    static inline Mood ByNumber = Mood::Calm;
    static inline std::vector<bool> Doors = {true};
    // Remote values do not reach a field of type char: the first test sends "x" for it and still
    // expects 'u'.
    static inline char Unsupported = 'u';

    // Puts the fields into one line, so that a single comparison covers them together. The doors
    // are copied to ints first, which makes {true, false, true} print as 101; bare bools would
    // print as words.
    static std::string Summary() {
        return fmt::format("{} {} {} {} {} {} {} {} {}", Rounds, Jackpot, Speed, IsOpen, Greeting,
                           Engine::EnumName(ByName), Engine::EnumName(ByNumber),
                           fmt::join(std::vector<int>(Doors.begin(), Doors.end()), ""), Unsupported);
    }
};
// Boost.Describe knows just the members named here. A new field has to be added to this list
// before code that walks the described members can find it.
BOOST_DESCRIBE_STRUCT(Tuning, (), (Rounds, Jackpot, Speed, IsOpen, Greeting, ByName, ByNumber, Doors, Unsupported))

class Firebase : public AdaptersTest {
protected:
    // Google Test builds a new fixture for each test, so this runs again with the same struct
    // before each test body, and thus ahead of its first launch.
    Firebase() { Sdk::RemoteConfigDefinitions::Register<Tuning>(); }

    /// Ends the run as a process would, forgetting the value that it fetched.
    void QuitAndForget() {
        // Quitting comes first, so that nothing done on the way out can change the field after its
        // reset. Rounds is the one field put back here; a test that compares another one across
        // launches has to reset it itself.
        Quit();
        Tuning::Rounds = 3;
    }

    // Grows with each arrival, so a test that delivers in several rounds clears it in between.
    std::vector<Sdk::StringMap> messages;

    /// Starts the SDK with notifications allowed, gathering the data of every message that arrives in `messages`.
    void StartListeningToMessages() {
        // Set before the start, so that the launch already runs at this level. One test looks for
        // the text of a received message in the log.
        Settings().LogLevel = Sdk::LogLevel::Info;
        Start();
        // Denied permission leaves the messaging service without a listener, as the last test here
        // shows, so the request has to precede the first message.
        MarketingSDK::NotificationManager()->RequestPermission();
        // The listener writes to a member through the captured fixture, so it must not be called
        // once the test object is gone.
        MarketingSDK::NotificationManager()->OnMessageReceived.Subscribe(
            MarketingSDK::Instance(), [this](const Sdk::StringMap& data) { messages.push_back(data); });
    }

    void FetchFrom(const LoopbackServer& server) {
        // In a fmt pattern a doubled brace stands for one brace, so the outcome is a JSON object
        // with the server's address as its one value. The server has to live until the launch has
        // fetched from it.
        Configure("endpoints.json", fmt::format(R"({{"remoteConfigUrl": "{}"}})", server.Url()));
    }
};

TEST_F(Firebase, RemoteValuesOfEveryTypeReachTheirFields) {
    // Values arrive as bare JSON or as text: Rounds is the number 5, the others are strings. The
    // jackpot of 9000000000 does not fit in 32 bits, "2" picks Wild by its number, and "1_0_1" is
    // split at the underscores into three doors.
    Configure("remote_config.json", R"({"Rounds": 5, "Jackpot": "9000000000", "Speed": "1.5", "IsOpen": "true",
        "Greeting": "yo", "ByName": "Merry", "ByNumber": "2", "Doors": "1_0_1", "Unsupported": "x"})");
    Start();

    EXPECT_EQ(Tuning::Summary(), "5 9000000000 1.5 true yo Merry Wild 101 u");
    EXPECT_EQ(MarketingSDK::Ads()->InterstitialCooldown(), 180.0F);
}

TEST_F(Firebase, MalformedRemoteValuesKeepTheirDefaults) {
    // Seven of the eight values are malformed, hence seven errors. The rounds exceed the
    // 2147483647 that an int can hold, the speed has a comma, "merry" differs in case, no mood has
    // the number 7, and doors are not given as words. The greeting is sound and is still applied,
    // so one bad value does not hold back its neighbours.
    Configure("remote_config.json", R"({"Rounds": "9000000000", "Jackpot": "many", "Speed": "1,5", "IsOpen": "maybe",
        "Greeting": "yo", "ByName": "merry", "ByNumber": "7", "Doors": "true_false"})");
    Start();

    EXPECT_EQ(Tuning::Summary(), "3 1 0.1 false yo Calm Calm 1 u");
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, SizeIs(7));
    EXPECT_THAT(errors, Contains(HasSubstr("\"Speed\" value is not valid which coming from Firebase. Value : 1,5")));
}

TEST_F(Firebase, ValuesOutsideTheirRangesKeepTheirDefaultsWithOneWarningForEachKey) {
    // Adds a range on top of the check by type: 1000000 fits an int and would be taken without
    // this bound.
    Sdk::RemoteConfig::RemoteValueBounds::Between("Rounds", Tuning::Rounds, 1, 10);
    // Ten of the twelve keys sent below. The other two, MaxDelayedNotificationCount and
    // ABTestConfig1, are within their bounds and must be applied without a warning.
    const std::vector<std::string> refused = {"Rounds",
                                              "InterstitialCooldown",
                                              "NotificationEndTime",
                                              "NotificationStartTime",
                                              "NotificationAddTime",
                                              "BannerConversionValueFactors",
                                              "RewardedConversionValueFactors",
                                              "ExperimentID",
                                              "Greeting",
                                              "ABTestConfig2"};
    // Every text has a length, counted in characters, far beyond any real value: a record whose name and variant are
    // each longer than a tweet, one of them in two-byte letters, is taken.
    const std::string longest(Sdk::RemoteConfig::RemoteValueBounds::LongestText, 'x');
    const std::string name(300, 'x');
    std::string group;
    for (std::size_t letter = 0; letter < name.size(); ++letter) {
        // A string constructor can repeat just a single char, so the two-byte letter is appended
        // 300 times. The result is 600 bytes long but counts as 300 characters.
        group += "\u00e9";
    }
    // Dumping the object makes the record a string that itself holds JSON, which is one of the two
    // forms these tests send; the other is a nested object.
    const auto record = [](int id, const std::string& name, const std::string& variant) {
        return Engine::Json{{"is_for_new_user", true}, {"test_id", id}, {"test_name", name}, {"test_variant", variant}}
            .dump();
    };
    // ExperimentID and Greeting go one character past the longest text, which is why two log lines
    // quote a length of longest.size() + 1 further down.
    const Engine::Json values = {{"Rounds", "1000000"},
                                 {"InterstitialCooldown", "-1"},
                                 {"NotificationEndTime", "25:99"},
                                 {"NotificationStartTime", "0100" + longest},
                                 {"NotificationAddTime", "1e9"},
                                 {"MaxDelayedNotificationCount", "100"},
                                 {"BannerConversionValueFactors", ""},
                                 {"RewardedConversionValueFactors", "1_99"},
                                 {"ExperimentID", longest + "x"},
                                 {"Greeting", longest + "x"},
                                 {"ABTestConfig1", record(1, name, group)},
                                 {"ABTestConfig2", record(2, longest + "x", "B")}};
    const auto launch = [&] {
        Configure("remote_config.json", values.dump());
        Start();
    };
    launch();
    Quit();
    // Taken after Quit, so that lines written while quitting still count as part of the first
    // launch.
    const std::size_t firstLaunchLines = LogLines().size();
    // This launch applies the refused values twice: the stored ones, and then the fetched ones.
    launch();

    EXPECT_EQ(Tuning::Rounds, 3);
    EXPECT_EQ(Tuning::Greeting, "hi");
    EXPECT_EQ(Sdk::MarketingSDKRemoteConfigs::InterstitialCooldown, 30);
    EXPECT_EQ(Sdk::MarketingSDKRemoteConfigs::ExperimentID, "");
    // The list holds one record although the values are applied twice, and the name and variant
    // come back whole, without being cut to some shorter length.
    EXPECT_THAT(MarketingSDK::RemoteConfig()->UserAbConfigDataList(),
                ElementsAre(FieldsAre("Firebase", true, 1, name, group, "", false)));
    // The sizes are those of the default lists. Had the texts "" and "1_99" been taken, far
    // shorter lists would be here.
    EXPECT_THAT(Sdk::MarketingSDKRemoteConfigs::BannerConversionValueFactors, SizeIs(22));
    EXPECT_THAT(Sdk::MarketingSDKRemoteConfigs::RewardedConversionValueFactors, SizeIs(25));
    const auto& quietHours = Settings().notificationPeriodTime;
    // The refused start, end and added hours leave the first three fields as they were, while the
    // 100 matches the count that was sent.
    EXPECT_THAT(quietHours, FieldsAre("0100", "0800", 2.0F, 100));
    EXPECT_THAT(TakeErrors(), IsEmpty());

    // Each key is named once in each launch.
    std::vector<std::string> lines = LogLines();
    // Drops the lines of the first launch; otherwise each refused key would be found twice and
    // Times(1) would fail.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(firstLaunchLines));
    for (const std::string& key : refused) {
        EXPECT_THAT(lines, Contains(HasSubstr("\"" + key + "\" = ")).Times(1)) << key;
    }
    EXPECT_THAT(lines, Each(Not(HasSubstr("\"MaxDelayedNotificationCount\" = "))));
    // A long text is quoted in part.
    EXPECT_THAT(lines, Contains(HasSubstr(fmt::format("xxx... ({} characters)", longest.size() + 1))).Times(2));
}

TEST_F(Firebase, EachLaunchTakesTheFileAsItStandsOrElseTheLastActivatedValues) {
    // Makes one complete launch and gives the Rounds that it ended with. The value has to be read
    // before QuitAndForget, which sets the field back to 3. The failures go under "firebase" in
    // services.json, and that file is rewritten each time, so a failure does not carry over to the
    // next call.
    const auto roundsWith = [this](const char* values, const char* failures = "{}") {
        Configure("remote_config.json", values);
        Configure("services.json", fmt::format(R"({{"firebase": {}}})", failures));
        Start();
        const int rounds = Tuning::Rounds;
        QuitAndForget();
        return rounds;
    };

    EXPECT_EQ(roundsWith(R"({"Rounds": "5"})"), 5);
    EXPECT_EQ(roundsWith(R"({"Rounds": "6"})"), 6);
    EXPECT_THAT(TakeErrors(), IsEmpty());
    // A failed fetch or a failed activation falls back to the 6 activated before, and the 7 is not
    // seen. With a failed start nothing is applied at all, which leaves the default of 3.
    EXPECT_EQ(roundsWith(R"({"Rounds": "7"})", R"({"failFetch": true})"), 6);
    EXPECT_EQ(roundsWith(R"({"Rounds": "7"})", R"({"failActivation": true})"), 6);
    EXPECT_EQ(roundsWith(R"({"Rounds": "7"})", R"({"failStart": true})"), 3);
    EXPECT_THAT(TakeErrors(), Not(IsEmpty()));
    // An empty file is a successful fetch of no values, so it replaces the stored 6 rather than
    // falling back to it.
    EXPECT_EQ(roundsWith("{}"), 3);
}

TEST_F(Firebase, NoValuesWithinTheirLengthsMakeTheSettingsTooLargeToStore) {
    // White space is no part of a list's length, and a line break takes three bytes in the stored settings, two in
    // the file that gives it.
    // As many as remote_config.json can hold: beyond the bound of any stored file, once kept.
    constexpr std::size_t Breaks = Engine::GuardedFile::LargestFile * 9 / 20;
    // The dump writes a line break as two bytes, so the breaks take 9/10 of the largest file and
    // fit. At three bytes each they would take 27/20 of it in the stored settings, which is too
    // much.
    Configure(
        "remote_config.json",
        Engine::Json{{"Rounds", "5"}, {"BannerConversionValueFactors", "1_2" + std::string(Breaks, '\n')}}.dump());
    Start();
    // An unrelated setting, stored after the oversized list came in, shows that leaving the list
    // out keeps the rest of the settings storable.
    Engine::StoredSettings::SetInt("Progress", 7);
    Quit();

    EXPECT_THAT(LogLines(),
                Contains(HasSubstr("\"BannerConversionValueFactors\" is not kept for the next launch")).Times(1));
    EXPECT_LT(std::filesystem::file_size(DataFolder() / "settings.json"), Engine::GuardedFile::LargestFile);
    EXPECT_EQ(Engine::StoredSettings::GetInt("Progress"), 7);
    // The large remote file is still in place, so the request is made to fail to keep this launch
    // from fetching it again.
    Configure("services.json", R"({"firebase": {"failFetch": true}})");
    Start();
    EXPECT_EQ(Tuning::Rounds, 5);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("services.json lets the request fail")));
}

TEST_F(Firebase, AFailedActivationIsNotLoggedAsReady) {
    // At this level a line saying that the data is ready would show up if it were written, which
    // gives the check for its absence a meaning.
    Settings().LogLevel = Sdk::LogLevel::Info;
    Configure("services.json", R"({"firebase": {"failActivation": true}})");
    Start();

    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("activation failed")));
    EXPECT_THAT(LogLines(), Each(Not(HasSubstr("remote data loaded and ready"))));
}

TEST_F(Firebase, AServersValuesThatComeAfterLoadingWaitForTheNextLaunch) {
    const LoopbackServer server(LoopbackServer::Answer{.body = R"({"Rounds": "8"})"});
    FetchFrom(server);
    // Wake leaves loading open, where Start would go through to its end, so the test itself
    // decides when loading is completed.
    Wake();
    ASSERT_TRUE(RunUntil([] { return MarketingSDK::RemoteConfig()->IsInitialized(); }));
    MarketingSDK::RemoteConfig()->SetLoadingCompleted();
    // The answer travels over a real socket, so the wait has to follow the real clock and not the
    // simulated one.
    ASSERT_TRUE(RunUntilInRealTime([] { return MarketingSDK::RemoteConfig()->IsRemoteFetched(); }));
    EXPECT_EQ(Tuning::Rounds, 3);
    // Puts Rounds back to 3, so that an 8 in the next launch can come from nowhere but the stored
    // values.
    QuitAndForget();

    // HTML is not valid JSON, so this fetch fails and the launch has to rely on what the first
    // server gave.
    const LoopbackServer garbled(LoopbackServer::Answer{.body = "<html>"});
    FetchFrom(garbled);
    Start();
    EXPECT_EQ(Tuning::Rounds, 8);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("fetch encountered an error")));
}

TEST_F(Firebase, EachSoundABRecordIsListedOnce) {
    // Kept without its outer braces, so that the same record can be placed alone in the first file
    // and among others in the second.
    const char* record = R"("ABTestConfig4": {"is_for_new_user": true, "test_id": 12, "test_name": "Hats",
                                              "test_variant": "B"})";
    Configure("remote_config.json", fmt::format("{{{}}}", record));
    Start();
    Quit();

    // This launch applies values twice: the stored ones, and then the fetched ones.
    Configure("remote_config.json", fmt::format(R"({{{}, "ABTestConfig1": "null",
        "ABTestConfig2": {{"is_for_new_user": true, "test_id": 1, "test_name": "No variant"}}}})",
                                                record));
    Start();

    EXPECT_THAT(MarketingSDK::RemoteConfig()->UserAbConfigDataList(),
                ElementsAre(FieldsAre("Firebase", true, 12, "Hats", "B", "", false)));
    EXPECT_THAT(AdminLines(), Contains("AB Test Name: Hats : \nTest Id: 12 - Variant: B").Times(1));
    // One error although values are applied twice: the record without a variant was absent from
    // the first launch, so it is met just once, in the fetched values. The text "null" counts as
    // no record and raises nothing.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Please check your configuration! -> ABTestConfig2-")));
}

TEST_F(Firebase, TokensStayOutOfTheLogAndOffTheAdminPanel) {
    Settings().LogLevel = Sdk::LogLevel::Debug;
    Start();
    const std::string installationId = FirebaseSDKController::InstallationsId();
    const std::string installationToken = FirebaseSDKController::InstallationsToken();
    const std::string pushToken = MarketingSDK::NotificationManager()->RegistrationToken();
    // Raises the event by hand, as a renewal during the run would, since a renewed token takes
    // another path than the one read at the start.
    services.firebase->Messaging().TokenReceived.Raise("renewed-push-token");

    // An empty text is contained in every string, so the searches below would fail for the wrong
    // reason if one of these were empty.
    ASSERT_FALSE(installationId.empty() || installationToken.empty() || pushToken.empty());
    EXPECT_THAT(LogLines(), Each(Not(AnyOf(HasSubstr(installationId), HasSubstr(installationToken),
                                           HasSubstr(pushToken), HasSubstr("renewed")))));
    EXPECT_THAT(LogLines(), Contains(HasSubstr("Firebase Installations Id : ***")));
    EXPECT_THAT(AdminLines(), IsSupersetOf(Sdk::StringList{"Firebase Installations Id : \n" + installationId,
                                                           "Firebase Installations Token : \n***",
                                                           "Firebase Messaging Token : \n***"}));
    EXPECT_THAT(AdminLines(), Each(Not(AnyOf(HasSubstr(pushToken), HasSubstr("renewed")))));
}

TEST_F(Firebase, EachMessageOfTheInboxArrivesOnce) {
    StartListeningToMessages();

    const Engine::Path inbox = Adapters::ServicesFolder() / "inbox";
    // The three files are a cut-off JSON text, a message without data and a complete one. Just the
    // first is an error, the second passes without reaching the listener, and the third arrives.
    Engine::FileSystem::Replace(inbox / "1.json", "{\"data\": ");
    Engine::FileSystem::Replace(inbox / "2.json", R"({"notification": {"title": "No data"}})");
    Engine::FileSystem::Replace(inbox / "3.json", R"({"data": {"a": "1", "b": "2"}, "from": "us",
        "link": "game://gift?token=77",
        "notification": {"title": "Hi", "body": "Play", "android": {"channelId": "news"}}})");
    RunSeconds(3);

    EXPECT_THAT(messages, ElementsAre(Sdk::StringMap{{"a", "1"}, {"b", "2"}}));
    // The link's token value, 77, is masked in the log while the rest of the link stays readable.
    EXPECT_THAT(LogLines(), Contains(HasSubstr("Notification\nTitle: Hi\nBody: Play\nAndroid channel_id: news\n"
                                               "From: us\nLink: game://gift?token=***\nData:\n   a : 1   b : 2")));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("1.json")));
    EXPECT_TRUE(Engine::FileSystem::Exists(inbox / "1.json.corrupt.1"));
}

TEST_F(Firebase, AMessageTheDiskFailsToGiveOrThatCannotLeaveTheInboxWaitsThereSoundAndArrivesOnceItCan) {
    /// Refuses to remove anything from the inbox while it is set.
    struct StuckInbox : Engine::FileDriver {
        void Remove(const Engine::Path& file) override {
            // Looks at the folder alone, so removals elsewhere, which the SDK may need while it
            // runs, go on as usual.
            if (file.parent_path().filename() == "inbox") {
                throw Engine::FileError(file.string() + ": the disk refuses it");
            }
            FileDriver::Remove(file);
        }
    };
    StartListeningToMessages();

    const Engine::Path inbox = Adapters::ServicesFolder() / "inbox";
    const Engine::Path file = inbox / "1.json";
    const struct {
        std::string_view name;
        std::shared_ptr<Engine::FileDriver> disk;
        std::string said;
    } rows[] = {
        {"it cannot be taken from the inbox", std::make_shared<StuckInbox>(), "waits in the inbox"},
        {"the disk fails to give it", std::make_shared<UnreadableFiles>(std::vector{file}), "input/output error"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        messages.clear();
        // Written while the ordinary driver is in place, so that the fault hits the taking of the
        // message and not its arrival in the inbox.
        Engine::FileSystem::Replace(file, R"({"data": {"a": "1"}})");
        Engine::FileSystem::SetDriver(row.disk);
        RunSeconds(3);
        // Has to come before the checks, because the second row's driver would also refuse the
        // read that they make.
        Engine::FileSystem::SetDriver(nullptr);

        // A message that cannot be removed is held back; handing it over now would deliver it
        // again once the inbox is looked at anew.
        EXPECT_THAT(messages, IsEmpty());
        EXPECT_EQ(Engine::FileSystem::Read(file), R"({"data": {"a": "1"}})");
        EXPECT_TRUE(Engine::FileSystem::KeptCopies(file).empty());
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(row.said)));

        // Nothing is written again here: the file that waited is delivered as soon as the disk
        // works, and is then gone.
        RunSeconds(3);
        EXPECT_THAT(messages, ElementsAre(Sdk::StringMap{{"a", "1"}}));
        EXPECT_FALSE(Engine::FileSystem::Exists(file));
        EXPECT_THAT(TakeErrors(), IsEmpty());
    }
}

TEST_F(Firebase, WithoutPermissionThereIsNoPushToken) {
    Configure("services.json", R"({"notifications": {"denyPermission": true}})");
    Start();
    EXPECT_EQ(MarketingSDK::NotificationManager()->RegistrationToken(), "");
    EXPECT_FALSE(services.firebase->Messaging().MessageReceived.HasListeners());
}

} // namespace
} // namespace Testing
