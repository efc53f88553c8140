#pragma once

namespace Jestrum::Idle {

/// What a tap on an upgrade button would do.
enum class UnlockableState {
    /// This upgrade costs a rewarded ad.
    Rewarded,
    /// Every upgrade does.
    AlwaysRewarded,
    Sufficient,
    /// Too few coins: nothing.
    InSufficient,
    /// There is no button any more.
    MaxedOut,
};

} // namespace Jestrum::Idle
