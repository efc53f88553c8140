#include "engine/audio/audio_output.h"
#include "engine/platform/config.h"
#include "engine/platform/file_system.h"
#include "engine/platform/stored_settings.h"
#include "engine/render/renderer.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/remote_configs.h"
#include "game/core/flow/base_mini_gameplay_controller.h"
#include "game/core/services/ad_manager.h"
#include "game/core/services/camera_controller.h"
#include "game/core/services/haptic_helper.h"
#include "game/core/services/sound_manager.h"
#include "game_support/game_test.h"
#include "sdk/core/ads/ad_manager.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/remote_config/remote_config_definitions.h"
#include "sdk/core/ui/dummy_ads.h"

namespace {

using namespace Jestrum;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class GameAdsTest : public Testing::GameTest {
protected:
    // The doubled braces are fmt's escape for single ones, so true merges {"ShowDummyAds": true}.
    // The merge stands before Launch so that the game starts with the setting.
    explicit GameAdsTest(bool areAdsDrawn = false) {
        UseDummyServices();
        Engine::Config::Merge("MarketingSettings.json", fmt::format(R"({{"ShowDummyAds": {}}})", areAdsDrawn));
        // Without a cooldown, one interstitial cannot hold back the next, which the test that
        // expects two in a row relies on.
        Sdk::MarketingSDKRemoteConfigs::InterstitialCooldown = 0;
        Launch();
        // Subscribed after Launch, so the record holds only what is shown from here on, in order
        // of showing.
        Sdk::MarketingSDK::Ads()->OnInterstitialShowed.Subscribe(
            &Game(),
            [this](const auto&, const auto&, const std::string& origin, const auto&) { shown.push_back(origin); });
    }

    // The whole absence is a single step taken while paused. The 2.1 seconds after the return give
    // an interstitial time to appear before the caller looks at the record.
    void StayAway(double seconds) {
        App().SetPaused(true);
        App().Step(seconds, false);
        App().SetPaused(false);
        RunSeconds(2.1);
    }

    std::vector<std::string> shown;
};

// The limit is bracketed from both sides: 19 seconds bring nothing and 20.5 bring an ad. The 30
// seconds between them would be long enough, but follow a rewarded ad and are excused. That excuse
// is used up by one absence, so the third one counts again.
TEST_F(GameAdsTest, ALongAbsenceBringsAnInterstitialUnlessItWasSpentInAnAd) {
    RemoteConfigs::isInterAfterPauseEnabled = true;
    StayAway(19.0);
    AdManager::Instance()->ShowRewarded("test", "test", [](bool) {});
    StayAway(30.0);
    EXPECT_THAT(shown, IsEmpty());

    StayAway(20.5);
    EXPECT_THAT(shown, ElementsAre("returnPause"));
}

class DrawnAdsTest : public GameAdsTest {
protected:
    DrawnAdsTest() : GameAdsTest(true) {}
};

// The counterpart of the excused absence above: here the rewarded ad is drawn by the game and
// claimed before the player goes away, so 20.5 seconds must bring the interstitial.
TEST_F(DrawnAdsTest, AnAdInTheGamesOwnWindowDoesNotExcuseTheNextAbsence) {
    RemoteConfigs::isInterAfterPauseEnabled = true;
    AdManager::Instance()->ShowRewarded("test", "test", [](bool) {});
    // The ad needs time to open before its object can be found and claimed.
    RunSeconds(1.0);
    Find<Sdk::UI::DummyRewardedAd>()->ClaimButtonClicked();

    StayAway(20.5);
    EXPECT_THAT(shown, ElementsAre("returnPause"));
}

// Thirty idle seconds before any touch bring nothing. After the one-pixel drag, 9.5 seconds are
// still too few, yet by 20.5 seconds two ads have come, so the count starts again after the first.
TEST_F(GameAdsTest, InactivityCountsOnlyFromTheFirstTouch) {
    RemoteConfigs::isInactiveInterEnabled = true;
    RunSeconds(30.0);
    Drag({5.0F, 500.0F}, {6.0F, 500.0F});
    RunSeconds(9.5);
    EXPECT_THAT(shown, IsEmpty());

    RunSeconds(11.0);
    EXPECT_THAT(shown, ElementsAre("inactiveInter", "inactiveInter"));
}

// The flag tells whether a rewarded ad came first: true leaves the record empty, false adds one
// entry.
TEST_F(GameAdsTest, ALevelEndsWithAnInterstitialUnlessARewardedAdCameFirst) {
    Game().FullyFinishGameplay(true);
    EXPECT_THAT(shown, IsEmpty());
    Game().FullyFinishGameplay(false);
    EXPECT_THAT(shown, ElementsAre("level_finish"));
}

/// Keeps the names of the clips that are sounding.
class Speaker : public Engine::AudioOutput {
public:
    void Play(const Engine::AudioSource& source) override { sounding.insert(source.clip); }
    void Stop(const Engine::AudioSource& source) override { sounding.erase(source.clip); }

