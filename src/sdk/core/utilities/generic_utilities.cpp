/*
 * Searches the registered platform classes and the installed modules, keeps the list of platforms
 * that could not be built, and strips Unicode white space from UTF-8 text. The class lookups go
 * through FilterTypes, which the header's templates also use with their own conditions.
 */
#include "sdk/core/utilities/generic_utilities.h"

#include "sdk/core/marketing_sdk.h"

#include <algorithm>

namespace Tovarin::MarketingSDK::Core::Utilities::GenericUtilities {
namespace {

std::vector<std::string> unbuiltPlatforms;

} // namespace

std::vector<std::string> TakeUnbuiltPlatforms() {
    // The exchange empties the list as it hands it over, so each description is given out once.
    return std::exchange(unbuiltPlatforms, {});
}

void AddUnbuiltPlatform(std::string description) {
    unbuiltPlatforms.push_back(std::move(description));
}

const ModuleInfo* FindInstalledModule(ModuleType moduleType, std::string_view moduleName) {
    const ModulesByType& installed = MarketingSDK::InstalledModules();
    const auto modules = installed.find(moduleType);
    if (modules == installed.end()) {
        return nullptr;
    }

    const auto found = std::ranges::find_if(modules->second, [moduleName](const ModuleInfo& module) {
        // Part of the name is enough. The empty default is contained in every name, so it picks
        // the first module of the kind.
        return module.name.find(moduleName) != std::string::npos;
    });
    return found != modules->second.end() ? &*found : nullptr;
}

TypeList FilterTypes(const std::function<bool(const PlatformType&)>& isWanted) {
    TypeList types;
    for (const PlatformType& type : PlatformRegistry::Types()) {
        if (isWanted(type)) {
            types.push_back(&type);
        }
    }
    return types;
}

const PlatformType* GetClassType(std::string_view className) {
    return FirstOf(FilterTypes([className](const PlatformType& type) {
        // For "A.B.Ads" only "Ads" is compared. Without a dot, rfind gives npos, and adding 1
        // wraps it to 0, so the whole name is compared.
        return type.fullName.substr(type.fullName.rfind('.') + 1) == className;
    }));
}

namespace {

/// The characters that Unicode counts as white space: the space separators, the line and paragraph separators and
/// the control characters from tab to carriage return and the next-line character.
bool IsWhiteSpace(char32_t code) {
    switch (code) {
    case U' ':
    case U'\u0085':
    case U'\u00A0':
    case U'\u1680':
    case U'\u2028':
    case U'\u2029':
    case U'\u202F':
    case U'\u205F':
    case U'\u3000': return true;
    default: return (code >= U'\t' && code <= U'\r') || (code >= U'\u2000' && code <= U'\u200A');
    }
}

/// The length of the well-formed UTF-8 sequence at the start of `text` and its character; 0 when it is malformed.
std::pair<std::size_t, char32_t> DecodeOne(std::string_view text) {
    // The text must not be empty; RemoveWhitespace sees to this in its loop condition.
    const auto lead = static_cast<unsigned char>(text.front());
    constexpr unsigned char ContinuationMask = 0xC0;
    constexpr unsigned char Continuation = 0x80;
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        return {1, lead};
    }
    // The high bits of the lead byte tell the length and the low bits begin the character: 0xE2
    // gives length 3 and the value 2.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1FU;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0FU;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07U;
    } else {
        // A continuation byte on its own, or a byte from 0xF8 up, cannot start a sequence.
        return {0, 0};
    }
    if (text.size() < length) {
        return {0, 0};
    }
    for (std::size_t index = 1; index < length; ++index) {
        const auto next = static_cast<unsigned char>(text[index]);
        if ((next & ContinuationMask) != Continuation) {
            return {0, 0};
        }
        // Each further byte adds six bits. E2 80 83 goes from 2 to 0x80 and then to 0x2003, which
        // IsWhiteSpace accepts.
        code = (code << 6U) | (next & 0x3FU);
    }
    return {length, code};
}

} // namespace

std::string RemoveWhitespace(std::string_view input) {
    std::string text;
    text.reserve(input.size());
    while (!input.empty()) {
        const auto [length, code] = DecodeOne(input);
        // A byte that starts no character is kept as it is.
        const std::size_t taken = std::max<std::size_t>(length, 1);
        if (length == 0 || !IsWhiteSpace(code)) {
            text += input.substr(0, taken);
        }
        // At least one byte goes in each round, so the loop ends even on malformed text, and
        // decoding resumes at the very next byte.
        input.remove_prefix(taken);
    }
    return text;
}

} // namespace Tovarin::MarketingSDK::Core::Utilities::GenericUtilities
