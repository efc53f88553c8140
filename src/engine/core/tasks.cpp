/*
 * Passes work between threads: Post adds to a locked queue that RunPosted empties, while each
 * worker has a thread that sets a flag when its work ends.
 */
#include "engine/core/tasks.h"

#include "engine/core/log.h"

#include <atomic>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

namespace {
std::mutex postedLock;
std::vector<std::function<void()>> posted;

struct Worker {
    std::atomic<bool> isDone = false;
    // Declared after the flag so that it is destroyed first: its destructor joins the thread,
    // which may still be writing isDone.
    std::jthread thread;
};
std::list<Worker> workers;

std::vector<std::function<void()>> TakePosted() {
    // Locked only for the exchange, so running work may call Post; what it posts waits for the
    // next RunPosted.
    const std::lock_guard lock(postedLock);
    return std::exchange(posted, {});
}
} // namespace

void MainThread::Post(std::function<void()> work) {
    const std::lock_guard lock(postedLock);
    posted.push_back(std::move(work));
}

void MainThread::RunPosted() {
    for (const auto& work : TakePosted()) {
        RunLogged(work);
    }
}

void MainThread::DiscardPosted() {
    TakePosted();
}

void Workers::Run(std::function<void(std::stop_token)> work) {
    std::erase_if(workers, [](const Worker& worker) { return worker.isDone.load(); });

    Worker& worker = workers.emplace_back();
    worker.thread = std::jthread([&worker, work = std::move(work)](const std::stop_token& stop) {
        RunLogged([&] { work(stop); });
        worker.isDone = true;
    });
}

void Workers::StopAll() {
    // Asking all before joining any lets them wind down together.
    for (Worker& worker : workers) {
        worker.thread.request_stop();
    }
    workers.clear();
}

} // namespace Engine
