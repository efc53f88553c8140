#pragma once

#include "engine/core/event.h"
#include "sdk/core/common_types.h"

/// What the Firebase adapters expect of the client library. Continuations and events come on the main thread.
namespace Tovarin::MarketingSDK::FirebaseCore {

/// How a request to the library ended.
struct Task {
    enum class Status { Running, Completed, Canceled, Faulted };

    struct Failure {
        std::string message;
        /// The name of the library's error code; empty for a failure of another origin.
        std::string errorCode = {};
    };

    Status status = Status::Completed;
    std::string result = {};
    std::vector<Failure> failures = {};

    static Task Done(std::string result = {}) { return {Status::Completed, std::move(result)}; }
    static Task Failed(Failure failure) { return {Status::Faulted, {}, {std::move(failure)}}; }

    bool Succeeded() const { return status == Status::Completed; }
    /// For the log.
    std::string Reason() const { return failures.empty() ? "The request was canceled." : failures.front().message; }
};

using Continuation = std::function<void(const Task&)>;

class AnalyticsClient {
public:
    struct Parameter {
        std::string name;
        std::variant<std::int64_t, double, std::string> value;
    };

    virtual ~AnalyticsClient() = default;

    virtual void SetAnalyticsCollectionEnabled(bool isEnabled) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
};

/// Values pass through three stages: defaults, fetched, and active. Only active values, or else the defaults, are read.
class RemoteConfigClient {
public:
    enum class FetchStatus { Success, Failure, Pending };
    enum class FetchFailureReason { Invalid, Throttled, Error };

    struct ConfigInfo {
        FetchStatus LastFetchStatus = FetchStatus::Pending;
        FetchFailureReason LastFetchFailureReason = FetchFailureReason::Invalid;
        Core::TimePoint ThrottledEndTime;
        Core::TimePoint FetchTime;
    };

    /// The typed readings are empty for a text that does not fit.
    struct ConfigValue {
        std::string StringValue;
        std::optional<bool> BooleanValue;
        std::optional<std::int64_t> LongValue;
    };

    virtual ~RemoteConfigClient() = default;

    virtual void SetDefaultsAsync(const Core::AnyMap& defaults, Continuation then) = 0;
    virtual void FetchAsync(std::chrono::seconds cacheAge, Continuation then) = 0;
    /// Throws when the activation cannot be started.
    virtual void ActivateAsync(Continuation then) = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    virtual ConfigInfo Info() const = 0;
};

/// A push message.
struct Message {
    struct Android {
        std::string channelId;
    };

    struct Notification {
        std::string title;
        std::string body;
        std::optional<Android> android;
    };

    Core::StringMap data;
    std::optional<Notification> notification;
    std::string from;
    std::optional<std::string> link;
};
BOOST_DESCRIBE_STRUCT(Message::Android, (), (channelId))
BOOST_DESCRIBE_STRUCT(Message::Notification, (), (title, body, android))
BOOST_DESCRIBE_STRUCT(Message, (), (data, notification, from, link))

class MessagingClient {
public:
    Engine::Event<const Message&> MessageReceived;
    Engine::Event<const std::string& /*token*/> TokenReceived;

    virtual ~MessagingClient() = default;

    virtual void SetTokenRegistrationOnInitEnabled(bool isEnabled) = 0;
    virtual void GetTokenAsync(Continuation then) = 0;
    virtual void SubscribeAsync(const std::string& topic, Continuation then) = 0;
    virtual void UnsubscribeAsync(const std::string& topic, Continuation then) = 0;
};

/// The library itself, with its installations service.
class FirebaseClient {
public:
    enum class DependencyStatus { Available, UnavailableOther };
    BOOST_DESCRIBE_NESTED_ENUM(DependencyStatus, Available, UnavailableOther)

    virtual ~FirebaseClient() = default;

    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then) = 0;
    virtual void GetIdAsync(Continuation then) = 0;
    virtual void GetTokenAsync(bool forceRefresh, Continuation then) = 0;

    virtual AnalyticsClient& Analytics() = 0;
    virtual RemoteConfigClient& RemoteConfig() = 0;
    virtual MessagingClient& Messaging() = 0;
};

} // namespace Tovarin::MarketingSDK::FirebaseCore
