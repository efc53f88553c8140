#include "utilities/save/save_file.h"

#include "engine/core/log.h"
#include "engine/platform/crypto.h"
#include "engine/platform/paths.h"
#include "utilities/save/save_node.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <set>

namespace Tovarin::Utility::GenericUtilities::SaveFile {
namespace {

// The length goes first, seven bits to a byte, lowest first; a set high bit says that another byte follows.
constexpr unsigned LengthBitsPerByte = 7;
constexpr unsigned MoreLengthBytes = 0x80;
constexpr std::size_t LongestLengthPrefix = 5;

std::string WithLengthPrefix(std::string_view text) {
    std::string bytes;
    std::size_t length = text.size();
    for (; length >= MoreLengthBytes; length >>= LengthBitsPerByte) {
        bytes += static_cast<char>(length % MoreLengthBytes + MoreLengthBytes);
    }
    bytes += static_cast<char>(length);
    return bytes.append(text);
}

std::string_view WithoutLengthPrefix(std::string_view bytes) {
    std::uint64_t length = 0;
    for (std::size_t index = 0; index < std::min(bytes.size(), LongestLengthPrefix); ++index) {
        const auto byte = static_cast<unsigned char>(bytes[index]);
        length |= std::uint64_t{byte % MoreLengthBytes} << (LengthBitsPerByte * index);
        if (byte >= MoreLengthBytes) {
            continue;
        }

        if (length > bytes.size() - index - 1) {
            break;
        }
        return bytes.substr(index + 1, length);
    }
    throw SaveFormatError("The file is shorter than it says.");
}

/// The save keys whose file on disk this process wrote or read whole: only such a file may become a last good copy.
class SoundFiles {
public:
    bool Contains(const std::string& saveKey) {
        const std::scoped_lock lock(_mutex);
        return _keys.contains(saveKey);
    }
    void Add(const std::string& saveKey) {
        const std::scoped_lock lock(_mutex);
        _keys.insert(saveKey);
    }
    void Forget(const std::string& saveKey) {
        const std::scoped_lock lock(_mutex);
        _keys.erase(saveKey);
    }

private:
    std::mutex _mutex;
    std::set<std::string, std::less<>> _keys;
};

SoundFiles soundFiles;

std::string TextOf(const std::string& bytes, std::string_view passPhrase) {
    return Decipher(WithoutLengthPrefix(bytes), passPhrase);
}

/// The text of the last good copy, or nothing when there is none. A copy that cannot be read either is kept aside.
std::optional<std::string> ReadLastGood(const Engine::Path& file, std::string_view passPhrase) {
    const Engine::Path lastGood = Engine::FileSystem::LastGoodCopy(file);
    try {
        const std::optional<std::string> bytes = Engine::FileSystem::Read(lastGood);
        return bytes ? std::optional(TextOf(*bytes, passPhrase)) : std::nullopt;
    } catch (const std::runtime_error& error) {
        const std::optional<Engine::Path> kept = Engine::FileSystem::MoveAside(lastGood);
        Engine::Log::Warning("The last good copy {} is unreadable{}. {}", lastGood.string(),
                             kept ? fmt::format(" and was kept aside as {}", kept->filename().string()) : "",
                             error.what());
        return std::nullopt;
    }
}

/// Puts the last good copy, just read, where the file is missing, so that the save manager finds the file it read
/// where it looks: were its text to fail, that is the file to keep aside.
void Restore(const std::string& saveKey) {
    try {
        Engine::FileSystem::Rename(Engine::FileSystem::LastGoodCopy(PathOf(saveKey)), PathOf(saveKey));
        soundFiles.Add(saveKey);
    } catch (const Engine::FileError&) {
        // The copy still stands in for the missing file at the next read.
    }
}

} // namespace

Engine::Path PathOf(const std::string& saveKey) {
    return Engine::Paths::Data() / (saveKey + std::string(Ending));
}

std::string Encipher(std::string_view text, std::string_view passPhrase) {
    return Engine::Crypto::Encrypt(text, passPhrase);
}

std::string Decipher(std::string_view cipherText, std::string_view passPhrase) {
    std::optional<std::string> text = Engine::Crypto::Decrypt(cipherText, passPhrase);
    if (!text) {
        throw SaveFormatError("It is damaged, or was written with another pass phrase.");
    }
    return std::move(*text);
}

void Write(const std::string& saveKey, std::string_view text, std::string_view passPhrase) {
    const std::string bytes = WithLengthPrefix(Encipher(text, passPhrase));
    if (soundFiles.Contains(saveKey)) {
        Engine::FileSystem::ReplaceKeepingLastGood(PathOf(saveKey), bytes);
    } else {
        Engine::FileSystem::Replace(PathOf(saveKey), bytes);
    }
    soundFiles.Add(saveKey);
}

bool Exists(const std::string& saveKey) {
    return Engine::FileSystem::Exists(PathOf(saveKey)) ||
           Engine::FileSystem::Exists(Engine::FileSystem::LastGoodCopy(PathOf(saveKey)));
}

std::string Read(const std::string& saveKey, std::string_view passPhrase) {
    const Engine::Path file = PathOf(saveKey);
    try {
        const std::optional<std::string> bytes = Engine::FileSystem::Read(file);
        if (!bytes) {
            // A write cut short between its two renames leaves only the last good copy.
            std::optional<std::string> text = ReadLastGood(file, passPhrase);
            if (text) {
                Engine::Log::Warning("The save file {} is missing; its last good copy was loaded in its place.",
                                     file.string());
                Restore(saveKey);
            }
            return text.value_or("");
        }
        std::string text = TextOf(*bytes, passPhrase);
        soundFiles.Add(saveKey);
        return text;
    } catch (const std::runtime_error& error) {
        soundFiles.Forget(saveKey);
        std::optional<std::string> text = ReadLastGood(file, passPhrase);
        if (!text) {
            throw;
        }

        const std::optional<Engine::Path> kept = Engine::FileSystem::MoveAside(file);
        if (kept) {
            Restore(saveKey);
        }
        Engine::Log::Error(
            "The save file {} is unreadable{}; its last good copy was loaded in its place. {}", file.string(),
            kept ? fmt::format(" and was kept aside as {}", kept->filename().string()) : "", error.what());
        return std::move(*text);
    }
}

void Remove(const std::string& saveKey) {
    // The copy first: were the file to go first, a stop between the two would bring the copy back as the save.
    Engine::FileSystem::Remove(Engine::FileSystem::LastGoodCopy(PathOf(saveKey)));
    Engine::FileSystem::Remove(PathOf(saveKey));
    soundFiles.Forget(saveKey);
}

} // namespace Tovarin::Utility::GenericUtilities::SaveFile
