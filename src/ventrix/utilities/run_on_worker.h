#pragma once

#include "engine/core/tasks.h"
#include "engine/scene/routine.h"

#include <future>

namespace Tovarin::Ventrix::Utilities {

/// Starts `work(stopToken)` on a worker. The future holds its result or its error, and may be dropped early; so the
/// work must own whatever it uses.
template <class Work>
auto RunOnWorker(Work work) {
    using Result = std::invoke_result_t<Work, std::stop_token>;
    const auto task = std::make_shared<std::packaged_task<Result(std::stop_token)>>(std::move(work));
    std::future<Result> result = task->get_future();
    Engine::Workers::Run([task](const std::stop_token& stop) { (*task)(stop); });
    return result;
}

/// Lets a routine wait, frame by frame, for a future of its own.
template <class Result>
Engine::Wait UntilReady(const std::future<Result>& result) {
    return Engine::Until([&result] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
}

} // namespace Tovarin::Ventrix::Utilities
