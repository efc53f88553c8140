// From the cache to the stream: the start-up, the wire and the upload loop.

#include "engine/platform/guarded_file.h"
#include "sdk/core/analytics/analytics_manager.h"
#include "sdk/core/remote_config/remote_config_manager.h"
#include "sdk/core/utilities/device_utils.h"
#include "sdk/core/ventrix/ventrix_manager.h"
#include "support/program.h"
#include "support/temp_folder.h"
#include "ventrix/caching/file_system_event_cacher.h"
#include "ventrix/client/client.h"
#include "ventrix/client/stream_client.h"
#include "ventrix/core/ventrix_logs.h"
#include "ventrix/support/scripted_service.h"
#include "ventrix/support/ventrix_test.h"

#include <csignal>
#include <thread>

namespace Testing {
namespace {

namespace Network = Tovarin::Ventrix::Client;
using namespace std::chrono_literals;
using Network::Client;
using Network::FailedPositions;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Le;
using ::testing::Not;
using ::testing::SizeIs;
using ::testing::UnorderedElementsAreArray;
using Tovarin::Ventrix::EventList;
using Answer = ScriptedService::Answer;
using Positions = std::vector<int>;

// Gives an event of the test's own. The `padding` field is there even when it is empty, and
// ArrivedKeys and the quit test tell these events by it from the ones that the program raises
// itself, such as the sign-up.
Json Event(int number, std::size_t padding = 0) {
    return {{"event_uuid", fmt::format("key-{}", number)}, {"padding", std::string(padding, 'x')}};
}

/// The keys of the first `count` events, in their order.
std::vector<std::string> KeysUpTo(int count) {
    std::vector<std::string> keys;
    for (int number = 0; number < count; ++number) {
        keys.push_back(fmt::format("key-{}", number));
    }
    return keys;
}

// Numbers its events as KeysUpTo does, so that position n holds `key-n`: EventsUpTo(2) holds
// `key-0` and `key-1`. The tests compare the positions that PutRecords returns, and the whole
// content of the stream, with this numbering.
EventList EventsUpTo(int count, std::size_t padding = 0) {
    EventList events;
    for (int number = 0; number < count; ++number) {
        events.push_back(Event(number, padding));
    }
    return events;
}

/// Writes the files one after the other, each made anew until the folder's listing shows it made after the one before,
/// so that the order in which they were made is the order of the list, however coarse the file system's clock.
void WriteInTurn(const Engine::Path& folder, const std::vector<std::pair<std::string, std::string>>& files) {
    // Empty for the first file, which therefore needs no wait.
    std::optional<std::chrono::system_clock::time_point> last;
    for (const auto& [name, bytes] : files) {
        // Asks the folder's listing, because its times are the ones that the order of the files is
        // judged by. A file that is not listed counts as older than any other, so that the loop
        // below writes it again.
        const auto made = [&] {
            for (const Engine::FileEntry& entry : Engine::FileSystem::List(folder)) {
                if (entry.path.filename() == name) {
                    return entry.created;
                }
            }
            return std::chrono::system_clock::time_point::min();
        };
        Engine::FileSystem::Replace(folder / name, bytes);
        // An equal time is not enough: two files made within one tick of the clock would have no
        // order between them.
        while (last && made() <= *last) {
            // A clock that counts whole seconds moves on within a few hundred pauses, not thousands of writes.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Engine::FileSystem::Replace(folder / name, bytes);
        }
        last = made();
    }
}

// An entry for the configuration's list of regions. It names neither a pool nor a stream, which is
// enough for tests that end with the choice of a region.
Json RegionAt(const std::string& host, const std::string& name) {
    return {{"cloudPing", host}, {"region", name}};
}

// Sets the program against a ScriptedService that belongs to the test. The tests of the start-up
// and of the loop run the whole engine through StartUp or StartUpAgain; most of those of the wire
// call ChooseRegion and then the client's functions directly.
class Delivery : public VentrixTest {
protected:
    Delivery() {
        Settings().LogLevel = Sdk::LogLevel::Warning;
        // The addresses are in place before a test launches anything, so that the first run
        // already talks to the scripted service. As a member, the service is constructed before
        // this body runs.
        Configure("endpoints.json", service.Endpoints());
    }

    /// Runs until the start-up has ended, and says how.
    bool StartUp() {
        // Stays empty until a callback has been called, which keeps a start-up that has not ended
        // apart from one that has failed.
        std::optional<bool> outcome;
        Launch();
        RunFrames(1);
        EXPECT_TRUE(RunUntilInRealTime([&] {
            // Hands over a new callback at each poll; the wait ends as soon as one of them has
            // been called.
            Ventrix::Initialize([&outcome](bool initialized) { outcome = initialized; });
            return outcome.has_value();
        }));
        // A start-up that did not end in time has already failed the expectation above and counts
        // as failed here too.
        return outcome.value_or(false);
    }

    // The service lives on across the restart, with its scripts and its record of requests. A test
    // that counts the requests of one run therefore takes the count before it and compares the
    // difference. Some tests use this for their first run as well, so that each turn of a loop
    // begins alike.
    bool StartUpAgain() {
        RestartEngine();
        Engine::Config::Merge("endpoints.json", service.Endpoints());
        return StartUp();
    }

    /// For tests of the wire alone, without a component.
    static void ChooseRegion() {
        // More is logged at this level than at the fixture's Warning, which gives
        // NoCredentialReachesTheLog more lines to search.
        Tovarin::Ventrix::VentrixLogs::SetLogLevel(Sdk::LogLevel::Debug);
        Network::Events::Initialize({"", ScriptedService::RegionName, "pool", ScriptedService::StreamName});
    }

    // Gives the number of records in each PutRecords request, in the order of arrival. A request
    // counts even if it was left without an answer: the quit test below finds 11 and 11 although
    // its second request hangs.
    std::vector<std::size_t> RequestSizes() const {
        std::vector<std::size_t> sizes;
        for (const auto& request : service.Requests("PutRecords")) {
            sizes.push_back(Json::parse(request.body)["Records"].size());
        }
        return sizes;
    }

    /// The keys of the test's own events that the stream took, in the order it took them.
    std::vector<std::string> ArrivedKeys() const {
        std::vector<std::string> arrived;
        for (const Json& event : service.Events()) {
            // Leaves out the program's own events. An event that arrived twice is listed twice, so
            // a comparison with KeysUpTo finds duplicates as well as gaps and a wrong order.
            if (event.contains("padding")) {
                arrived.push_back(event["event_uuid"]);
            }
        }
        return arrived;
    }

