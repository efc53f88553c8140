#pragma once

#include "engine/core/range.h"
#include "engine/core/reflection.h"
#include "engine/core/tell_once.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tovarin::MarketingSDK::Core::RemoteConfig {

/// The values that a remote key may take and the game still plays: a remote value outside them is not taken. The
/// field keeps what it held before the fetch (its default, unless an earlier value of this launch was taken), and one
/// warning per launch names the key. A key without a rule takes whatever fits its field's type. Whatever the type, a
/// value's text is no more than LongestText characters long, unless its key allows more: far beyond any real value, and
/// short of what would weigh on the settings and the events that carry it.
///
/// The rules hold references to the remote fields, which are static, and keep no default of their own: registering a
/// key again replaces its rule.
class RemoteValueBounds {
public:
    static constexpr std::size_t LongestText = 65'536;

    /// Lets the texts of `key` be up to `longest` characters long, not counting white space, which a list may have
    /// around each of its separators.
    static void AllowLength(const std::string& key, std::size_t longest) { _longestTexts[key] = longest; }
    /// Whether `text` is short enough to be a value of `key`.
    static bool FitsLength(std::string_view key, std::string_view text);

    /// Both ends are included; a float that is not a number never lies between them.
    template <class T>
    static void Between(const std::string& key, T& variable, T lowest, T highest) {
        Add<T>(key, variable, [lowest, highest](const T& value) { return lowest <= value && value <= highest; });
    }

    /// Every field of `T` that its range table names (Engine::Range::Of) lies within its range. A field whose row
    /// bounds a list holds from its fewest to its most numbers, each within the range: a list of numbers as it is, a
    /// text as `numbersOf` reads it; its text has room for as many of the longest numbers, each with its separator,
    /// however they are spaced.
    template <Engine::DescribedClass T>
    static void Within(const std::function<std::vector<int>(std::string_view)>& numbersOf = {}) {
        Engine::ForEachStaticField<T>([&](std::string_view name, auto& variable) {
            using Field = std::remove_reference_t<decltype(variable)>;
            const Engine::Range::Of* range = Engine::Range::Find<T>(name);
            if constexpr (!std::is_const_v<Field>) {
                if (range != nullptr) {
                    WithinRow(std::string(name), variable, *range, numbersOf);
                }
            }
        });
    }

    template <class T>
    static void Add(const std::string& key, T& variable, std::function<bool(const T&)> accepts) {
        _rules[key] = std::make_unique<RuleFor<T>>(variable, std::move(accepts));
    }

    /// Runs `write`, which puts the fetched `text` into `field` and says whether the text fitted the field's type, and
    /// takes the value back when it falls outside the rule of the field's key. A text that is too long is not written
    /// at all. Answers what `write` answered.
    static bool Write(const Engine::Field& field, std::string_view text, const std::function<bool()>& write);

    /// Whether the present value of `key` keeps to its rule; true for a key without one.
    static bool Accepts(const std::string& key);

    /// Counts characters, not bytes, of a UTF-8 text.
    static std::size_t CharacterCount(std::string_view text);
    /// The same, without white space.
    static std::size_t VisibleCharacterCount(std::string_view text);

    /// The text as a log line may quote it: a long one is cut, and says how long it was.
    static std::string Quotable(std::string_view text);

private:
    /// Room for a real with a dozen digits, its point, its sign and its separator.
    static constexpr std::size_t LongestRealEntry = 16;

    template <class Field>
    static void WithinRow(const std::string& key, Field& variable, const Engine::Range::Of& range,
                          const std::function<std::vector<int>(std::string_view)>& numbersOf) {
        if constexpr (std::is_arithmetic_v<Field> && !std::same_as<Field, bool>) {
            Between(key, variable, static_cast<Field>(range.least), static_cast<Field>(range.most));
        } else if constexpr (std::same_as<Field, std::string>) {
            if (!range.IsList() || !numbersOf) {
                throw std::logic_error("A text's range row must bound a list that the game reads.");
            }
            AllowLength(key, range.mostEntries * LongestEntry<int>(range));
            Add<std::string>(key, variable,
                             [numbersOf, range](const std::string& text) { return HoldsList(numbersOf(text), range); });
        } else if constexpr (requires { typename Field::value_type; }) {
            if constexpr (std::same_as<Field, std::vector<typename Field::value_type>> &&
                          std::is_arithmetic_v<typename Field::value_type>) {
                using Number = typename Field::value_type;
                AllowLength(key, range.mostEntries * LongestEntry<Number>(range));
                Add<Field>(key, variable, [range](const Field& values) { return HoldsList(values, range); });
            }
        }
    }

    template <class Number>
    static bool HoldsList(const std::vector<Number>& values, const Engine::Range::Of& range) {
        return range.fewestEntries <= values.size() && values.size() <= range.mostEntries &&
               std::ranges::all_of(values, [&](Number value) {
                   return static_cast<Number>(range.least) <= value && value <= static_cast<Number>(range.most);
               });
    }

    template <class Number>
    static std::size_t LongestEntry(const Engine::Range::Of& range) {
        if constexpr (std::floating_point<Number>) {
            return LongestRealEntry;
        } else {
            const auto longest = std::max(fmt::formatted_size("{}", static_cast<std::int64_t>(range.least)),
                                          fmt::formatted_size("{}", static_cast<std::int64_t>(range.most)));
            return longest + std::string_view(",").size();
        }
    }

    struct Rule {
        virtual ~Rule() = default;
        virtual void Remember() = 0;
        virtual void Restore() = 0;
        virtual bool Accepts() const = 0;
    };

    template <class T>
    struct RuleFor final : Rule {
        RuleFor(T& variable, std::function<bool(const T&)> accepts) : variable(variable), accepts(std::move(accepts)) {}

        void Remember() override { remembered = variable; }
        void Restore() override { variable = remembered; }
        bool Accepts() const override { return accepts(variable); }

        T& variable;
        std::function<bool(const T&)> accepts;
        T remembered{};
    };

    static void WarnOnce(const std::string& key, std::string_view text);

public:
    /// Warns again about keys already warned of, as a new process does.
    static void ForgetWarnings() { _told.Reset(); }

private:
    static inline std::map<std::string, std::unique_ptr<Rule>, std::less<>> _rules;
    static inline std::map<std::string, std::size_t, std::less<>> _longestTexts;
    static inline Engine::TellOnce _told;
};

} // namespace Tovarin::MarketingSDK::Core::RemoteConfig
