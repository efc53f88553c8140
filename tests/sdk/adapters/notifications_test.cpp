/*
 * Tests local notifications from the manager down to the file that keeps them between launches.
 * The clock is simulated and starts at midnight on a fixed day, so due times, quiet hours and
 * expiry follow from the hours that a test names. One group of tests saves and loads the file
 * directly; the other sends through the manager and leaves the app, which hands the queue to the
 * device and stores it. Both read the file back through a new serializer, as a later launch would.
 */
#include "engine/platform/crypto.h"
#include "engine/platform/stored_settings.h"
#include "sdk/adapters/adapters_test.h"
#include "sdk/adapters/notifications/android_notifications.h"
#include "sdk/adapters/notifications/default_serializer.h"
#include "sdk/adapters/notifications/engine_local_notification_platform.h"
#include "sdk/adapters/notifications/local_notification_center.h"
#include "sdk/core/notification/notification_manager.h"
#include "support/file_faults.h"

namespace Testing {
namespace {

using namespace testing;
using namespace Tovarin::MarketingSDK::Production::Notification;
using Sdk::OperatingMode;
using Sdk::Notification::NotificationInfo;
namespace FileSystem = Engine::FileSystem;

/// On one day, by a clock that is two hours ahead of UTC.
TimePoint At(int hour, int minute = 0, int second = 0) {
    // The conversion uses the time zone that the fixture sets, so the hour is a local one: At(12)
    // is 10:00 UTC.
    return Engine::Calendar::FromLocal({2030, 1, 15, hour, minute, second});
}

class Notifications : public AdaptersTest {
protected:
    // In a POSIX zone the sign is reversed, so EET-2 lies two hours ahead of UTC. The zone is set
    // before the clock, because At depends on it.
    Notifications() {
        ::setenv("TZ", "EET-2", 1);
        ::tzset();
        Engine::Calendar::Simulate(At(0));
    }

    Engine::Path File() const { return DataFolder() / "notifications.bin"; }
    static Sdk::Notification::NotificationManager& Manager() { return *MarketingSDK::NotificationManager(); }

    // Gives the id of the notification, or -1 if it is refused. The nullopt stands where a badge
    // number may be given.
    static int Send(const std::string& title, TimePoint time, int priority = 0, bool reschedule = true) {
        return Manager().SendNotification(title, "body", time, "data", priority, std::nullopt, reschedule);
    }

    // Makes a new serializer for each read, so nothing that an earlier one remembers, such as a
    // refusal to write, has an influence. Gives nullopt if the file cannot be used.
    std::optional<std::vector<NotificationHandle>> Load() { return DefaultSerializer(File()).Deserialize(device); }

    bool Save(const std::vector<NotificationHandle>& notifications) {
        return DefaultSerializer(File()).Serialize(
            std::vector<PendingNotification>(notifications.begin(), notifications.end()));
    }

    /// Leaves the app, and gives the titles that it stored.
    Sdk::StringList LeaveAndListStored() {
        // Losing the focus is what makes the manager store its list, so this has to come before
        // the load.
        App().SetFocused(false);
        Sdk::StringList titles;
        // Held in a variable because a loop directly over Load().value() would, before C++23, run
        // over a temporary that has already been destroyed.
        const std::vector<NotificationHandle> stored = Load().value();
        for (const NotificationHandle& notification : stored) {
            titles.push_back(notification->Title());
        }
        return titles;
    }

    // Gives two opposite cases: one with an id, a short title, a delivery time and no badge, and
    // one without an id or a time but with the group, data, priority and delay set.
    std::vector<NotificationHandle> Samples() const {
        const NotificationHandle plain = device.CreateNotification();
        plain->SetId(7);
        plain->SetTitle("A");
        plain->SetBadgeNumber(std::nullopt);
        plain->SetDeliveryTime(Engine::Calendar::FromUtc({2030, 1, 15, 10}));

        const NotificationHandle full = device.CreateNotification();
        // The title is 198 letters and one of two bytes, 200 bytes in all. That is past 127, so
        // its length needs two bytes in the file.
        full->SetTitle(std::string(198, 't') + "é");
        full->SetGroup("group");
        full->SetData("data");
        full->SetPriority(-2);
        full->SetDelayed(true);
        return {plain, full};
    }

