/*
 * Announces upgrades, watched ads and the reached maximum through static events, so that senders
 * and listeners need no reference to each other.
 */
#pragma once

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"

namespace Jestrum::Idle {

/// The bus of the room's upgrades.
struct IdleEvents {
    static inline Engine::Event<bool /*isUpgradedFromRewarded*/> OnUnlockableUpgraded;
    static inline Engine::Event<> OnUnlockableRewardedWatched;
    // The argument is a reference to a scene object, not a copied position, so a listener that
    // keeps it needs its own Ref.
    static inline Engine::Event<const Engine::Ref<Engine::SceneObject>& /*pos*/> OnUnlockableUpgradedTransform;
    static inline Engine::Event<> OnMaxUnlockableReached;

    static void RaiseOnUnlockableUpgraded(bool isUpgradedFromRewarded) {
        OnUnlockableUpgraded.Raise(isUpgradedFromRewarded);
    }
    static void RaiseOnUnlockableRewardedWatched() { OnUnlockableRewardedWatched.Raise(); }
    static void RaiseOnUnlockableUpgradedTransform(const Engine::Ref<Engine::SceneObject>& pos) {
        OnUnlockableUpgradedTransform.Raise(pos);
    }
    static void RaiseOnMaxUnlockableReached() { OnMaxUnlockableReached.Raise(); }
};

} // namespace Jestrum::Idle
