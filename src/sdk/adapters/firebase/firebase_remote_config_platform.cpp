/*
 * Fills the game's static configuration fields from Firebase Remote Config and collects the A/B
 * tests that they describe. The work is a chain of callbacks: the start, the defaults, a first
 * writing of the values at hand, the fetch, the activation and a second writing. Each way out of
 * the chain, failed or not, ends in RemoteFetched, so that whoever waits for it can go on. Fields
 * are written only until loading is completed, and each writing rebuilds the list of tests from
 * the ABRemoteConfigs fields.
 */
#include "sdk/adapters/firebase/firebase_remote_config_platform.h"

#include "engine/platform/json.h"
#include "sdk/adapters/common/sdk_access.h"
#include "sdk/adapters/common/time_text.h"
#include "sdk/adapters/firebase/firebase_sdk_controller.h"
#include "sdk/core/remote_config/remote_value_bounds.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/utilities/generic_utilities.h"

namespace Tovarin::MarketingSDK::RemoteConfig::FirebaseAdapter {
namespace {

namespace SDKLog = Core::SDKLog;
using Core::RemoteConfig::RemoteValueBounds;
using FirebaseCore::RemoteConfigClient;
using FirebaseCore::Task;
using FirebaseCore::FirebaseAdapter::FirebaseSDKController;

// The steps are spread over several methods, so fixed tags keep the log lines of one stage under
// one name.
constexpr const char* SetUpTag = "FirebaseSDKPostInitialize";
constexpr const char* FetchTag = "FetchComplete";

/// Writes a remote value into a field, and says whether it fitted the field's type.
struct FieldWriter {
    // Both are references, so a writer must not outlive the field and the value; SetValues makes
    // and uses it in one expression.
    const Engine::Field& field;
    const RemoteConfigClient::ConfigValue& value;

    // Leaves the variable alone when there is no reading, so a text that does not fit keeps the
    // former value.
    template <class T>
    static bool Assign(T* variable, const std::optional<T>& reading) {
        if (reading) {
            *variable = *reading;
        }
        return reading.has_value();
    }

    // A number outside the range of int counts as no reading and is not cut down: 3000000000 is
    // empty where int has 32 bits.
    std::optional<int> IntValue() const {
        const bool fits = value.LongValue && std::in_range<int>(*value.LongValue);
        return fits ? std::optional(static_cast<int>(*value.LongValue)) : std::nullopt;
    }

    /// A field of a type that no remote value has keeps its own.
    bool operator()(std::monostate) const { return true; }
    bool operator()(bool* variable) const { return Assign(variable, value.BooleanValue); }
    bool operator()(int* variable) const { return Assign(variable, IntValue()); }
    bool operator()(std::int64_t* variable) const { return Assign(variable, value.LongValue); }

    // Takes the types without an overload of their own, from the raw text. For a vector the
    // overload below wins, being the more specialized.
    template <class T>
    bool operator()(T* variable) const {
        return Assign(variable, Engine::ParseText<T>(value.StringValue));
    }

    template <class T>
    bool operator()(std::vector<T>*) const {
        return FirebaseRemoteConfigPlatform::ParseArrayData(field, value.StringValue);
    }

