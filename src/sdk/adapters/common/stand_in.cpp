/*
 * The shared ground of the local services: their configuration, delayed answers, a repeating step,
 * lasting ids and the journal. A journal line is masked and added to a text in memory by Write,
 * and reaches the file only in Flush, which joins it to what the file holds and cuts the oldest
 * lines when the whole grows too large. Answers and repeated steps depend on the SDK instance,
 * while the ids live in the stored settings.
 */
#include "sdk/adapters/common/stand_in.h"

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/core/range.h"
#include "engine/core/tasks.h"
#include "engine/platform/crypto.h"
#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "engine/platform/stored_settings.h"
#include "sdk/adapters/common/services_config.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/sdk_log.h"

namespace Tovarin::MarketingSDK::Adapters {
namespace {

namespace FileSystem = Engine::FileSystem;
using Engine::Json;

// Picks the JSON form by the type a parameter holds. The key comes along because the masking of a
// text is given its name as well.
struct MaskedValue {
    std::string_view key;

    Json operator()(std::monostate) const { return {}; }
    Json operator()(const std::string& text) const { return Core::SDKLog::MaskValue(key, text); }
    /// Through its shortest text, so that 0.1F does not read 0.10000000149.
    Json operator()(float number) const { return Engine::ParseText<double>(Engine::ToText(number)).value_or(number); }
    // Takes the types not named above; for a text or a float the exact overload wins over this
    // template.
    Json operator()(const auto& value) const { return value; }
};

void AddMasked(Json& object, const Core::Parameters& parameters) {
    for (const auto& [key, value] : parameters) {
        // Assignment by key means that the last of two parameters with one name stays.
        object[key] = std::visit(MaskedValue{key}, value);
    }
}

Engine::Routine Repeat(std::function<void()> step) {
    while (true) {
        // The pause comes first, so the step first runs about a second after the start and the
        // endless loop gives way between steps.
        co_await Engine::RealSeconds(1.0F);
        Engine::RunLogged(step);
    }
}

} // namespace

ServicesConfig ServicesConfig::Load() {
    constexpr double MostRevenue = 1000.0;
    constexpr float MostRewardSeconds = 3600.0F;
    constexpr const char* File = "services.json";

    ServicesConfig config = Engine::LoadConfig<ServicesConfig>(File);
    Mediation& mediation = config.ironSource;
    // The pairs hold pointers, so the bounded revenue lands in the configuration itself and not in
    // a copy.
    for (const auto& [name, unit] :
         {std::pair{"banner", &mediation.banner}, std::pair{"interstitial", &mediation.interstitial},
          std::pair{"rewarded", &mediation.rewarded}}) {
        unit->revenue =
            Engine::Range::Hold(unit->revenue, 0.0, MostRevenue, fmt::format("ironSource.{}.revenue", name), File);
    }
    mediation.rewardSeconds =
        Engine::Range::Hold(mediation.rewardSeconds, 0.0F, MostRewardSeconds, "ironSource.rewardSeconds", File);
    return config;
}

Engine::Path ServicesFolder() {
    return Engine::Paths::Data() / "services";
}

Engine::Path InboxFolder() {
    return ServicesFolder() / "inbox";
}

std::string JournalFileName(std::string_view name) {
    return std::string(name) + ".jsonl";
}

void AnswerLater(std::function<void()> answer) {
    // The instance is taken when the answer is posted and tested when the task runs. If the test
    // fails, the answer is dropped silently.
    Engine::MainThread::Post([sdk = Core::MarketingSDK::Instance(), answer = std::move(answer)] {
        if (sdk) {
            answer();
        }
    });
}

void RunEverySecond(std::function<void()> step) {
    // The SDK instance must already exist, since the routine is started on it.
    Core::MarketingSDK::Instance()->StartRoutine(Repeat(std::move(step)));
}

std::string InstallationValue(std::string_view key) {
    std::string value = Engine::StoredSettings::GetString(key);
    // An empty stored text counts as no value. The first call for a key stores a new id, and later
    // calls return the same one.
    if (value.empty()) {
        value = Engine::Crypto::NewGuid();
        Engine::StoredSettings::SetString(key, value);
    }
    return value;
}

Journal::Journal(const std::string& name)
    : _file(ServicesFolder() / JournalFileName(name), Engine::GuardedFile::Copy::None) {
    Engine::Application::OnStored.Subscribe(this, &Journal::Flush);
}

void Journal::SetCollecting(bool isCollecting) {
    _isCollecting = isCollecting;
    // The held id is taken out before it is passed on: WriteUserId writes it if collecting is now
    // on, and otherwise puts it back.
    if (const std::optional<std::string> userId = std::exchange(_heldUserId, {})) {
        WriteUserId(*userId);
    }
}

void Journal::Write(std::string_view call, const Core::Parameters& arguments, const Core::Parameters& values) {
    // Calls made while collecting is off are lost for good, unlike the user id, which waits.
    if (!_isCollecting) {
        return;
    }

    Json line = {{"time", Engine::Calendar::UnixSeconds()}, {"call", call}};
    AddMasked(line, arguments);
    if (!values.empty()) {
        // The values get an object of their own, so an event parameter called "time" cannot
        // overwrite the line's time.
        AddMasked(line["values"], values);
    }

    const std::string text = Engine::ToJsonText(line) + '\n';
    // No line may take more than half of a journal, which keeps its newer half.
    if (text.size() <= MaxBytes / 2) {
        _unwritten += text;
    }
}

void Journal::WriteUserId(const std::string& userId) {
    if (_isCollecting) {
        Write("SetUserId", {{"userId", userId}});
    } else {
        // Only the latest id waits; a second one replaces the first.
        _heldUserId = userId;
    }
}

void Journal::Flush() {
    if (_unwritten.empty()) {
        return;
    }
    try {
        FileSystem::CreateFolder(_file.File().parent_path());
        std::string text = ReadPresent();
        // A line that an earlier build's append left cut short must not take the next one with it.
        if (!text.empty() && text.back() != '\n') {
            text += '\n';
        }
        text += _unwritten;
        if (text.size() > MaxBytes) {
            // Cutting to half, not just to the limit, leaves room for later flushes. With a limit
            // of 1000 and a text of 1200, the search starts at 700; a line end at 720 removes 721
            // bytes and leaves 479, beginning with a whole line.
            const std::size_t lineEnd = text.find('\n', text.size() - MaxBytes / 2);
            text.erase(0, lineEnd != std::string::npos ? lineEnd + 1 : text.size());
        }
        _file.Write(text);
        // Reached only when the write did not throw, so after a failure the lines wait for the
        // next flush.
        _unwritten.clear();
        _told.Forget("write");
    } catch (const Engine::FileError& failure) {
        if (_told.First("write")) {
            Engine::Log::Warning("A service journal cannot be written: {}", failure.what());
        }
        // What waits stays within a journal's size, the newest kept.
        if (_unwritten.size() > MaxBytes) {
            const std::size_t lineEnd = _unwritten.find('\n', _unwritten.size() - MaxBytes / 2);
            _unwritten.erase(0, lineEnd != std::string::npos ? lineEnd + 1 : _unwritten.size());
        }
    }
}

std::string Journal::ReadPresent() {
    try {
        // Read as it stands, so that a read the disk fails for a while is tried again at the next flush, where a held
        // file would refuse every later write of the run.
        return Engine::GuardedFile::ReadBounded(_file.File()).value_or("");
    } catch (const Engine::FileTooLargeError& error) {
        Engine::Log::Warning("A service journal begins anew: {}", error.what());
        // Flush then goes on with the waiting lines alone. Other errors are not caught here; they
        // leave Flush before its write, so the present file is not replaced by a text that lacks
        // its lines.
        return {};
    }
}

} // namespace Tovarin::MarketingSDK::Adapters
