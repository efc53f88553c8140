#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "sdk/adapters/common/stand_in.h"
#include "sdk/adapters/register_adapters.h"
#include "sdk/core/ads/ad_manager.h"
#include "sdk/core/remote_config/remote_config_manager.h"
#include "sdk/core/ui/admin_panel.h"
#include "sdk/core/ui/dummy_ads.h"
#include "sdk/core/ui/reward_countdown.h"
#include "sdk/support/sdk_test.h"

namespace Testing {

namespace Adapters = Tovarin::MarketingSDK::Adapters;
using Sdk::MarketingSDK;

/// The SDK with the shipped modules on their local stand-ins, and bare views in place of the game's.
class AdaptersTest : public SdkTest {
protected:
    AdaptersTest() {
        Settings().packageImportSettings = Sdk::Settings::Load(MarketingSDK::SettingsFileName)->packageImportSettings;
        Settings().DiscardInterstitialCooldown = true;
        Settings().AdminPanelPrefab = BuildAdminPanel;
    }

    /// Wakes the SDK on new stand-ins. No frame has run yet.
    void Wake() {
        services = Adapters::MakeLocalServices({.interstitial = BuildInterstitial, .rewarded = BuildRewarded});
        Adapters::RegisterAdapters(services);
        Launch();
    }

    /// Runs for as long as the game's loading screen would.
    void FinishLoading() {
        FinishStartUp();
        ASSERT_TRUE(RunUntilInRealTime([] { return MarketingSDK::RemoteConfig()->IsRemoteFetched(); }));
        MarketingSDK::RemoteConfig()->SetLoadingCompleted();
        RunFrames(2);
    }

    void Start() {
        Wake();
        FinishLoading();
    }

    /// Leaves the data folder for the next start, which reads the shipped configuration again.
    void Quit() {
        App().Quit();
        RestartEngine();
    }

    /// Lets the open ad, if there is one, run for a while and closes it.
    void CloseAdAfter(double seconds) {
        RunSeconds(seconds);
        if (const auto ad = Engine::Scene::FindFirst<Sdk::UI::DummyFullScreenAd>()) {
            ad->closeButton->OnClick.Raise();
        }
        RunFrames(3);
    }

    /// The player, inside the GDPR's area, has said no.
    static void RefuseConsent() {
        using namespace Sdk::DataCollection;
        MarketingSDK::DataCollectionManager()->SetGDPRComplianceResult(GDPRComplianceResult::Applies);
        MarketingSDK::DataCollectionManager()->SetConsentStatus(ConsentStatus::Rejected);
        MarketingSDK::DataCollectionManager()->OnConsentCheckFinished.Raise();
    }

    static Sdk::StringList AdminLines() {
        Sdk::StringList lines;
        for (const Engine::SceneObject* line : MarketingSDK::AdminPanel()->adminPanelItemParent->Children()) {
            lines.push_back(line->Get<Sdk::UI::LineItemAdminPanelItem>()->idText->GetText());
        }
        return lines;
    }

    Adapters::Services services;

private:
    template <class Part>
    static Engine::Ref<Part> AddPart(Engine::SceneObject& root) {
        const Engine::Ref<Engine::SceneObject> child = root.AddChild("Part");
        child->Add<Engine::RectTransform>();
        return child->Add<Part>();
    }

    static Engine::Ref<Sdk::UI::DummyInterstitialAd> BuildInterstitial(Engine::SceneObject& root) {
        const auto ad = root.Add<Sdk::UI::DummyInterstitialAd>();
        ad->closeButton = AddPart<Engine::Button>(root);
        return ad;
    }

    static Engine::Ref<Sdk::UI::RewardCountdown> BuildRewarded(Engine::SceneObject& root) {
        const auto countdown = root.Add<Sdk::UI::RewardCountdown>();
        countdown->progress = AddPart<Engine::Slider>(root);
        countdown->ad = root.Add<Sdk::UI::DummyRewardedAd>();
        countdown->ad->closeButton = AddPart<Engine::Button>(root);
        countdown->ad->claimButton = AddPart<Engine::Button>(root);
        return countdown;
    }

    static Engine::Ref<Sdk::UI::AdminPanel> BuildAdminPanel(Engine::SceneObject& root) {
        const auto panel = root.Add<Sdk::UI::AdminPanel>();
        panel->closeButton = AddPart<Engine::Button>(root);
        panel->adminPanelItemParent = root.AddChild("Items");
        panel->lineItemAdminPanelPrefab = [](Engine::SceneObject& item) {
            const auto line = item.Add<Sdk::UI::LineItemAdminPanelItem>();
            line->idText = AddPart<Engine::Text>(item);
            line->copyButton = AddPart<Engine::Button>(item);
            return line;
        };
        return panel;
    }
};

} // namespace Testing
