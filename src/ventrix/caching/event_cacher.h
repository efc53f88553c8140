#pragma once

#include "ventrix/core/event_list.h"

#include <memory>
#include <stop_token>

namespace Tovarin::Ventrix::Caching {

/// Cached events that are sent and settled together.
class ICachedData {
public:
    virtual ~ICachedData() = default;

    virtual const EventList& Events() const = 0;
    virtual void SetEvents(EventList events) = 0;
};

using Batches = std::vector<std::unique_ptr<ICachedData>>;

/// Keeps events from the moment they are raised until the stream has taken them. Any thread may call.
class IEventCacher {
public:
    virtual ~IEventCacher() = default;

    /// True when the event is kept: it outlives the process once flushed, unless it has to wait for a disk that stays
    /// refusing.
    virtual bool CacheEvent(const JObject& eventObj) = 0;
    /// Puts what was cached so far on the disk, where it outlives a kill.
    virtual void Flush() {}
    /// Some cached event has not reached the disk yet and would be lost with the process.
    virtual bool HasUnwrittenEvents() const { return false; }
    /// How many events of this run waited for the disk until newer ones pushed them out, all told.
    virtual std::int64_t DroppedEventCount() const { return 0; }
    /// How many events this run has cached: the last of them is the run's event of that number.
    virtual std::int64_t CachedEventCount() const { return 0; }
    /// The run's event of that number waits in memory.
    virtual bool IsWaiting(std::int64_t /*eventNumber*/) const { return false; }
    /// The run's event of that number waited until newer ones pushed it out.
    virtual bool WasDropped(std::int64_t /*eventNumber*/) const { return false; }

    /// Begins a pass over what has been cached so far, oldest first, and gives its first batches: as many as a bounded
    /// window of memory holds, so `GetMoreEvents` gives the rest. None when a stop is requested. A batch stays cached
    /// until it is settled, and later events never join it.
    virtual Batches GetEvents(const std::stop_token& stop = {}) = 0;
    /// The batches of the pass that follow those given so far; none once the pass is through.
    virtual Batches GetMoreEvents(const std::stop_token& /*stop*/ = {}) { return {}; }

    /// Settles a batch of `GetEvents`. After a failure with `failedEvents` only those stay; otherwise nothing does.
    virtual void OnTrackResult(bool success, const ICachedData& cachedData, const EventList* failedEvents) = 0;
};

/// The way to the cacher for the component and the upload loop, which keeps it alive for as long as either needs it.
class EventCacherManager {
public:
    explicit EventCacherManager(std::shared_ptr<IEventCacher> eventCacher) : _eventCacher(std::move(eventCacher)) {}

    bool CacheEvent(const JObject& eventObj) const { return _eventCacher->CacheEvent(eventObj); }
    void Flush() const { _eventCacher->Flush(); }
    bool HasUnwrittenEvents() const { return _eventCacher->HasUnwrittenEvents(); }
    std::int64_t DroppedEventCount() const { return _eventCacher->DroppedEventCount(); }
    std::int64_t CachedEventCount() const { return _eventCacher->CachedEventCount(); }
    bool IsWaiting(std::int64_t eventNumber) const { return _eventCacher->IsWaiting(eventNumber); }
    bool WasDropped(std::int64_t eventNumber) const { return _eventCacher->WasDropped(eventNumber); }
    Batches GetEvents(const std::stop_token& stop = {}) const { return _eventCacher->GetEvents(stop); }
    Batches GetMoreEvents(const std::stop_token& stop = {}) const { return _eventCacher->GetMoreEvents(stop); }
    void OnTrackResult(bool success, const ICachedData& cachedData, const EventList* failedEvents) const {
        _eventCacher->OnTrackResult(success, cachedData, failedEvents);
    }

private:
    std::shared_ptr<IEventCacher> _eventCacher;
};

} // namespace Tovarin::Ventrix::Caching
