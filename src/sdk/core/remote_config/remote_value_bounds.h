#pragma once

#include "engine/core/range.h"
#include "engine/core/reflection.h"
#include "engine/core/tell_once.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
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

    /// Every field of `T` that its range table names (Engine::Range::Of) lies within its range.
    template <Engine::DescribedClass T>
    static void Within() {
        Engine::ForEachStaticField<T>([](std::string_view name, auto& variable) {
            using Number = std::remove_reference_t<decltype(variable)>;
            if constexpr (std::is_arithmetic_v<Number> && !std::is_const_v<Number> && !std::same_as<Number, bool>) {
                if (const Engine::Range::Of* range = Engine::Range::Find<T>(name)) {
                    Between(std::string(name), variable, static_cast<Number>(range->least),
                            static_cast<Number>(range->most));
                }
            }
        });
    }

    /// A list of `fewest` to `most` elements, each between `lowest` and `highest`.
    template <class T>
    static void EachBetween(const std::string& key, std::vector<T>& variable, std::size_t fewest, std::size_t most,
                            T lowest, T highest) {
        Add<std::vector<T>>(key, variable, [=](const std::vector<T>& values) {
            return fewest <= values.size() && values.size() <= most &&
                   std::ranges::all_of(values, [&](const T& value) { return lowest <= value && value <= highest; });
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
