#pragma once

#include "engine/core/log.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Tovarin::UI::Widgets {

/// Lends out plain objects and takes them back for reuse. The pool owns every element that it has made, so a borrowed
/// one stays valid for as long as the pool does.
template <class T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
        : _actionOnGet(std::move(actionOnGet)), _actionOnRelease(std::move(actionOnRelease)) {}

    int CountAll() const { return static_cast<int>(_all.size()); }
    int CountInactive() const { return static_cast<int>(_stack.size()); }
    int CountActive() const { return CountAll() - CountInactive(); }

    /// The element that was released last, or a new one.
    T& Get() {
        if (_stack.empty()) {
            _stack.push_back(_all.emplace_back(std::make_unique<T>()).get());
        }

        T& element = *_stack.back();
        _stack.pop_back();
        if (_actionOnGet) {
            _actionOnGet(element);
        }
        return element;
    }

    /// Releasing an element twice is logged and changes nothing.
    void Release(T& element) {
        if (std::ranges::find(_stack, &element) != _stack.end()) {
            Engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }

        if (_actionOnRelease) {
            _actionOnRelease(element);
        }
        _stack.push_back(&element);
    }

private:
    std::vector<std::unique_ptr<T>> _all;
    std::vector<T*> _stack;
    Action _actionOnGet;
    Action _actionOnRelease;
};

/// Empty lists for work that is done every frame. A released list keeps its capacity.
template <class T>
class ListPool {
public:
    static std::vector<T>& Get() { return Pool().Get(); }
    static void Release(std::vector<T>& toRelease) { Pool().Release(toRelease); }

private:
    static ObjectPool<std::vector<T>>& Pool() {
        static ObjectPool<std::vector<T>> pool({}, [](std::vector<T>& list) { list.clear(); });
        return pool;
    }
};

} // namespace Tovarin::UI::Widgets
