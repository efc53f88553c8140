/*
 * Changes, compares, trims and splits text byte by byte. TrimSpace and SplitText return views into
 * the caller's text, which must outlive them.
 */
#include "engine/core/text.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {

std::string ChangeCase(std::string_view text, int (*change)(int)) {
    std::string changed(text);
    for (char& letter : changed) {
        // Without the unsigned step, a byte above 127 could reach the function as a negative int,
        // for which its behaviour is undefined.
        letter = static_cast<char>(change(static_cast<unsigned char>(letter)));
    }
    return changed;
}

} // namespace

std::string ToLower(std::string_view text) {
    return ChangeCase(text, std::tolower);
}

std::string ToUpper(std::string_view text) {
    return ChangeCase(text, std::toupper);
}

bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right,
                              [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

std::string_view TrimSpace(std::string_view text) {
    constexpr std::string_view Space = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(Space);
    if (first == std::string_view::npos) {
        // An empty view that still points into the text.
        return text.substr(0, 0);
    }
    return text.substr(first, text.find_last_not_of(Space) - first + 1);
}

std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // Allowing start to equal the size yields the piece after a final separator: "a," gives "a"
    // with start moving to 2, then an empty piece, and start 3 ends the loop.
    for (std::size_t start = 0; !text.empty() && start <= text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

} // namespace Engine
