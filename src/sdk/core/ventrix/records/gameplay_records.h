/*
 * Declares the payloads for player actions, with public fields that callers may set directly or
 * through a constructor. EventName and DependencyTypes are fixed for each type: levels, clicks and
 * joining an event ask for the lite user data, the rest for the full kind. Fields start as zero,
 * empty text or no value. Some payloads fail their checks in that state and must be filled before
 * they are written.
 */
#pragma once

#include "sdk/core/ventrix/event_payload.h"

namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data {

/// A level was started, finished, failed or skipped.
struct LevelData : EventPayload {
    // Cannot be written before NewLevel is set: it starts at 0, and the minimum is 1.
    LevelData() = default;
    LevelData(std::int64_t oldLevel, std::int64_t newLevel, Core::ProgressType progressType,
              std::optional<std::string> progressDetail = {});

    std::int64_t OldLevel = 0;
    std::int64_t NewLevel = 0;
    // Starts as the value numbered 0, which is written as the first word of its spelling.
    Core::ProgressType ProgressType{};
    std::optional<std::string> ProgressDetail;

    std::string EventName() const override { return "level"; }
    std::vector<UserDataKind> DependencyTypes() const override { return {UserDataKind::UserDataLite}; }

protected:
    // Protected, not private as in the other structs here, so a subclass can call it and then map
    // keys of its own.
    void MapFields(RecordFields& fields) override;
};

/// A button was pressed.
struct ClickData : EventPayload {
    // Both names start empty but need at least one character, so fill them before writing.
    ClickData() = default;
    ClickData(std::string screenName, std::string buttonName);

    std::string ScreenName;
    std::string ButtonName;

    std::string EventName() const override { return "click"; }
    std::vector<UserDataKind> DependencyTypes() const override { return {UserDataKind::UserDataLite}; }

private:
    void MapFields(RecordFields& fields) override;
};

/// A step of a tutorial was reached.
struct TutorialData : EventPayload {
    // The starting values break no limit of the fields below, so a step that was never set goes
    // out as 0.
    TutorialData() = default;
    TutorialData(std::int64_t step, std::string stepName, std::string tutorialName);

    std::int64_t Step = 0;
    std::string StepName;
    std::string TutorialName;

    std::string EventName() const override { return "tutorial"; }
    std::vector<UserDataKind> DependencyTypes() const override { return {UserDataKind::UserData}; }

private:
    void MapFields(RecordFields& fields) override;
};

/// Something was raised to a new level.
struct UpgradeData : EventPayload {
    // ProgressionType must be given a text before writing; the zeros of the two numbers pass.
    UpgradeData() = default;
    UpgradeData(std::string progressionType, std::int64_t progressionId, std::int64_t progressionLevel,
                Core::UpgradeType upgradeType);

    std::string ProgressionType;
    std::int64_t ProgressionId = 0;
    std::int64_t ProgressionLevel = 0;
    Core::UpgradeType UpgradeType{};

    std::string EventName() const override { return "upgrade"; }
    std::vector<UserDataKind> DependencyTypes() const override { return {UserDataKind::UserData}; }

private:
    void MapFields(RecordFields& fields) override;
};

/// Progress in a timed in-game event.
struct EventData : EventPayload {
    // Zeros and empty texts pass the checks on these fields, so a value that the caller forgot
    // causes no error.
    EventData() = default;
    EventData(std::int64_t eventId, std::string eventType, std::int64_t joinCount, std::string joinType,
              std::int64_t missionId, std::string missionStatus, std::string missionType, std::int64_t totalMissions,
              std::int64_t claimedMissions);

    std::int64_t EventId = 0;
    std::string EventType;
    std::string JoinType;
    std::int64_t MissionId = 0;
    std::string MissionType;
    std::int64_t ClaimedMissions = 0;
    std::int64_t TotalMissions = 0;
    std::string MissionStatus;
    std::int64_t JoinCount = 0;

    std::string EventName() const override { return "event"; }
    std::vector<UserDataKind> DependencyTypes() const override { return {UserDataKind::UserData}; }

private:
    void MapFields(RecordFields& fields) override;
};

/// A timed in-game event was joined.
struct EventJoinData : EventPayload {
    EventJoinData() = default;
    EventJoinData(std::int64_t eventId, std::string joinType, std::string eventType);

    std::int64_t EventId = 0;
    std::string EventType;
    // At most 50 UTF-16 units, while EventType has no limit.
    std::string JoinType;

    std::string EventName() const override { return "event_join"; }
    std::vector<UserDataKind> DependencyTypes() const override { return {UserDataKind::UserDataLite}; }

private:
    void MapFields(RecordFields& fields) override;
};

/// Something was done with other players.
struct SocialData : EventPayload {
    SocialData() = default;
    SocialData(std::string type, std::string action, std::string reason, std::optional<std::string> detail = {});

    std::string Type;
    std::string Action;
    std::string Reason;
    // May take up to 200 units, against 50 for the three texts above.
    std::optional<std::string> Detail;

    std::string EventName() const override { return "social"; }
    std::vector<UserDataKind> DependencyTypes() const override { return {UserDataKind::UserData}; }

private:
    void MapFields(RecordFields& fields) override;
};

} // namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data
