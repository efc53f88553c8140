/*
 * Keeps subscriptions in a shared list that is replaced, not edited: a change copies the live
 * listeners, alters the copy and stores it. A raise holds on to the list it began with. Listeners
 * of destroyed owners are skipped in a raise and leave the list at its next rebuild.
 */
#include "engine/core/event.h"

#include "engine/core/log.h"

#include <algorithm>

namespace Engine::Detail {

namespace {
// Counts listener objects, so one whose owner is gone still counts until its list is rebuilt.
int totalListeners = 0;
}

struct ListenerList::Listener {
    Listener(Tracked* owner, const Identity& identity, Call call)
        : owner(owner), isStatic(owner == nullptr), identity(identity), call(std::move(call)) {
        ++totalListeners;
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener() { --totalListeners; }

    bool IsLive() const { return isStatic || owner; }

    Ref<Tracked> owner;
    // Tells a static function, which has no owner, from a listener whose owner has been destroyed.
    bool isStatic;
    Identity identity;
    Call call;
};

int ListenerList::TotalCount() {
    return totalListeners;
}

int ListenerList::ListenerCount() const {
    return static_cast<int>(LiveListeners().size());
}

ListenerList::Listeners ListenerList::LiveListeners() const {
    Listeners live;
    if (_listeners) {
        std::ranges::copy_if(*_listeners, std::back_inserter(live), &Listener::IsLive);
    }
    return live;
}

void ListenerList::Add(Tracked* owner, const Identity& identity, Call call) {
    Listeners listeners = LiveListeners();
    listeners.push_back(std::make_shared<const Listener>(owner, identity, std::move(call)));
    _listeners = std::make_shared<const Listeners>(std::move(listeners));
}

void ListenerList::RemoveLast(const Tracked* owner, const Identity& identity) {
    Listeners listeners = LiveListeners();
    // Searches from the back to find the newest match. Dead listeners are already filtered out, so
    // a null owner cannot match one of them.
    const auto last = std::find_if(listeners.rbegin(), listeners.rend(), [&](const auto& listener) {
        return listener->owner == owner && listener->identity == identity;
    });
    if (last != listeners.rend()) {
        // A reverse iterator's base lies one past its element, hence the step before converting.
        listeners.erase(std::next(last).base());
        _listeners = std::make_shared<const Listeners>(std::move(listeners));
    }
}

void ListenerList::UnsubscribeAll(const Tracked* owner) {
    Listeners listeners = LiveListeners();
    std::erase_if(listeners, [owner](const auto& listener) { return !listener->isStatic && listener->owner == owner; });
    _listeners = std::make_shared<const Listeners>(std::move(listeners));
}

// A listener unsubscribed during the raise is still called in it while its owner lives; one added
// waits for the next raise.
void ListenerList::CallAll(void* const* arguments, bool isEachLogged) const {
    // A listener may destroy the event itself, so nothing of it is touched after this line.
    const std::shared_ptr<const Listeners> snapshot = _listeners;
    if (!snapshot) {
        return;
    }
    for (const auto& listener : *snapshot) {
        // Asked just before the call, since an earlier listener may have destroyed this one's
        // owner.
        if (!listener->IsLive()) {
            continue;
        }
        if (isEachLogged) {
            RunLogged([&] { listener->call(arguments); });
        } else {
            listener->call(arguments);
        }
    }
}

} // namespace Engine::Detail
