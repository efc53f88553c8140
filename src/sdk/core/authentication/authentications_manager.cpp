/*
 * Manages sign-in across several authentication platforms while recording a single current login,
 * made up of a kind and a token. Platforms are created in the constructor, and Initialize
 * subscribes to each one before starting it. Their events then update the login through
 * RecordLogin and are relayed outward. The user id is also kept in cloud storage under a key for
 * each platform, and CheckAutoLogin uses it to sign a returning player in again. A separate group
 * of functions downloads pictures as textures.
 */
#include "sdk/core/authentication/authentications_manager.h"

#include "engine/core/text.h"
#include "engine/platform/device_info.h"
#include "engine/platform/http.h"
#include "sdk/core/cloud_storage/cloud_key_value_storage_controller.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/settings.h"
#include "sdk/core/utilities/generic_utilities.h"

namespace Tovarin::MarketingSDK::Core::Authentication {
namespace {

namespace CloudStore = CloudKeyValueStorage::CloudKeyValueStorageController;
using TextureCallback = AuthenticationsManager::TextureCallback;

constexpr std::chrono::seconds DownloadTimeout{30};

// Serves only a log message. Any platform other than Android and iOS is called Desktop.
std::string SystemName() {
    switch (Engine::DeviceInfo::Current().platform) {
    case Engine::RuntimePlatform::Android: return "Android";
    case Engine::RuntimePlatform::IOS: return "iOS";
    default: return "Desktop";
    }
}

// An enumerator named Abc would give "abcUserId". The key is derived from the enumerator's name,
// so renaming one loses the ids already saved under it.
std::string UserIdKey(AuthPlatform kind) {
    return Engine::ToLower(Engine::EnumName(kind)) + "UserId";
}

/// Calls back once, with an empty handle after a failure.
void Download(const std::string& url, const std::string& textureName, TextureCallback onDone) {
    // Captures copies because it may run after Download has returned, when the caller's strings
    // can be gone.
    const auto fail = [url, onDone](std::string_view error) {
        SDKLog::Error(fmt::format("{}, URL:{}", error, SDKLog::Mask(url)), "GetUrlTextureAsync");
        onDone(nullptr);
    };

    // In this case onDone runs before Download returns, so callers must cope with an immediate
    // answer as well as a later one.
    if (!Engine::Http::IsWebAddress(url)) {
        fail("Not an http or https address");
        return;
    }

    Engine::Http::Send({.url = url, .timeout = DownloadTimeout}, [=](const Engine::HttpResponse& response) {
        if (!response.Succeeded()) {
            fail(response.error);
            return;
        }

        // Views the response body without copying it, so the texture has to be built inside this
        // handler.
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(response.body.data()), response.body.size());
        // A successful response can still hold something else, such as a web page, and then the
        // handle is empty.
        if (const Engine::TextureHandle texture = Engine::Texture::FromEncoded(bytes)) {
            texture->SetName(textureName);
            onDone(texture);
        } else {
            fail("Not a picture");
        }
    });
}

// Unlike Download, it leaves onComplete uncalled after a failure and only logs. `tag` is captured
// as a bare pointer, so it must outlive the download. The callers pass __func__, which has static
// storage.
void DownloadOrLog(const std::string& url, const std::string& textureName, TextureCallback onComplete,
                   const char* tag) {
    Download(url, textureName, [url, tag, onComplete = std::move(onComplete)](const Engine::TextureHandle& texture) {
        if (!texture) {
            SDKLog::Error("We could not get url:" + SDKLog::Mask(url) + " texture.", tag);
        } else if (onComplete) {
            onComplete(texture);
        }
    });
}

} // namespace

AuthenticationsManager::AuthenticationsManager(const Engine::Ref<Engine::Component>& monoHandler,
                                               Core::Settings& settings)
    : ManagerBase(monoHandler, settings, ManagerInitializeTime::ConsentResult) {
    using namespace Utilities::GenericUtilities;
    using Platform = AuthenticationsPlatformBase;
    // Creates one platform for each type found, so several sign-in services can exist side by
    // side.
    for (const PlatformType* type : GetModuleClassTypes<Platform>(ModuleType::Authentication, DummyPlatformTypeName)) {
        SDKLog::Info("Creating authentication platform with name " + type->fullName + ".", ".ctor");
        _platforms.push_back(CreatePlatform<Platform>(type, DummyPlatformTypeName, monoHandler, settings));
    }

    // Ensures that the list has an entry even when no real platform was found, so the loops and
    // lookups below need no special case.
    if (_platforms.empty()) {
        SDKLog::Info("Forcing Authentication to use Dummy platform, since platform is " + SystemName(), ".ctor");
        _platforms.push_back(CreatePlatform<Platform>(nullptr, DummyPlatformTypeName, monoHandler, settings));
    }
    SDKLog::Info("Authentication Manager created.", ".ctor");
}

