/*
 * Checks the choice of language, its effect on texts on screen and the fallbacks for unknown
 * languages and terms. The tests go through the shared Localization state, which one of them
 * resets to play a first launch.
 */
#include "engine/assets/localization.h"
#include "engine/platform/device_info.h"
#include "engine/ui/text.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using LocalizationTest = Testing::EngineTest;

TEST_F(LocalizationTest, TextsFollowTheChosenLanguageWhichOutlastsTheRun) {
    const Ref<Text> text = Spawn<Text>();
    text->Object()->Add<LocalizedText>("Language/Name");
    int changes = 0;
    Localization::OnLanguageChanged.Subscribe(text, [&] { ++changes; });

    Localization::SetLanguage("de");
    // Choosing the current language again raises no second event, and the refused name below
    // changes nothing.
    Localization::SetLanguage("de");
    EXPECT_THROW(Localization::SetLanguage("../en"), Error);
    EXPECT_EQ(text->GetText(), "Deutsch");
    EXPECT_EQ(changes, 1);

    App().Quit();
    // A fresh engine has to find the choice that the last run stored.
    RestartEngine();
    EXPECT_EQ(Localization::CurrentCode(), "de");
}

TEST_F(LocalizationTest, TheFirstLaunchTakesTheDevicesLanguageIfThereIsOne) {
    // There is no Finnish, so that device gets English.
    for (const auto& [device, chosen] : {std::pair("es", "es"), std::pair("fi", "en")}) {
        DeviceInfo::Current().language = device;
        Localization::Reset();
        EXPECT_EQ(Localization::CurrentCode(), chosen);
    }
}

TEST_F(LocalizationTest, AMissingTermIsReportedAndStandsForItself) {
    EXPECT_EQ(Localization::Translate("No/Such"), "No/Such");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("No/Such")));
}

} // namespace
} // namespace Engine
