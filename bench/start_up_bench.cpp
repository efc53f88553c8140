#include "engine/platform/file_system.h"
#include "engine/platform/guarded_file.h"
#include "support/program.h"
#include "utilities/save/save_file.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <thread>

namespace {

/// A data folder as a player's is after a few levels, whose settings file, or the progress's file where the saves are
/// kept in files, is then grown to the size asked for with a text among its values: up to the bound of a readable file
/// it is read whole, above it the file is damage.
class GrownSave {
public:
    GrownSave(std::size_t bytes, bool isFile) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Engine::FileSystem::CreateFolder(Config());
        if (isFile) {
            Engine::FileSystem::Replace(Config() / "storage.json",
                                        fmt::format(R"({{"saveMethod":"File","storagePassPhrase":"{}"}})", PassPhrase));
        }
        Testing::Program bot({Testing::Program::Built("playtest"), "--seed", "1", "--levels", "2", "--data-dir",
                              Data().string(), "--config", Config().string()});
        bot.Wait();
        _file = Data() / (isFile ? "GlobalSaveData.bin" : "settings.json");
        _sound = Engine::FileSystem::Read(_file).value();
        _grown = isFile ? GrownFile(bytes) : Grown(_sound, bytes);
    }

    /// Puts the grown file back, with its last good copy, as each launch found it.
    void Prepare() const {
        Engine::FileSystem::Replace(_file, _grown);
        Engine::FileSystem::Replace(Engine::FileSystem::LastGoodCopy(_file), _sound);
        for (const Engine::Path& kept : Engine::FileSystem::KeptCopies(_file)) {
            Engine::FileSystem::Remove(kept);
        }
    }

    Engine::Path Data() const { return _folder.Path() / "data"; }
    Engine::Path Config() const { return _folder.Path() / "config"; }
    std::size_t Size() const { return _grown.size(); }
    /// How many copies of the file the launch kept aside as damage.
    std::size_t KeptAside() const { return Engine::FileSystem::KeptCopies(_file).size(); }

private:
    static constexpr std::size_t Overhead = 16;
    static constexpr std::string_view PassPhrase = "seventeen letters";

    /// The text with a member that makes it about `bytes` long.
    static std::string Grown(std::string text, std::size_t bytes) {
        const std::size_t padding = bytes > text.size() + Overhead ? bytes - text.size() - Overhead : 0;
        text.insert(text.rfind('}'), fmt::format(",\"Padding\":\"{}\"", std::string(padding, 'x')));
        return text;
    }

    /// The progress's text grown so that its file is about `bytes` long, enciphered as the game writes it; a file above
    /// the bound of a readable one, which is not written, gets bytes after its text instead, which are never read.
    std::string GrownFile(std::size_t bytes) const {
        namespace SaveFile = Tovarin::Utility::GenericUtilities::SaveFile;
        const std::string text = SaveFile::Peek(_file, PassPhrase).value();
        // Base64 takes four bytes for every three.
        constexpr std::size_t CipherBytes = 4;
        constexpr std::size_t TextBytes = 3;
        // Room for the length in front and the cipher's padding.
        constexpr std::size_t CipherOverhead = 64;
        const std::size_t textBytes = (bytes - std::min(bytes, CipherOverhead)) * TextBytes / CipherBytes;
        Engine::GuardedFile scratch(_folder.Path() / "grown.bin");
        if (bytes <= Engine::GuardedFile::LargestFile) {
            SaveFile::Write(scratch, Grown(text, textBytes), PassPhrase);
            return Engine::FileSystem::Read(scratch.File()).value();
        }
        return _sound + std::string(bytes - _sound.size(), 'x');
    }

    Testing::TempFolder _folder;
    Engine::Path _file;
    std::string _sound;
    std::string _grown;
};

/// The peak memory of a running process so far, in kilobytes, as the system counts it; 0 once it has ended.
long PeakKilobytesOf(int process) {
    constexpr std::string_view Label = "VmHWM:";
    const std::string status = Engine::FileSystem::Read(fmt::format("/proc/{}/status", process)).value_or("");
    const std::size_t line = status.find(Label);
    return line == std::string::npos ? 0 : std::stol(status.substr(line + Label.size()));
}

/// From the start of the real program on the grown save until it has shown the menu and quit, as the bot does with no
/// level to play. The program's peak memory is reported beside it, looked at while it runs.
void StartUpAgainstTheSaveSize(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0)) << 10U;
    const GrownSave save(bytes, state.range(1) == 1);
    long peakKilobytes = 0;
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        save.Prepare();
        state.ResumeTiming();
        Testing::Program bot({Testing::Program::Built("playtest"), "--seed", "1", "--levels", "0", "--data-dir",
                              save.Data().string(), "--config", save.Config().string()});
        for (long peak = PeakKilobytesOf(bot.Id()); peak > 0; peak = PeakKilobytesOf(bot.Id())) {
            peakKilobytes = std::max(peakKilobytes, peak);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        bot.Wait();
    }
    // 0 where the file was read whole, 1 where it was damage.
    state.counters["kept_aside"] = static_cast<double>(save.KeptAside());
    constexpr double KilobytesPerMegabyte = 1024.0;
    state.counters["peak_rss_mb"] = static_cast<double>(peakKilobytes) / KilobytesPerMegabyte;
    state.counters["file_mb"] = static_cast<double>(save.Size()) / (KilobytesPerMegabyte * KilobytesPerMegabyte);
}

// 5 KB is a real save; 8 MB is the largest file read whole; 200 MB is the budget's. The second argument is where the
// progress is kept: 0 in the settings, 1 in its own file.
BENCHMARK(StartUpAgainstTheSaveSize)
    ->ArgsProduct({{5, 1 << 10, 8 << 10, 200 << 10}, {0, 1}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