    ScriptedService service;
};

// The start-up

TEST_F(Delivery, TheStartUpWaitsForANetworkRetriesAndAppliesTheConfiguration) {
    // Shows in the path of the download, which is checked below.
    Settings().TrackingEnvironment = Sdk::QVTrackingEnvironment::Sandbox;
    // Both answers are failures that may pass. A body of `null` is asked for again like the 500,
    // unlike the unusable bodies two tests further on, so the third request is the one that gets
    // the real configuration.
    service.Script("Config", {{500}, {200, "null"}});
    service.Configure({{"config", {{"sessionIdleTimeout", 300}, {"batchSize", 2}}}});
    // Ten seconds without a network must not bring a single download; they would otherwise use up
    // the tries before there was a chance of success.
    Engine::Reachability::Override(Engine::NetworkReachability::NotReachable);
    Launch();
    RunSeconds(10);
    EXPECT_THAT(service.Requests("Config"), IsEmpty());

    Engine::Reachability::Override(Engine::NetworkReachability::ViaLocalAreaNetwork);
    ASSERT_TRUE(RunUntilInRealTime([] { return Ventrix::Initialized() && IsCacheEmpty(); }));
    ASSERT_THAT(service.Requests("Config"), SizeIs(3));
    EXPECT_EQ(service.Requests("Config")[0].path, "/sandbox");
    EXPECT_THAT(service.Requests("Ping").at(0).Query("m"), ::testing::MatchesRegex("[A-Za-z0-9]{8}"));

    // The sign-up was raised before the configuration arrived, yet what the stream receives
    // carries the region and the client's address, which the start-up only found out later.
    const Json signUp = Named("sign_up", service.Events()).at(0);
    EXPECT_EQ(signUp["server_region"], ScriptedService::RegionName);
    EXPECT_EQ(signUp["event_data"]["client_ip"], "203.0.113.7");

    App().SetPaused(true);
    // A pause of 200 seconds lies between the default idle timeout of 60 and the configured 300.
    // With the default the session would be over and a `session` event would follow; its absence
    // below shows that the configured value is in force.
    Engine::Calendar::Simulate(Engine::Calendar::Now() + 200s);
    App().SetPaused(false);
    // Seven clicks are more than one batch takes with a batch size of 2, so the upload has to
    // divide them.
    for (int click = 0; click < 7; ++click) {
        Ventrix::SendClickEvent("menu", "play");
    }
    ASSERT_TRUE(RunUntilInRealTime(IsCacheEmpty));
    // A batch may hold one event more than `batchSize`: 2 gives requests of up to 3 records.
    EXPECT_THAT(RequestSizes(), Each(Le(3U)));
    EXPECT_THAT(Named("session", service.Events()), IsEmpty());
}

TEST_F(Delivery, EightFailedDownloadsEndTheStartUpAndLeaveTheEventsForALaterRun) {
    // As many failures as the start-up has tries. A ninth request would get the service's regular
    // answer, and the start-up would succeed.
    service.Script("Config", std::vector<Answer>(8, {500}));
    EXPECT_FALSE(StartUp());
    EXPECT_THAT(service.Requests("Config"), SizeIs(8));
    // The tries are spread over at least 22.9 seconds of engine time. Tries without growing or
    // sizeable pauses between them would be through much sooner.
    EXPECT_GE(Engine::Time::Now(), 22.9);
    // The failed start-up leaves the sign-up in the cache, where the next run finds it.
    EXPECT_THAT(Named("sign_up"), SizeIs(1));

    ASSERT_TRUE(StartUpAgain());
    ASSERT_TRUE(RunUntilInRealTime(IsCacheEmpty));
    // Exactly one: the second run sends the sign-up that was kept and does not raise another.
    EXPECT_THAT(Named("sign_up", service.Events()), SizeIs(1));
}

TEST_F(Delivery, AnUnusableConfigurationFailsTheStartUpWithoutARetry) {
    // Each body comes with status 200, so it is the content that fails: no JSON, no object,
    // regions of the wrong type, an empty list, no list at all, and a list in which no entry has a
    // usable name.
    const char* const answers[] = {"<html>",
                                   "[]",
                                   R"({"regions": 5})",
                                   R"({"regions": []})",
                                   "{}",
                                   R"({"regions": [{"region": "evil.example/"}, {"region": "EU"}, {"region": ""}]})"};
    for (const char* answer : answers) {
        // One answer is scripted for each run. A retry would meet the regular configuration and
        // succeed, and the count of requests below would be too high.
        service.Script("Config", {{200, answer}});
        EXPECT_FALSE(StartUpAgain()) << answer;
    }
    EXPECT_THAT(service.Requests("Config"), SizeIs(std::size(answers)));
    EXPECT_EQ(CountLines("Couldn't fetch AnalyticsConfig | Client"), std::ssize(answers));
}

TEST_F(Delivery, AnErrorInTheStartUpEndsItAsFailed) {
    // A number stands where the address of the stream should be a text. The error that this raises
    // must still end in the callback with `false`, or StartUp would wait until its time runs out.
    // The sign-up stays in the cache.
    Configure("endpoints.json", R"({"streamEndpoint": 5})");
    EXPECT_FALSE(StartUp());
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    EXPECT_THAT(Named("sign_up"), SizeIs(1));
}

TEST_F(Delivery, AMissingOrMalformedAddressKeepsTheDefault) {
    // Null, a text that is no numeric address, and a number. None of them may fail the start-up,
    // since the address only describes the client.
    for (const Json& address : {Json(), Json("localhost"), Json(5)}) {
        service.Configure({{"requestIp", address}});
        EXPECT_TRUE(StartUpAgain()) << address;
        EXPECT_EQ(Sdk::Utilities::DeviceUtils::IPAddress, "0.0.0.0");
    }
}

TEST(AnalyticsConfig, IgnoresLetterCaseAndTakesEveryWholeNumberAsItStands) {
    // Two keys that differ only in case name the same field, and the later one wins: `Status`
    // gives "no", then `status` gives "ok". A field of the wrong type, such as the number in
    // `news`, does not make the parse fail.
    const auto config = Network::AnalyticsConfig::Parse(R"({"DEFAULTREGION": "b", "Status": "no", "status": "ok",
        "Regions": [{"region": "a"}, {"Region": "b", "poolid": "pool", "streamName": null}], "news": 1,
        "config": {"BatchSize": 0, "batchTimeoutMs": -5}})")
                            .value();

    EXPECT_EQ(config.status, "ok");
    EXPECT_EQ(config.GetDefaultRegion().poolId, "pool");
    // An unknown name gives a region with empty fields, not an error, so a caller has to look at
    // the name.
    EXPECT_EQ(config.GetRegion("c").region, "");
    // Zero and negative numbers come through unchanged. The parser sets no bounds, so the code
    // that uses these values has to cope with them.
    EXPECT_EQ(config.config.batchSize, 0);
    EXPECT_EQ(config.config.batchTimeoutMs, -5);
    // A key that is missing from the JSON keeps its default.
    EXPECT_EQ(config.config.sessionIdleTimeout, 60);

    // The largest number that a signed integer of 32 bits holds must pass without overflow or
    // clamping.
    const auto large = Network::AnalyticsConfig::Parse(R"({"config": {"sessionIdleTimeout": 2147483647,
        "batchSize": 1000000, "batchTimeoutMs": 2147483647}})")
                           .value();
    EXPECT_EQ(large.config.sessionIdleTimeout, 2147483647);
    EXPECT_EQ(large.config.batchSize, 1000000);
    EXPECT_EQ(large.config.batchTimeoutMs, 2147483647);
}