void AuthenticationsManager::Initialize(bool dataSharable, bool /*isFirstSession*/, TimePoint /*firstSessionTime*/) {
    SDKLog::Info("Initializing Authentication Manager.", "Initialize");
    for (const auto& platform : _platforms) {
        // Comes before Initialize so that a platform which finishes during that call is still
        // heard.
        Listen(*platform);
        platform->Initialize(dataSharable);
    }
}

void AuthenticationsManager::OnDataSharableChanged(bool dataSharable) {
    for (const auto& platform : _platforms) {
        platform->DataSharableChanged(dataSharable);
    }
}

void AuthenticationsManager::OnApplicationPause(bool pause) {
    for (const auto& platform : _platforms) {
        platform->OnApplicationPause(pause);
    }
}

// Only one login is held at a time. A request for a second platform is refused with a warning that
// names the current one, and the player has to log out first.
void AuthenticationsManager::Login(AuthPlatform kind) {
    AuthenticationsPlatformBase* platform = PlatformOf(kind);
    if (platform == nullptr) {
        SDKLog::Error("There is not " + Engine::EnumName(kind) + " Authentication platform.", __func__);
    } else if (IsLoggedIn()) {
        SDKLog::Warning("User is already logged in with " + Engine::EnumName(_loggedInPlatform), __func__);
    } else {
        platform->Login();
    }
}

void AuthenticationsManager::AutoLogin() {
    for (const auto& platform : _platforms) {
        CheckAutoLogin(*platform);
    }
}

void AuthenticationsManager::Logout() {
    if (!IsLoggedIn()) {
        return;
    }

    // Copied so that the right stored id is removed even if a platform event changes the field
    // during LogOut.
    const AuthPlatform kind = _loggedInPlatform;
    if (AuthenticationsPlatformBase* platform = PlatformOf(kind)) {
        platform->LogOut();
    }
    // Without this, CheckAutoLogin would find the id and sign the player in again. It runs even if
    // the platform itself was not found.
    CloudStore::Remove(UserIdKey(kind));
    CloudStore::Sync();
    _loggedInPlatform = AuthPlatform::None;
    _token.clear();
}

// With no matching platform it does nothing and logs nothing, unlike GetFriends and CallCustomApi.
void AuthenticationsManager::GetUserInfo() {
    if (AuthenticationsPlatformBase* platform = PlatformOf(_loggedInPlatform)) {
        platform->GetUserInfo();
    }
}

void AuthenticationsManager::GetFriends() {
    if (AuthenticationsPlatformBase* platform = PlatformOf(_loggedInPlatform)) {
        platform->GetFriends();
    } else {
        SDKLog::Error("You have to Login to get Friends.", __func__);
    }
}

void AuthenticationsManager::CallCustomApi(const std::string& query) {
    if (AuthenticationsPlatformBase* platform = PlatformOf(_loggedInPlatform)) {
        platform->CallCustomApi(query);
    } else {
        SDKLog::Error("You have to Login to make api call.", __func__);
    }
}

void AuthenticationsManager::RefreshCurrentAccessToken() {
    if (AuthenticationsPlatformBase* platform = PlatformOf(_loggedInPlatform)) {
        platform->RefreshCurrentAccessToken();
    }
}

// An empty list means every platform: a limit of 50 with no kinds sets 50 on all of them. A listed
// kind that has no platform is ignored.
void AuthenticationsManager::SetRequestLimit(int limit, const std::vector<AuthPlatform>& kinds) {
    for (const auto& platform : _platforms) {
        if (kinds.empty() || std::ranges::count(kinds, platform->PlatformID()) > 0) {
            platform->requestLimit = limit;
        }
    }
}

