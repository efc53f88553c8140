/*
 * Provides a FirebaseClient that works from local files, stored settings and a plain HTTP request.
 * Analytics calls go to a journal, remote values come from remote_config.json or a configured URL,
 * and push messages are read from an inbox folder. Remote values pass through stages: FetchAsync
 * fills _fetched, ActivateAsync makes that the active set and stores part of it, and
 * SetDefaultsAsync loads the stored part in the next run. Flags in the configuration make chosen
 * requests fail. Answers go out through AnswerLater, except that a fetch from the URL answers when
 * its response arrives.
 */
#include "sdk/adapters/firebase/local_firebase.h"

#include "engine/core/log.h"
#include "engine/core/tell_once.h"
#include "engine/platform/guarded_file.h"
#include "engine/platform/http.h"
#include "engine/platform/json.h"
#include "engine/platform/stored_settings.h"
#include "sdk/adapters/common/stand_in.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/remote_config/remote_value_bounds.h"

namespace Tovarin::MarketingSDK::FirebaseCore {
namespace {

namespace FileSystem = Engine::FileSystem;
using Adapters::AnswerLater;
using Config = Adapters::ServicesConfig::Firebase;
using Engine::Json;

Task Refusal() {
    return Task::Failed({"services.json lets the request fail", "Unknown"});
}

// The outcome is settled before this is called and only its delivery is put off, so state changed
// while making the outcome is in place when the continuation runs.
void Answer(Continuation then, Task outcome) {
    AnswerLater([then = std::move(then), outcome = std::move(outcome)] { then(outcome); });
}

class LocalAnalytics : public AnalyticsClient {
public:
    void SetAnalyticsCollectionEnabled(bool isEnabled) override { _journal.SetCollecting(isEnabled); }
    void SetUserId(const std::string& userId) override { _journal.WriteUserId(userId); }

    void SetUserProperty(const std::string& name, const std::string& value) override {
        _journal.Write("SetUserProperty", {}, {{name, value}});
    }

    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override {
        Core::Parameters values;
        for (const Parameter& parameter : parameters) {
            // The visit passes on each value in the type that the variant holds, without turning
            // it into text first.
            std::visit([&](const auto& value) { values.emplace_back(parameter.name, value); }, parameter.value);
        }
        _journal.Write("LogEvent", {{"name", name}}, values);
    }

private:
    Adapters::Journal _journal{"firebase"};
};

// Keeps fetched and active values apart, so that a fetch changes nothing GetValue returns until
// ActivateAsync is called.
class LocalRemoteConfig : public RemoteConfigClient {
public:
    explicit LocalRemoteConfig(const Config& config) : _config(config) {}

    void SetDefaultsAsync(const Core::AnyMap& defaults, Continuation then) override {
        _defaults = defaults;
        // The values activated in an earlier run are readable from here on, before a fetch has
        // been made.
        _active = LoadActive();
        Answer(std::move(then), Task::Done());
    }

    void FetchAsync(std::chrono::seconds /*cacheAge*/, Continuation then) override {
        const std::string url = Engine::Config::Text("endpoints.json", "remoteConfigUrl");
        // A forced failure comes before both sources. With both flags set, the failure counts as
        // throttled.
        if (_config.throttleFetch || _config.failFetch) {
            Answer(std::move(then), Fail(_config.throttleFetch, Refusal().Reason()));
        } else if (url.empty()) {
            Answer(std::move(then), Accept(Engine::Config::Document("remote_config.json")));
        } else {
            // The SDK instance is captured with the request and tested when the response arrives;
            // without it, neither this object nor the continuation is touched.
            const auto answered = [this, then, sdk = Core::MarketingSDK::Instance()](const auto& response) {
                if (sdk) {
                    then(Receive(response));
                }
            };
            Engine::Http::Send({.url = url, .timeout = FetchTimeout}, answered);
        }
    }

