/*
 * Builds and maps a log event and the structured messages about errors and missed ads. LogData is
 * the event itself, so it maps EventPayload's fields first and nests its message under one key;
 * the message structs map only their own keys. They differ in how an optional text without a value
 * is written: two of them leave the key out, the one for audio ads writes null.
 */
#include "sdk/core/ventrix/records/log_records.h"

namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data {

AdErrorMessageData::AdErrorMessageData(std::string adErrorName, std::int64_t adErrorCode, Core::AdType adType,
                                       std::string adName, std::optional<std::string> network,
                                       std::optional<std::string> placementId)
    : AdErrorName(std::move(adErrorName)), AdErrorCode(adErrorCode), Network(std::move(network)), AdType(adType),
      AdName(std::move(adName)), PlacementId(std::move(placementId)) {}

void AdErrorMessageData::MapFields(RecordFields& fields) {
    fields.Map("ad_error_name", AdErrorName);
    fields.Map("ad_error_code", AdErrorCode);
    fields.Map("network", Network);
    // Written as a number, where AdImpressionData writes a word. Reading fails if the number names
    // no enumerator; writing does not check this.
    fields.MapAsNumber("ad_type", AdType);
    fields.Map("ad_name", AdName);
    fields.Map("placement_id", PlacementId);
}

AudioAdMissedOpportunityMessageData::AudioAdMissedOpportunityMessageData(
    std::optional<std::string> adName, Core::AdType adType, std::optional<std::string> network,
    std::optional<std::string> placementId, std::optional<std::string> screenName, std::optional<std::string> reason)
    : AdName(std::move(adName)), AdType(adType), Network(std::move(network)), PlacementId(std::move(placementId)),
      ScreenName(std::move(screenName)), Reason(std::move(reason)) {}

void AudioAdMissedOpportunityMessageData::MapFields(RecordFields& fields) {
    // Without a value this still writes "ad_name": null. Reading takes a null and a missing key
    // alike as no value.
    fields.MapOrNull("ad_name", AdName);
    fields.MapAsNumber("ad_type", AdType);
    fields.MapOrNull("network", Network);
    fields.MapOrNull("placement_id", PlacementId);
    fields.MapOrNull("screen_name", ScreenName);
    fields.MapOrNull("reason", Reason);
}

ErrorMessageData::ErrorMessageData(std::string errorType, std::int64_t errorCode, std::string screenName,
                                   std::optional<std::string> errorSubtype, std::optional<std::string> errorDetail)
    : ErrorType(std::move(errorType)), ErrorSubtype(std::move(errorSubtype)), ErrorCode(errorCode),
      ErrorDetail(std::move(errorDetail)), ScreenName(std::move(screenName)) {}

void ErrorMessageData::MapFields(RecordFields& fields) {
    fields.Map("error_type", ErrorType);
    fields.Map("error_subtype", ErrorSubtype);
    fields.Map("error_code", ErrorCode);
    fields.Map("error_detail", ErrorDetail);
    fields.Map("screen_name", ScreenName);
}

// The message is shared, not copied: a change made to it later shows in the next write.
LogData::LogData(std::string logType, std::shared_ptr<MessageData> message)
    : LogType(std::move(logType)), Message(std::move(message)) {}

void LogData::MapFields(RecordFields& fields) {
    EventPayload::MapFields(fields);
    fields.Map("log_type", LogType);
    // A null pointer leaves the key out. MapFields is virtual, so a subclass of MessageData writes
    // its own keys here.
    fields.Map("message", Message);
}

} // namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data
