#pragma once

#include <functional>
#include <stop_token>

namespace Engine {

/// The way back from other threads, and the way to "later".
namespace MainThread {

/// Queues `work` for the start of the next frame. Any thread may post.
void Post(std::function<void()> work);
/// Runs what was posted before this call, in order.
void RunPosted();
void DiscardPosted();

} // namespace MainThread

/// Threads for work that blocks. Work reports back through `MainThread::Post` and never copies or drops a `Ref`.
namespace Workers {

/// Starts `work` on a thread of its own. It should return promptly once its token asks it to stop.
/// An error that leaves it is logged. Main thread only.
void Run(std::function<void(std::stop_token)> work);
/// Asks all work to stop and waits for it.
void StopAll();

} // namespace Workers

} // namespace Engine
