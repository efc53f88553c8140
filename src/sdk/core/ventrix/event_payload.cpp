#include "sdk/core/ventrix/event_payload.h"
#include "engine/core/text.h"

namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data {

std::string ToTwoLetterCode(std::string_view text) {
    return text.size() < 2 ? "zz" : Engine::ToLower(text.substr(0, 2));
}

} // namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data
