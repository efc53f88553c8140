/*
 * Wraps log messages of differing kinds in one event, LogData. LogData settles the event name and
 * the user data it needs, LogType labels the entry, and Message points to the details. Each kind
 * adds its own fields through the virtual MapFields, so a new kind can be added without touching
 * LogData.
 */
#pragma once

#include "sdk/core/ventrix/event_payload.h"

namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data {

/// The base of what a log event can say. A kind of message overrides MapFields; its enumerators go as numbers.
struct MessageData : Record {
private:
    // Empty, so a kind that overrides it loses nothing by not calling it. Being private, it could
    // not be called from there anyway.
    void MapFields(RecordFields& /*fields*/) override {}
};

/// An ad could not be shown.
struct AdErrorMessageData : MessageData {
    AdErrorMessageData() = default;
    // The optional values come last so that they can have defaults, which makes this order differ
    // from that of the fields.
    AdErrorMessageData(std::string adErrorName, std::int64_t adErrorCode, Core::AdType adType, std::string adName,
                       std::optional<std::string> network = {}, std::optional<std::string> placementId = {});

    std::string AdErrorName;
    std::int64_t AdErrorCode = 0;
    std::optional<std::string> Network;
    // Qualified because the member has the type's own name. The braces zero it in a record made by
    // default.
    Core::AdType AdType{};
    std::string AdName;
    std::optional<std::string> PlacementId;

private:
    void MapFields(RecordFields& fields) override;
};

/// An audio ad was wanted and none played.
struct AudioAdMissedOpportunityMessageData : MessageData {
    AudioAdMissedOpportunityMessageData() = default;
    // Without default arguments, an unknown value has to be passed as an empty optional, which
    // stays distinct from an empty string.
    AudioAdMissedOpportunityMessageData(std::optional<std::string> adName, Core::AdType adType,
                                        std::optional<std::string> network, std::optional<std::string> placementId,
                                        std::optional<std::string> screenName, std::optional<std::string> reason);

    std::optional<std::string> AdName;
    Core::AdType AdType{};
    std::optional<std::string> Network;
    std::optional<std::string> PlacementId;
    std::optional<std::string> ScreenName;
    std::optional<std::string> Reason;

private:
    void MapFields(RecordFields& fields) override;
};

/// Something went wrong in the game.
struct ErrorMessageData : MessageData {
    ErrorMessageData() = default;
    ErrorMessageData(std::string errorType, std::int64_t errorCode, std::string screenName,
                     std::optional<std::string> errorSubtype = {}, std::optional<std::string> errorDetail = {});

    std::string ErrorType;
    std::optional<std::string> ErrorSubtype;
    std::int64_t ErrorCode = 0;
    std::optional<std::string> ErrorDetail;
    std::string ScreenName;

private:
    void MapFields(RecordFields& fields) override;
};

/// A message of any kind.
struct LogData : EventPayload {
    LogData() = default;
    explicit LogData(std::string logType, std::shared_ptr<MessageData> message = {});

    std::string LogType;
    // Held by pointer to the base so that a derived message keeps its own fields; a MessageData
    // held by value would cut them off. It is null when no message is given.
    std::shared_ptr<MessageData> Message;

    std::string EventName() const override { return "log"; }
    std::vector<UserDataKind> DependencyTypes() const override { return {UserDataKind::UserDataLite}; }

private:
    void MapFields(RecordFields& fields) override;
};

} // namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data