TEST_F(Delivery, TheFirstRegionToAnswerWinsAndTheFirstOfTheListWhenNoneDoes) {
    // Accepts a connection and does not answer, so a ping to it stays open until it is cancelled
    // or times out.
    const LoopbackServer silent(LoopbackServer::Hang());
    // Answers at once, but with 404. For the choice of a region any answer will do: what counts is
    // that the host replied.
    const LoopbackServer grumpy(Answer{404});
    const Json refused = RegionAt("127.0.0.1:1", "refused");
    const Json slow = RegionAt(silent.Host(), "slow");

    // The region that answers is last in the list, so it cannot win by its place.
    service.Configure({{"regions", {refused, slow, RegionAt(grumpy.Host(), "quick")}}});
    ASSERT_TRUE(StartUp());
    EXPECT_EQ(Client::AnalyticsConfig->bestRegion, "quick");
    // The ping to the silent host must be cancelled once the winner is known; left alone it would
    // still be pending here.
    EXPECT_EQ(Engine::Http::PendingCount(), 0U);

    // Four entries point at the host that answers, but one has a slash in its name and three have
    // a path, a user or a fragment in the host. Were any of them pinged, it would win. That leaves
    // `slow` and `refused`, of which neither answers, and `slow` comes first.
    service.Configure({{"regions",
                        {RegionAt(grumpy.Host(), "bad/name"), slow, refused, RegionAt(grumpy.Host() + "/path?", "a"),
                         RegionAt("user@" + grumpy.Host(), "b"), RegionAt(grumpy.Host() + "#", "c")}}});
    ASSERT_TRUE(StartUpAgain());
    EXPECT_EQ(Client::Region->region, "slow");
    // The one request is from the first run: the second did not touch the host through its
    // malformed entries.
    EXPECT_THAT(grumpy.Requests(), SizeIs(1));
}

// The wire

TEST_F(Delivery, CredentialsAreReusedAndRenewedBeforeTheyExpireOrWhenRefused) {
    ChooseRegion();
    // Sends one event, which has to succeed, and gives the number of grants since the test began.
    // An unchanged number means that the credentials were reused.
    const auto grantsAfterASend = [this] {
        EXPECT_EQ(Network::Events::PutRecords({Event(0)}), std::nullopt);
        return service.Requests("GetCredentialsForIdentity").size();
    };
    EXPECT_EQ(grantsAfterASend(), 1U);
    EXPECT_EQ(grantsAfterASend(), 1U);

    // One minute before the credentials run out. The grant that follows shows that they are
    // renewed ahead of their end and not only after a refusal.
    const std::chrono::seconds nearlyAnHour(ScriptedService::CredentialSeconds - 60);
    Engine::Calendar::Simulate(Engine::Calendar::Now() + nearlyAnHour);
    // The service's clock moves with the device's. If only one moved, the test would be about a
    // clock that is off, which is the next test's subject.
    service.PassTime(nearlyAnHour);
    EXPECT_EQ(grantsAfterASend(), 2U);

    // The name of the error stands behind a prefix and a `#`, and has to be recognised all the
    // same. The send fetches new credentials and repeats the request, so the caller sees a
    // success.
    service.Script("PutRecords", {ScriptedService::Refusal("com.example#ExpiredTokenException")});
    EXPECT_EQ(grantsAfterASend(), 3U);
    // The identity is asked for once and kept, while the credentials for it were granted three
    // times.
    EXPECT_THAT(service.Requests("GetId"), SizeIs(1));

    // A batch of two requests whose second finds no credentials: what the first stored is settled.
    Json stored = {{"FailedRecordCount", 0}, {"Records", Json::array()}};
    // The answer needs one result for each record sent, or it would count as a failure of the
    // whole request. A full request holds 500.
    for (int record = 0; record < 500; ++record) {
        stored["Records"].push_back({{"ShardId", "s"}});
    }
    service.Script("PutRecords", {{200, stored.dump()}, ScriptedService::Refusal("com.example#ExpiredTokenException")});
    service.Script("GetCredentialsForIdentity", {ScriptedService::Refusal("NotAuthorizedException")});
    // The 503 events go as 500 and 3. The second request is refused and its new grant too, so
    // positions 500 to 502 come back. A CredentialsError here would hide that the first 500 are
    // stored, and they would be sent again.
    EXPECT_EQ(Network::Events::PutRecords(EventsUpTo(503)), (Positions{500, 501, 502}));
}

TEST_F(Delivery, ADeviceClockDaysOffNeitherStopsTheUploadsNorWearsOutTheCredentials) {
    using Days = std::chrono::duration<int, std::ratio<86'400>>;
    int number = 0;
    // The client can learn the service's time in two ways, from the Date header of an answer or
    // from the time quoted in a refusal. The second round takes the first way from it.
    for (const bool areDatesSent : {true, false}) {
        SCOPED_TRACE(areDatesSent ? "from the Date headers" : "from the refusals alone");
        service.SetDateHeaders(areDatesSent);
        ChooseRegion();
        // The last offset is zero again, so a correction learnt for 30 days has to be given up as
        // well as taken on.
        for (const Days offset : {Days(0), Days(2), Days(-3), Days(30), Days(0)}) {
            SCOPED_TRACE(offset.count());
            Engine::Calendar::Simulate(std::chrono::system_clock::now() + offset);

            // A refusal for the time is tried again at once, with the time that it quotes.
            const std::size_t before = service.Requests("PutRecords").size();
            EXPECT_EQ(Network::Events::PutRecords({Event(number++)}), std::nullopt);
            // One request if the known correction still fits, two if a refusal had to teach a new
            // one.
            EXPECT_LE(service.Requests("PutRecords").size() - before, 2U);

            const std::size_t requests = service.Requests("PutRecords").size();
            const std::size_t grants = service.Requests("GetCredentialsForIdentity").size();
            // Once the offset is known, three sends cost exactly three requests and no grant. A
            // client that compared the expiry with the uncorrected clock would fetch credentials
            // again and again.
            for (int send = 0; send < 3; ++send) {
                EXPECT_EQ(Network::Events::PutRecords({Event(number++)}), std::nullopt);
            }
            EXPECT_EQ(service.Requests("PutRecords").size(), requests + 3);
            EXPECT_EQ(service.Requests("GetCredentialsForIdentity").size(), grants);
        }
    }
    // Two rounds of five offsets with four events each: all 40 are there, in their order and once,
    // although some requests were refused first.
    EXPECT_EQ(service.Events(), EventsUpTo(number));
}

