#pragma once

#include "sdk/core/analytics/analytics_platform_base.h"
#include "sdk/core/ventrix/records/session_records.h"

namespace Tovarin::MarketingSDK::Core {
// clang-format off
namespace DataCollection { enum class ConsentStatus; }
namespace Notification { enum class PermissionStatus; }
// clang-format on
} // namespace Tovarin::MarketingSDK::Core

namespace Tovarin::Ventrix::Core {

// These enumerators' names are the words that the service expects.

enum class GameScreen { sign_up };
BOOST_DESCRIBE_ENUM(GameScreen, sign_up)

enum class ConsentResult { accept, reject };
BOOST_DESCRIBE_ENUM(ConsentResult, accept, reject)

} // namespace Tovarin::Ventrix::Core

/// Listens to the SDK's managers and turns what it hears into session, sign-up, consent and level events, user data and
/// A/B entries. It hears them only when it exists before the SDK has finished creating them.
class VentrixAdapter : public Engine::Tracked {
public:
    VentrixAdapter();

    /// Starts the client. However that ends, the player is then signed up and new sessions are reported.
    void Initialize();

    /// Whether this run or an earlier one got its sign-up event into the cache file.
    static bool IsSignedUp();
    /// Writes the settings at once.
    static void SetSignedUp(bool isSignedUp);
    static bool IsGdprCountry();
    static bool IsDataSharable();

    /// Once for each installation, once the disk holds the user id that it is named by. One that waits in memory for a
    /// refusing disk is settled by `SettleSignUp`.
    void SendSignUpEvent(bool isReferred, const std::string& referenceToken);
    /// Called every frame: once a waiting sign-up has reached the disk, the player is signed up; one that newer events
    /// may have pushed out of memory is sent again, under the same id.
    void SettleSignUp();
    void SendSessionEvent();
    /// For hyper-casual games only. An unknown status is an ArgumentOutOfRangeError.
    static void SendLevelEvent(int levelProgressIndex, Sdk::Analytics::LevelStatus status, const std::string& levelId,
                               std::optional<float> time);

    static void SetHyperCasualUserData(std::int64_t level);
    static void SetABDataFromRemote();

    static Sdk::Ventrix::Events::Data::Identifications GetIdentifications();
    static Sdk::AppTrackingPlatform GetAppTrackingPlatform();
    static Sdk::AdMediationPlatform GetAdPlatform();

private:
    void MarketingSDK_OnManagersCreated();
    void RemoteConfig_OnLoadingCompleted() { SendSessionEvent(); }
    void RemoteConfig_OnUserABDataUpdated() { SetABDataFromRemote(); }
    void DataCollectionManager_OnATTDialogResult(Sdk::ATTStatus status);
    void DataCollectionManager_OnGDPRConsentStatusChanged(Sdk::DataCollection::ConsentStatus status);
    void NotificationManager_OnPermissionChanged(Sdk::Notification::PermissionStatus status);
    void Analytics_OnLevelUpdated(int level);
    void Analytics_OnABTestDataUpdated(const std::string& testName, const std::string& variantName);
    void Ventrix_OnNewSession() { SendSessionEvent(); }

    void InitializationEnded();
    void SendStoredSignUpEvent(bool isReferred, const std::string& referenceToken);
    /// The data of the notification that opened the app; empty when there is none or it has been reported.
    std::string TakeNotificationLogin();

    std::optional<int> _lastNotificationId;

    struct WaitingSignUp {
        bool isReferred = false;
        std::string referenceToken;
        /// Its number among the events of the run, by which the cache tells whether it is written or was pushed out.
        std::int64_t eventNumber = 0;
    };
    std::optional<WaitingSignUp> _waitingSignUp;
};
