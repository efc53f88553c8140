/*
 * Checks how a game's static fields become remote config defaults, how remote text is read back
 * into them, and how a player gets and keeps a test cohort. Fields are found through
 * Boost.Describe, so a struct must be described before it is registered. The fields are static and
 * outlive a test, which is why the fixture sets them again. The later tests launch the SDK and
 * steer it by simulated time and by the device's country and app version.
 */
#include "engine/platform/device_info.h"
#include "sdk/core/ab_test/ab_test_controller.h"
#include "sdk/core/remote_config/remote_config_definitions.h"
#include "sdk/core/remote_config/remote_config_manager.h"
#include "sdk/support/sdk_test.h"

namespace Testing {
namespace {

using Platform = Sdk::RemoteConfig::RemoteConfigPlatformBase;
using Sdk::MarketingSDK;
using Sdk::ABTest::ABTestController;

// InterstitialCooldown shares its name with a field that the SDK registers itself, which the first
// test relies on.
struct GameValues {
    static inline bool IsOn = true;
    static inline float Speed = 1.1F;
    static inline std::vector<bool> Flags = {true, false, true};
    static inline std::vector<std::string> Names = {" a ", "b"};
    static inline int InterstitialCooldown = 1;
};
BOOST_DESCRIBE_STRUCT(GameValues, (), (IsOn, Speed, Flags, Names, InterstitialCooldown))

/// The game's values as a new process has them, whatever an earlier test wrote into them.
class RemoteConfig : public SdkTest {
protected:
    RemoteConfig() {
        GameValues::IsOn = true;
        GameValues::Speed = 1.1F;
        GameValues::Flags = {true, false, true};
        GameValues::Names = {" a ", "b"};
        GameValues::InterstitialCooldown = 1;
    }
};

enum class Cohort { Control, Bold, Retired };
BOOST_DESCRIBE_ENUM(Cohort, Control, Bold, Retired)

TEST_F(RemoteConfig, DefaultsTakeTheServicesForm) {
    // Registering the same struct twice is harmless: the one error concerns the name shared with
    // the SDK. The SDK's field wins there, so the default is 30 and not this struct's 1.
    Sdk::RemoteConfigDefinitions::Register<GameValues>();
    Sdk::RemoteConfigDefinitions::Register<GameValues>();
    const Sdk::AnyMap defaults = Platform::GetDefaultValuesDictionary(Sdk::RemoteConfigDefinitions::Fields());

    // A bool becomes 1 or 0, a float becomes text, and a list is joined with underscores after
    // trimming its entries, so " a " and "b" give "a_b". The SDK's own fields are in the map too,
    // hence the superset.
    const Sdk::AnyMap expected = {
        {"IsOn", 1}, {"Speed", "1.1"}, {"Flags", "1_0_1"}, {"Names", "a_b"}, {"InterstitialCooldown", 30}};
    EXPECT_THAT(defaults, testing::IsSupersetOf(expected));
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("duplicate field named -> InterstitialCooldown")));
}

TEST_F(RemoteConfig, AnArrayIsReplacedWhollyOrNotAtAll) {
    const Engine::Field flags("Flags", GameValues::Flags);
    // Spaces around an entry are ignored and 2 counts as false, giving true, false, false. In
    // "0_x" the 0 is readable but x is not, and the list must stay as it was. An empty text is a
    // success that empties the list.
    EXPECT_TRUE(Platform::ParseArrayData(flags, "1_ 0_2"));
    EXPECT_FALSE(Platform::ParseArrayData(flags, "0_x"));
    EXPECT_EQ(GameValues::Flags, (std::vector{true, false, false}));
    EXPECT_TRUE(Platform::ParseArrayData(flags, ""));
    EXPECT_TRUE(GameValues::Flags.empty());
}

TEST_F(RemoteConfig, AFetchSaysWhetherItCameInTime) {
    Launch();
    std::optional<std::pair<bool, long>> report;
    MarketingSDK::RemoteConfig()->OnRemoteFetched.Subscribe(MarketingSDK::Instance(),
                                                            [&](bool isInLoading, float seconds) {
                                                                report = {isInLoading, std::lround(seconds)};
                                                            });
    // Loading ends at 1.5 seconds and the fetch arrives within the following second, so it counts
    // as late. Its time lies between 1.5 and 2.5, which rounds to 2.
    RunSeconds(1.5);
    MarketingSDK::RemoteConfig()->SetLoadingCompleted();
    RunSeconds(1);
    EXPECT_EQ(report, std::pair(false, 2L));
}

TEST_F(RemoteConfig, ACohortLastsUntilTheNextVersion) {
    Configure("ABTestSettings.json",
              R"({"testName": "Tone", "abCohorts": [{"cohortName": "Bold", "isActiveOnAndroid": true}],
        "androidSettings": {"userPercentForTest": 1, "activeCountryCodes": ["DE"]}})");
    ABTestController::RegisterEnum(Cohort::Control);
    Engine::DeviceInfo& device = Engine::DeviceInfo::Current();
    const auto cohort = [] { return MarketingSDK::AbTestController()->GetPlayerCohort<Cohort>(); };

    device.appVersion = "1.0";
    device.country = "US";
    Launch();
    EXPECT_EQ(cohort(), Cohort::Control);

    // Being outside the listed countries does not settle the matter for this app version: the same
    // player, now in DE, is taken into Bold, and the next launch keeps it.
    device.country = "DE";
    Relaunch();
    EXPECT_EQ(cohort(), Cohort::Bold);
    Relaunch();
    EXPECT_EQ(Settings().SDKConfigs.ABTestCohort, "Bold");

    device.appVersion = "1.1";
    Relaunch();
    // The new app version ends the cohort although the country still fits; with an empty name, the
    // typed getter falls back to Control.
    EXPECT_EQ(ABTestController::CurrentCohort(), "");
    EXPECT_EQ(cohort(), Cohort::Control);
}

} // namespace
} // namespace Testing