TEST_F(Delivery, OnlyAnAnswerThatAddsUpCountsAndOnlyPassingFailuresAreRetried) {
    const Answer throttled = ScriptedService::Refusal("ProvisionedThroughputExceededException");
    const auto says = [](const char* body) { return std::vector<Answer>{{200, body}}; };
    const Positions both = {0, 1};
    const struct {
        // Given in turn, one for each request. When they are used up, the service answers by
        // itself: the first case scripts three failures and succeeds with its fourth request.
        std::vector<Answer> answers;
        // A first try and three retries make 4, the most that a passing failure gets. A final
        // refusal, or an answer with status 200 that does not add up, is not repeated and gives 1.
        std::size_t requestCount;
        // No value means that all events are stored. An answer whose count and results contradict
        // each other proves nothing about any record, so both positions come back. Only where they
        // agree, as with a count of 1 and one empty `ShardId`, is the single position 1 reported.
        FailedPositions failed;
    } cases[] = {
        {{throttled, {503}, throttled}, 4, std::nullopt},
        {{{500}, {500}, {429}, {500}}, 4, both},
        {{ScriptedService::Refusal("ResourceNotFoundException")}, 1, both},
        {says(R"({"Records": [{"ShardId": "s"}, {"ShardId": "s"}]})"), 1, std::nullopt},
        {says(R"({"FailedRecordCount": 1, "Records": [{"ShardId": "s"}, {"ShardId": ""}]})"), 1, Positions{1}},
        {says(R"({"FailedRecordCount": 0, "Records": [{"ShardId": "s"}, {}]})"), 1, both},
        {says(R"({"FailedRecordCount": 1, "Records": [{"ShardId": "s"}, {"ShardId": "s"}]})"), 1, both},
        {says(R"({"FailedRecordCount": 0, "Records": [{"ShardId": "s"}]})"), 1, both},
        {says(R"({"FailedRecordCount": "0", "Records": [7, null]})"), 1, both},
        {says("{}"), 1, both},
        {says("<html>Log in to this network</html>"), 1, both},
    };

    for (const auto& each : cases) {
        SCOPED_TRACE(each.answers[0].body);
        ChooseRegion();
        service.Script("PutRecords", each.answers);
        // The requests of the earlier cases stay on record, so only the difference belongs to this
        // one.
        const std::size_t before = service.Requests("PutRecords").size();

        EXPECT_EQ(Network::Events::PutRecords(EventsUpTo(2)), each.failed);
        EXPECT_EQ(service.Requests("PutRecords").size() - before, each.requestCount);
    }
}

TEST_F(Delivery, NoCredentialReachesTheLog) {
    ChooseRegion();
    // Both grants are unusable and contain a key: the first breaks off in the middle of the JSON,
    // the second is complete but lacks the other fields. An error message that quoted its input,
    // as those of parsers often do, would carry the key along.
    service.Script("GetCredentialsForIdentity", {{200, R"({"Credentials": {"SecretKey": "hush-key)"},
                                                 {200, R"({"Credentials": {"SecretKey": "hush-key"}})"}});
    // The stream's refusal repeats a token in its text, so the line logged for the failed records
    // must not take over the whole body.
    service.Script("PutRecords",
                   {ScriptedService::Refusal("InvalidSignatureException", "security-token:hush-token-1")});
    for (int failure = 0; failure < 2; ++failure) {
        // Nothing was sent before the credentials failed, so the call throws here. Compare the
        // batch of 503 above, which reports positions because a part of it was stored.
        try {
            Network::Events::PutRecords({Event(0)});
            ADD_FAILURE() << "Sent without credentials";
        } catch (const Network::CredentialsError& error) {
            EXPECT_THAT(error.what(), Not(HasSubstr(ScriptedService::Secret)));
        }
    }
    // A refused signature is not tried again within the call; the event's position comes back, and
    // the next send goes through.
    EXPECT_EQ(Network::Events::PutRecords({Event(0)}), Positions{0});
    EXPECT_EQ(Network::Events::PutRecords({Event(0)}), std::nullopt);

    // The failure was logged, so the missing secrets below are not merely the result of an empty
    // log.
    EXPECT_EQ(CountLines("Failed Records Sent : "), 1);
    EXPECT_EQ(CountLines(ScriptedService::Secret), 0);
    EXPECT_EQ(CountLines("ACCESS"), 0);
}

