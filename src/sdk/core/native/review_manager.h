#pragma once

#include "engine/core/reflection.h"

#include <functional>
#include <memory>

namespace Tovarin::MarketingSDK::Core::Native {

enum class ReviewErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow, PlayStoreNotFound };
BOOST_DESCRIBE_ENUM(ReviewErrorCode, NoError, ErrorRequestingFlow, ErrorLaunchingFlow, PlayStoreNotFound)

/// The app store's review prompt: first a flow is requested, then it is launched. The store alone decides whether the
/// player sees anything. This class is the desktop's client, where there is no store: both steps succeed on the next
/// frame and show nothing. A port to a phone, or a test, installs a subclass.
class ReviewManager {
public:
    /// One step, done when it has an error code.
    struct Operation {
        std::optional<ReviewErrorCode> error;
        /// What a request yields and a launch takes.
        std::string reviewInfo;
    };

    using Step = std::shared_ptr<const Operation>;

    virtual ~ReviewManager() = default;

    virtual Step RequestReviewFlow();
    virtual Step LaunchReviewFlow(const std::string& reviewInfo);

    static std::shared_ptr<ReviewManager> Current();
    /// An empty pointer restores the desktop's client.
    static void Install(std::shared_ptr<ReviewManager> client);
};

} // namespace Tovarin::MarketingSDK::Core::Native