    void ActivateAsync(Continuation then) override {
        if (_config.failActivation) {
            Answer(std::move(then), Refusal());
            return;
        }

        // The active set is replaced as a whole: a key that the last successful fetch did not
        // bring falls back to its default.
        _active = _fetched;
        // What no remote value could take is not kept for the next launch: the stored settings are written often. Where
        // the settings grow past their bound, the largest kept values give way.
        Core::StringMap kept;
        for (const auto& [key, value] : _active) {
            // Keys without a default are not stored either, so SetDefaultsAsync must have run
            // before, or nothing is kept. This run still reads the full _active.
            if (_defaults.contains(key) && Core::RemoteConfig::RemoteValueBounds::FitsLength(key, value)) {
                kept.emplace(key, value);
            }
        }
        Engine::StoredSettings::GivesWayInParts(ActiveValuesKey, WithoutLargest);
        Engine::StoredSettings::SetString(ActiveValuesKey, Engine::ToJsonText(Engine::ToJson(kept)));
        Answer(std::move(then), Task::Done());
    }

    // An active value wins over the default, even when it is empty; a key found in neither gives
    // empty text. The bool and integer forms are parsed from the same text, so "5" is offered both
    // as text and as a number.
    ConfigValue GetValue(const std::string& key) const override {
        std::string text;
        if (const auto active = _active.find(key); active != _active.end()) {
            text = active->second;
        } else if (const auto fallback = _defaults.find(key); fallback != _defaults.end()) {
            text = Core::ToString(fallback->second);
        }
        return {text, Engine::ParseText<bool>(text), Engine::ParseText<std::int64_t>(text)};
    }

    ConfigInfo Info() const override { return _info; }

private:
    static constexpr const char* ActiveValuesKey = "LocalFirebase_ActiveRemoteValues";
    /// The loading screen waits for the fetch.
    static constexpr std::chrono::seconds FetchTimeout{5};
    static constexpr std::chrono::minutes ThrottleTime{1};
    static constexpr int TooManyRequests = 429;

    /// The bytes that a text takes in the stored settings.
    static std::size_t StoredSize(const std::string& text) { return Engine::ToJsonText(Json(text)).size(); }

    /// The kept values without their largest ones, until at least `bytes` of the settings are freed; those serve this
    /// run alone. Nothing is left when no value would be.
    static Engine::StoredSettings::Shrunk WithoutLargest(const std::string& text, std::size_t bytes) {
        // The text is parsed afresh, since the shrinking works on what is stored and not on
        // _active, which stays as it is.
        Core::StringMap kept;
        try {
            const Json stored = Engine::ParseJson(text, ActiveValuesKey);
            if (!stored.is_object()) {
                return {};
            }
            kept = ToValues(stored);
        } catch (const Engine::JsonError&) {
            return {};
        }
        Engine::StoredSettings::Shrunk smaller{.text = text};
        const std::size_t before = StoredSize(text);
        // Counts what is freed so far. If the text took 100 bytes and 30 are wanted, a rest of 80
        // frees 20 and the loop goes on; a rest of 60 frees 40 and it stops. The min keeps the
        // unsigned subtraction from wrapping if the rewritten text is longer than the old one.
        while (!kept.empty() && before - std::min(before, StoredSize(*smaller.text)) < bytes) {
            // A value is encoded twice, once inside the kept object and once as part of the stored
            // text, and is measured that way. The three characters a"b become 6 as JSON text and
            // 12 when that text is stored. The key's length is not counted.
            const auto largest = std::ranges::max_element(
                kept, {}, [](const auto& entry) { return StoredSize(Engine::ToJsonText(Json(entry.second))); });
            // The name is noted before the erase, which makes the iterator invalid.
            smaller.givenWay.push_back(fmt::format("The remote value \"{}\"", largest->first));
            kept.erase(largest);
            smaller.text = Engine::ToJsonText(Engine::ToJson(kept));
        }
        if (kept.empty()) {
            smaller.text.reset();
        }
        return smaller;
    }