    // Static, because the engine takes ownership of the speaker and the test still has to read the
    // names. A set keeps them sorted, so expectations list clips alphabetically.
    static inline std::set<std::string> sounding;
};

using ServicesTest = Testing::GameTest;

TEST_F(ServicesTest, SoundsObeyTheSettingTheSwitchAndTheConnection) {
    Launch();
    Engine::AudioOutput::Use(std::make_unique<Speaker>());
    SoundManager& sounds = *SoundManager::Instance();

    sounds.PlayNoLaugh();
    sounds.PlayHardLaugh();
    sounds.PlayUpgrade();
    // With this switch off the coin sound must not start, which is why it is missing from the
    // clips expected below.
    DebugOptions::IsNewSoundsOpen = false;
    sounds.PlayCoinSound();
    RunSeconds(4.1);
    EXPECT_THAT(Speaker::sounding, ElementsAre("hard_laugh", "upgrade"));

    // Turning sound off silences the laugh and keeps the card draw from starting, but the upgrade
    // clip goes on.
    Game().SetIsSoundEnabled(false);
    sounds.PlayCardDraw();
    EXPECT_THAT(Speaker::sounding, ElementsAre("upgrade"));

    // A lost connection holds the upgrade clip at pitch zero instead of stopping it, so the source
    // is asked and not the speaker.
    Game().UpdateInternetState(false);
    EXPECT_EQ(sounds.upgrade->Pitch(), 0.0F);
}

TEST_F(ServicesTest, VibrationStartsOnWhereThereIsAMotorAndThenKeepsThePlayersChoice) {
    // Static, so that the handlers below can count without capturing anything; the unary plus
    // needs a lambda with no captures to turn it into a function pointer.
    static int pulseCount = 0;
    const auto vibrates = [this] {
        pulseCount = 0;
        Common::HapticHelper::Play(Common::HapticType::LightImpact);
        RunSeconds(1.0);
        return pulseCount > 0;
    };
    // Subscribed before Launch, so the motor is already connected when the built scene goes on to
    // start.
    Engine::Scene::OnBuilt.Subscribe(+[] { Engine::Haptics::Connect([](const auto&) { ++pulseCount; }); });

    Launch();
    EXPECT_TRUE(vibrates());

    Game().SetIsVibrationEnabled(false);
    // Quitting and launching again means the choice can only come from what was stored.
    App().Quit();
    Relaunch();
    EXPECT_FALSE(vibrates());
}

TEST_F(ServicesTest, AVibrationChoiceOfAFirstRunWhoseStartCouldNotBeStoredIsKept) {
    /// Refuses the stored settings until told otherwise.
    struct RefusedSettings : Engine::FileDriver {
        // Writes and renames are both checked, the latter by destination, so settings written
        // under another name and then moved into place are refused as well.
        void Write(const Engine::Path& file, std::string_view bytes) override {
            Check(file);
            FileDriver::Write(file, bytes);
        }
        void Rename(const Engine::Path& from, const Engine::Path& to) override {
            Check(to);
            FileDriver::Rename(from, to);
        }
        void Check(const Engine::Path& file) const {
            // Comparing only the start of the name also catches files that add a suffix to it.
            if (isRefusing && file.filename().string().starts_with(Engine::StoredSettings::FileName)) {
                throw Engine::FileError("The disk refuses " + file.filename().string());
            }
        }
        bool isRefusing = true;
    };
    // The test keeps its own share of the driver so that it can lift the refusal while the game is
    // using it.
    const auto disk = std::make_shared<RefusedSettings>();
    Engine::FileSystem::SetDriver(disk);
    Launch();
    RunSeconds(1.0);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The disk refuses")));
    disk->isRefusing = false;
    Game().SetIsVibrationEnabled(false);
    RunFrames(1);
    App().Quit();
    Engine::FileSystem::SetDriver(nullptr);

    // The run that could not store its start was the first session: the next one is not, and keeps the choice.
    Relaunch();
    EXPECT_FALSE(Common::HapticHelper::IsEnabled());
    EXPECT_FALSE(Sdk::MarketingSDK::IsFirstSession());
}

TEST_F(ServicesTest, TheCollectionCameraGivesWayToTheOneBeforeIt) {
    using enum CameraController::CameraType;
    Launch();
    CameraController& cameras = *Find<CameraController>();

    cameras.ActivateCamera(CrowdCamera, 0.0F);
    cameras.ActivateCollectionCamera();
    // Halfway through the blend the collection camera already counts as the live one, though the
    // picture is still moving towards it.
    RunSeconds(0.5);
    EXPECT_EQ(cameras.brain->LiveCamera(), cameras.TryGetCamera(CollectionCamera));
    EXPECT_TRUE(cameras.brain->IsBlending());

    // A zero blend time must cut the running blend short: one frame later the crowd camera is live
    // and nothing blends.
    cameras.DeActivateCollectionCamera(0.0F);
    RunFrames(1);
    EXPECT_EQ(cameras.brain->LiveCamera(), cameras.TryGetCamera(CrowdCamera));
    EXPECT_FALSE(cameras.brain->IsBlending());
}

TEST_F(ServicesTest, ShadowsGoForGoodAfterASlowSecond) {
    Launch();
    RunSeconds(3.0);
    EXPECT_TRUE(Engine::Renderer::ShadowsEnabled());

    // Fifty steps of a twentieth of a second make 2.5 seconds at 20 frames per second. The three
    // seconds at the usual rate that follow must not bring the shadows back.
    for (int frame = 0; frame < 50; ++frame) {
        App().Step(1.0 / 20.0, false);
    }
    RunSeconds(3.0);
    EXPECT_FALSE(Engine::Renderer::ShadowsEnabled());
}

} // namespace
