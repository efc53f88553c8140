#pragma once

#include "engine/core/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One character of a text with what the tags around it ask for.
struct RichCharacter {
    char32_t character = U' ';
    std::optional<Color> color;
    float scale = 1.0F;
    bool isBold = false;
};

/// Bytes that are not UTF-8 become U+FFFD, one for each.
std::u32string DecodeUtf8(std::string_view text);

/// Understands `<b>`, `<color=#RRGGBB>` (or `#RRGGBBAA`) and `<size=120%>`, each with its closing tag. They nest.
/// Anything else in angle brackets is ordinary text.
std::vector<RichCharacter> ParseRichText(std::string_view text);

} // namespace Engine
