/*
 * Makes up names from a static table of lines: half of them are one table name, the rest are two
 * fragments joined and now and then decorated with digits. Load must fill the table first, since a
 * draw from an empty one throws.
 */
#include "utilities/bot_manager.h"

#include "engine/platform/paths.h"
#include "utilities/extensions.h"

#include <cctype>

namespace Tovarin::Utility::GenericUtilities {

using namespace Engine;
using Korvath::Utilities::Extensions::RandomPosition;

namespace {
constexpr int SingleNamePercent = 50;
constexpr int DecoratedPercent = 20;
constexpr int FullLength = 10;
constexpr std::size_t ShortestName = 3;
constexpr int LongestCut = 5;

bool Chance(int percent) {
    // The draw leaves out 100, so 20 percent means the twenty values 0 to 19.
    return Random::Range(0, 100) < percent;
}
char RandomDigit(int lowest) {
    return static_cast<char>('0' + Random::Range(lowest, 10));
}

// Padding comes first so that front() is valid even for an empty name. "al" becomes "Al" and one
// digit.
std::string PadAndCapitalize(std::string name) {
    while (name.size() < ShortestName) {
        name += RandomDigit(0);
    }
    name.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    return name;
}

/// A piece from the front, or mirrored from the back, of a name that is longer than `cut`.
std::string Fragment(const std::string& name, int cut) {
    if (cut >= std::ssize(name)) {
        return name;
    }
    // The cut follows the reversal: "Martin" cut to 3 gives "Mar" or "nit".
    return (Random::Range(0, 2) == 1 ? BotManager::Reverse(name) : name).substr(0, static_cast<std::size_t>(cut));
}

/// A long name trades letters for digits that look like them; a short one gains digits.
void Decorate(std::string& name) {
    // The two strings are paired by position, so they must stay equally long. 'z' is at index 4 in
    // both and becomes '2'.
    constexpr std::string_view Letters = "odlizeasgtbj";
    constexpr std::string_view Digits = "001123456789";
    // Fragments have at most five characters, so a joined name gets here with two full ones.
    if (std::ssize(name) >= FullLength) {
        for (char& letter : name) {
            const std::size_t at = Letters.find(static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
            letter = at != std::string_view::npos ? Digits[at] : letter;
        }
        return;
    }
    // Seven characters draw from 1 to 3 digits, so the result stays within ten.
    for (int count = Random::Range(1, FullLength + 1 - static_cast<int>(name.size())); count > 0; --count) {
        name += RandomDigit(1);
    }
}
} // namespace

std::vector<std::string> NonEmptyLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
        if (!line.empty()) {
            lines.emplace_back(line);
        }
        // Removes the line and one end character. "\r\n" thus yields an empty line in between,
        // which is skipped; the minimum covers a last line without an end.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
    }
    return lines;
}

void BotManager::Load() {
    const auto text = FileSystem::Read(Paths::Content() / fmt::format("{}.txt", BotNameDatabaseFileName));
    if (!text) {
        Log::Error("File not found at : Assets/Resources/BotNameDatabase.asset");
    }
    _botNames = NonEmptyLines(text.value_or(""));
}

std::string BotManager::GetRandomBotName() {
    const bool isSingle = Chance(SingleNamePercent);
    const std::string& first = *RandomPosition(_botNames);
    if (isSingle) {
        return PadAndCapitalize(first).substr(0, FullLength);
    }

    const std::string& second = *RandomPosition(_botNames);
    const int firstCut = Random::Range(2, LongestCut + 1);
    const int secondCut = Random::Range(1, LongestCut + 1);
    std::string joined = Fragment(first, firstCut);
    joined += Fragment(second, secondCut);
    if (Chance(DecoratedPercent)) {
        Decorate(joined);
    }
    return PadAndCapitalize(joined);
}

} // namespace Tovarin::Utility::GenericUtilities
