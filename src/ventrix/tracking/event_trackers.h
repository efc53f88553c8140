#pragma once

#include "engine/scene/component.h"
#include "ventrix/caching/event_cacher.h"

namespace Tovarin::Ventrix::Tracking {

using Caching::EventCacherManager;

/// Whatever takes events out of the cache. Trackers live on the main thread.
class IEventTracker {
public:
    virtual ~IEventTracker() = default;

    virtual void SetEventCacher(std::shared_ptr<EventCacherManager> eventCacherManager) = 0;
    virtual void StopTracking() = 0;
};

/// Holds the place until the client knows where to send: it leaves every event in the cache.
class DummyEventTracker : public IEventTracker {
public:
    void SetEventCacher(std::shared_ptr<EventCacherManager> /*eventCacherManager*/) override {}
    void StopTracking() override {}
};

/// A tracker that does reach the cache.
class EventTrackerBase : public IEventTracker {
public:
    explicit EventTrackerBase(std::shared_ptr<EventCacherManager> eventCacherManager)
        : _eventCacherManager(std::move(eventCacherManager)) {}

    void SetEventCacher(std::shared_ptr<EventCacherManager> eventCacherManager) override {
        _eventCacherManager = std::move(eventCacherManager);
    }
    virtual void FlushEvents() = 0;

protected:
    std::shared_ptr<EventCacherManager> _eventCacherManager;
};

/// The upload loop. Each pass sends every cached batch to the stream, oldest first and on a worker, and leaves in the
/// cache what was not taken; between passes it waits in game time. It never gives up on an event, so one may arrive
/// twice, but none is lost.
class AmazonEventTracker : public EventTrackerBase {
public:
    /// The first pass starts at once. The loop is a routine of `host`.
    AmazonEventTracker(Engine::Ref<Engine::Component> host, std::shared_ptr<EventCacherManager> eventCacherManager,
                       int senderWaitIntervalMS);
    ~AmazonEventTracker() override { _loop.Stop(); }

    /// A pass under way goes on to its end, unless the workers are stopped; no other follows.
    void StopTracking() override { _flushing = false; }
    /// Starts the loop, unless it is running or has been stopped.
    void FlushEvents() final;

private:
    Engine::Routine StartFlushing();

    Engine::Ref<Engine::Component> _host;
    int _senderWaitIntervalMS;
    bool _flushing = true;
    Engine::RoutineHandle _loop;
};

/// Holds the one tracker that is at work.
class EventTrackerManager {
public:
    explicit EventTrackerManager(std::shared_ptr<IEventTracker> tracker) : _eventTracker(std::move(tracker)) {}

    /// Stops the one held so far.
    void SetTracker(std::shared_ptr<IEventTracker> tracker) {
        StopTracking();
        _eventTracker = std::move(tracker);
    }

    void StopTracking() const {
        if (_eventTracker) {
            _eventTracker->StopTracking();
        }
    }

private:
    std::shared_ptr<IEventTracker> _eventTracker;
};

} // namespace Tovarin::Ventrix::Tracking
