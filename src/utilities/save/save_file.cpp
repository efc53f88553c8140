#include "utilities/save/save_file.h"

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

} // namespace

Engine::Path PathOf(const std::string& saveKey) {
    return Engine::Paths::Data() / (saveKey + ".bin");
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
    Engine::FileSystem::Replace(PathOf(saveKey), WithLengthPrefix(Encipher(text, passPhrase)));
}

std::string Read(const std::string& saveKey, std::string_view passPhrase) {
    const std::optional<std::string> bytes = Engine::FileSystem::Read(PathOf(saveKey));
    return bytes ? Decipher(WithoutLengthPrefix(*bytes), passPhrase) : std::string();
}

} // namespace Tovarin::Utility::GenericUtilities::SaveFile
