#pragma once

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/platform/text_bounds.h"

#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A stored text that is malformed, or that does not fit the class it is read into.
class SaveFormatError : public Engine::Error {
public:
    using Engine::Error::Error;
};

/// The words in which a save text writes the reals that have no digits.
struct NonFiniteWords {
    static constexpr std::string_view NaN = "NaN";
    static constexpr std::string_view PositiveInfinity = "Infinity";
    static constexpr std::string_view NegativeInfinity = "-Infinity";
};

/// A real as a save text writes it: digits, or one of the non-finite words.
template <std::floating_point T>
std::optional<T> ParseSavedReal(std::string_view text) {
    if (text == NonFiniteWords::NaN) {
        return std::numeric_limits<T>::quiet_NaN();
    }
    if (text == NonFiniteWords::PositiveInfinity || text == NonFiniteWords::NegativeInfinity) {
        return text.front() == '-' ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    }
    return Engine::ParseText<T>(text);
}

/// One value of a parsed save text. The text is JSON, except that a bare word such as an enumerator's name counts as
/// a string. A saved field of this type holds any value at all.
struct SaveNode {
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    /// Throws a SaveFormatError. Depth and length are bounded as for every stored text (Engine::MostJsonDepth and
    /// Engine::MostJsonBytes), so damaged or hostile text is safe to pass.
    static SaveNode Parse(std::string_view text);

    /// The members of an object with their values' texts unparsed, so that a value that is damaged costs only itself.
    struct Members {
        struct Member {
            std::string key;
            /// The key as written, with its quotes; empty where the member was found behind a break.
            std::string_view quotedKey;
            std::string_view value;
            /// The key holds an escape that cannot be undone; `key` is then as written.
            bool isKeyDamaged = false;
            /// The member's text breaks off somewhere, as a string that lost its closing quote does, and reading went
            /// on behind the break. Where the break lies deeper inside the value, `value` still spans it whole, so
            /// that its own members can be split in turn; otherwise `value` is empty.
            bool isBroken = false;
        };
        std::vector<Member> members;
        /// Where the text stops making sense, when it does before the end; what follows is lost.
        std::optional<std::size_t> brokenAt;
    };
    /// Nothing when the text is no object at all, or longer than any stored text; a byte-order mark before the object
    /// is passed over, and places are told within `text` as given. Each break costs only the member it lies in: reading
    /// goes on behind it, at the next member of the same object, however many breaks there are and at whatever depth. A
    /// value nested deeper than any reader takes is passed over whole, without recursion; one that never closes costs
    /// its member alone, as does a string that lost its opening quote, however sound its first word reads.
    static std::optional<Members> SplitObject(std::string_view text);

    /// The last member of an object under this key, or null.
    const SaveNode* Find(std::string_view memberKey) const;

    Kind kind = Kind::Null;
    /// Set on the members of an object.
    std::string key{};
    /// A string's value, a number's digits, or "true" or "false".
    std::string text{};
    /// The elements of an array or the members of an object, in the order of the text.
    std::vector<SaveNode> children{};
};

} // namespace Engine
