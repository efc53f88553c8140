/*
 * Keeps the console's options in one list in order of registration; SetVisible() and Add() raise
 * events, so that a panel can follow without polling.
 */
#include "engine/ui/debug_console.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Engine {

void DebugOption::Step(int steps) const {
    set(fmt::format("{:.12g}", ParseText<double>(get()).value_or(0.0) + step * steps));
}

void DebugConsole::SetVisible(bool isVisible) {
    if (std::exchange(_isVisible, isVisible) != isVisible) {
        OnVisibilityChanged.Raise(isVisible);
    }
}

// The first match wins, whatever its category; the pointer holds only until the list next changes.
const DebugOption* DebugConsole::Find(std::string_view name) {
    const auto found = std::ranges::find(_options, name, &DebugOption::name);
    return found != _options.end() ? &*found : nullptr;
}

void DebugConsole::Add(DebugOption option) {
    // Replacing in place keeps the option's position in the list.
    const auto same = std::ranges::find_if(_options, [&](const DebugOption& other) {
        return other.category == option.category && other.name == option.name;
    });
    (same != _options.end() ? *same : _options.emplace_back()) = std::move(option);
    OnOptionsChanged.Raise();
}

void DebugConsole::AddAction(std::string category, std::string name, std::function<void()> action) {
    Add({.category = std::move(category), .name = std::move(name), .action = std::move(action)});
}

void DebugConsole::AddInfo(std::string category, std::string name, std::function<std::string()> get) {
    Add({.category = std::move(category),
         .name = std::move(name),
         .kind = DebugOption::Kind::Text,
         .get = std::move(get)});
}

void DebugConsole::Reset() {
    _options.clear();
    _isVisible = false;
}

} // namespace Engine
