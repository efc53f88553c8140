#include "sdk/core/backend_service/backend_service_platform_base.h"

#include "engine/platform/json.h"
#include "sdk/core/sdk_log.h"

namespace Tovarin::MarketingSDK::Core::BackendService {
namespace {

constexpr std::string_view FrameStart = R"({"data":{"getUserData":)";
constexpr std::string_view FrameEnd = "}}";

/// Empty when the message has no such frame.
std::string_view Unframe(std::string_view message) {
    const std::size_t start = message.find(FrameStart);
    if (start == std::string_view::npos) {
        return {};
    }

    message.remove_prefix(start + FrameStart.size());
    const std::size_t end = message.rfind(FrameEnd);
    return end != std::string_view::npos ? message.substr(0, end) : std::string_view();
}

} // namespace

void BackendServicePlatformBase::UserDataUpdated(const UserDataType& userDataType, std::string_view message) {
    const std::string_view record = Unframe(message);
    if (!userDataType || record.empty()) {
        return;
    }

    try {
        _userDataObject = userDataType(Engine::ParseJson(record, "user data"));
    } catch (const std::exception& error) {
        SDKLog::Error(fmt::format("Invalid message to user data deserialize. Error : {}", error.what()), __func__);
        return;
    }
    OnUserDataUpdated.Raise();
}

} // namespace Tovarin::MarketingSDK::Core::BackendService