    // Has a notification center of its own, apart from the one the SDK uses. The tests need it
    // just to create notifications, their own and those read from a file.
    Android::AndroidNotificationsPlatform device{
        std::make_shared<Android::LocalNotificationCenter>(Adapters::ServicesConfig::Notifications())};
};

TEST_F(Notifications, TheFileHasItsLayoutAndRoundTripsByteForByte) {
    const std::vector<NotificationHandle> samples = Samples();
    ASSERT_TRUE(Save({samples[0]}));
    std::string layout = "02 01000000 01 07000000 0141 00 00 00 00 00 00207aa93cd0e208 00000000 00";
    std::erase(layout, ' ');
    EXPECT_EQ(Engine::Crypto::ToHex(FileSystem::Read(File()).value()), layout);

    ASSERT_TRUE(Save(samples));
    const std::string bytes = FileSystem::Read(File()).value();
    // The first entry ends after 30 bytes, so the second begins here. Its missing id takes one
    // zero byte, followed by the length 200 in groups of seven bits, low ones first: C8 01. The
    // explicit 3 is needed because the text starts with a zero byte.
    EXPECT_EQ(bytes.substr(30, 3), std::string("\x00\xC8\x01", 3));

    // An entry stored without a badge reads the fresh notification's badge, 0, and is stored with it from then on.
    const std::vector<NotificationHandle> read = Load().value();
    EXPECT_EQ(read.at(0)->DeliveryTime(), samples[0]->DeliveryTime());
    EXPECT_EQ(read.at(0)->BadgeNumber(), 0);
    EXPECT_EQ(read.at(1)->Priority(), -2);
    // The first reading adds the badge of 0 and so changes the bytes. The layout is stable from
    // the second save on, which is why the comparison starts there.
    ASSERT_TRUE(Save(read));
    const std::string resaved = FileSystem::Read(File()).value();
    ASSERT_TRUE(Save(Load().value()));
    EXPECT_EQ(FileSystem::Read(File()), resaved);

    // Version 0 has no data field.
    FileSystem::Replace(File(), '\0' + std::string("\1\0\0\0", 4) + bytes.substr(5, 10) + bytes.substr(16, 14));
    // The file just written is put together from the first entry of the current layout. Its 25
    // bytes lose the one at position 15, the empty data field, and keep the 10 before and the 14
    // after it.
    EXPECT_EQ(Load().value().at(0)->DeliveryTime(), samples[0]->DeliveryTime());

    // What follows the counted entries is not read.
    FileSystem::Replace(File(), std::string(bytes).replace(1, 1, "\x01") + "more");
    // The bytes hold two entries, but the count was lowered from 2 to 1, so the whole second entry
    // is left over along with the added text.
    const std::vector<NotificationHandle> first = Load().value();
    ASSERT_THAT(first, SizeIs(1));
    EXPECT_EQ(first[0]->Title(), "A");
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(Notifications, ADamagedFileYieldsNoneAndOneError) {
    ASSERT_TRUE(Save(Samples()));
    const std::string sound = FileSystem::Read(File()).value();
    // Works on a copy, so each damaged text differs from the sound one in a single place. Position
    // 1 holds the number of entries and position 10 the length of the first title, and both are
    // given values that the file cannot satisfy.
    const auto overwritten = [&](std::size_t position, const std::string& bytes) {
        return std::string(sound).replace(position, bytes.size(), bytes);
    };

    std::vector<std::string> damaged = {overwritten(1, "\xFF\xFF\xFF\x7F"),
                                        overwritten(1, "\xFF\xFF\xFF\xFF"),
                                        overwritten(10, "\xFF\xFF\xFF\xFF\x0F"),
                                        overwritten(10, "\x80\x80\x80\x80\x80"),
                                        overwritten(24, "\x7F"),
                                        overwritten(24, "\x80")};
    // Adds the sound file cut short at each length from 0 up to one byte less than the whole, so
    // that the end falls inside every field once.
    for (std::size_t length = 0; length < sound.size(); ++length) {
        damaged.push_back(sound.substr(0, length));
    }

    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(Engine::Crypto::ToHex(bytes));
        FileSystem::Replace(File(), bytes);
        EXPECT_FALSE(Load());
        EXPECT_THAT(TakeErrors(), SizeIs(1));
        // The damaged bytes are kept aside unchanged, and the newest copy is the last in the list.
        EXPECT_EQ(FileSystem::Read(FileSystem::KeptCopies(File()).back()), bytes);
    }

    // Nor does a list stored before come back in its place: its notifications may have been shown since.
    ASSERT_TRUE(Save(Samples()));
    // With two saves there is an earlier list of two notifications that a fallback could bring
    // back, and it has to stay away.
    ASSERT_TRUE(Save({}));
    FileSystem::Replace(File(), "damaged");
    EXPECT_FALSE(Load());
    TakeErrors();
    EXPECT_FALSE(FileSystem::Exists(File()));
    EXPECT_FALSE(FileSystem::Exists(FileSystem::LastGoodCopy(File())));
}

TEST_F(Notifications, AFailedSaveLeavesTheOldListAndSaysSo) {
    bool isSaved = false;
    // Begins each round with an empty list stored, so that a size of 0 means the old list and 2
    // the new one. A failed save has to report exactly one error, and whichever list is left must
    // be whole.
    SweepFileFaults({.prepare = [&] { Save({}); },
                     .act = [&] { isSaved = Save(Samples()); },
                     .verify =
                         [&](bool wasFaulted) {
                             EXPECT_EQ(isSaved, !wasFaulted);
                             // A fault after the rename, while its folder is synced, leaves the new list.
                             EXPECT_THAT(Load().value().size(),
                                         isSaved ? testing::Matcher<std::size_t>(2U) : testing::AnyOf(0U, 2U));
                             EXPECT_EQ(TakeErrors().size(), isSaved ? 0U : 1U);
                         }});
}

TEST_F(Notifications, AListLargerThanAnyFileLeavesOutThoseToBeDeliveredLast) {
    std::vector<NotificationHandle> list;
    for (const int hour : {12, 18, 9, 15}) {
        const NotificationHandle notification = device.CreateNotification();
        notification->SetTitle(std::to_string(hour));
        // Three bodies take 6/7 of the largest file and fit along with their titles; a fourth
        // would make 8/7, so one notification has to go.
        notification->SetBody(std::string(Engine::GuardedFile::LargestFile * 2 / 7, 'b'));
        notification->SetDeliveryTime(At(hour));
        list.push_back(notification);
    }
    ASSERT_TRUE(Save(list));
    EXPECT_THAT(LogLines(), Contains(HasSubstr("1 pending notifications, those to be delivered last, are not saved")));

    const std::vector<NotificationHandle> stored = Load().value();
    Sdk::StringList titles;
    for (const NotificationHandle& notification : stored) {
        titles.push_back(notification->Title());
    }
    // The one at 18 is the last to be delivered and is left out. The others keep the order in
    // which they were given and are not sorted by time.
    EXPECT_THAT(titles, ElementsAre("12", "9", "15"));
}

TEST_F(Notifications, AFileTheDiskFailsToGiveIsNeitherKeptAsideNorWrittenOver) {
    ASSERT_TRUE(Save(Samples()));
    const std::string held = FileSystem::Read(File()).value();

    // One serializer is kept for the failed read and the stores after it, because it is the one
    // that remembers not to write. The Load at the end stands for the next launch.
    DefaultSerializer serializer(File());
    FileSystem::SetDriver(std::make_shared<Testing::UnreadableFiles>(std::vector{File()}));
    EXPECT_FALSE(serializer.Deserialize(device));
    FileSystem::SetDriver(nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("nothing is stored over it until the next launch")));
    // Each store refused is said once, not at every store.
    EXPECT_FALSE(serializer.Serialize({}));
    EXPECT_FALSE(serializer.Serialize({}));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("keeps what it holds until the next launch")));
    // The failed read says nothing about the content, so the file must keep its bytes; storing an
    // empty list now would have lost both notifications.
    EXPECT_EQ(FileSystem::Read(File()), held);
    EXPECT_THAT(FileSystem::KeptCopies(File()), IsEmpty());
    EXPECT_THAT(Load().value(), SizeIs(2));
}

