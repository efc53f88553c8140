#pragma once

#include "sdk/core/common_types.h"

#include <functional>

namespace Tovarin::MarketingSDK::Core::Utilities {

enum class NotificationStatus { NotDetermined, Denied, Authorized, Provisional, Ephemeral };
BOOST_DESCRIBE_ENUM(NotificationStatus, NotDetermined, Denied, Authorized, Provisional, Ephemeral)

/// Who the player is, and where. Queries of the device answer a fallback instead of failing. Main thread only.
namespace UserUtils {

inline constexpr const char* ZeroAdvertisingId = "00000000-0000-0000-0000-000000000000";

/// Made on the first run and stored enciphered. When the stored id cannot be deciphered it is left alone, for a run
/// with the right pass phrase, and this run has the plain id of an older version or an id of its own.
const std::string& UserId();

/// Asks the device, keeps the answer and calls back before it returns. With limited tracking the id is all zeros.
void GetAdvertisingId(const std::function<void(const std::string& advertisingId, bool limitAdTracking)>& callback = {});
const std::string& AdvertisingId();
bool LimitAdTracking();

/// Asks the device, keeps the answer and calls back before it returns.
void GetNotificationStatus(const std::function<void(Utilities::NotificationStatus)>& callback = {});
Utilities::NotificationStatus NotificationStatus();

/// Only iOS has these two.
ATTStatus GetIDFAStatus();
std::string GetVendorId();

std::string GetLocaleCountry();
std::string GetLocaleLanguage();

/// What the consent-region query last answered, in this run or an earlier one.
std::string CountryCode();
void SetCountryCode(const std::string& countryCode);
bool GdprApplies();
void SetGdprApplies(bool applies);

/// The country code is empty when the query failed.
using LocationCallback = std::function<void(bool gdprApplies, const std::string& countryCode)>;

/// Asks the "consentUrl" of endpoints.json where the player is. Callers share a query that is under way; a failed query
/// is made again by the next call, and a successful one answers at once for the rest of the run.
void RequestLocationInfo(LocationCallback onComplete = {});

/// Forgets what this run has learnt, as if the program had been started again.
void ForgetRun();

} // namespace UserUtils

} // namespace Tovarin::MarketingSDK::Core::Utilities
