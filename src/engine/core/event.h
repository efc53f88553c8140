#pragma once

#include "engine/core/ref.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

namespace Detail {

/// The part of `Event` that does not depend on its arguments, compiled once.
class ListenerList {
public:
    bool HasListeners() const { return ListenerCount() > 0; }
    int ListenerCount() const;
    /// Removes every subscription of `owner`.
    void UnsubscribeAll(const Tracked* owner);
    void Clear() { _listeners.reset(); }

    /// Subscriptions held by all events together; it shows whether listeners pile up.
    static int TotalCount();

protected:
    /// The bytes of a function or member pointer; all zero for a lambda.
    using Identity = std::array<std::byte, 2 * sizeof(void*)>;
    /// Takes the addresses of the raise's arguments.
    using Call = std::function<void(void* const*)>;

    template <class Function>
    static Identity IdentityOf(const Function& function) {
        Identity identity{};
        if constexpr (!std::is_class_v<Function>) {
            static_assert(sizeof(Function) <= sizeof(Identity));
            std::memcpy(identity.data(), &function, sizeof(Function));
        }
        return identity;
    }

    void Add(Tracked* owner, const Identity& identity, Call call);
    void RemoveLast(const Tracked* owner, const Identity& identity);
    /// With `isEachLogged`, an error that leaves a listener is logged and the next listener runs.
    void CallAll(void* const* arguments, bool isEachLogged = false) const;

private:
    struct Listener;
    using Listeners = std::vector<std::shared_ptr<const Listener>>;

    Listeners LiveListeners() const;

    /// Never changed in place, so a raise can walk the list that it began with.
    std::shared_ptr<const Listeners> _listeners;
};

} // namespace Detail

/// A multicast notification. Listeners run in subscription order. A raise walks a snapshot, so listeners may subscribe
/// and unsubscribe during it; a listener whose owner has been destroyed is dropped. An error that leaves a listener
/// ends the raise and reaches the raiser. Main thread only.
template <class... Args>
class Event : public Detail::ListenerList {
public:
    /// `listener` is a member function of `owner`, or a lambda that is called for as long as `owner` lives.
    template <class Owner, class Function>
    void Subscribe(Owner* owner, Function listener) {
        const Identity identity = IdentityOf(listener);
        Add(owner, identity, [owner, listener = std::move(listener)](void* const* arguments) mutable {
            if constexpr (std::is_member_function_pointer_v<Function>) {
                Apply(listener, arguments, std::index_sequence_for<Args...>(), owner);
            } else {
                (void)owner;
                Apply(listener, arguments, std::index_sequence_for<Args...>());
            }
        });
    }

    template <class Owner, class Function>
    void Subscribe(const Ref<Owner>& owner, Function listener) {
        Subscribe(&*owner, std::move(listener));
    }

    /// A static function, which listens until it is unsubscribed.
    template <class... Parameters>
    void Subscribe(void (*listener)(Parameters...)) {
        Add(nullptr, IdentityOf(listener),
            [listener](void* const* arguments) { Apply(listener, arguments, std::index_sequence_for<Args...>()); });
    }

    /// Removes the last subscription of this member function, if there is one.
    template <class Member, class Class>
    void Unsubscribe(const Tracked* owner, Member Class::*listener) {
        RemoveLast(owner, IdentityOf(listener));
    }

    template <class Owner, class Member, class Class>
    void Unsubscribe(const Ref<Owner>& owner, Member Class::*listener) {
        Unsubscribe(owner.Get(), listener);
    }

    template <class... Parameters>
    void Unsubscribe(void (*listener)(Parameters...)) {
        RemoveLast(nullptr, IdentityOf(listener));
    }

    void Raise(Args... args) const {
        void* const arguments[] = {const_cast<void*>(static_cast<const void*>(std::addressof(args)))..., nullptr};
        CallAll(arguments);
    }

    /// Every listener runs: an error that leaves one is logged, and the rest still run. For an event whose listeners
    /// each keep something of their own, none of which may cost another's.
    void RaiseEachLogged(Args... args) const {
        void* const arguments[] = {const_cast<void*>(static_cast<const void*>(std::addressof(args)))..., nullptr};
        CallAll(arguments, true);
    }

private:
    template <class Function, std::size_t... Index, class... Self>
    static void Apply(Function& function, [[maybe_unused]] void* const* arguments, std::index_sequence<Index...>,
                      Self*... self) {
        std::invoke(function, self..., *static_cast<std::remove_reference_t<Args>*>(arguments[Index])...);
    }
};

} // namespace Engine
