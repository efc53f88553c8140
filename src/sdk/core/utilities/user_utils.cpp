#include "sdk/core/utilities/user_utils.h"

#include "engine/application.h"
#include "engine/platform/crypto.h"
#include "engine/platform/json.h"
#include "engine/platform/stored_settings.h"
#include "sdk/core/android/android_bridge.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/utilities/tovarin_http_client.h"
#include "sdk/core/utilities/utils.h"

namespace Tovarin::MarketingSDK::Core::Utilities::UserUtils {
namespace {

namespace StoredSettings = Engine::StoredSettings;
using Android::ObjectHandle;

constexpr const char* UserIdEncryptedKey = "MarketingSDK_EncryptedUserID";
constexpr const char* UserIdCacheKey = "MarketingSDK_UserID";
constexpr const char* OldUserIdCacheKey = "VENTRIX_USERID";
constexpr const char* CountryCodePrefsKey = "DataCollectionCountryCode";
constexpr const char* GdprAppliesPrefsKey = "UserUtils_GDPRApplies";
constexpr int LocationTimeoutSeconds = 3;

enum class LocationRequestStatus { None, Requesting, Success, Failed };

struct QVResponse {
    bool gdprApplies = false;
    std::string countryCode;
};

struct Run {
    std::string userId;
    std::string advertisingId = ZeroAdvertisingId;
    bool limitAdTracking = true;
    Utilities::NotificationStatus notificationStatus = Utilities::NotificationStatus::Authorized;
    LocationRequestStatus locationStatus = LocationRequestStatus::None;
    std::vector<LocationCallback> locationListeners;
};

Run run;

std::string PlainOrNewUserId() {
    const std::string plain = StoredSettings::GetString(UserIdCacheKey, StoredSettings::GetString(OldUserIdCacheKey));
    return plain.empty() ? Utils::GenerateUUID() : plain;
}

std::string LoadUserId() {
    const std::string passPhrase = Engine::Config::Text("storage.json", "userIdPassPhrase");
    const std::string enciphered = StoredSettings::GetString(UserIdEncryptedKey);
    if (enciphered.empty()) {
        std::string id = PlainOrNewUserId();
        StoredSettings::SetString(UserIdEncryptedKey, Engine::Crypto::Encrypt(id, passPhrase));
        // At once: events that name the id are on the disk as soon as they are raised, and a kill before the frame's
        // end would otherwise have them name an installation that the next run no longer is. What tells of a new
        // user (the first session, the sign-up) waits for this write when it fails.
        Engine::Application::Store();
        return id;
    }

    const std::optional<std::string> id = Engine::Crypto::Decrypt(enciphered, passPhrase);
    if (id && !id->empty()) {
        return *id;
    }
    SDKLog::Error("The stored user id cannot be deciphered; this run uses another.", "UserId");
    return PlainOrNewUserId();
}

/// Nothing when tracking is limited or the device does not say.
std::optional<std::string> QueryAdvertisingId() {
    constexpr const char* Tag = "IdfaHelperAndroid";
    try {
        const ObjectHandle client = Android::Bridge::FindClass(Android::Bridge::AdvertisingIdClassName);
        const auto info = client->Call<ObjectHandle>("getAdvertisingIdInfo", {Android::Bridge::ApplicationContext()});
        if (!info) {
            SDKLog::Error("[IdfaHelper.RequestAdvertisingId] appInfo NULL trying to get advertising id and tracking",
                          Tag);
        } else if (!info->Call<bool>("isLimitAdTrackingEnabled")) {
            return info->Call<std::string>("getId");
        }
    } catch (const Engine::Error& error) {
        SDKLog::Error(
            fmt::format(
                "[IdfaHelper.RequestAdvertisingId] there was an error trying to get advertising id and tracking {}",
                error.what()),
            Tag);
    }
    return std::nullopt;
}

bool AreNotificationsEnabled() {
    const auto fail = [](std::string_view problem, std::string_view detail) {
        SDKLog::Error(fmt::format("[NotificationManagerCompat.areNotificationsEnabled] {}{}", problem, detail),
                      "NotificationHelper");
        return false;
    };

    try {
        const ObjectHandle managerClass = Android::Bridge::FindClass(Android::Bridge::NotificationManagerClassName);
        const auto manager = managerClass->Call<ObjectHandle>("from", {Android::Bridge::ApplicationContext()});
        return manager ? manager->Call<bool>("areNotificationsEnabled")
                       : fail("notificationManager NULL trying to get notification status", "");
    } catch (const Android::ClassNotFoundError& error) {
        return fail("Class not found with error ", error.what());
    } catch (const Engine::Error& error) {
        return fail("there was an error trying to get notification status ", error.what());
    }
}

std::string LocaleFact(std::string_view method) {
    const auto locale = Android::Bridge::FindClass(Android::Bridge::LocaleClassName)->Call<ObjectHandle>("getDefault");
    return locale ? locale->Call<std::string>(method) : "";
}

std::optional<QVResponse> ReadLocation(const TovarinHttpClientResponse& response) {
    if (response.result != TovarinHttpClientResponse::Result::Success || response.response.empty()) {
        return std::nullopt;
    }

    try {
        constexpr const char* Source = "consent-region answer";
        const Engine::Json json = Engine::ParseJson(response.response, Source);
        const Engine::JsonReader answer(json, Source);
        return QVResponse{answer["gdpr_applies"].As<bool>(),
                          answer.Get<std::optional<std::string>>("country_code", {}).value_or("")};
    } catch (const Engine::JsonError& error) {
        SDKLog::Error(error.what(), "StartRequestLocationInfo");
        return std::nullopt;
    }
}

void LocationAnswered(const TovarinHttpClientResponse& response) {
    const std::optional<QVResponse> location = ReadLocation(response);
    run.locationStatus = location ? LocationRequestStatus::Success : LocationRequestStatus::Failed;
    if (location) {
        SetGdprApplies(location->gdprApplies);
        SetCountryCode(location->countryCode);
    }

    const QVResponse answer = location.value_or(QVResponse());
    for (const LocationCallback& listener : std::exchange(run.locationListeners, {})) {
        Engine::RunLogged([&] { listener(answer.gdprApplies, answer.countryCode); });
    }
}

} // namespace

const std::string& UserId() {
    if (run.userId.empty()) {
        run.userId = LoadUserId();
    }
    return run.userId;
}

void GetAdvertisingId(const std::function<void(const std::string&, bool)>& callback) {
    const std::optional<std::string> id = QueryAdvertisingId();
    run.advertisingId = id.value_or(ZeroAdvertisingId);
    run.limitAdTracking = !id;
    if (callback) {
        callback(run.advertisingId, run.limitAdTracking);
    }
}

const std::string& AdvertisingId() {
    return run.advertisingId;
}

bool LimitAdTracking() {
    return run.limitAdTracking;
}

void GetNotificationStatus(const std::function<void(Utilities::NotificationStatus)>& callback) {
    run.notificationStatus =
        AreNotificationsEnabled() ? Utilities::NotificationStatus::Authorized : Utilities::NotificationStatus::Denied;
    if (callback) {
        callback(run.notificationStatus);
    }
}

Utilities::NotificationStatus NotificationStatus() {
    return run.notificationStatus;
}

ATTStatus GetIDFAStatus() {
    return ATTStatus::NotDetermined;
}

std::string GetVendorId() {
    return {};
}

std::string GetLocaleCountry() {
    return LocaleFact("getCountry");
}

std::string GetLocaleLanguage() {
    return LocaleFact("getLanguage");
}

std::string CountryCode() {
    return StoredSettings::GetString(CountryCodePrefsKey);
}

void SetCountryCode(const std::string& countryCode) {
    StoredSettings::SetString(CountryCodePrefsKey, countryCode);
}

bool GdprApplies() {
    return StoredSettings::GetInt(GdprAppliesPrefsKey) == 1;
}

void SetGdprApplies(bool applies) {
    StoredSettings::SetInt(GdprAppliesPrefsKey, applies ? 1 : 0);
}

void RequestLocationInfo(LocationCallback onComplete) {
    if (!onComplete) {
        onComplete = [](bool, const std::string&) {};
    }
    if (run.locationStatus == LocationRequestStatus::Success) {
        onComplete(GdprApplies(), CountryCode());
        return;
    }

    run.locationListeners.push_back(std::move(onComplete));
    if (run.locationStatus != LocationRequestStatus::Requesting) {
        run.locationStatus = LocationRequestStatus::Requesting;
        TovarinHttpClient::Get(Engine::Config::Text("endpoints.json", "consentUrl"), LocationAnswered,
                               LocationTimeoutSeconds);
    }
}

void ForgetRun() {
    run = Run();
}

} // namespace Tovarin::MarketingSDK::Core::Utilities::UserUtils