TEST_F(Delivery, LargeBatchesAreSplitAndEventsThatCannotBeRecordsAreSkipped) {
    ChooseRegion();
    // At the shipped level, only the event that is too large is told, by its name.
    Tovarin::Ventrix::VentrixLogs::SetLogLevel(Sdk::LogLevel::Error);
    // The padding alone takes 1,048,576 bytes, and the rest of the event pushes it over that size.
    Json tooLarge = Event(0, 1 << 20);
    tooLarge["event_name"] = "level";
    // Four events that cannot become records: one without an id, one whose id is a number, one
    // whose id has 257 characters where a partition key may have 256, and one that is too large.
    // They take positions 0 to 3, so the 501 good ones are at 4 to 504.
    EventList events = {Json::object(), {{"event_uuid", 5}}, {{"event_uuid", std::string(257, 'k')}}, tooLarge};
    std::ranges::copy(EventsUpTo(501), std::back_inserter(events));

    // These are places in the request, which leaves out the skipped events. Place 0 is position 4
    // of the list and place 499 is position 503. The skipped events are not reported as failed, as
    // they would fail at every later try too.
    service.RejectNext({0, 499});
    EXPECT_EQ(Network::Events::PutRecords(events), (Positions{4, 503}));
    EXPECT_THAT(RequestSizes(), ElementsAre(500, 1));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The event 'level' of 1048")));

    // Few events, but many bytes: in Base64 800,000 bytes become about 1,066,700, so five of them
    // exceed the 5,242,880 that one request may have. The split has to go by size as well as by
    // number.
    EXPECT_EQ(Network::Events::PutRecords(EventsUpTo(5, 800'000)), std::nullopt);
    // Of the 501 good events two were rejected, which leaves 499, and the five large ones follow.
    EXPECT_THAT(service.Events(), SizeIs(499 + 5));
    for (const auto& request : service.Requests("PutRecords")) {
        EXPECT_LE(request.body.size(), 5U << 20U);
    }
}

TEST_F(Delivery, ASingleEventCanBeSentOnItsOwn) {
    std::vector<bool> outcomes;
    const auto send = [&] { Client::SendEvent(Event(1), [&](bool success) { outcomes.push_back(success); }); };
    // Before the start-up there is no region to send to, and the callback gets `false` at once.
    send();

    ASSERT_TRUE(StartUp());
    // An answer with status 200 that does not confirm the record, be it empty or unreadable,
    // counts as not sent. A refusal is thrown instead.
    service.Script("PutRecord", {{200, "{}"}, {200, "garbage"}, ScriptedService::Refusal("ValidationException")});
    send();
    send();
    EXPECT_THROW(send(), Network::StreamServiceError);
    send();

    // Five sends, but four outcomes: the one that threw did not call its callback. The last, for
    // which nothing was scripted, succeeds.
    EXPECT_THAT(outcomes, ElementsAre(false, false, false, true));
    EXPECT_THAT(service.Events(), ::testing::Contains(Event(1)));
}

// The upload loop

TEST_F(Delivery, RejectedEventsGoAgainInTheNextPassWhichWaitsForGameTime) {
    // The damaged line makes up a whole file that was made before the others. It must be told once
    // and must not keep the loop from the file after it.
    Engine::FileSystem::Replace(CacheFolder() / "events_1.dat", "damaged\n");
    Engine::FileSystem::Replace(CacheFolder() / "events_2.dat",
                                CacheLine(Event(0).dump()) + CacheLine("{}") + CacheLine(Event(1).dump()));
    // The `{}` has no id and takes no place in the request, so place 1 is Event(1).
    service.RejectNext({1});
    // Game time stands still, so the pause after the first pass does not end. The first pass
    // itself needs none.
    Engine::Time::SetScale(0.0F);

    ASSERT_TRUE(StartUp());
    const auto rest = [] { return Engine::FileSystem::Read(CacheFolder() / "events_2.dat"); };
    // Settled lines are overwritten with line ends of the same length, so the file keeps its size
    // and Event(1) its place in it. The `{}` is settled too, because it could not be sent at a
    // later pass either.
    const std::string settled((CacheLine(Event(0).dump()) + CacheLine("{}")).size(), '\n');
    ASSERT_TRUE(RunUntilInRealTime([&] { return rest() == settled + CacheLine(Event(1).dump()); }));
    // The rejected event must still wait after 0.3 real seconds; a pause measured in real time
    // could run out while the game stands still.
    EXPECT_FALSE(RunUntilInRealTime(IsCacheEmpty, 0.3));

    Engine::Time::SetScale(1.0F);
    ASSERT_TRUE(RunUntilInRealTime(IsCacheEmpty));
    EXPECT_EQ(std::ranges::count(service.Events(), Event(0)), 1);
    EXPECT_EQ(std::ranges::count(service.Events(), Event(1)), 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("1 damaged lines of events_1.dat")));
}

TEST_F(Delivery, TheLoopOutlastsADiskThatRefusesToSettleItsFiles) {
    // Refuses to write one file only. What the class does not override goes on as in the base
    // class, so files can still be read and renamed.
    struct StubbornDisk : Engine::FileDriver {
        void Write(const Engine::Path& file, std::string_view bytes) override {
            // The file, under its name or under a name that carries an offset.
            const std::string name = file.filename().string();
            if (name.starts_with(".events_1.dat.") || name.starts_with(".events_1_")) {
                throw Engine::FileError("The disk is full");
            }
            FileDriver::Write(file, bytes);
        }
    };
    // Placed before the driver is changed, so that the refusals meet only what the program writes
    // itself.
    Engine::FileSystem::Replace(CacheFolder() / "events_1.dat",
                                CacheLine(Event(0).dump()) + CacheLine(Event(1).dump()));
    Engine::FileSystem::SetDriver(std::make_shared<StubbornDisk>());
    // Splits the batch into an event that went and one that did not, which is the case in which
    // the file has to be settled in part.
    service.RejectNext({1});

    // The file's name takes the offset that the refused settle could not write: the event that went does not go
    // again, and the refused one goes at a later pass, while the disk still refuses, and the file is gone.
    EXPECT_TRUE(StartUp());
    EXPECT_TRUE(RunUntilInRealTime([&] { return std::ranges::count(service.Events(), Event(0)) > 0; }));
    EXPECT_TRUE(RunUntilInRealTime(IsCacheEmpty));
    Engine::FileSystem::SetDriver(nullptr);

    // The refusal is told once.
    EXPECT_EQ(CountLines("Error when sending events"), 0);
    EXPECT_EQ(CountLines("Error when retrieving events"), 0);
    EXPECT_EQ(std::ranges::count(service.Events(), Event(0)), 1);
    EXPECT_EQ(std::ranges::count(service.Events(), Event(1)), 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The disk is full")));
}

TEST_F(Delivery, WithTheClockDaysAheadOrBehindEveryEventArrivesOnceAndOneGrantServesARun) {
    service.Configure({{"config", {{"batchSize", 2}, {"batchTimeoutMs", 100}}}});
    // One offset ahead and one behind: a clock ahead makes credentials look expired, and one
    // behind makes them look valid for too long.
    for (const std::chrono::hours offset : {std::chrono::hours(48), std::chrono::hours(-72)}) {
        SCOPED_TRACE(offset.count());
        Engine::Calendar::Simulate(std::chrono::system_clock::now() + offset);
        const std::size_t grants = service.Requests("GetCredentialsForIdentity").size();
        ASSERT_TRUE(StartUpAgain());
        // Five uploads of five clicks for each of the two offsets make the 50 clicks that are
        // counted at the end. Waiting for an empty cache between them forces several uploads in
        // one run.
        for (int upload = 0; upload < 5; ++upload) {
            for (int click = 0; click < 5; ++click) {
                Ventrix::SendClickEvent("menu", "play");
            }
            ASSERT_TRUE(RunUntilInRealTime(IsCacheEmpty));
        }
        // Credentials are not carried over from run to run, so a run needs one grant, and its five
        // uploads have to share it.
        EXPECT_EQ(service.Requests("GetCredentialsForIdentity").size(), grants + 1);
    }

    const std::vector<Json> events = service.Events();
    std::set<std::string> ids;
    for (const Json& event : events) {
        ids.insert(event["event_uuid"].get<std::string>());
    }
    // As many different ids as events means that no event arrived twice.
    EXPECT_EQ(ids.size(), events.size());
    EXPECT_THAT(Named("click", events), SizeIs(50));
}

TEST_F(Delivery, ARefusingIdentityServiceIsAskedOnceAPassAndTheCacheStaysAsItIs) {
    // One event a file. If each file asked for credentials of its own, a pass would make 40
    // requests instead of one.
    constexpr int FileCount = 40;
    constexpr std::size_t RefusedPasses = 3;
    std::map<Engine::Path, std::string> files;
    for (int number = 1; number <= FileCount; ++number) {
        const Engine::Path file = CacheFolder() / fmt::format("events_{}.dat", number);
        Engine::FileSystem::Replace(file, CacheLine(Event(number).dump()));
        // Keeps what was really written, to compare it byte for byte after the refusals.
        files.emplace(file, Engine::FileSystem::Read(file).value());
    }

    const struct {
        // What GetId answers in all of the refused passes.
        Answer refusal;
        /// A failure that may pass is retried within the pass.
        std::size_t requestsAPass;
        int batchTimeoutMs;
        /// A pause of the next frame still waits the stream's slowest back-off after a refusal.
        double passPauseSeconds;
    } cases[] = {
        {ScriptedService::Refusal("NotAuthorizedException"), 1, 2000, 2.0},
        {{503, "<h1>Service Unavailable</h1>"}, 4, 2000, 2.0},
        {ScriptedService::Refusal("NotAuthorizedException"), 1, 0, 1.0},
    };
    for (const auto& [refusal, requestsAPass, batchTimeoutMs, passPauseSeconds] : cases) {
        SCOPED_TRACE(refusal.body + " " + std::to_string(batchTimeoutMs));
        service.Configure({{"config", {{"batchTimeoutMs", batchTimeoutMs}}}});
        std::vector<Answer> answers(RefusedPasses * requestsAPass, refusal);
        // The hanging answer stops the pass after the refused ones, so that the number of requests
        // stands still while it is checked: 3 refusals and 1 hang make 4 requests, or 13 where a
        // pass makes 4.
        answers.push_back(LoopbackServer::Hang());
        service.Script("GetId", answers);
        const std::size_t before = service.Requests("GetId").size();

        ASSERT_TRUE(StartUpAgain());
        ASSERT_TRUE(RunUntilInRealTime([&] { return service.Requests("GetId").size() == before + answers.size(); }));
        // Three pauses have passed before the hanging request: 6 seconds of engine time in the
        // first two cases and 3 in the last, although its configured pause is 0.
        EXPECT_GE(Engine::Time::Now(), static_cast<double>(RefusedPasses) * passPauseSeconds);
        EXPECT_THAT(service.Requests("PutRecords"), IsEmpty());
        for (const auto& [file, content] : files) {
            // Without credentials nothing was sent, so no line may be settled and no file
            // rewritten.
            EXPECT_EQ(Engine::FileSystem::Read(file), content) << file;
        }
        // Cuts the hanging request short, so that the next case starts with none open.
        App().Quit();
    }

    // No refusal is scripted any more. All 40 events now go out, and once, so the refused passes
    // have neither lost nor doubled any.
    ASSERT_TRUE(StartUpAgain());
    ASSERT_TRUE(RunUntilInRealTime(IsCacheEmpty));
    for (int number = 1; number <= FileCount; ++number) {
        EXPECT_EQ(std::ranges::count(service.Events(), Event(number)), 1);
    }
}

// A smoke test of whole programs killed at random early in their first run: a random kill seldom lands in the few
// milliseconds between the sign-up's caching and the flag's write, so that window has its own deterministic test,
// Events.EverySignUpOfAnInstallationCarriesOneIdAndOneThatWaitedForTheDiskSignsUpOnceWritten.
TEST_F(Delivery, KillsEarlyInFirstLaunchesLeaveEachInstallationOneUserWithOneSignUp) {
    constexpr int Installations = 12;
    constexpr int LatestKillMilliseconds = 400;
    // A fixed seed gives the same delays at each run of the test; where in the program they fall
    // still depends on the machine.
    std::mt19937 random(31);
    for (int installation = 0; installation < Installations; ++installation) {
        // A fresh folder is a fresh installation, for which one new user is expected.
        const TempFolder data;
        // One event to send, so that each run goes on until the upload has sent everything.
        const auto launch = [&] {
            return Program({Program::Built("ventrix_sender"), data.Path(), service.Endpoints(), "0", "1"});
        };
        {
            // The braces end the first program before the second starts, so that the two do not
            // work in the same folder at once.
            const Program first = launch();
            // Places the kill; nothing waits here for a result.
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % LatestKillMilliseconds));
            first.Signal(SIGKILL);
        }
        ASSERT_EQ(launch().Wait(), EXIT_SUCCESS);
    }

    std::set<std::string> users;
    std::map<std::string, std::set<std::string>> signUps;
    for (const Json& event : service.Events()) {
        users.insert(event["user_id"].get<std::string>());
        if (event["event_name"] == "sign_up") {
            // Collects the ids in a set, so a sign-up that was sent again after the kill with the
            // same id counts once. A second id for one user would mean that the second run signed
            // the user up anew.
            signUps[event["user_id"]].insert(event["event_uuid"].get<std::string>());
        }
    }
    EXPECT_EQ(users.size(), Installations);
    EXPECT_EQ(signUps.size(), Installations);
    for (const auto& [user, ids] : signUps) {
        EXPECT_THAT(ids, SizeIs(1)) << user;
    }
}

TEST_F(Delivery, QuittingCutsAHangingRequestShortAndKeepsItsEvents) {
    // A quit while the credentials are fetched is no lack of them.
    for (const char* operation : {"PutRecords", "GetCredentialsForIdentity"}) {
        SCOPED_TRACE(operation);
        service.Script(operation, {LoopbackServer::Hang()});
        const std::size_t before = service.Requests(operation).size();
        // The first operation was not yet requested, so its round launches the first run. That run
        // already fetched credentials, so the second round starts again and waits for one request
        // more than before.
        ASSERT_TRUE(before == 0 ? StartUp() : StartUpAgain());
        ASSERT_TRUE(RunUntilInRealTime([&] { return service.Requests(operation).size() > before; }));
        App().Quit();
        RestartEngine();
    }

    // Only the first round had records on their way when it was cut short. The second was still
    // waiting for its credentials, so it sent no PutRecords request and must not report records as
    // failed.
    EXPECT_EQ(CountLines("Failed Records Sent : Canceled"), 1);
    EXPECT_EQ(CountLines("No credentials"), 0);
    EXPECT_THAT(service.Requests("PutRecords"), SizeIs(1));
    // The sign-up survived both quits in the cache and was not raised a second time.
    EXPECT_THAT(Named("sign_up"), SizeIs(1));
}

TEST_F(Delivery, AFileOfManyBatchesGoesABatchAtATimeAndAQuitSettlesOnlyWhatWent) {
    // The cache lines of the events from `first` up to, but not including, `end`.
    const auto linesOf = [](int first, int end) {
        std::string lines;
        for (int number = first; number < end; ++number) {
            lines += CacheLine(Event(number).dump());
        }
        return lines;
    };
    // The 25 events go in batches of 11, 11 and 3.
    Engine::FileSystem::Replace(CacheFolder() / "events_1.dat", linesOf(0, 25));
    Json stored = {{"FailedRecordCount", 0}, {"Records", Json::array()}};
    // Eleven results for the eleven records of the first batch; with any other number the answer
    // would not add up, and nothing would be settled.
    for (int record = 0; record < 11; ++record) {
        stored["Records"].push_back({{"ShardId", "shardId-000000000000"}});
    }
    service.Script("PutRecords", {{200, stored.dump()}, LoopbackServer::Hang()});

    ASSERT_TRUE(StartUp());
    // The second request is only made after the first was answered, so at this point one batch is
    // stored and one is in the air.
    ASSERT_TRUE(RunUntilInRealTime([this] { return service.Requests("PutRecords").size() == 2; }));
    App().Quit();
    RestartEngine();

    // The lines of the batch that went give way to line ends; the batch that the quit cut short stays where it is.
    EXPECT_THAT(RequestSizes(), ElementsAre(11, 11));
    EXPECT_EQ(Engine::FileSystem::Read(CacheFolder() / "events_1.dat"),
              std::string(linesOf(0, 11).size(), '\n') + linesOf(11, 25));

    std::vector<std::string> kept;
    // Reads the folder anew, as a later run does, window after window until an empty one ends the
    // cache. The events 11 to 24 have to come back once and in their order.
    Tovarin::Ventrix::Caching::FileSystemEventCacher cache;
    for (auto window = cache.GetEvents(); !window.empty(); window = cache.GetMoreEvents()) {
        for (const auto& batch : window) {
            for (const Json& event : batch->Events()) {
                if (event.contains("padding")) {
                    kept.push_back(event["event_uuid"]);
                }
            }
        }
    }
    std::vector<std::string> expected;
    for (const int number : {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}) {
        expected.push_back(fmt::format("key-{}", number));
    }
    EXPECT_EQ(kept, expected);
}

// Sends one signed request straight to the stream server, past the client under test, so that the
// check does not rest on the code it checks.
Json AskStream(const std::string& url, const std::string& operation, const Json& body) {
    const Engine::HttpResponse response = Engine::Http::Fetch(
        {.method = "POST",
         .url = url,
         .body = body.dump(),
         .headers = {{"Content-Type", "application/x-amz-json-1.1"}, {"X-Amz-Target", "Kinesis_20131202." + operation}},
         .signing = {{ScriptedService::RegionName, "kinesis", "reader", "reader"}}});
    EXPECT_TRUE(response.Succeeded()) << operation << ": " << response.body;
    // Does not throw on a body that is no JSON: an operation that answers with nothing, as
    // CreateStream does, gives a discarded value.
    return Json::parse(response.body, nullptr, false);
}

// Collects the events of all shards, each read from its oldest record. Order holds only within a
// shard, so the caller compares without regard to it.
std::vector<Json> ReadStream(const std::string& url, const Json& stream) {
    const Json shards = AskStream(url, "ListShards", stream).at("Shards");

    std::vector<Json> events;
    for (const Json& shard : shards) {
        Json start = stream;
        start.update({{"ShardId", shard.at("ShardId")}, {"ShardIteratorType", "TRIM_HORIZON"}});
        const Json records = AskStream(url, "GetRecords", AskStream(url, "GetShardIterator", start)).at("Records");
        for (const Json& record : records) {
            events.push_back(Json::parse(Engine::Crypto::FromBase64(record.at("Data").get<std::string>()).value()));
            // The partition key has to be the event's id, which spreads the events over the
            // shards.
            EXPECT_EQ(record.at("PartitionKey"), events.back().at("event_uuid"));
        }
    }
    return events;
}

TEST_F(Delivery, ARealStreamEndsUpWithExactlyTheEventsThatWereRaised) {
    const Engine::Path tests = JESTRUM_TESTS;
    if (!Engine::FileSystem::Exists(tests / "node_modules/kinesalite")) {
        GTEST_SKIP() << "The stream server is not installed: run `npm ci --prefix tests`.";
    }
    // The server's first line of output is the port that it listens on; reading it also waits
    // until the server is up.
    const Program server({"node", tests / "ventrix/support/stream_server.js"}, Program::Talk::ByLine);
    const std::string url = "http://127.0.0.1:" + server.ReadLine().value();
    const Json stream = {{"StreamName", ScriptedService::StreamName}};
    // Two shards, so that records with different keys can end up in different places, as on a real
    // stream.
    AskStream(url, "CreateStream", {{"StreamName", ScriptedService::StreamName}, {"ShardCount", 2}});
    // A stream is created in the background and takes no records before it is active.
    ASSERT_TRUE(WaitUntil(
        [&] { return AskStream(url, "DescribeStream", stream)["StreamDescription"]["StreamStatus"] == "ACTIVE"; }));

    // A first run without an address, in which the events only pile up.
    Configure("endpoints.json", R"({"ventrixProductionUrl": ""})");
    Launch();
    Sdk::MarketingSDK::Analytics()->UpdateLevel(1);
    FinishStartUp();
    Sdk::MarketingSDK::RemoteConfig()->SetLoadingCompleted();
    for (int level = 1; level <= 20; ++level) {
        Sdk::MarketingSDK::Analytics()->LogLevelEvent(level, "id", Sdk::Analytics::LevelStatus::Success);
        // Quotes, letters outside ASCII and a line end have to survive the cache, whose entries
        // are lines themselves, and the way over the wire.
        Sdk::MarketingSDK::Ventrix()->SendClickEvent("Menü \"1\"", "¡jugar!\n");
    }

    // The second run's start-up is held back until that run has raised its own events too.
    Configure("endpoints.json", service.Endpoints());
    // Set after the scripted addresses, so that it replaces only the stream's. The configuration
    // and the credentials still come from the scripted service.
    Configure("endpoints.json", Json{{"streamEndpoint", url}}.dump());
    // The failed download makes the start-up pause before its retry, and with game time stopped
    // below that pause does not end. So nothing is sent before `expected` has been read from the
    // cache.
    service.Script("Config", {{500}});
    Relaunch();
    Engine::Time::SetScale(0.0F);
    FinishStartUp();
    std::vector<Json> expected = CachedEvents();
    ASSERT_THAT(Named("level", expected), SizeIs(20));
    ASSERT_EQ(Named("click", expected).at(19)["event_data"]["button_name"], "¡jugar!\n");

    Engine::Time::SetScale(1.0F);
    ASSERT_TRUE(RunUntilInRealTime(IsCacheEmpty));
    // One more event goes directly, not through the cache, so that the single send is proved
    // against the server as well.
    expected.push_back(Event(1));
    EXPECT_TRUE(Network::Events::SendEvent(expected.back()));

    // Compares whole events: one that was lost, doubled or changed on its way fails the test.
    EXPECT_THAT(ReadStream(url, stream), UnorderedElementsAreArray(expected));
}

TEST_F(Delivery, CacheFilesOfAnyNameAreSentInTheOrderInWhichTheyWereMadeEachEventOnceAcrossAKillAndACopy) {
    const TempFolder data;
    const Engine::Path cache = data.Path() / Tovarin::Ventrix::Constants::EVENT_CACHE_DIR;
    // Made in this order, which the names do not show; the middle file holds three batches.
    int key = 0;
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [name, count] : std::vector<std::pair<std::string, int>>{
             {"events_1700000009.dat", 3}, {"notes.txt", 25}, {"events_0042.dat", 2}, {"events_5.dat", 1}}) {
        std::string lines;
        // The end is fixed once from the first key of the file, while `key` itself moves on for
        // the next file.
        for (const int end = key + count; key < end; ++key) {
            lines += CacheLine(Event(key).dump());
        }
        files.emplace_back(name, lines);
    }
    WriteInTurn(cache, files);
    service.Configure({{"config", {{"batchTimeoutMs", 1}}}});
    const auto startSender = [&] {
        return Program({Program::Built("ventrix_sender"), data.Path(), service.Endpoints(), "0", "0"},
                       Program::Talk::ByLine);
    };

    // Killed while the third batch, the middle file's second, waits for the stream.
    service.HangPutsAfter(2);
    {
        Program sender = startSender();
        ASSERT_TRUE(WaitUntil([&] { return service.Requests("PutRecords").size() == 3; }));
        sender.Signal(SIGKILL);
        // A program ended by a signal reports 128 plus the signal's number; any other status would
        // mean that it had ended by itself before the kill.
        EXPECT_EQ(sender.Wait(), 128 + SIGKILL);
    }
    service.HangPutsAfter(std::nullopt);

    // The data folder is then copied, as a backup or a new phone does, oldest file first: every file is made anew.
    const TempFolder copy;
    const Engine::Path copiedCache = copy.Path() / Tovarin::Ventrix::Constants::EVENT_CACHE_DIR;
    std::vector<std::pair<std::string, std::string>> copied;
    for (const Engine::FileEntry& file : Engine::FileSystem::List(cache)) {
        copied.emplace_back(file.path.filename().string(), Engine::FileSystem::Read(file.path).value());
    }
    // Copying gives the files new times, so they have to be made in the listed order again for the
    // copy to keep the order of the events.
    WriteInTurn(copiedCache, copied);
    ASSERT_EQ(
        Program({Program::Built("ventrix_sender"), copy.Path(), service.Endpoints(), "0", "0"}, Program::Talk::ByLine)
            .Wait(),
        EXIT_SUCCESS);

    // All 31 keys, once and in order: what was settled before the kill is not sent again, and the
    // batch that got no answer is.
    EXPECT_EQ(ArrivedKeys(), KeysUpTo(key));
    EXPECT_TRUE(std::filesystem::is_empty(copiedCache));
}

