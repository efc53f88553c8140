/*
 * Looks enumerators up in the table that the header's templates build, by value or by name, so
 * these functions need not know the enumeration's type.
 */
#include "engine/core/reflection.h"

#include <algorithm>

namespace Engine {
std::string NameOf(std::span<const Enumerator> enumerators, std::int64_t value) {
    // Where two enumerators share a value, the one described first gives the name.
    const auto found = std::ranges::find(enumerators, value, &Enumerator::value);
    return found != enumerators.end() ? std::string(found->name) : std::to_string(value);
}

std::optional<std::int64_t> ValueOf(std::span<const Enumerator> enumerators, std::string_view name,
                                    LetterCase letters) {
    for (const Enumerator& enumerator : enumerators) {
        if (letters == LetterCase::Exact ? enumerator.name == name : EqualsIgnoringCase(enumerator.name, name)) {
            return enumerator.value;
        }
    }
    return std::nullopt;
}

std::string JoinNames(std::span<const Enumerator> enumerators) {
    std::string names;
    for (const Enumerator& enumerator : enumerators) {
        // Empty only before the first name, so no separator leads the text.
        names += names.empty() ? "" : ", ";
        names += enumerator.name;
    }
    return names;
}

} // namespace Engine
