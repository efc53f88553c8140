/*
 * Passes text to the engine's cipher and digest functions, turning a failed decryption into an
 * exception and adding the configured salt to a token's input.
 */
#include "sdk/core/utilities/security_utils.h"

#include "engine/core/log.h"
#include "engine/platform/config.h"
#include "engine/platform/crypto.h"

namespace Tovarin::MarketingSDK::Core::Utilities::SecurityUtils {

std::string Encrypt(std::string_view input, std::string_view hash) {
    return Engine::Crypto::Encrypt(input, hash);
}

std::string Decrypt(std::string_view input, std::string_view hash) {
    std::optional<std::string> text = Engine::Crypto::Decrypt(input, hash);
    // Only a missing result is a failure; a text that deciphers to an empty string is returned as
    // such.
    if (!text) {
        throw Engine::Error("The text is damaged or was enciphered with another pass phrase");
    }
    return std::move(*text);
}

std::string GenerateToken(std::string_view input) {
    const std::string salt = Engine::Config::Text("endpoints.json", "impressionTokenSecret");
    // The order matters to whoever compares digests: input "ab" with salt "cd" is digested as
    // "abcd".
    return Engine::Crypto::ToHex(Engine::Crypto::Sha1(std::string(input) + salt));
}

} // namespace Tovarin::MarketingSDK::Core::Utilities::SecurityUtils
