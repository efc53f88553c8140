#include "sdk/core/ventrix/json_converters.h"

namespace Tovarin::Ventrix::Events::JSONConverters {

Spelling SpellingOf(Sdk::MarketName) {
    static constexpr std::string_view Words[] = {
        "app_store", "test_flight", "google_play", "huawei_app_gallery", "amazon_app_store", "samsung_galaxy_app_store",
        "unknown"};
    return {"MarketName", Words};
}

Spelling SpellingOf(Sdk::GameType) {
    static constexpr std::string_view Words[] = {"hyper_casual", "casual"};
    return {"GameType", Words};
}

Spelling SpellingOf(Sdk::AdType) {
    static constexpr std::string_view Words[] = {"banner", "interstitial", "offerwall", "rewarded"};
    return {"AdType", Words};
}

Spelling SpellingOf(Sdk::ATTStatus) {
    static constexpr std::string_view Words[] = {"not_determined", "restricted", "denied", "authorized"};
    return {"AttStatus", Words};
}

Spelling SpellingOf(Sdk::DiffType) {
    static constexpr std::string_view Words[] = {"sink", "source"};
    return {"DiffType", Words};
}

Spelling SpellingOf(Sdk::ProgressType) {
    static constexpr std::string_view Words[] = {"start", "finish", "fail", "skip"};
    return {"ProgressType", Words};
}

Spelling SpellingOf(Sdk::UpgradeType) {
    static constexpr std::string_view Words[] = {"bundle", "career", "collection", "currency", "detected_from_data",
                                                 "iap"};
    return {"UpgradeType", Words};
}

Spelling SpellingOf(Sdk::NetworkReachability) {
    static constexpr std::string_view Words[] = {"not_reachable", "carrier", "wifi"};
    return {"NetworkReachability", Words};
}

} // namespace Tovarin::Ventrix::Events::JSONConverters
