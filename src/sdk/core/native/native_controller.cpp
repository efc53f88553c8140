/*
 * Runs the review prompt as a routine on the handler component: request the flow, wait, launch it,
 * wait again. A failed step is logged, and a failed request ends the routine before the launch.
 */
#include "sdk/core/native/native_controller.h"

#include "sdk/core/sdk_log.h"

namespace Tovarin::MarketingSDK::Core::Native {
namespace {

// Call this only once the step has finished, because an error that is still empty counts as a
// failure here and value() then throws.
bool Succeeded(const ReviewManager::Operation& operation, std::string_view step) {
    if (operation.error != ReviewErrorCode::NoError) {
        SDKLog::Error(fmt::format("Error at android rate us popup {} review flow with error : {}", step,
                                  Engine::EnumName(operation.error.value())),
                      "RequestReviewFlow");
    }
    return operation.error == ReviewErrorCode::NoError;
}

} // namespace

void AndroidNativePlatform::ShowRateUsPopup() {
    _monoHandler->StartRoutine(RequestReviewFlow());
}

Engine::Routine AndroidNativePlatform::RequestReviewFlow() {
    const ReviewManager::Step request = _reviewManager->RequestReviewFlow();
    co_await Engine::Until([&request] { return request->error.has_value(); });
    if (!Succeeded(*request, "request")) {
        co_return;
    }

    // The launch needs the review info that the finished request carries, so the two steps can't
    // overlap.
    const ReviewManager::Step launch = _reviewManager->LaunchReviewFlow(request->reviewInfo);
    co_await Engine::Until([&launch] { return launch->error.has_value(); });
    // Called for its log entry alone, as nothing follows the launch.
    Succeeded(*launch, "launch");
}

} // namespace Tovarin::MarketingSDK::Core::Native
