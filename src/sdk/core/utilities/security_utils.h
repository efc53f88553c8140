#pragma once

#include <string>
#include <string_view>

namespace Tovarin::MarketingSDK::Core::Utilities::SecurityUtils {

/// The string cipher (see Engine::Crypto::Encrypt); `hash` is the pass phrase.
std::string Encrypt(std::string_view input, std::string_view hash);
/// Throws an Engine::Error when the input is damaged or was made with another pass phrase.
std::string Decrypt(std::string_view input, std::string_view hash);

/// Marks a report as the app's own: the SHA-1 digest, in 40 hexadecimal digits, of the input followed by the
/// "impressionTokenSecret" of endpoints.json.
std::string GenerateToken(std::string_view input);

} // namespace Tovarin::MarketingSDK::Core::Utilities::SecurityUtils
