#pragma once

#include "sdk/core/platform_base.h"

namespace Tovarin::MarketingSDK::Core {

enum class ManagerInitializeTime {
    /// On the first frame.
    SDKInitialize,
    /// When the network first becomes reachable.
    InternetConnected,
    /// When the consent check first ends.
    ConsentResult,
};

/// The base of the managers, one for each kind of service. A manager chooses its platform when it is constructed, hears
/// of the app's events from then on, and is started once by the entry object.
class ManagerBase : public Engine::Tracked {
public:
    Engine::Event<const std::string& /*message*/> OnShowUserMessage;

    ManagerInitializeTime InitializeTime() const { return _initializeTime; }
    /// Real seconds when positive, frames when negative.
    float InitializeDelay() const { return _initializeDelay; }
    bool DataSharable() const { return _dataSharable; }

    virtual void Initialize(bool dataSharable, bool isFirstSession, TimePoint firstSessionTime) = 0;
    virtual void OnDataSharableChanged(bool dataSharable) = 0;
    virtual void OnApplicationPause(bool /*pause*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnGUI() {}
    virtual void OnDestroy() {}
    virtual void ShowUserMessage(const std::string& message) { OnShowUserMessage.Raise(message); }
    virtual void OnNetworkReachabilityChanged(NetworkReachability /*previous*/, NetworkReachability /*current*/) {}

    void DataSharableChanged(bool value) {
        _dataSharable = value;
        OnDataSharableChanged(value);
    }

protected:
    static constexpr float NoDelay = 0.0F;
    static constexpr float OneFrame = -1.0F;

    ManagerBase(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings,
                ManagerInitializeTime initializeTime, float initializeDelay = NoDelay)
        : _monoHandler(monoHandler), _settings(settings), _initializeTime(initializeTime),
          _initializeDelay(initializeDelay) {}

    /// Raises an event of the manager whenever the platform raises its own.
    template <class... Args>
    void Relay(Engine::Event<Args...>& from, Engine::Event<Args...>& to) {
        from.Subscribe(this, [&to](Args... args) { to.Raise(args...); });
    }

    /// Tells a platform of a change of consent, unless it has yet to start and will be told then.
    template <class Platform>
    static void ShareIfInitialized(Platform& platform, bool dataSharable) {
        if (platform.IsInitialized()) {
            platform.DataSharableChanged(dataSharable);
        }
    }

    // A start is given the consent as it stood when the start was due, and a platform hears of changes only once it
    // has started. So a manager hands its platform the stored consent once more: as the start begins, or, for a
    // platform whose start-up takes time, when that start-up announces its end.

    /// The consent to start a platform with: the one that the start was given, unless it has been refused since.
    static bool ConsentAtStart(bool dataSharable) { return dataSharable && !IsConsentRefused(); }
    /// Hands a platform that was started with consent a refusal that came while it started. Call it first thing when
    /// the platform announces the end of its start-up, before anything that follows from that.
    template <class Platform>
    static void ShareRefusalAfterStart(Platform& platform, bool startedWithConsent) {
        if (startedWithConsent && IsConsentRefused()) {
            platform.DataSharableChanged(false);
        }
    }

    Engine::Ref<Engine::Component> _monoHandler;
    Core::Settings& _settings;

private:
    /// As the consent manager has it stored now.
    static bool IsConsentRefused();

    ManagerInitializeTime _initializeTime;
    float _initializeDelay;
    bool _dataSharable = false;
};

} // namespace Tovarin::MarketingSDK::Core