    /// By number, or by name in its exact spelling; a number that names no enumerator does not fit.
    bool operator()(const Engine::Field::Enum& target) const {
        // The number is tried first: "2" is taken as 2 and not looked up as a name, while a word
        // has no number and is looked up.
        std::optional<std::int64_t> number = IntValue();
        if (!number) {
            number = Engine::ValueOf(target.enumerators, value.StringValue, Engine::LetterCase::Exact);
        }
        return number && target.set(target.variable, *number);
    }
};

/// Nothing for an empty text or a null. A text that is no record throws an Engine::JsonError.
std::optional<ABTestConfig> ParseABRecord(const std::string& key, const std::string& text) {
    // An empty text becomes a null here without reaching the parser, so both cases leave by the
    // same return.
    const Engine::Json json = text.empty() ? Engine::Json() : Engine::ParseJson(text, key);
    if (json.is_null()) {
        return std::nullopt;
    }

    const Engine::JsonReader record(json, key);
    return ABTestConfig{record["is_for_new_user"].As<bool>(), record["test_id"].As<std::int64_t>(),
                        record["test_name"].As<std::string>(), record["test_variant"].As<std::string>()};
}

std::optional<ABTestConfig> ReadABRecord(const std::string& key) {
    const std::string text =
        Core::Utilities::GenericUtilities::GetStaticFieldWithReflection<ABRemoteConfigs>(key, std::string());
    try {
        // A broken record is logged and then counts as no test, so the other records are still
        // read.
        return ParseABRecord(key, text);
    } catch (const Engine::JsonError&) {
        Engine::Log::Error("Given ABTestConfig json is not valid. Please check your configuration! -> {}-{}", key,
                           RemoteValueBounds::Quotable(text));
        return std::nullopt;
    }
}

/// A test's name and group travel with every analytics event, so each is a text of the usual length. Each record may
/// be long enough for both, whatever JSON makes of their letters; one that is no record is logged as it is read.
void BoundABRecords() {
    // Room for both texts with each letter escaped (six characters in JSON), and the rest of the record.
    constexpr std::size_t LongestRecord = 16 * RemoteValueBounds::LongestText;
    const auto isShort = [](const std::string& text) {
        return RemoteValueBounds::CharacterCount(text) <= RemoteValueBounds::LongestText;
    };

    for (const Engine::Field& field : Engine::StaticFieldsOf<ABRemoteConfigs>()) {
        const std::string& key = field.Name();
        // Two texts with six characters to a letter need 12 times LongestText, which leaves 4
        // times that length for the names, the id and the flag.
        RemoteValueBounds::AllowLength(key, LongestRecord);
        // The rule takes its own copy of the key, because it is handed over to be used after this
        // loop has moved on.
        RemoteValueBounds::Add<std::string>(key, *field.As<std::string>(), [key, isShort](const std::string& text) {
            try {
                const std::optional<ABTestConfig> test = ParseABRecord(key, text);
                // A text without a test passes, so a remote value can also clear a record.
                return !test || (isShort(test->TestName) && isShort(test->TestVariant));
            } catch (const Engine::JsonError&) {
                return true;
            }
        });
    }
}

// A failure whose reason is Invalid adds no line here.
void LogFetchFailure(const RemoteConfigClient::ConfigInfo& info) {
    if (info.LastFetchFailureReason == RemoteConfigClient::FetchFailureReason::Throttled) {
        SDKLog::Error("Firebase, fetch throttled until " + Adapters::LocalTimeText(info.ThrottledEndTime), FetchTag);
    } else if (info.LastFetchFailureReason == RemoteConfigClient::FetchFailureReason::Error) {
        SDKLog::Error("Firebase, fetch failed for unknown reason!", FetchTag);
    }
}

} // namespace

void FirebaseRemoteConfigPlatform::Initialize(bool dataSharable) {
    // The bounds have to stand before the start, since the first SetValues already writes through
    // them.
    BoundABRecords();
    // Without Firebase the game goes on with its defaults.
    FirebaseSDKController::Initialize(
        dataSharable, [this] { FirebaseSDKPostInitialize(); }, [this] { RemoteFetched(); });
}

void FirebaseRemoteConfigPlatform::DataSharableChanged(bool dataSharable) {
    FirebaseSDKController::DataSharableChanged(dataSharable);
}

void FirebaseRemoteConfigPlatform::DisplayData() {
    // The client is unknown until Firebase has started, so an earlier call does nothing.
    if (_firebaseRemoteConfig != nullptr && !IsLoadingCompleted()) {
        SetValues();
    }
}

void FirebaseRemoteConfigPlatform::FirebaseSDKPostInitialize() {
    // Borrowed from the client, which keeps ownership.
    _firebaseRemoteConfig = &FirebaseSDKController::Client().RemoteConfig();
    if (PublicStaticFieldInfos().empty()) {
        SDKLog::Warning("Could not find any class with RemoteConfigDefinitionClass attribute, stopping Firebase remote "
                        "config initialization.",
                        SetUpTag);
        RemoteFetched();
        return;
    }

    // The defaults go first because GetValue falls back on them. The outcome is not looked at: the
    // chain goes on even if registering them failed.
    _firebaseRemoteConfig->SetDefaultsAsync(GetDefaultValuesDictionary(PublicStaticFieldInfos()),
                                            [this](const Task&) { DefaultsRegistered(); });
}

void FirebaseRemoteConfigPlatform::DefaultsRegistered() {
    SDKLog::Info("Firebase, remote config configured and ready.", SetUpTag);
    // Writes what is active from before, or else the defaults, so the fields are filled while the
    // fetch is under way.
    SetValues();
    FetchDataAsync();
    InitializeFinished();
    SDKLog::Info("Firebase, remote config initialized.", SetUpTag);
}

void FirebaseRemoteConfigPlatform::FetchDataAsync() {
    SDKLog::Info("Firebase, fetching data...", __func__);
    // An age of zero accepts no cached values, so each fetch asks the server.
    _firebaseRemoteConfig->FetchAsync(std::chrono::seconds(0), [this](const Task& fetch) { FetchComplete(fetch); });
}

void FirebaseRemoteConfigPlatform::FetchComplete(const Task& fetch) {
    SDKLog::Info("Firebase, fetch completed.", FetchTag);
    LogFetchOutcome(fetch);

    // The task is only logged; the client's own status decides what comes next.
    const RemoteConfigClient::ConfigInfo info = _firebaseRemoteConfig->Info();
    switch (info.LastFetchStatus) {
    // Returns instead of breaking, because ActivationComplete calls RemoteFetched itself, after
    // the values are written.
    case RemoteConfigClient::FetchStatus::Success: Activate(); return;
    case RemoteConfigClient::FetchStatus::Failure: LogFetchFailure(info); break;
    case RemoteConfigClient::FetchStatus::Pending:
        SDKLog::Warning("Firebase, latest fetch call still pending.", FetchTag);
        break;
    }
    RemoteFetched();
}

void FirebaseRemoteConfigPlatform::LogFetchOutcome(const Task& fetch) const {
    // Only the log changes when loading is over. A late fetch is still activated, but DisplayData
    // then leaves the fields alone.
    if (IsLoadingCompleted()) {
        SDKLog::Warning("Canceling fetch result due to already completed loading screen.", FetchTag);
    } else if (fetch.status == Task::Status::Canceled) {
        SDKLog::Warning("Firebase, fetch canceled.", FetchTag);
    } else if (fetch.status == Task::Status::Faulted) {
        SDKLog::Error("Firebase, fetch encountered an error.", FetchTag);
        for (const Task::Failure& failure : fetch.failures) {
            SDKLog::Error(failure.message, FetchTag);
        }
    } else if (fetch.Succeeded()) {
        SDKLog::Info("Firebase, fetch completed successfully.", FetchTag);
    }
}

void FirebaseRemoteConfigPlatform::Activate() {
    try {
        _firebaseRemoteConfig->ActivateAsync([this](const Task& activation) { ActivationComplete(activation); });
    } catch (const std::exception& failure) {
        ActivationComplete(Task::Failed({failure.what()}));
    }
}

void FirebaseRemoteConfigPlatform::ActivationComplete(const Task& activation) {
    if (activation.Succeeded()) {
        SDKLog::Info(fmt::format("Firebase, remote data loaded and ready (last fetch time {}).",
                                 Adapters::LocalTimeText(_firebaseRemoteConfig->Info().FetchTime)),
                     FetchTag);
        // The fields are written before RemoteFetched tells of them. After a failed activation
        // they keep what the first writing gave them.
        DisplayData();
    } else {
        SDKLog::Error("Firebase, fetch succeed but activation failed! Exception : " + activation.Reason(), FetchTag);
    }
    RemoteFetched();
}

void FirebaseRemoteConfigPlatform::SetValues() {
    SDKLog::Info("Firebase, set values triggered.", __func__);
    // DefaultsRegistered comes here without the check in DisplayData, so the check is needed here
    // as well.
    if (IsLoadingCompleted()) {
        SDKLog::Info("Canceling set values due to already completed loading screen.", __func__);
        return;
    }

    for (const Engine::Field& field : PublicStaticFieldInfos()) {
        // The field's name is the remote key, so renaming a field makes it read another remote
        // value.
        const RemoteConfigClient::ConfigValue value = _firebaseRemoteConfig->GetValue(field.Name());
        // Only prepared here; RemoteValueBounds::Write gets it together with the text. The field's
        // type picks the overload of FieldWriter.
        const auto write = [&] { return std::visit(FieldWriter{field, value}, field.Variable()); };
        // A refused value is logged and the loop goes on, so one bad text does not hold up the
        // other fields.
        if (!RemoteValueBounds::Write(field, value.StringValue, write)) {
            SDKLog::Error(fmt::format("\"{}\" value is not valid which coming from Firebase. Value : {}, Exception : "
                                      "The text does not fit the field's type.",
                                      field.Name(), RemoteValueBounds::Quotable(value.StringValue)),
                          __func__);
        }
    }

    // A listener's failure must not keep the fetch from being reported.
    Engine::RunLogged([this] { UpdateABRecords(); });
}

void FirebaseRemoteConfigPlatform::UpdateABRecords() {
    // SetValues can run twice in one start, so the list is built anew each time; otherwise each
    // test would appear twice.
    _userAbConfigDataList.clear();
    // The member is emptied before the old lines are destroyed, and a line that is already gone is
    // skipped.
    for (const auto& line : std::exchange(_adminLines, {})) {
        if (line) {
            Engine::DestroyImmediate(Engine::Ref(line->Object()));
        }
    }

    // Counts from 1, and the names have to match the fields of ABRemoteConfigs. Gaps are allowed:
    // with the second record empty, the first and third are still listed.
    for (int number = 1; number <= ABRemoteConfigs::Count; ++number) {
        if (const std::optional<ABTestConfig> test = ReadABRecord(fmt::format("ABTestConfig{}", number))) {
            _userAbConfigDataList.push_back({.remoteConfigSource = PlatformID(),
                                             .isForNewUser = test->IsForNewUser,
                                             .testId = test->TestId,
                                             .testName = test->TestName,
                                             .testVariant = test->TestVariant});
            _adminLines.push_back(
                Adapters::AddAdminLine("AB Test Name: " + test->TestName,
                                       fmt::format("Test Id: {} - Variant: {}", test->TestId, test->TestVariant)));
        }
    }
    // Called once the list is complete, and also when no test was found, so that listeners learn
    // of an emptied list.
    UserABDataUpdated();
}

} // namespace Tovarin::MarketingSDK::RemoteConfig::FirebaseAdapter