std::shared_ptr<const AuthenticationsManager::TextureDownload>
AuthenticationsManager::GetUrlTextureAsync(const std::string& url, const std::string& textureName) {
    const auto download = std::make_shared<TextureDownload>();
    // The returned record is filled in later, and the caller polls it. A failure also sets the
    // first field to true but leaves the texture empty, so both must be checked. The lambda shares
    // ownership, so the record survives even if the caller drops it.
    Download(url, textureName, [download](const Engine::TextureHandle& texture) { *download = {true, texture}; });
    return download;
}

std::shared_ptr<const AuthenticationsManager::TextureDownload>
AuthenticationsManager::GetPictureTextureAsync(const Picture& picture, const std::string& textureName) {
    return GetUrlTextureAsync(picture.data.url, textureName);
}

void AuthenticationsManager::GetUrlTexture(const std::string& url, TextureCallback onComplete,
                                           const std::string& textureName) {
    // __func__ makes the log name the public method that was called and not the shared helper.
    DownloadOrLog(url, textureName, std::move(onComplete), __func__);
}

void AuthenticationsManager::GetPictureTexture(const Picture& picture, TextureCallback onComplete,
                                               const std::string& textureName) {
    DownloadOrLog(picture.data.url, textureName, std::move(onComplete), __func__);
}

// Returns the first match, or null if there is none. The manager keeps ownership, so the pointer
// must not be deleted or outlive the list entry.
AuthenticationsPlatformBase* AuthenticationsManager::PlatformOf(AuthPlatform kind) const {
    const auto found = std::ranges::find(_platforms, kind, &AuthenticationsPlatformBase::PlatformID);
    return found != _platforms.end() ? found->get() : nullptr;
}

void AuthenticationsManager::Listen(AuthenticationsPlatformBase& platform) {
    // The manager's own handlers are subscribed ahead of the relays. With handlers called in that
    // order, outside listeners find the login already recorded.
    platform.OnInitializeFinished.Subscribe(this, &AuthenticationsManager::PlatformInitialized);
    platform.OnLoginSuccessfully.Subscribe(this, &AuthenticationsManager::RecordLogin);
    platform.OnLoginFailed.Subscribe(this, [this] { _loggedInPlatform = AuthPlatform::None; });

    Relay(platform.OnLoginSuccessfully, OnLoginSuccessfully);
    Relay(platform.OnLoginFailed, OnLoginFailed);
    Relay(platform.OnFriendsFetched, OnFriendsFetched);
    Relay(platform.OnUserFetched, OnUserFetched);
    Relay(platform.OnGetCustomApiCallResponse, GetCustomApiCallResponse);
    Relay(platform.OnRefreshedCurrentAccessToken, OnRefreshedCurrentAccessToken);
}

void AuthenticationsManager::PlatformInitialized(AuthPlatform kind) {
    AuthenticationsPlatformBase* platform = PlatformOf(kind);
    // The setting governs only this path. A direct call to AutoLogin checks the platforms whatever
    // its value.
    if (_settings.AutoLogin && platform != nullptr) {
        CheckAutoLogin(*platform);
    }
}

// A platform that still has a session is recorded without a new login. Failing that, a saved id
// shows that the player signed in here before, and Login is called. With neither, nothing happens.
void AuthenticationsManager::CheckAutoLogin(AuthenticationsPlatformBase& platform) {
    const AuthPlatform kind = platform.PlatformID();
    if (platform.IsLoggedIn()) {
        // Must come before GetUserInfo, which finds its platform through the kind recorded here.
        RecordLogin(platform.GetCurrentAccessToken(), platform.UserId(), kind);
        OnAlreadyLoggedIn.Raise(kind);
        GetUserInfo();
    } else if (!CloudStore::GetString(UserIdKey(kind), "").empty()) {
        SDKLog::Info(fmt::format("Login triggered automatically for {}.", Engine::EnumName(kind)), __func__);
        Login(kind);
    }
}

void AuthenticationsManager::RecordLogin(const std::string& token, const std::string& userId, AuthPlatform kind) {
    _token = token;
    _loggedInPlatform = kind;
    // Writes and syncs only when the id differs. If "41" is stored and "42" signs in, "42" is
    // saved; when "42" returns later, storage is left alone.
    if (CloudStore::GetString(UserIdKey(kind), "") != userId) {
        CloudStore::SetString(UserIdKey(kind), userId);
        CloudStore::Sync();
    }
}

} // namespace Tovarin::MarketingSDK::Core::Authentication
