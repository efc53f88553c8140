#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Plain operations on text. Letter case and white space are those of ASCII; other bytes pass unchanged.
namespace Engine {

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view left, std::string_view right);

std::string_view TrimSpace(std::string_view text);
/// The pieces between the separators, empty ones included; an empty text has none.
std::vector<std::string_view> SplitText(std::string_view text, char separator);

} // namespace Engine
