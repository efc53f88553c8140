/*
 * Answers by position from indexes that are built once and then kept current. Removal only sets a
 * mark, so positions stay valid until Sweep compacts the list and discards the indexes; the next
 * question builds them anew.
 */
#include "sdk/adapters/notifications/pending_queue_view.h"

#include <algorithm>

namespace Tovarin::MarketingSDK::Production::Notification {

int PendingQueueView::DelayedCount() {
    Index();
    return _delayedCount;
}

std::optional<std::size_t> PendingQueueView::Lowest() {
    Index();
    // Marks are not undone before a sweep, so the cursor never has to go back. Priorities 5, 1, 1
    // at positions 0, 1, 2 sort as (1,1), (1,2), (5,0); with position 1 removed, the answer is 2.
    while (_firstYielding < _yielding.size() && _removed[_yielding[_firstYielding].second]) {
        ++_firstYielding;
    }
    return _firstYielding < _yielding.size() ? std::optional(_yielding[_firstYielding].second) : std::nullopt;
}

void PendingQueueView::MarkDelayed(std::size_t position) {
    // Must come before the flag is set: a first indexing afterwards would count the entry, and the
    // increment would count it again.
    Index();
    IGameNotification& notification = *_pending[position].Notification;
    if (!notification.Delayed()) {
        notification.SetDelayed(true);
        ++_delayedCount;
    }
}

std::optional<std::size_t> PendingQueueView::RemoveFirstWithId(int id) {
    Index();
    // Position 0 makes this the smallest pair for the id, so the search lands on its first holder.
    // Holders already removed are stepped over.
    for (auto entry = std::ranges::lower_bound(_positionsById, std::pair(id, std::size_t{0}));
         entry != _positionsById.end() && entry->first == id; ++entry) {
        if (!_removed[entry->second]) {
            Remove(entry->second);
            return entry->second;
        }
    }
    return std::nullopt;
}

void PendingQueueView::Remove(std::size_t position) {
    Index();
    // A second removal must not lower the delayed count again.
    if (!_removed[position]) {
        _removed[position] = true;
        _delayedCount -= _pending[position].Notification->Delayed() ? 1 : 0;
    }
}

void PendingQueueView::Sweep() {
    // Without indexes nothing has been marked, and `_removed` is empty and must not be read.
    if (!_isIndexed) {
        return;
    }

    std::size_t kept = 0;
    // With position 1 of four removed, entry 2 moves to 1 and 3 to 2, and the last slot is erased.
    for (std::size_t position = 0; position < _pending.size(); ++position) {
        if (!_removed[position]) {
            _pending[kept++] = std::move(_pending[position]);
        }
    }
    _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(kept), _pending.end());

    _isIndexed = false;
    _removed.clear();
    // Index adds to this count, so it has to start from zero.
    _delayedCount = 0;
    _yielding.clear();
    _firstYielding = 0;
    _positionsById.clear();
}

void PendingQueueView::Index() {
    if (std::exchange(_isIndexed, true)) {
        return;
    }

    _removed.assign(_pending.size(), false);
    _yielding.reserve(_pending.size());
    _positionsById.reserve(_pending.size());
    for (std::size_t position = 0; position < _pending.size(); ++position) {
        const IGameNotification& notification = *_pending[position].Notification;
        _delayedCount += notification.Delayed() ? 1 : 0;
        if (notification.Priority() < UnyieldingPriority) {
            _yielding.emplace_back(notification.Priority(), position);
        }
        if (const std::optional<int> id = notification.Id()) {
            _positionsById.emplace_back(*id, position);
        }
    }
    // The list that the game stores is usually in order already, and then the sorts are not needed.
    for (auto* index : {&_yielding, &_positionsById}) {
        // Pairs with equal priority or id compare by position, which keeps them in list order.
        if (!std::ranges::is_sorted(*index)) {
            std::ranges::sort(*index);
        }
    }
}

} // namespace Tovarin::MarketingSDK::Production::Notification
