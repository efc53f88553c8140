#pragma once

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/platform/reachability.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>

namespace Tovarin::MarketingSDK::Core {

using TimePoint = Engine::Calendar::TimePoint;
using Engine::NetworkReachability;

/// A value whose type only its sender knows; std::monostate is "no value".
using AnyValue = std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string>;
/// Named values in the sender's order, such as the parameters of an analytics event.
using Parameters = std::vector<std::pair<std::string, AnyValue>>;
using AnyMap = std::map<std::string, AnyValue>;
using StringMap = std::map<std::string, std::string>;
using StringList = std::vector<std::string>;

/// Booleans read "True" and "False", numbers are written with a point, and no value is the empty text.
std::string ToString(const AnyValue& value);

/// The members of a JSON object; those that are lists or objects have no value.
Parameters ToParameters(const nlohmann::ordered_json& object);

/// Told how a request ended. After a failure the result is empty.
template <class Result>
using Completion = std::function<void(bool success, const Result& result)>;

/// Ends a request that cannot be served.
template <class Result>
void Refuse(const Completion<Result>& onComplete) {
    if (onComplete) {
        onComplete(false, Result{});
    }
}

/// A line is written when the configured level is at least its own.
enum class LogLevel { None = 0, Error = 1, Warning = 2, Info = 4, Debug = 8 };
BOOST_DESCRIBE_ENUM(LogLevel, None, Error, Warning, Info, Debug)

enum class AdType { Banner, Interstitial, Offerwall, Rewarded };
BOOST_DESCRIBE_ENUM(AdType, Banner, Interstitial, Offerwall, Rewarded)

/// The state of the app-tracking authorisation, which only iOS asks for.
enum class ATTStatus { NotAvailable = -1, NotDetermined, Restricted, Denied, Authorized };
BOOST_DESCRIBE_ENUM(ATTStatus, NotAvailable, NotDetermined, Restricted, Denied, Authorized)

enum class GameType { HyperCasual, Casual };
BOOST_DESCRIBE_ENUM(GameType, HyperCasual, Casual)

} // namespace Tovarin::MarketingSDK::Core

/// The short way to the SDK: `Sdk::MarketingSDK::Ads()->ShowRewarded(...)`.
namespace Sdk = Tovarin::MarketingSDK::Core;
