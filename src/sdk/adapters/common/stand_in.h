#pragma once

#include "engine/core/ref.h"
#include "engine/core/tell_once.h"
#include "engine/platform/file_system.h"
#include "engine/platform/guarded_file.h"
#include "sdk/core/common_types.h"

#include <string>
#include <string_view>

/// What the local stand-ins of the outside services share. A stand-in contacts no vendor and answers on a later frame.
namespace Tovarin::MarketingSDK::Adapters {

/// "services" in the data folder.
Engine::Path ServicesFolder();

/// "services/inbox" in the data folder, where others drop push messages for the stand-in of the messaging service.
Engine::Path InboxFolder();

/// The names that the stand-ins give their journals; nothing else in the services folder is theirs but the inbox.
inline constexpr std::string_view JournalNames[] = {"appsflyer", "facebook", "firebase", "gameanalytics"};
/// A journal's file within the services folder.
std::string JournalFileName(std::string_view name);

/// Runs `answer` on the next frame, unless the SDK's entry object is gone by then. That object owns the platforms, and
/// they keep their stand-ins alive, so an answer may capture either.
void AnswerLater(std::function<void()> answer);

/// Runs `step` once in every real second, for as long as the SDK's entry object lives.
void RunEverySecond(std::function<void()> step);

/// A random id that is made on first use and kept in the stored settings.
std::string InstallationValue(std::string_view key);

/// What one service has been told, as one JSON object to a line of services/<name>.jsonl. Nothing is written until the
/// service's collection switch is on, and ids and secrets are masked. The lines of a frame reach the journal at the end
/// of the frame's store (see Engine::Application::OnStored), in one guarded write of the whole journal with no last
/// good copy (a copy would bring back lines that were dropped, in place of newer ones); a full journal loses its older
/// half in that write.
class Journal : public Engine::Tracked {
public:
    static constexpr std::size_t MaxBytes = 256 * 1024;

    /// What a journal was told after the last store's end is lost with it, as with a kill: the quit's store writes it
    /// first. A stand-in may outlive the program's end, when nothing may be written any more.
    explicit Journal(const std::string& name);

    void SetCollecting(bool isCollecting);

    /// The line holds "time", "call", the arguments, and the values under "values" when there are any.
    void Write(std::string_view call, const Core::Parameters& arguments = {}, const Core::Parameters& values = {});

    /// The SDK names the user before the question of consent is settled, so this line waits for the switch.
    void WriteUserId(const std::string& userId);

    /// Puts the lines written since the last flush in the journal on the disk. A failure is told once, and the lines
    /// wait for the next flush.
    void Flush();

private:
    /// What the journal holds; nothing of one larger than any journal grows, which begins anew.
    std::string ReadPresent();

    Engine::GuardedFile _file;
    std::string _unwritten;
    std::optional<std::string> _heldUserId;
    bool _isCollecting = false;
    Engine::TellOnce _told;
};

} // namespace Tovarin::MarketingSDK::Adapters
