/*
 * Connects the SDK's ad interface to the ironSource mediation agent and its ad quality service.
 * The constructor subscribes to the agent's events, and Initialize then sets the options and
 * starts both services. Load and show calls go to the agent, while most outcomes come back as
 * events, which the handlers turn into calls on the base class such as BannerLoadFinished and
 * RewardedShowFinished. Impression data takes its own path: to the base class, to the quality
 * service as revenue, and, for interstitial and rewarded ads, to the back end.
 */
#include "sdk/adapters/ironsource/ironsource_ad_platform.h"

#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/platform/device_info.h"
#include "sdk/adapters/ironsource/impression_report.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/settings.h"
#include "sdk/core/utilities/user_utils.h"

namespace Tovarin::MarketingSDK::Ad::Ironsource {
namespace {

namespace SDKLog = Core::SDKLog;
using namespace Core::Utilities;
using Core::AdType;
using Core::Ads::AdInfo;

// A banner's height is given for a screen of this density and scaled from there to the real one.
constexpr float ReferenceDpi = 160.0F;

// Levels without a case of their own, Info among them, become INFO.
IronSourceAdQuality::LogLevel AdQualityLogLevel(Core::LogLevel level) {
    using enum IronSourceAdQuality::LogLevel;
    switch (level) {
    case Core::LogLevel::None: return NONE;
    case Core::LogLevel::Error: return ERROR;
    case Core::LogLevel::Warning: return WARNING;
    case Core::LogLevel::Debug: return DEBUG;
    default: return INFO;
    }
}

/// Logs an error for an ad unit of no known kind.
std::optional<AdType> KindOf(const ImpressionData& data, const char* tag) {
    // Looks for a word anywhere in the lowercased name, so "Rewarded_Video" is Rewarded. The order
    // of the pairs decides when two words fit: "rewarded_interstitial" contains "inter", which is
    // tried before "reward", and so counts as Interstitial.
    const std::string adUnit = Engine::ToLower(data.adUnit);
    for (const auto& [word, kind] : {std::pair("banner", AdType::Banner), std::pair("inter", AdType::Interstitial),
                                     std::pair("reward", AdType::Rewarded)}) {
        if (adUnit.find(word) != std::string::npos) {
            return kind;
        }
    }

    SDKLog::Error("AdUnit type : " + data.adUnit, tag);
    return std::nullopt;
}

AdInfo ToAdInfo(const ImpressionData& data, AdType kind) {
    // The values are matched to AdInfo by position, so this order has to follow any change there.
    // Numbers that the service left out become 0.
    return {data.auctionId,    data.adUnit,
            data.country,      data.ab,
            data.segmentName,  data.placement,
            data.adNetwork,    data.instanceName,
            data.instanceId,   data.revenue.value_or(0.0),
            data.precision,    data.lifetimeRevenue.value_or(0.0),
            data.encryptedCPM, data.conversionValue.value_or(0),
            data.allData,      kind};
}

void LogImpression(std::string_view stage, const ImpressionData& data, const char* tag) {
    // Here a missing revenue is printed as nothing, so the log still tells it apart from a revenue
    // of 0, which ToAdInfo does not.
    SDKLog::Info(fmt::format("IronSource, ad impression {} event for {} with revenue: {} network: {}", stage,
                             data.adUnit, data.revenue ? Engine::ToText(*data.revenue) : "", data.adNetwork),
                 tag);
}

std::string FailureLine(std::string_view what, const MediationError& error) {
    return fmt::format("IronSource, {} failed with error code {} : {}", what, error.code, error.description);
}

} // namespace

// Listens to the agent from the start, so that events raised during `init` already find their
// handlers. The banner position is worked out while the members are being set up, which is
// possible because GetBannerPosition reads only the settings.
IronSourceAdPlatform::IronSourceAdPlatform(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings,
                                           std::shared_ptr<MediationAgent> agent,
                                           std::shared_ptr<IronSourceAdQuality> adQuality)
    : AdPlatformBase(monoHandler, settings), _agent(std::move(agent)), _adQuality(std::move(adQuality)),
      _ironSourceAppKey(settings.SDKConfigs.IronSourceAndroidAppId), _bannerPosition(GetBannerPosition()) {
    _agent->OnImpressionDataReady.Subscribe(this, &IronSourceAdPlatform::OnImpressionDataReadyEvent);
    _agent->OnSdkInitializationCompleted.Subscribe(this, &IronSourceAdPlatform::OnSdkInitializationCompletedEvent);
    ListenToBanners();
    ListenToInterstitials();
    ListenToRewardedVideos();
}

void IronSourceAdPlatform::Initialize(bool dataSharable) {
    UserUtils::GetAdvertisingId();
    _dataSharable = dataSharable;
    // Without a key neither service is started. The consent has been noted by now, but it is not
    // passed to the agent on this path.
    if (_ironSourceAppKey.empty()) {
        SDKLog::Error("IronSource, App Key not set canceling initialization.", __func__);
        return;
    }

    // Consent and the loading mode are set ahead of `init`, so the agent starts with them. Manual
    // loading means that a rewarded ad is fetched when LoadRewarded asks for it.
    _agent->setConsent(dataSharable);
    SDKLog::Info("IronSource, validating integration.", __func__);
    _agent->SetPauseGame(true);
    _agent->setManualLoadRewardedVideo(true);
    _agent->shouldTrackNetworkState(true);
    _agent->validateIntegration();

    SDKLog::Info("IronSource, ad mediation initializing.", __func__);
    // This only begins the start; OnSdkInitializationCompletedEvent marks the platform as
    // initialized when the agent says it is done.
    _agent->init(_ironSourceAppKey, {BannerAdUnitID, InterstitialAdUnitID, RewardedAdUnitID});

    // A log level of Info or above also switches on the quality service's test mode and the debug
    // output of the agent's adapters.
    const bool isVerbose = _settings.LogLevel >= Core::LogLevel::Info;
    SDKLog::Info("IronSource AdQuality, initializing.", __func__);
    // The quality service keeps this object as its callback and answers through
    // adQualitySdkInitSuccess or adQualitySdkInitFailed. It is given the user id known at this
    // point; SetUserId passes later ones to the agent alone.
    _adQuality->Initialize(_ironSourceAppKey, {.initCallback = this,
                                               .testMode = isVerbose,
                                               .logLevel = AdQualityLogLevel(_settings.LogLevel),
                                               .userId = _userId});
    if (isVerbose) {
        _agent->setAdaptersDebug(true);
    }
}

// The agent alone is told of a change; the value is also kept in `_dataSharable`.
void IronSourceAdPlatform::DataSharableChanged(bool dataSharable) {
    _dataSharable = dataSharable;
    _agent->setConsent(dataSharable);
}

// Kept as well as passed on, because Initialize hands the id to the quality service.
void IronSourceAdPlatform::SetUserId(const std::string& userId) {
    _userId = userId;
    _agent->setUserId(userId);
}

void IronSourceAdPlatform::SetSegment(const Core::StringMap& values) {
    SDKLog::Info("IronSource, segment set.", __func__);
    _agent->setSegment(values);
}

void IronSourceAdPlatform::ShowDebugger() {
    _agent->validateIntegration();
    _agent->launchTestSuite();
}

void IronSourceAdPlatform::LoadBanner() {
    SDKLog::Info("IronSource, loading banner ad.", __func__);
    // The position was fixed in the constructor. The outcome comes by OnBannerAdLoaded or
    // OnBannerAdLoadFailed, and both end in BannerLoadFinished.
    _agent->loadBanner(BannerSize::Standard, _bannerPosition);
    BannerLoadRequested(BannerAdUnitID);
}

void IronSourceAdPlatform::ShowBanner() {
    _agent->displayBanner();
    SDKLog::Info("IronSource, showing banner ad.", __func__);
    // Reported straight after the call, since none of the banner events handled here tells of a
    // successful show. Interstitials are reported from such an event instead.
    BannerShowed(BannerAdUnitID);
}

void IronSourceAdPlatform::HideBanner() {
    _agent->hideBanner();
    SDKLog::Info("IronSource, hiding banner ad.", __func__);
}

float IronSourceAdPlatform::GetBannerHeight() const {
    // The height is scaled by density, and the covered strip at the bottom of the screen is added.
    // A height of 50 at 320 dpi, with 30 covered, gives 50 * 320 / 160 + 30 = 130.
    const float height = IsTablet() ? BannerTabletSize.y : BannerPhoneSize.y;
    return height * Engine::Screen::Dpi() / ReferenceDpi + Engine::DeviceInfo::Current().coveredBottom;
}

void IronSourceAdPlatform::LoadInterstitial() {
    SDKLog::Info("IronSource, loading interstitial ad.", __func__);
    // Answered by OnInterstitialAdReady or OnInterstitialAdLoadFailed, which report the end of the
    // load.
    _agent->loadInterstitial();
    InterstitialLoadRequested(InterstitialAdUnitID);
}

void IronSourceAdPlatform::ShowInterstitial() {
    // An ad that is not ready counts as a missed opportunity and the agent is not asked to show
    // it, so no show event follows.
    if (!IsInterstitialAvailable()) {
        SDKLog::Info("IronSource, Interstitial ad will not be shown since it is not ready.", __func__);
        InterstitialMissedOpportunity(InterstitialAdUnitID);
        return;
    }

    SDKLog::Info("IronSource, showing interstitial ad.", __func__);
    // The rest comes by events: a successful show is reported as showed and later, on closing, as
    // finished; a failed show is reported as finished with false.
    _agent->showInterstitial();
}

void IronSourceAdPlatform::LoadRewarded() {
    SDKLog::Info("IronSource, loading rewarded ad.", __func__);
    _agent->loadRewardedVideo();
    RewardedLoadRequested(RewardedAdUnitID);
}

void IronSourceAdPlatform::ShowRewarded() {
    // Readiness is this class's own flag. The ready event raises it, and opening an ad or failing
    // to show one lowers it, so each show needs a new ready event.
    if (!_rewardedReady) {
        SDKLog::Info("IronSource, Rewarded ad will not be shown since it is not ready.", __func__);
        RewardedMissedOpportunity(RewardedAdUnitID);
        return;
    }

    // A reward that came only after the last ad had closed must not pay for this one.
    RewardedShowStarted();
    // Reached only for a ready ad, and after the reward of the last show has been cleared.
    SDKLog::Info("IronSource, showing rewarded ad.", __func__);
    _agent->showRewardedVideo();
}

void IronSourceAdPlatform::adQualitySdkInitSuccess() {
    // Tells of the quality service only; the mediation agent reports its own start by a separate
    // event.
    SDKLog::Info("IronSource AdQuality, initialize successfully.", __func__);
    SetIsAdQualityInitialized(true);
}

void IronSourceAdPlatform::adQualitySdkInitFailed(const std::string& errorName, const std::string& message) {
    SDKLog::Error(fmt::format("IronSource AdQuality, initialize failed {} message: {}.", errorName, message), __func__);
    // A failure here is recorded but does not stop the mediation, so ads can still load and show.
    SetIsAdQualityInitialized(false);
}

Ironsource::BannerPosition IronSourceAdPlatform::GetBannerPosition() const {
    using enum AdPlatformBase::BannerPosition;
    // The agent is told only top or bottom, so left, center and right make no difference. A
    // position not listed falls back to the bottom with a warning. The `Ironsource::` prefix tells
    // the service's enum from the one of the same name in AdPlatformBase.
    switch (_settings.BannerPosition) {
    case TopLeft:
    case TopCenter:
    case TopRight: return Ironsource::BannerPosition::TOP;
    case BottomLeft:
    case BottomCenter:
    case BottomRight: return Ironsource::BannerPosition::BOTTOM;
    default:
        SDKLog::Warning("IronSource, unsupported banner position. Returning BOTTOM position.", __func__);
        return Ironsource::BannerPosition::BOTTOM;
    }
}

void IronSourceAdPlatform::ListenToBanners() {
    // The event is taken by reference, to subscribe to the real one. The tag is copied into the
    // handler, which runs long after this method has returned.
    const auto logOnly = [this](Engine::Event<>& event, std::string tag) {
        event.Subscribe(this, [tag] { SDKLog::Info("triggered " + tag, tag); });
    };

    _agent->OnBannerAdLoaded.Subscribe(this, [this] {
        SDKLog::Info("IronSource, banner ad loaded.", "OnBannerAdLoadedEvent");
        BannerLoadFinished(BannerAdUnitID, true);
    });
    _agent->OnBannerAdLoadFailed.Subscribe(this, [this](const MediationError& error) {
        SDKLog::Warning(FailureLine("banner ad load", error), "OnBannerAdLoadFailedEvent");
        // A failed load is reported as finished too, with false, so the base class hears of an end
        // in both cases.
        BannerLoadFinished(BannerAdUnitID, false);
    });
    _agent->OnBannerAdClicked.Subscribe(this, [this] {
        SDKLog::Info("triggered OnBannerAdClickedEvent", "OnBannerAdClickedEvent");
        BannerClicked(BannerAdUnitID);
    });
    // These three are logged for tracing and change no state.
    logOnly(_agent->OnBannerAdScreenPresented, "OnBannerAdScreenPresentedEvent");
    logOnly(_agent->OnBannerAdScreenDismissed, "OnBannerAdScreenDismissedEvent");
    logOnly(_agent->OnBannerAdLeftApplication, "OnBannerAdLeftApplicationEvent");
}

void IronSourceAdPlatform::ListenToInterstitials() {
    _agent->OnInterstitialAdReady.Subscribe(this, [this] {
        SDKLog::Info("IronSource, interstitial ad ready.", "OnInterstitialAdReadyEvent");
        InterstitialLoadFinished(InterstitialAdUnitID, true);
    });
    _agent->OnInterstitialAdLoadFailed.Subscribe(this, [this](const MediationError& error) {
        SDKLog::Warning(FailureLine("interstitial ad load", error), "OnInterstitialAdLoadFailedEvent");
        InterstitialLoadFinished(InterstitialAdUnitID, false);
    });
    _agent->OnInterstitialAdShowSucceeded.Subscribe(this, [this] {
        SDKLog::Info("IronSource, interstitial ad show succeeded.", "OnInterstitialAdShowSucceededEvent");
        // Reported from the event and not from ShowInterstitial, so a show that the agent refuses
        // is not counted as showed.
        InterstitialShowed(InterstitialAdUnitID);
    });
    _agent->OnInterstitialAdShowFailed.Subscribe(this, [this](const MediationError& error) {
        SDKLog::Error(FailureLine("interstitial ad show", error), "OnInterstitialAdShowFailedEvent");
        // A failed show has no closed event to wait for, so it is finished here.
        InterstitialShowFinished(InterstitialAdUnitID, false);
    });
    _agent->OnInterstitialAdClicked.Subscribe(this, [this] {
        SDKLog::Info("IronSource, interstitial ad clicked.", "OnInterstitialAdClickedEvent");
        InterstitialClicked(InterstitialAdUnitID);
    });
    // Only logged: the show has its report from OnInterstitialAdShowSucceeded, and a second one
    // here would count it twice.
    _agent->OnInterstitialAdOpened.Subscribe(
        this, [] { SDKLog::Info("IronSource, interstitial ad opened.", "OnInterstitialAdOpenedEvent"); });
    _agent->OnInterstitialAdClosed.Subscribe(this, [this] {
        SDKLog::Info("IronSource, interstitial ad closed.", "OnInterstitialAdClosedEvent");
        // Closing is what ends a successful show.
        InterstitialShowFinished(InterstitialAdUnitID, true);
    });
}

void IronSourceAdPlatform::ListenToRewardedVideos() {
    _agent->OnRewardedVideoAdReady.Subscribe(this, [this](const std::string& auctionId) {
        SDKLog::Info("IronSource, " + auctionId + " rewarded video ready.", "OnRewardedVideoAdReadyEvent");
        _rewardedReady = true;
    });
    _agent->OnRewardedVideoLoadFailed.Subscribe(this, [this](const MediationError& error) {
        SDKLog::Warning("IronSource, rewarded video fail to load error: " + error.description + ".",
                        "OnRewardedVideoLoadFailedEvent");
        RewardedLoadFinished(RewardedAdUnitID, false);
    });
    _agent->OnRewardedVideoAdOpened.Subscribe(this, [this](const std::string& auctionId) {
        SDKLog::Info("IronSource, " + auctionId + " rewarded video ad opened.", "OnRewardedVideoAdOpenedEvent");
        // An opened ad is used up. Lowering the flag here makes a second ShowRewarded count as a
        // missed opportunity until another ad is ready.
        _rewardedReady = false;
    });
    _agent->OnRewardedVideoAdClosed.Subscribe(this, [this] {
        SDKLog::Info("IronSource, rewarded ad closed.", "OnRewardedVideoAdClosedEvent");
        // The reward is judged at the moment of closing. If the rewarded event came first, this
        // finish includes the reward; if the player closed the ad early, it does not.
        RewardedShowFinished(RewardedAdUnitID, true, IsRewardEarned());
    });
    _agent->OnRewardedVideoAdShowFailed.Subscribe(
        this, [this](const MediationError& error, const std::string& auctionId) {
            SDKLog::Error("IronSource, " + auctionId + " rewarded ad showing failed with error : " + error.ToString(),
                          "OnRewardedVideoAdShowFailedEvent");
            // The ad that failed is not offered again, and the show ends without a reward whatever
            // came before.
            _rewardedReady = false;
            RewardedShowFinished(RewardedAdUnitID, false, false);
        });
    _agent->OnRewardedVideoAdRewarded.Subscribe(this, [this](const std::string& auctionId) {
        SDKLog::Info("IronSource, " + auctionId + " OnRewardedVideoAdRewardedEvent triggered.",
                     "OnRewardedVideoAdRewardedEvent");
        // Only notes the reward; the closed handler above passes it on as part of the finished
        // show.
        RewardEarned();
    });
    _agent->OnRewardedVideoAdClicked.Subscribe(this, [this](const std::string& auctionId) {
        SDKLog::Info("IronSource, " + auctionId + " OnRewardedVideoAdClickedEvent triggered.",
                     "OnRewardedVideoAdClickedEvent");
        RewardedClicked(RewardedAdUnitID);
    });
}

// The agent's answer to `init`, and the one place in this class where InitializeFinished is
// called.
void IronSourceAdPlatform::OnSdkInitializationCompletedEvent() {
    InitializeFinished();
    SDKLog::Info("IronSource, sdk Initialization Completed.", __func__);
}

void IronSourceAdPlatform::OnImpressionDataReadyEvent(const std::optional<ImpressionData>& data) {
    // The event may come without data. Nothing below can work without it, so it is logged and
    // dropped.
    if (!data) {
        SDKLog::Error("IronSource, impression data is null.", __func__);
        return;
    }

    // Captures by reference, which holds because it is called only within this method. A missing
    // revenue is sent as 0.
    const auto reportRevenue = [&](IronSourceAdQuality::AdType adType) {
        _adQuality->SendCustomMediationRevenue(
            {.adType = adType, .revenue = data->revenue.value_or(0.0), .placement = data->placement});
    };

    LogImpression("data ready", *data, __func__);
    // An empty kind equals none of the three, so an unknown ad unit skips the branches and `*kind`
    // is read only where it has a value. The unit's name comes from the data here, not from this
    // class's own constants.
    const std::optional<AdType> kind = KindOf(*data, __func__);
    if (kind == AdType::Banner) {
        BannerImpression(data->adUnit, ToAdInfo(*data, *kind));
        reportRevenue(IronSourceAdQuality::AdType::BANNER);
    } else if (kind == AdType::Interstitial) {
        InterstitialImpression(data->adUnit, ToAdInfo(*data, *kind));
        reportRevenue(IronSourceAdQuality::AdType::INTERSTITIAL);
    } else if (kind == AdType::Rewarded) {
        RewardedImpression(data->adUnit, ToAdInfo(*data, *kind));
        reportRevenue(IronSourceAdQuality::AdType::REWARDED);
    }
    // Runs for each impression with data, whatever its kind. An interstitial passes through both
    // methods, while a banner gets no further than the log in the second.
    OnImpressionSuccessEvent(*data);
}

void IronSourceAdPlatform::OnImpressionSuccessEvent(const ImpressionData& data) {
    LogImpression("success", data, __func__);
    const std::optional<AdType> kind = KindOf(data, __func__);
    // Banners and unknown units end here, without a success call or a report to the back end.
    if (!kind || kind == AdType::Banner) {
        return;
    }

    const AdInfo adInfo = ToAdInfo(data, *kind);
    if (kind == AdType::Interstitial) {
        InterstitialImpressionSuccess(adInfo);
    } else {
        RewardedImpressionSuccess(adInfo);
    }

    // A build without an endpoint still makes the success call above and skips only the report.
    if (!ImpressionReportEndpoint().empty()) {
        // The report runs as a routine with its own copy of the details, so waiting for an answer
        // or a retry does not hold up the ad events.
        _monoHandler->StartRoutine(SendImpressionToServer(adInfo));
    }
}

} // namespace Tovarin::MarketingSDK::Ad::Ironsource
