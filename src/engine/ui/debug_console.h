#pragma once

#include "engine/core/event.h"
#include "engine/core/reflection.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

/// One line of the debug console. Values travel as text, whatever their type.
struct DebugOption {
    enum class Kind { Action, Switch, Number, Text };

    std::string category;
    std::string name;
    Kind kind = Kind::Action;

    std::function<void()> action = {};
    std::function<std::string()> get = {};
    /// Empty for a read-only value. A text that does not fit the value's type changes nothing.
    std::function<void(std::string_view)> set = {};
    double step = 1.0;

    /// Moves a number by so many steps.
    void Step(int steps) const;
};

/// What the in-game debug console offers, and whether it is open. Whoever owns an option registers it at start;
/// the console's panel shows them by category, in the order of registration.
class DebugConsole {
public:
    static inline Event<bool> OnVisibilityChanged;
    /// Raised when an option was added, or said to have changed.
    static inline Event<> OnOptionsChanged;

    static bool IsVisible() { return _isVisible; }
    static void SetVisible(bool isVisible);

    /// The console is a tool for those who run the game: its key opens it only once they have allowed it. A reset
    /// keeps the permission, which is given once at start.
    static bool IsAllowed() { return _isAllowed; }
    static void Allow() { _isAllowed = true; }

    static const std::vector<DebugOption>& Options() { return _options; }
    /// Null when there is none of that name.
    static const DebugOption* Find(std::string_view name);

    /// Replaces an option of the same category and name.
    static void Add(DebugOption option);
    static void AddAction(std::string category, std::string name, std::function<void()> action);
    static void AddInfo(std::string category, std::string name, std::function<std::string()> get);

    /// A switch, a number or a text, by the type that `get` returns.
    template <class Getter, class Setter>
    static void AddValue(std::string category, std::string name, Getter get, Setter set, double step = 1.0) {
        using Value = std::decay_t<std::invoke_result_t<Getter>>;
        const auto parseAndSet = [set](std::string_view text) {
            if (const std::optional<Value> value = ParseText<Value>(text)) {
                set(*value);
            }
        };
        Add({.category = std::move(category),
             .name = std::move(name),
             .kind = KindOf<Value>(),
             .get = [get] { return ToText(get()); },
             .set = parseAndSet,
             .step = step});
    }

    /// The variable must outlive the console.
    template <class Value>
    static void AddVariable(std::string category, std::string name, Value& variable, double step = 1.0) {
        AddValue(
            std::move(category), std::move(name), [&variable] { return variable; },
            [&variable](const Value& value) { variable = value; }, step);
    }

    /// Every described static field of a class.
    template <DescribedClass Class>
    static void AddStaticFields(const std::string& category) {
        ForEachStaticField<Class>(
            [&](std::string_view name, auto& variable) { AddVariable(category, std::string(name), variable); });
    }

    /// Closes the console without a report and forgets every option.
    static void Reset();

private:
    template <class Value>
    static constexpr DebugOption::Kind KindOf() {
        if constexpr (std::same_as<Value, bool>) {
            return DebugOption::Kind::Switch;
        } else {
            return std::is_arithmetic_v<Value> ? DebugOption::Kind::Number : DebugOption::Kind::Text;
        }
    }

    static inline std::vector<DebugOption> _options;
    static inline bool _isVisible = false;
    static inline bool _isAllowed = false;
};

} // namespace Engine