    /// A value that is no text stands for its JSON text, so that a number or an A/B record needs no quotes.
    static Core::StringMap ToValues(const Json& object) {
        Core::StringMap values;
        // The number 5 and the string "5" both become the text 5; a nested object becomes its JSON
        // text.
        for (const auto& [key, value] : object.items()) {
            values[key] = value.is_string() ? value.get<std::string>() : Engine::ToJsonText(value);
        }
        return values;
    }

    static Core::StringMap LoadActive() {
        const std::string text = Engine::StoredSettings::GetString(ActiveValuesKey);
        if (text.empty()) {
            return {};
        }
        try {
            const Json stored = Engine::ParseJson(text, ActiveValuesKey);
            // Text that parses but is no object counts as nothing stored, without a warning.
            return stored.is_object() ? ToValues(stored) : Core::StringMap();
        } catch (const Engine::JsonError& error) {
            // The next fetch stores them anew; until then the defaults hold.
            Engine::Log::Warning("The remote values stored last time cannot be read: {}", error.what());
            return {};
        }
    }

    // Turns a response into an outcome. A failed request, unreadable JSON and a document that is
    // no object all end in Fail, which leaves _fetched as the last success set it.
    Task Receive(const Engine::HttpResponse& response) {
        if (!response.Succeeded()) {
            return Fail(response.status == TooManyRequests, response.error);
        }

        try {
            return Accept(Engine::ParseJson(response.body, "remoteConfigUrl"));
        } catch (const Engine::JsonError& failure) {
            return Fail(false, failure.what());
        }
    }

    Task Accept(const Json& document) {
        if (!document.is_object()) {
            return Fail(false, "The remote values are no JSON object.");
        }

        _fetched = ToValues(document);
        // The whole record is replaced, so the failure reason and throttle time of an earlier
        // failure go back to their initial values.
        _info = {.LastFetchStatus = FetchStatus::Success, .FetchTime = Engine::Calendar::Now()};
        return Task::Done();
    }

    Task Fail(bool isThrottled, std::string message) {
        // Only these fields change; FetchTime still tells when the last successful fetch was. A
        // response with status 429 is recorded as Throttled, with an end time one minute from now.
        _info.LastFetchStatus = FetchStatus::Failure;
        _info.LastFetchFailureReason = isThrottled ? FetchFailureReason::Throttled : FetchFailureReason::Error;
        _info.ThrottledEndTime = Engine::Calendar::Now() + ThrottleTime;
        return Task::Failed({std::move(message)});
    }

    Config _config;
    Core::AnyMap _defaults;
    // Filled by Accept and read only by ActivateAsync.
    Core::StringMap _fetched;
    Core::StringMap _active;
    ConfigInfo _info;
};

// Delivers messages from the inbox folder by looking into it every second, once registration has
// been turned on.
class LocalMessaging : public MessagingClient {
public:
    explicit LocalMessaging(const Config& config) : _isFailing(config.failMessaging) {}

    void SetTokenRegistrationOnInitEnabled(bool isEnabled) override {
        // The exchange comes last, so that only a call which really starts the polling marks it as
        // started, and a repeated call adds no second timer. With failMessaging set, polling does
        // not start at all.
        if (isEnabled && !_isFailing && !std::exchange(_isRegistered, true)) {
            Adapters::RunEverySecond([this] { EmptyInbox(); });
        }
    }

    void GetTokenAsync(Continuation then) override {
        Answer(std::move(then),
               _isFailing ? Refusal() : Task::Done(Adapters::InstallationValue("LocalFirebase_MessagingToken")));
    }

    void SubscribeAsync(const std::string& /*topic*/, Continuation then) override {
        // The topic is not recorded, and Deliver does not filter by topic; subscribing and
        // unsubscribing differ only in name here.
        Answer(std::move(then), _isFailing ? Refusal() : Task::Done());
    }

