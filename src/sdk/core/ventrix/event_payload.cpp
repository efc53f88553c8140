#include "sdk/core/ventrix/event_payload.h"

#include "sdk/core/utilities/utils.h"

namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data {

std::string ToTwoLetterCode(std::string_view text) {
    return text.size() < 2 ? "zz" : Utilities::Utils::ToLower(text.substr(0, 2));
}

} // namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data