TEST_F(Notifications, CallsBeforeTheStartAreRefused) {
    // Wake stops before loading is finished, so the manager exists but has not started. The calls
    // that follow have to pass without effect.
    Wake();
    EXPECT_EQ(Send("early", At(12)), -1);
    Manager().SetIsEnabled(false);
    Manager().SetIsEnabled(true);
    Manager().RequestPermission();
    Manager().RequestSaveLastNotification();
    Manager().CancelAllNotification();
    Manager().DismissNotification(1);
    Manager().OpenNotificationSettings();
    // Leaving the app normally stores the list; before the start it must not create the file.
    App().SetFocused(false);

    EXPECT_FALSE(Manager().IsAppOpenedUsingNotification());
    EXPECT_FALSE(FileSystem::Exists(File()));
}

TEST_F(Notifications, WithoutAQueueOneIsDeliveredWhileTheGameRuns) {
    Settings().notificationMode = OperatingMode::NoQueue;
    Start();
    std::vector<NotificationInfo> delivered;
    Manager().OnLocalNotificationDelivered.Subscribe(MarketingSDK::Instance(),
                                                     [&](const NotificationInfo& info) { delivered.push_back(info); });

    const int id = Send("due", At(0, 0, 5));
    // Due one second before the other, so it would be the first to arrive if cancelling did
    // nothing.
    Manager().CancelNotification(Send("cancelled", At(0, 0, 4)));
    RunSeconds(4);
    EXPECT_THAT(delivered, IsEmpty());
    RunSeconds(4);

    ASSERT_THAT(delivered, SizeIs(1));
    EXPECT_EQ(delivered[0].Id, id);
    // No group was given when sending, so the channel name was filled in on the way.
    EXPECT_EQ(delivered[0].Group, "game_channel0");
    EXPECT_THAT(LeaveAndListStored(), IsEmpty());
}

