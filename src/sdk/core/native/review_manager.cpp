/*
 * Keeps the installed review client and supplies default steps that are returned pending and
 * completed by a task posted to the main thread.
 */
#include "sdk/core/native/review_manager.h"

#include "engine/core/tasks.h"

namespace Tovarin::MarketingSDK::Core::Native {
namespace {

std::shared_ptr<ReviewManager> installed;

ReviewManager::Step SucceedNextFrame() {
    const auto operation = std::make_shared<ReviewManager::Operation>();
    // The task shares ownership, so the operation survives a caller that drops the step.
    Engine::MainThread::Post([operation] { operation->error = ReviewErrorCode::NoError; });
    return operation;
}

} // namespace

ReviewManager::Step ReviewManager::RequestReviewFlow() {
    return SucceedNextFrame();
}

ReviewManager::Step ReviewManager::LaunchReviewFlow(const std::string& /*reviewInfo*/) {
    return SucceedNextFrame();
}

std::shared_ptr<ReviewManager> ReviewManager::Current() {
    // Without an installed client each call makes a new one, which has no state to lose.
    return installed ? installed : std::make_shared<ReviewManager>();
}

void ReviewManager::Install(std::shared_ptr<ReviewManager> client) {
    installed = std::move(client);
}

} // namespace Tovarin::MarketingSDK::Core::Native
