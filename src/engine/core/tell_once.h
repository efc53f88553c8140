#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace Engine {

/// Says each thing once, so that what goes wrong again and again (a value out of its range, a disk that refuses every
/// write) fills no log. A thing is known by its key; where it has a cause (what a failure says), a new cause is told
/// again, and the end of one can be told too. Everything is told anew in each run of the engine (ResetAll). Safe to
/// use from any thread.
class TellOnce {
public:
    TellOnce();
    ~TellOnce();
    TellOnce(const TellOnce&) = delete;
    TellOnce& operator=(const TellOnce&) = delete;

    /// Forgets what every instance has told: called when the engine starts.
    static void ResetAll();

    /// Whether the key is met for the first time; from now on it is known.
    bool First(std::string_view key);
    /// Whether the cause differs from the one last told under the key; from now on it is the one told.
    bool Changed(std::string_view key, std::string_view cause);
    /// Forgets the key, so that it is told again; says whether it was known.
    bool Forget(std::string_view key);
    /// Forgets every key, as at the start of a run.
    void Reset();

private:
    std::mutex _lock;
    std::map<std::string, std::string, std::less<>> _told;
};

} // namespace Engine