TEST_F(Notifications, QuietHoursDelayAFewAndTheLeastImportantGivesWay) {
    Settings().notificationMode = OperatingMode::NoQueue;
    Start();

    // From 1 to 8 o'clock is quiet, and a negative priority is refused there rather than moved.
    EXPECT_EQ(Send("not deferrable", At(3), -1), -1);
    Send("five", At(1), 5);
    Send("first two", At(3), 2);
    Send("second two", At(8), 2);
    // Three moved ones is the most allowed here. Another of priority 2 is not above the least of
    // them and is refused, while the next one, of priority 3, pushes out "first two", the earlier
    // of the two equals.
    EXPECT_EQ(Send("third two", At(3), 2), -1);
    Send("three", At(3), 3);
    Send("before", At(0, 59), 0);

    EXPECT_THAT(LeaveAndListStored(), ElementsAre("five", "second two", "three", "before"));
    const std::vector<NotificationHandle> stored = Load().value();
    for (const NotificationHandle& notification : stored) {
        // The moved ones land between the end of the quiet hours at 8 and two hours after it. The
        // one sent for 0:59 lies just before them and keeps its time.
        const bool isMoved = notification->DeliveryTime() >= At(8) && notification->DeliveryTime() <= At(10);
        EXPECT_EQ(isMoved, notification->Title() != "before");
        EXPECT_EQ(notification->Delayed(), isMoved);
    }
}

TEST_F(Notifications, TheQueueGoesToTheDeviceOnLeavingAndComesBackOnReturn) {
    Settings().notificationPeriodTime.maxQueueCount = 1;
    Start();
    Sdk::StringList onDevice;
    services.notificationCenter->OnNotificationReceived.Subscribe(
        MarketingSDK::Instance(), [&](const auto& intent) { onDevice.push_back(intent.record.title); });

    // The queue is walked from its end: "night" is delayed, and "skipped" gives way to "urgent night" before its turn.
    const std::set<int> ids = {
        Send("skipped", At(2), -1),       Send("urgent night", At(3), 9),      Send("night", At(3), 0),
        Send("too soon", At(0, 0, 1), 5), Send("once", At(0, 0, 5), 5, false), Send("noon", At(12), 5)};
    // With a queue the decision waits until the app is left, so even the one of priority -1 gets
    // an id at night. The braces evaluate the calls from left to right, which fixes the order of
    // the queue.
    EXPECT_THAT(ids, AllOf(SizeIs(6), Each(Ge(0))));
    Manager().CancelNotification(Send("cancelled", At(13)));
    EXPECT_THAT(LeaveAndListStored(), ElementsAre("urgent night", "night", "noon"));
    // Passes the fifth second, when "once" is due on the device. It is not meant to be rescheduled
    // and so is absent from the stored list, while "too soon" appears in neither.
    RunSeconds(7);
    EXPECT_THAT(onDevice, ElementsAre("once"));

    Quit();
    // Moves the clock while the SDK is shut down, so the new launch finds eight hours gone.
    Engine::Calendar::Simulate(At(8));
    Start();
    EXPECT_THAT(LeaveAndListStored(), ElementsAre("noon")) << "The player came before the delayed one was due.";
}

