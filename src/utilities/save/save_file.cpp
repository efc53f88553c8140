/*
 * Turns a save text into the bytes of its file and back, and decides what to load when those bytes
 * cannot be read. Writing enciphers the text, puts the length of the cipher text in front and
 * hands both to the guarded file; reading undoes these steps in reverse order. A failed read is
 * first sorted into a passing failure, which is thrown on, or damage, for which the last good copy
 * is tried. Peek and ReadLastGood skip that recovery and turn a runtime error into an empty
 * result.
 */
#include "utilities/save/save_file.h"

#include "engine/core/log.h"
#include "engine/platform/crypto.h"
#include "engine/platform/paths.h"
#include "utilities/save/save_node.h"

#include <algorithm>
#include <cstdint>

namespace Tovarin::Utility::GenericUtilities::SaveFile {
namespace {

// The length goes first, seven bits to a byte, lowest first; a set high bit says that another byte follows.
constexpr unsigned LengthBitsPerByte = 7;
constexpr unsigned MoreLengthBytes = 0x80;
// Five bytes carry 35 bits of length; a prefix that has not ended by then is refused.
constexpr std::size_t LongestLengthPrefix = 5;

std::string WithLengthPrefix(std::string_view text) {
    std::string bytes;
    std::size_t length = text.size();
    // A length of 300 becomes two bytes: 300 % 128 + 128 = 172, then 300 >> 7 = 2, which is below
    // 128 and ends the prefix.
    for (; length >= MoreLengthBytes; length >>= LengthBitsPerByte) {
        bytes += static_cast<char>(length % MoreLengthBytes + MoreLengthBytes);
    }
    bytes += static_cast<char>(length);
    return bytes.append(text);
}

// Returns a view into the caller's bytes, so they must outlive it. Bytes 172 and 2 give 44 + (2 <<
// 7) = 300.
std::string_view WithoutLengthPrefix(std::string_view bytes) {
    std::uint64_t length = 0;
    for (std::size_t index = 0; index < std::min(bytes.size(), LongestLengthPrefix); ++index) {
        const auto byte = static_cast<unsigned char>(bytes[index]);
        length |= std::uint64_t{byte % MoreLengthBytes} << (LengthBitsPerByte * index);
        if (byte >= MoreLengthBytes) {
            continue;
        }

        // The index is below the size here, so the subtraction cannot wrap; a length that exactly
        // uses up the remaining bytes is accepted.
        if (length > bytes.size() - index - 1) {
            break;
        }
        return bytes.substr(index + 1, length);
    }
    // Reached for empty input, for a prefix without a last byte and for a length beyond the end.
    throw SaveFormatError("The file is shorter than it says.");
}

std::string TextOf(const std::string& bytes, std::string_view passPhrase) {
    return Decipher(WithoutLengthPrefix(bytes), passPhrase);
}

} // namespace

Engine::Path PathOf(const std::string& saveKey) {
    // The ending is appended, not swapped in as an extension, so a key with a dot stays whole:
    // "slot.1" gives "slot.1.bin".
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

void Write(Engine::GuardedFile& file, std::string_view text, std::string_view passPhrase) {
    // The prefix counts the enciphered bytes, which are what the reader must cut out before it can
    // decipher.
    file.Write(WithLengthPrefix(Encipher(text, passPhrase)));
}

std::string Read(Engine::GuardedFile& file, std::string_view passPhrase) {
    try {
        const std::optional<Engine::GuardedFile::Content> content = file.Read();
        if (!content) {
            return {};
        }
        if (content->wasRestored) {
            Engine::Log::Warning("The save file {} is missing; its last good copy was loaded in its place.",
                                 file.File().string());
        }
        if (content->isHeld) {
            // The copy is only read: neither it nor the held file is kept aside, whatever it holds.
            try {
                return TextOf(content->bytes, passPhrase);
            } catch (const std::runtime_error& copyError) {
                // Thrown as a held file's error, so that the outer handler does not judge the file
                // by what is wrong with its copy.
                throw Engine::FileHeldError(fmt::format("its last good copy is unreadable too. {}", copyError.what()));
            }
        }
        return TextOf(content->bytes, passPhrase);
    } catch (const std::runtime_error& error) {
        if (Engine::GuardedFile::IsPassingFailure(error)) {
            // What the file holds may well be sound: it is not taken for damage, nor replaced by an older copy.
            throw;
        }
        // Only a copy that can be read takes the damaged file's place.
        std::optional<std::string> copy;
        try {
            const std::optional<std::string> bytes = file.ReadLastGood();
            // Deciphering inside this try means that the copy is set only once its text is in
            // hand; a failure leaves it empty.
            copy = bytes ? std::optional(TextOf(*bytes, passPhrase)) : std::nullopt;
        } catch (const std::runtime_error& copyError) {
            if (Engine::GuardedFile::IsPassingFailure(copyError)) {
                // The copy may well be sound, and the damaged file is all that stands beside it: both stay as they
                // are for this run.
                file.Hold();
                Engine::Log::Error("The save file {} is unreadable, and its last good copy could not be read; nothing "
                                   "is stored over them until the next launch. {} {}",
                                   file.File().string(), error.what(), copyError.what());
            } else {
                const std::optional<Engine::Path> kept = file.KeepLastGoodAside();
                Engine::Log::Warning("The last good copy {} is unreadable{}. {}", file.LastGood().string(),
                                     kept ? fmt::format(" and was kept aside as {}",
                                                        Engine::FileSystem::KeptAsName(file.LastGood(), *kept))
                                          : "",
                                     copyError.what());
            }
        }
        if (!copy) {
            // The inner handlers have ended, so this rethrows the save file's own error, not the
            // copy's.
            throw;
        }

        // Moved only now, with the replacement text already in memory; the earlier exits leave the
        // damaged file in place.
        const std::optional<Engine::Path> kept = file.KeepAside();
        Engine::Log::Error(
            "The save file {} is unreadable{}; its last good copy was loaded in its place. {}", file.File().string(),
            kept ? fmt::format(" and was kept aside as {}", Engine::FileSystem::KeptAsName(file.File(), *kept)) : "",
            error.what());
        return std::move(*copy);
    }
}

// Takes a bare path, so no guarded file's state changes; the caller cannot tell a missing file
// from an unreadable one.
std::optional<std::string> Peek(const Engine::Path& file, std::string_view passPhrase) {
    try {
        const std::optional<std::string> bytes = Engine::GuardedFile::ReadBounded(file);
        return bytes ? std::optional(TextOf(*bytes, passPhrase)) : std::nullopt;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

std::optional<std::string> ReadLastGood(const Engine::GuardedFile& file, std::string_view passPhrase) {
    try {
        const std::optional<std::string> bytes = file.ReadLastGood();
        return bytes ? std::optional(TextOf(*bytes, passPhrase)) : std::nullopt;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

} // namespace Tovarin::Utility::GenericUtilities::SaveFile
