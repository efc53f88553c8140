#pragma once

#include "sdk/core/platform_base.h"

namespace Tovarin::MarketingSDK::Core::Authentication {

enum class AuthPlatform { None, Dummy, Facebook };
BOOST_DESCRIBE_ENUM(AuthPlatform, None, Dummy, Facebook)

struct PictureData {
    int height = 0;
    bool isSilhouette = false;
    std::string url;
    int width = 0;
};

struct Picture {
    PictureData data;
};

struct Friend {
    std::string id;
    std::string name;
    Picture picture;
};

struct User {
    Picture picture;
    std::string name;
    std::string email;
    std::string id;
};

/// The contract of a login service.
class AuthenticationsPlatformBase : public PlatformBase {
public:
    using Factory = PlatformFactory<AuthenticationsPlatformBase>;
    using PlatformBase::PlatformBase;

    Engine::Event<AuthPlatform> OnInitializeFinished;
    Engine::Event<const std::string& /*token*/, const std::string& /*userId*/, AuthPlatform /*platform*/>
        OnLoginSuccessfully;
    Engine::Event<> OnLoginFailed;
    Engine::Event<const std::vector<Friend>& /*friends*/> OnFriendsFetched;
    Engine::Event<const User& /*user*/> OnUserFetched;
    Engine::Event<const std::string& /*response*/> OnGetCustomApiCallResponse;
    Engine::Event<const std::string& /*token*/, const std::string& /*userId*/, AuthPlatform /*platform*/>
        OnRefreshedCurrentAccessToken;

    /// How many entries one request may fetch.
    int requestLimit = 0;

    const std::string& UserId() const { return _userId; }

    virtual AuthPlatform PlatformID() const = 0;
    virtual void Initialize(bool dataSharable) = 0;
    virtual void DataSharableChanged(bool dataSharable) = 0;
    virtual void OnApplicationPause(bool /*pause*/) {}

    virtual void Login() = 0;
    virtual void SetPermissions(const StringList& permissions) = 0;
    virtual void LogOut() = 0;
    virtual void GetFriends() = 0;
    virtual void CallCustomApi(const std::string& query) = 0;
    virtual void RefreshCurrentAccessToken() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::string GetCurrentAccessToken() const = 0;
    virtual void GetUserInfo() = 0;

protected:
    void InitializeFinished(AuthPlatform platform) {
        _isInitialized = true;
        OnInitializeFinished.Raise(platform);
    }

    void LoginSuccessfully(const std::string& token, const std::string& userId, AuthPlatform platform) {
        OnLoginSuccessfully.Raise(token, userId, platform);
    }
    void LoginFailed() { OnLoginFailed.Raise(); }
    void FriendsFetched(const std::vector<Friend>& friends) { OnFriendsFetched.Raise(friends); }
    void UserFetched(const User& user) { OnUserFetched.Raise(user); }
    void GetCustomApiCallResponse(const std::string& response) { OnGetCustomApiCallResponse.Raise(response); }
    void RefreshedAccessToken(const std::string& token, const std::string& userId, AuthPlatform platform) {
        OnRefreshedCurrentAccessToken.Raise(token, userId, platform);
    }

    std::string _userId;
};

} // namespace Tovarin::MarketingSDK::Core::Authentication