/// An earlier build let a cache file grow without a bound of bytes. The program splits it at its start into bounded
/// files in its place; killed at any moment of that, it sends each of its events once, in their order, at the end.
TEST_F(Delivery, AnEarlierBuildsLargeCacheFileArrivesInItsPlaceEachEventOnceThroughKillsDuringItsSplit) {
    const TempFolder data;
    const Engine::Path cache = data.Path() / Tovarin::Ventrix::Constants::EVENT_CACHE_DIR;
    constexpr std::size_t Padding = 1000;
    constexpr int LargeCount = 6500;
    const std::string large = "events_1700000002.dat";
    int key = 0;
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [name, count] :
         std::vector<std::pair<std::string, int>>{{"events_1700000001.dat", 3}, {large, LargeCount}, {"notes", 2}}) {
        // The large file begins with the byte order mark of UTF-8, which must not cost it its
        // first event, key 3.
        std::string lines = name == large ? "\xEF\xBB\xBF" : "";
        for (const int end = key + count; key < end; ++key) {
            lines += CacheLine(Event(key, Padding).dump());
        }
        files.emplace_back(name, lines);
    }
    // Makes sure that the file is over the bound. Below it there would be no split, and the kills
    // would prove nothing.
    ASSERT_GT(files[1].second.size(), Engine::GuardedFile::LargestFile);
    WriteInTurn(cache, files);
    service.Configure({{"config", {{"batchSize", 200}, {"batchTimeoutMs", 1}}}});
    const auto startSender = [&] {
        return Program({Program::Built("ventrix_sender"), data.Path(), service.Endpoints(), "0", "0"},
                       Program::Talk::ByLine);
    };

    // Nothing is taken by the stream meanwhile, so that every kill falls into the split or before it.
    service.HangPutsAfter(0);
    int killsWithinTheSplit = 0;
    // Each round lets the program live 4 milliseconds longer: none in round 0, 200 in round 50. So
    // the kills move through the split step by step until one start gets to its end, and the limit
    // of 300 rounds ends a loop that gets nowhere.
    for (int round = 0; Engine::FileSystem::Exists(cache / large) && round < 300; ++round) {
        Program sender = startSender();
        std::this_thread::sleep_for(std::chrono::milliseconds(4 * round));
        sender.Signal(SIGKILL);
        EXPECT_EQ(sender.Wait(), 128 + SIGKILL);
        // The large file together with its first part shows a split that was begun and not
        // finished. The large file goes last, so until then the next start still has all of its
        // events.
        killsWithinTheSplit +=
            Engine::FileSystem::Exists(cache / large) && Engine::FileSystem::Exists(cache / (large + ".0001")) ? 1 : 0;
    }
    RecordProperty("killsWithinTheSplit", killsWithinTheSplit);
    EXPECT_FALSE(Engine::FileSystem::Exists(cache / large)) << "a start finished the split";
    // With no kill inside the split the test would pass without having tried what it is for.
    EXPECT_GT(killsWithinTheSplit, 0);
    service.HangPutsAfter(std::nullopt);
    ASSERT_EQ(startSender().Wait(), EXIT_SUCCESS);

    EXPECT_EQ(ArrivedKeys(), KeysUpTo(key));
    EXPECT_TRUE(std::filesystem::is_empty(cache));
}

