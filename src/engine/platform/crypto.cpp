/*
 * Wraps OpenSSL for digests, Base64, pass phrase encryption and GUIDs. Raw bytes travel in
 * std::string, and ToHex or ToBase64 makes them printable. Encrypt enciphers and then encodes;
 * Decrypt goes back the same way and adds a check of the text. Input that cannot be decoded or
 * deciphered gives an empty optional, while a failing digest, HMAC or random source throws.
 */
#include "engine/platform/crypto.h"

#include <fmt/format.h>
#include <openssl/asn1.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

namespace Engine::Crypto {
namespace {

constexpr std::size_t CipherBlockSize = 8;
constexpr std::size_t GuidSize = 16;

// The values are the ones that EVP_CipherInit_ex expects for its direction.
enum class Direction { Decipher = 0, Encipher = 1 };

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

void Require(bool succeeded, std::string_view service) {
    if (!succeeded) {
        throw std::runtime_error(fmt::format("OpenSSL does not provide {}", service));
    }
}

std::string Digest(const EVP_MD* algorithm, std::string_view bytes) {
    // Room for the longest digest, cut afterwards to what was written: 20 bytes for SHA-1, 32 for
    // SHA-256.
    std::string digest(EVP_MAX_MD_SIZE, '\0');
    unsigned size = 0;
    Require(EVP_Digest(bytes.data(), bytes.size(), Bytes(digest), &size, algorithm, nullptr) == 1, "a digest");
    digest.resize(size);
    return digest;
}

std::string Md5(std::string_view bytes) {
    return Digest(EVP_md5(), bytes);
}

// Takes one character off the front at a time; UTF8_getc returns its length in bytes, or zero or
// less when it is malformed. Empty text passes.
bool IsUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        unsigned long codePoint = 0;
        const int size = UTF8_getc(Bytes(bytes), static_cast<int>(bytes.size()), &codePoint);
        if (size <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(size));
    }
    return true;
}

std::optional<std::string> TripleDes(std::string_view input, std::string_view passPhrase, Direction direction) {
    // MD5 yields 16 bytes for a phrase of any length, exactly the key size of two-key Triple DES.
    const std::string key = Md5(passPhrase);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    const int mode = static_cast<int>(direction);
    // ECB has no initialization vector, so the same text and phrase give the same output each
    // time.
    Require(EVP_CipherInit_ex(context.get(), EVP_des_ede_ecb(), nullptr, Bytes(key), nullptr, mode) == 1, "Triple DES");

    // Padding adds 1 to 8 bytes when enciphering: 5 bytes become 8, and 8 become 16.
    std::string output(input.size() + CipherBlockSize, '\0');
    int size = 0;
    int lastSize = 0;
    // When deciphering, the final call fails if the length is no multiple of 8 or the padding is
    // wrong, as it mostly is with another pass phrase.
    if (EVP_CipherUpdate(context.get(), Bytes(output), &size, Bytes(input), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), Bytes(output) + size, &lastSize) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(size) + static_cast<std::size_t>(lastSize));
    return output;
}

// The padding sign is left out on purpose: FromBase64 finds the padding as the first letter that
// fails here. The parameter is unsigned because isalnum does not accept negative values.
bool IsBase64Digit(unsigned char letter) {
    return std::isalnum(letter) != 0 || letter == '+' || letter == '/';
}

} // namespace

std::string Sha1(std::string_view bytes) {
    return Digest(EVP_sha1(), bytes);
}

std::string Sha256(std::string_view bytes) {
    return Digest(EVP_sha256(), bytes);
}

std::string HmacSha256(std::string_view key, std::string_view bytes) {
    std::string digest(EVP_MAX_MD_SIZE, '\0');
    unsigned size = 0;
    Require(HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), Bytes(bytes), bytes.size(), Bytes(digest),
                 &size) != nullptr,
            "HMAC");
    digest.resize(size);
    return digest;
}

std::string ToHex(std::string_view bytes) {
    // The format applies to each byte, so 0x0a keeps its zero and becomes "0a".
    return fmt::format("{:02x}", fmt::join(Bytes(bytes), Bytes(bytes) + bytes.size(), ""));
}

std::string ToBase64(std::string_view bytes) {
    // The encoder ends its output with a zero, which lands on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(Bytes(text), Bytes(bytes), static_cast<int>(bytes.size()));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string digits(text);
    // Line breaks and spaces are allowed anywhere, as in wrapped Base64.
    std::erase_if(digits, [](unsigned char letter) { return std::isspace(letter) != 0; });

    // The decoder neither checks where the padding is nor takes it off.
    const auto paddingStart = std::ranges::find_if_not(digits, IsBase64Digit);
    const std::string_view padding(paddingStart, digits.end());
    // Only "", "=" and "==" are beginnings of "==". A foreign letter in the middle makes
    // everything from there on count as padding, so it is refused here too.
    if (digits.size() % 4 != 0 || !std::string_view("==").starts_with(padding)) {
        return std::nullopt;
    }

    std::string bytes(digits.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(Bytes(bytes), Bytes(digits), static_cast<int>(digits.size())) < 0) {
        return std::nullopt;
    }
    // The decoder writes a zero byte for each padding sign. "QQ==" decodes to 3 bytes, of which 1
    // remains.
    bytes.resize(bytes.size() - padding.size());
    return bytes;
}

std::string Encrypt(std::string_view text, std::string_view passPhrase) {
    // Throws if the cipher fails, since there is no empty result to return.
    return ToBase64(TripleDes(text, passPhrase, Direction::Encipher).value());
}

std::optional<std::string> Decrypt(std::string_view cipherText, std::string_view passPhrase) {
    const std::optional<std::string> bytes = FromBase64(cipherText);
    std::optional<std::string> text = bytes ? TripleDes(*bytes, passPhrase, Direction::Decipher) : std::nullopt;
    // A wrong pass phrase can by chance leave valid padding; what it yields is then seldom valid
    // UTF-8.
    return text && IsUtf8(*text) ? text : std::nullopt;
}

namespace {

/// Sets the version and variant bits of RFC 4122 and writes the 36-character form.
std::string FormatGuid(std::string bytes, int version) {
    // Cuts a SHA-256 digest to its first 16 bytes; random input already has that length.
    bytes.resize(GuidSize);
    // The version replaces the upper four bits: 0xAB with version 4 becomes 0x4B.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | (version << 4));
    // The top two bits become 10, so this byte's first hex digit is 8, 9, a or b.
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);

    const std::string hex = ToHex(bytes);
    return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4), hex.substr(16, 4),
                       hex.substr(20));
}

} // namespace

std::string NewGuid() {
    std::string bytes(GuidSize, '\0');
    Require(RAND_bytes(Bytes(bytes), GuidSize) == 1, "random numbers");
    return FormatGuid(std::move(bytes), 4);
}

// The same name gives the same id on every run and machine, so changing the namespace bytes or the
// hash would change every id. The result carries version 4, like the random ones.
std::string GuidFromName(std::string_view name) {
    // A namespace of our own, so that these ids meet nobody else's.
    constexpr unsigned char Namespace[GuidSize] = {0x66, 0xfb, 0xee, 0x07, 0x41, 0x45, 0x46, 0xd8,
                                                   0xbd, 0x1f, 0xcc, 0x69, 0x68, 0x5f, 0x4f, 0x0b};
    // The array has no terminator, so its size is passed along.
    return FormatGuid(Sha256(std::string(reinterpret_cast<const char*>(Namespace), GuidSize) + std::string(name)), 4);
}

} // namespace Engine::Crypto