    void UnsubscribeAsync(const std::string& topic, Continuation then) override {
        SubscribeAsync(topic, std::move(then));
    }

private:
    /// Messages wait in the inbox while nobody listens.
    void EmptyInbox() {
        for (const Engine::FileEntry& entry : FileSystem::List(_inbox)) {
            // Listeners are looked for again before each file, since a handler may unsubscribe
            // while an earlier message is being raised. The remaining files then stay for a later
            // look.
            if (entry.path.extension() == ".json" && MessageReceived.HasListeners()) {
                Deliver(entry.path);
            }
        }
    }

    /// A message leaves the inbox before it is raised, so that it arrives once. One that cannot be understood is kept
    /// aside; one that the disk fails to give, or that cannot be taken from the inbox, waits there, as sound as it may
    /// well be, for the next look. Each is told once a cause.
    void Deliver(const Engine::Path& file) {
        Message message;
        try {
            message = Engine::LoadJson<Message>(file);
        } catch (const std::runtime_error& failure) {
            // The folder is read every second, so the same failure of the same file would
            // otherwise fill the log.
            if (_told.Changed(file.string(), failure.what())) {
                Engine::Log::Error("A push message cannot be read: {}", failure.what());
            }
            // A passing failure skips KeepAside and leaves the file in place. The note is
            // forgotten only when the file has been moved aside, so a later file of the same name
            // is reported afresh.
            if (!Engine::GuardedFile::IsPassingFailure(failure) &&
                Engine::GuardedFile(file, Engine::GuardedFile::Copy::None).KeepAside()) {
                _told.Forget(file.string());
            }
            return;
        }
        try {
            FileSystem::Remove(file);
        } catch (const std::runtime_error& failure) {
            if (_told.Changed(file.string(), failure.what())) {
                Engine::Log::Error("A push message waits in the inbox, since it cannot be taken from there: {}",
                                   failure.what());
            }
            return;
        }
        // The name is free again, so a new message under it starts without a remembered failure.
        _told.Forget(file.string());
        MessageReceived.Raise(message);
    }

    Engine::Path _inbox = Adapters::InboxFolder();
    Engine::TellOnce _told;
    bool _isFailing;
    bool _isRegistered = false;
};

// Owns the three service clients, so the references it hands out are valid as long as it lives.
class LocalFirebase : public FirebaseClient {
public:
    explicit LocalFirebase(const Config& config) : _config(config), _remoteConfig(config), _messaging(config) {}

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then) override {
        // The flag is read now, and the continuation gets its own copy of the status.
        const auto status = _config.failStart ? DependencyStatus::UnavailableOther : DependencyStatus::Available;
        AnswerLater([then = std::move(then), status] { then(status); });
    }

    void GetIdAsync(Continuation then) override { Answer(std::move(then), Installation("LocalFirebase_InstallId")); }

    void GetTokenAsync(bool /*forceRefresh*/, Continuation then) override {
        Answer(std::move(then), Installation("LocalFirebase_InstallToken"));
    }

    AnalyticsClient& Analytics() override { return _analytics; }
    RemoteConfigClient& RemoteConfig() override { return _remoteConfig; }
    MessagingClient& Messaging() override { return _messaging; }

private:
    // One flag governs both the id and the token; they differ only in the key under which the
    // value is requested.
    Task Installation(std::string_view key) const {
        return _config.failInstallations ? Refusal() : Task::Done(Adapters::InstallationValue(key));
    }

    Config _config;
    LocalAnalytics _analytics;
    LocalRemoteConfig _remoteConfig;
    LocalMessaging _messaging;
};

} // namespace

std::shared_ptr<FirebaseClient> MakeLocalFirebase(const Adapters::ServicesConfig::Firebase& config) {
    return std::make_shared<LocalFirebase>(config);
}

} // namespace Tovarin::MarketingSDK::FirebaseCore
