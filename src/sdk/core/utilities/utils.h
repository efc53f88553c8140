#pragma once

#include <string>
#include <string_view>

namespace Tovarin::MarketingSDK::Core::Utilities::Utils {

/// A new random UUID in its 36-character lower-case form.
std::string GenerateUUID();
/// Whether the text is a UUID of any version in its 36-character form.
bool IsUUID(std::string_view text);

std::string Base64Encode(std::string_view plainText);
/// The decoders throw an Engine::Error for text that is not Base64.
std::string Base64Decode(std::string_view text);
/// Base64 without padding, with "-" and "_" for "+" and "/".
std::string EncodeBase64Url(std::string_view text);
std::string DecodeBase64Url(std::string_view text);

/// "Level Start" and "levelStart" become "level_start". Every capital starts a word, so "ABTest" becomes "a_b_test".
std::string ToSnakeCase(std::string_view input);

} // namespace Tovarin::MarketingSDK::Core::Utilities::Utils
