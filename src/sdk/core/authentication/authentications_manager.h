#pragma once

#include "engine/render/texture.h"
#include "sdk/core/authentication/authentications_platform_base.h"
#include "sdk/core/manager_base.h"

namespace Tovarin::MarketingSDK::Core::Authentication {

/// Logs the player in with one of the installed login services, and does so again by itself at the next start. Misuse
/// is logged, never thrown.
class AuthenticationsManager : public ManagerBase {
public:
    static constexpr const char* DummyPlatformTypeName =
        "Tovarin.MarketingSDK.Dummy.Authentication.DummyAuthenticationPlatform";

    /// A download that a routine can wait for with Engine::Until.
    struct TextureDownload {
        bool isDone = false;
        /// Empty after a failure.
        Engine::TextureHandle texture;
    };

    using TextureCallback = std::function<void(const Engine::TextureHandle&)>;

    Engine::Event<const std::string& /*token*/, const std::string& /*userId*/, AuthPlatform /*platform*/>
        OnLoginSuccessfully;
    Engine::Event<> OnLoginFailed;
    Engine::Event<const std::vector<Friend>& /*friends*/> OnFriendsFetched;
    Engine::Event<const User& /*user*/> OnUserFetched;
    Engine::Event<const std::string& /*response*/> GetCustomApiCallResponse;
    Engine::Event<const std::string& /*token*/, const std::string& /*userId*/, AuthPlatform /*platform*/>
        OnRefreshedCurrentAccessToken;
    Engine::Event<AuthPlatform> OnAlreadyLoggedIn;

    AuthenticationsManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings);

    void Initialize(bool dataSharable, bool isFirstSession, TimePoint firstSessionTime) override;
    void OnDataSharableChanged(bool dataSharable) override;
    void OnApplicationPause(bool pause) override;

    int PlatformCount() const { return static_cast<int>(_platforms.size()); }
    std::string GetPlatformID(int index) const { return Engine::EnumName(_platforms.at(index)->PlatformID()); }
    bool GetPlatformInitializeStatus(int index) const { return _platforms.at(index)->IsInitialized(); }

    AuthPlatform LoggedInPlatform() const { return _loggedInPlatform; }
    bool IsLoggedIn() const { return _loggedInPlatform != AuthPlatform::None; }
    const std::string& Token() const { return _token; }

    void Login(AuthPlatform kind);
    /// Resumes a login that a service still holds, or that an earlier run made.
    void AutoLogin();
    void Logout();

    void GetUserInfo();
    void GetFriends();
    void CallCustomApi(const std::string& query);
    void RefreshCurrentAccessToken();
    /// For the platforms of these kinds, or for all when none is listed.
    void SetRequestLimit(int limit, const std::vector<AuthPlatform>& kinds = {});

    // Pictures come from http and https addresses only. A failure is logged, and the callback is then not called.

    static std::shared_ptr<const TextureDownload> GetUrlTextureAsync(const std::string& url,
                                                                     const std::string& textureName);
    static std::shared_ptr<const TextureDownload> GetPictureTextureAsync(const Picture& picture,
                                                                         const std::string& textureName);
    static void GetUrlTexture(const std::string& url, TextureCallback onComplete, const std::string& textureName);
    static void GetPictureTexture(const Picture& picture, TextureCallback onComplete, const std::string& textureName);

private:
    /// Null when there is none of this kind.
    AuthenticationsPlatformBase* PlatformOf(AuthPlatform kind) const;

    void Listen(AuthenticationsPlatformBase& platform);
    void PlatformInitialized(AuthPlatform kind);
    void CheckAutoLogin(AuthenticationsPlatformBase& platform);
    void RecordLogin(const std::string& token, const std::string& userId, AuthPlatform kind);

    std::vector<std::unique_ptr<AuthenticationsPlatformBase>> _platforms;
    AuthPlatform _loggedInPlatform = AuthPlatform::None;
    std::string _token;
};

} // namespace Tovarin::MarketingSDK::Core::Authentication
