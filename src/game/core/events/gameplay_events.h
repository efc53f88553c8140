/*
 * Carries book, store and tutorial signals between code that holds no reference to the other side:
 * a sender calls a static raising function, which passes its argument unchanged to the matching
 * event that listeners have subscribed to.
 */
#pragma once

#include "engine/core/event.h"

namespace Jestrum {

/// The bus of the room's menu actions.
struct GameplayEvents {
    static inline Engine::Event<bool /*isOpened*/> OnCollectionBookStatusChanged;
    static inline Engine::Event<bool /*isOpened*/> OnStoreStatusChanged;
    static inline Engine::Event<> OnShowCollectionTutorial;
    static inline Engine::Event<> OnShowStoreTutorial;

    static void RaiseOnCollectionBookStatusChanged(bool isOpened) { OnCollectionBookStatusChanged.Raise(isOpened); }
    static void RaiseOnStoreStatusChanged(bool isOpened) { OnStoreStatusChanged.Raise(isOpened); }
    static void RaiseOnShowCollectionTutorial() { OnShowCollectionTutorial.Raise(); }
    static void RaiseOnShowStoreTutorial() { OnShowStoreTutorial.Raise(); }
};

} // namespace Jestrum