TEST_F(Delivery, TenThousandEventsArriveThroughOutagesPartialFailuresAndKills) {
    constexpr int EventCount = 10'000;
    constexpr int Killed = 128 + SIGKILL;
    const TempFolder data;
    std::mt19937 random(9);
    // A batch size of 49 and hardly any pause between passes give many small requests for the
    // failures and the kills to fall into.
    service.Configure({{"config", {{"batchSize", 49}, {"batchTimeoutMs", 1}}}});
    service.BeUnreliable(9);

    // The first step that no sender has reported yet. The sender's start takes it by reference, so
    // each new one goes on from there.
    int next = 0;
    const auto startSender = [&] {
        return Program({Program::Built("ventrix_sender"), data.Path(), service.Endpoints(), std::to_string(next),
                        std::to_string(EventCount)},
                       Program::Talk::ByLine);
    };
    // Follows the steps that the sender prints, until `next` reaches `end` or the output ends.
    // After the line "41" the next sender would start at 42.
    const auto readSteps = [&next](const Program& sender, int end) {
        for (std::optional<std::string> step; next < end && (step = sender.ReadLine());) {
            next = std::stoi(*step) + 1;
        }
    };

    int killCount = 0;
    while (next < EventCount) {
        Program sender = startSender();
        // Lets up to 1499 further steps go by; with 0 the kill comes almost at once, perhaps
        // before the program has raised anything.
        readSteps(sender, next + static_cast<int>(random() % 1500));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20'000));
        sender.Signal(SIGKILL);
        // Lines printed before the kill may still wait to be read. Without them `next` would lag
        // behind, and the following sender would raise those steps again.
        readSteps(sender, EventCount);

        const int status = sender.Wait();
        // The last sender may have finished before the signal reached it, which is a proper end
        // too and does not count as a kill.
        ASSERT_THAT(status, ::testing::AnyOf(Killed, EXIT_SUCCESS));
        killCount += status == Killed ? 1 : 0;
    }
    EXPECT_GE(killCount, 5);
    // Here `next` equals the end, so this run raises no steps and only sends what the killed ones
    // left behind.
    ASSERT_EQ(startSender().Wait(), EXIT_SUCCESS);

    // Counts steps, not events: a sender killed between raising a step and reporting it leaves the
    // step to the next one, which raises it again.
    std::set<int> arrived;
    for (const Json& event : Named("tutorial", service.Events())) {
        arrived.insert(event["event_data"]["step"].get<int>());
    }
    EXPECT_EQ(arrived.size(), EventCount);
    EXPECT_TRUE(std::filesystem::is_empty(data / Tovarin::Ventrix::Constants::EVENT_CACHE_DIR));
}

} // namespace
} // namespace Testing