TEST_F(Notifications, AListenerMayChangeTheQueueWhileItExpires) {
    Start();
    Sdk::StringList expired;
    Manager().OnLocalNotificationExpired.Subscribe(MarketingSDK::Instance(), [&](const NotificationInfo& info) {
        expired.push_back(info.Title);
        // Empties the queue from inside the event that walks it. With three due at the same
        // moment, the walk from the end reports "c", after which "a" and "b" are gone and must not
        // be touched.
        Manager().CancelAllNotification();
        Send("next", At(12));
    });

    for (const char* title : {"a", "b", "c"}) {
        Send(title, At(0, 0, 3));
    }
    RunSeconds(5);

    EXPECT_THAT(expired, ElementsAre("c"));
    EXPECT_THAT(LeaveAndListStored(), ElementsAre("next"));
}

TEST_F(Notifications, BadgesCountUpInOrderOfDeliveryAndAreNotStored) {
    Start();
    std::vector<std::pair<std::string, int>> badges;
    services.notificationCenter->OnNotificationReceived.Subscribe(MarketingSDK::Instance(), [&](const auto& intent) {
        badges.emplace_back(intent.record.title, intent.record.number);
    });

    // Sent in the reverse order of delivery, so that numbering by the order of sending would give
    // "later" the 1.
    Manager().SendNotification("later", "", At(0, 0, 9), "", 0, Android::NotificationCenter::Record::NoNumber, true);
    Manager().SendNotification("sooner", "", At(0, 0, 5), "", 0, Android::NotificationCenter::Record::NoNumber, true);
    App().SetFocused(false);
    EXPECT_EQ(Load().value().at(0)->BadgeNumber(), 0) << "Not the number that the device was given.";
    // Eleven seconds cover both due times, 5 and 9, after the app was left and the device took
    // over.
    RunSeconds(11);

    EXPECT_THAT(badges, ElementsAre(Pair("sooner", 1), Pair("later", 2)));
}

TEST_F(Notifications, TheOneThatOpenedTheAppIsRemembered) {
    struct TappedCenter : Android::LocalNotificationCenter {
        using LocalNotificationCenter::LocalNotificationCenter;
        // Answers as if the player had tapped a notification, with fixed data and a fixed time, so
        // the launch finds an intent waiting.
        std::optional<Intent> GetLastNotificationIntent() const override {
            return Intent{{.fireTime = At(9), .intentData = "gift"}, 4, "news"};
        }
    };
    services = Adapters::MakeLocalServices({});
    // The center has to be replaced before the adapters are registered and the SDK is launched,
    // since the opened notification is asked for during that launch.
    services.notificationCenter = std::make_shared<TappedCenter>(Adapters::ServicesConfig::Notifications());
    Adapters::RegisterAdapters(services);
    Launch();
    FinishLoading();

    EXPECT_EQ(Manager().GetOpenedNotificationData(), "gift");
    EXPECT_EQ(Manager().GetLastNotificationInfo().value().DeliveryTime, At(9));

    // Overwrites the remembered one with broken JSON. The manager reads it anew on the next call,
    // so the damage shows without a restart, as no value and one error.
    Engine::StoredSettings::SetString(EngineLocalNotificationPlatform::LastNotificationPrefKey, "{");
    EXPECT_FALSE(Manager().GetLastNotificationInfo());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Cannot deserialize saved notification info")));
}

} // namespace
} // namespace Testing
