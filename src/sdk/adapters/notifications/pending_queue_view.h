#pragma once

#include "sdk/adapters/notifications/game_notification.h"

namespace Tovarin::MarketingSDK::Production::Notification {

/// The pending list as the quiet-hours check weighs it: how many entries are delayed, and which one gives way first.
/// Entries that are dropped are only marked while the view lives, and `Sweep` takes them off the list at once, so that
/// a pass over a long list costs n log n rather than n squared.
///
/// The list must not change otherwise while the view is in use. The indexes are built on the first question, since
/// most notifications never meet the quiet hours.
class PendingQueueView {
public:
    /// A notification of this priority or more never gives way to another.
    static constexpr int UnyieldingPriority = 100000;

    explicit PendingQueueView(std::vector<PendingNotification>& pending) : _pending(pending) {}

    bool IsRemoved(std::size_t position) const { return !_removed.empty() && _removed[position]; }
    int DelayedCount();
    /// The first entry of the lowest priority below UnyieldingPriority.
    std::optional<std::size_t> Lowest();

    /// Counts an entry whose delivery has just been moved out of the quiet hours.
    void MarkDelayed(std::size_t position);
    /// The first entry that holds the id, as a cancel by id takes it; nothing when none does.
    std::optional<std::size_t> RemoveFirstWithId(int id);
    void Remove(std::size_t position);

    /// Takes the removed entries off the list, keeping the order of the others.
    void Sweep();

private:
    void Index();

    std::vector<PendingNotification>& _pending;
    bool _isIndexed = false;
    std::vector<bool> _removed;
    int _delayedCount = 0;
    /// By priority, then position; the removed ones are passed over.
    std::vector<std::pair<int, std::size_t>> _yielding;
    std::size_t _firstYielding = 0;
    /// By id, then position.
    std::vector<std::pair<int, std::size_t>> _positionsById;
};

} // namespace Tovarin::MarketingSDK::Production::Notification
