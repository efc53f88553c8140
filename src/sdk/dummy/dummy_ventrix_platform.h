/*
 * Fulfils the analytics interface without sending anything, so callers can log events the same way
 * whichever platform they hold. Initialize reports completion through the base class before it
 * returns; the other overrides take their arguments and do nothing with them. The class adds no
 * fields and inherits the base constructors, so nothing passed to one call can affect a later one.
 * A pure virtual method added to the base needs an empty override here too, or the class turns
 * abstract and can't be created.
 */
#pragma once

#include "sdk/core/ventrix/ventrix_platform_base.h"

namespace Tovarin::MarketingSDK::Dummy::Ventrix {

namespace Data = Core::Ventrix::Data;

/// Is ready at once, and drops every event.
class DummyVentrixPlatform : public Core::Ventrix::VentrixPlatformBase {
public:
    using VentrixPlatformBase::VentrixPlatformBase;

    // InitializeFinished is called within this call, with no wait for a server or a later frame,
    // so a caller must have its own state ready before it calls Initialize. The flag is ignored:
    // true and false end the same way.
    void Initialize(bool) override { InitializeFinished(); }
    // No event is queued while sharing is off, so there is nothing to send or erase when the flag
    // changes.
    void DataSharableChanged(bool) override {}

    void SetLogLevel(Core::LogLevel) override {}
    // Neither pointer is kept or dereferenced, so this call does not prolong the life of either
    // object, and null is accepted for both.
    void SetUserData(const std::shared_ptr<Data::UserData>&, const std::shared_ptr<Data::UserDataLite>&) override {}
    void SetUsername(const std::string&) override {}
    void AddOrUpdateAbTestData(const Data::ABTestData&) override {}
    void SendEvent(const Data::IAnalyticData&) override {}
    void SendLevelEvent(int, int, Core::ProgressType) override {}
    void SendAdImpressionEvent(const std::string&, Core::AdType, double, const std::string&, const std::string&,
                               const std::string&, const std::string&) override {}
    void SendClickEvent(const std::string&, const std::string&) override {}
    void SendConsentEvent(bool, bool, const std::string&, const std::string&, const std::string&) override {}
    // The parameter types must match the base method one for one. With this many strings and
    // optionals a slip is easy, and `override` makes it a compile error instead of a new,
    // unrelated overload.
    void SendDiffEvent(const std::string&, const std::string&, std::int64_t, const std::string&, const std::string&,
                       std::int64_t, Core::DiffType, const std::optional<std::string>&, std::optional<std::int64_t>,
                       const std::optional<std::string>&, const std::optional<std::string>&) override {}
    void SendGameEventEvent(std::int64_t, const std::string&, std::int64_t, const std::string&, std::int64_t,
                            const std::string&, const std::string&, std::int64_t, std::int64_t) override {}
    void SendEventJoinEvent(std::int64_t, const std::string&, const std::string&) override {}
    void SendSessionEvent(const Data::Identifications&, bool, const std::string&, bool, bool, const std::string&,
                          const std::optional<std::string>&, const std::optional<std::string>&) override {}
    void SendSignUpEvent(bool, const std::string&) override {}
    void SendSocialEvent(const std::string&, const std::string&, const std::string&,
                         const std::optional<std::string>&) override {}
    void SendTutorialEvent(std::int64_t, const std::string&, const std::string&) override {}
    void SendUpgradeEvent(const std::string&, std::int64_t, std::int64_t, Core::UpgradeType) override {}
    void SendAdErrorEvent(const std::string&, const Data::AdErrorMessageData&) override {}
    void SendErrorEvent(const std::string&, const Data::ErrorMessageData&) override {}
    void SendIAPEvent(const std::string&, const std::string&, const std::string&, double, const std::string&,
                      const std::optional<std::string>&, std::optional<double>, std::optional<bool>,
                      const std::optional<std::string>&) override {}
    void SendBundleJoinEvent(const std::string&, const std::string&, const std::string&, const std::string&,
                             const std::optional<std::vector<Data::IAPItemData>>&) override {}
    void SendAudioAdMissedOpportunityEvent(const std::string&,
                                           const Data::AudioAdMissedOpportunityMessageData&) override {}
};

} // namespace Tovarin::MarketingSDK::Dummy::Ventrix
