#include "sdk/core/utilities/utils.h"

#include "engine/core/log.h"
#include "engine/platform/crypto.h"

#include <algorithm>
#include <cctype>

namespace Tovarin::MarketingSDK::Core::Utilities::Utils {
namespace {

constexpr char Padding = '=';
constexpr std::size_t Base64GroupSize = 4;

} // namespace

std::string GenerateUUID() {
    return Engine::Crypto::NewGuid();
}

bool IsUUID(std::string_view text) {
    constexpr std::string_view Shape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    return std::ranges::equal(text, Shape, [](unsigned char letter, char place) {
        return place == '-' ? letter == '-' : std::isxdigit(letter) != 0;
    });
}

std::string Base64Encode(std::string_view plainText) {
    return Engine::Crypto::ToBase64(plainText);
}

std::string Base64Decode(std::string_view text) {
    std::optional<std::string> bytes = Engine::Crypto::FromBase64(text);
    if (!bytes) {
        throw Engine::Error("The input is not valid Base64");
    }
    return std::move(*bytes);
}

std::string EncodeBase64Url(std::string_view text) {
    std::string encoded = Base64Encode(text);
    std::erase(encoded, Padding);
    std::ranges::replace(encoded, '+', '-');
    std::ranges::replace(encoded, '/', '_');
    return encoded;
}

std::string DecodeBase64Url(std::string_view text) {
    std::string encoded(text);
    std::ranges::replace(encoded, '-', '+');
    std::ranges::replace(encoded, '_', '/');
    while (encoded.size() % Base64GroupSize != 0) {
        encoded += Padding;
    }
    return Base64Decode(encoded);
}

std::string ToSnakeCase(std::string_view input) {
    std::string snake;
    bool startsWord = true;
    for (const unsigned char letter : input) {
        if (std::isspace(letter) == 0) {
            if (std::isupper(letter) != 0 || (startsWord && std::islower(letter) != 0)) {
                snake += '_';
            }
            snake += static_cast<char>(std::tolower(letter));
        }
        startsWord = letter == ' ';
    }
    return snake.starts_with('_') ? snake.substr(1) : snake;
}

} // namespace Tovarin::MarketingSDK::Core::Utilities::Utils
