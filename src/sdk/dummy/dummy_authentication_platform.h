/*
 * Keeps the player logged out for good: Login does nothing, so IsLoggedIn stays false and the
 * access token stays empty. No method here reports back, so a caller must not hold up its flow for
 * an outcome of Login, GetUserInfo or GetFriends.
 */
#pragma once

#include "sdk/core/authentication/authentications_platform_base.h"

namespace Tovarin::MarketingSDK::Dummy::Authentication {

/// Never logs anybody in.
class DummyAuthenticationPlatform : public Core::Authentication::AuthenticationsPlatformBase {
public:
    using AuthenticationsPlatformBase::AuthenticationsPlatformBase;

    Core::Authentication::AuthPlatform PlatformID() const override { return Core::Authentication::AuthPlatform::Dummy; }
    void Initialize(bool) override {}
    void DataSharableChanged(bool) override {}
    void Login() override {}
    void SetPermissions(const Core::StringList&) override {}
    void LogOut() override {}
    bool IsLoggedIn() const override { return false; }
    std::string GetCurrentAccessToken() const override { return {}; }
    void RefreshCurrentAccessToken() override {}
    void GetUserInfo() override {}
    void GetFriends() override {}
    void CallCustomApi(const std::string&) override {}
};

} // namespace Tovarin::MarketingSDK::Dummy::Authentication
