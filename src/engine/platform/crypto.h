#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Digests, encodings and the string cipher. Bytes travel in std::string. Safe to use from any thread.
namespace Engine::Crypto {

std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);

/// Two lower-case digits for each byte.
std::string ToHex(std::string_view bytes);

std::string ToBase64(std::string_view bytes);
/// Nothing when the text is not padded standard Base64. White space is ignored.
std::optional<std::string> FromBase64(std::string_view text);

/// The string cipher of saves, the user id and the event cache: `des-ede-ecb` as OpenSSL pads it, with the pass
/// phrase's MD5 for a key, in Base64. Stored data fixes this choice. It deters casual editing
/// and is no protection for secrets.
std::string Encrypt(std::string_view text, std::string_view passPhrase);
/// Nothing when the input does not decipher to UTF-8 text, as happens with damage or another pass phrase.
std::optional<std::string> Decrypt(std::string_view cipherText, std::string_view passPhrase);

/// A random (version 4) UUID in its 36-character lower-case form.
std::string NewGuid();
/// A UUID of the same form, random to the eye, whose bits come from the name's digest: the same name always gives the
/// same one. For an id that must be the same at every try, where a reader expects a random one.
std::string GuidFromName(std::string_view name);

} // namespace Engine::Crypto
