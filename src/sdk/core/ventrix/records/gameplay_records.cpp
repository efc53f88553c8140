/*
 * Maps what the player does in the game: levels, clicks, tutorials, upgrades, timed events and
 * social actions. Each MapFields lets EventPayload map its fields first and then lists its own in
 * the order of the JSON keys. The checks look at one field at a time, so values that contradict
 * each other still pass. The constructors check nothing; a bad value shows up as an exception when
 * the record is written.
 */
#include "sdk/core/ventrix/records/gameplay_records.h"

namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data {

LevelData::LevelData(std::int64_t oldLevel, std::int64_t newLevel, Core::ProgressType progressType,
                     std::optional<std::string> progressDetail)
    : OldLevel(oldLevel), NewLevel(newLevel), ProgressType(progressType), ProgressDetail(std::move(progressDetail)) {}

void LevelData::MapFields(RecordFields& fields) {
    EventPayload::MapFields(fields);
    // The old level may be 0, but the new one must be at least 1. The two are not compared, so
    // going from 5 down to 3 passes.
    fields.Map("old_level", OldLevel, 0);
    fields.Map("new_level", NewLevel, 1);
    fields.Map("progress_type", ProgressType);
    fields.Map("progress_detail", ProgressDetail, TextRule{1, 50});
}

ClickData::ClickData(std::string screenName, std::string buttonName)
    : ScreenName(std::move(screenName)), ButtonName(std::move(buttonName)) {}

void ClickData::MapFields(RecordFields& fields) {
    EventPayload::MapFields(fields);
    // TextRule{1} sets only the minimum: an empty name fails, and a long one passes at any length.
    fields.Map("screen_name", ScreenName, TextRule{1});
    fields.Map("button_name", ButtonName, TextRule{1});
}

TutorialData::TutorialData(std::int64_t step, std::string stepName, std::string tutorialName)
    : Step(step), StepName(std::move(stepName)), TutorialName(std::move(tutorialName)) {}

void TutorialData::MapFields(RecordFields& fields) {
    EventPayload::MapFields(fields);
    // None of the three fields has a limit: a negative step or an empty name goes out unchanged.
    fields.Map("step", Step);
    fields.Map("step_name", StepName);
    fields.Map("tutorial_name", TutorialName);
}

UpgradeData::UpgradeData(std::string progressionType, std::int64_t progressionId, std::int64_t progressionLevel,
                         Core::UpgradeType upgradeType)
    : ProgressionType(std::move(progressionType)), ProgressionId(progressionId), ProgressionLevel(progressionLevel),
      UpgradeType(upgradeType) {}

void UpgradeData::MapFields(RecordFields& fields) {
    EventPayload::MapFields(fields);
    fields.Map("progression_type", ProgressionType, TextRule{1, 50});
    fields.Map("progression_id", ProgressionId);
    // A level of 0 passes and -1 fails, while progression_id takes any integer.
    fields.Map("progression_level", ProgressionLevel, 0);
    fields.Map("upgrade_type", UpgradeType);
}

// The arguments do not follow the order of the keys: status comes before type, and total before
// claimed. A call ending in 10, 4 means 10 missions in total, 4 of them claimed.
EventData::EventData(std::int64_t eventId, std::string eventType, std::int64_t joinCount, std::string joinType,
                     std::int64_t missionId, std::string missionStatus, std::string missionType,
                     std::int64_t totalMissions, std::int64_t claimedMissions)
    : EventId(eventId), EventType(std::move(eventType)), JoinType(std::move(joinType)), MissionId(missionId),
      MissionType(std::move(missionType)), ClaimedMissions(claimedMissions), TotalMissions(totalMissions),
      MissionStatus(std::move(missionStatus)), JoinCount(joinCount) {}

void EventData::MapFields(RecordFields& fields) {
    EventPayload::MapFields(fields);
    fields.Map("event_id", EventId);
    fields.Map("event_type", EventType);
    fields.Map("join_type", JoinType, TextRule{0, 50});
    fields.Map("mission_id", MissionId);
    fields.Map("mission_type", MissionType, TextRule{0, 50});
    fields.Map("claimed_missions", ClaimedMissions);
    fields.Map("total_missions", TotalMissions);
    fields.Map("mission_status", MissionStatus, TextRule{0, 50});
    // The only number of this record with a lower limit.
    fields.Map("join_count", JoinCount, 0);
}

// Here joinType comes before eventType, the reverse of EventData's constructor. Both are text, so
// a swap compiles.
EventJoinData::EventJoinData(std::int64_t eventId, std::string joinType, std::string eventType)
    : EventId(eventId), EventType(std::move(eventType)), JoinType(std::move(joinType)) {}

void EventJoinData::MapFields(RecordFields& fields) {
    EventPayload::MapFields(fields);
    fields.Map("event_id", EventId);
    fields.Map("event_type", EventType);
    fields.Map("join_type", JoinType, TextRule{0, 50});
}

SocialData::SocialData(std::string type, std::string action, std::string reason, std::optional<std::string> detail)
    : Type(std::move(type)), Action(std::move(action)), Reason(std::move(reason)), Detail(std::move(detail)) {}

void SocialData::MapFields(RecordFields& fields) {
    EventPayload::MapFields(fields);
    fields.Map("type", Type, TextRule{0, 50});
    fields.Map("action", Action, TextRule{0, 50});
    fields.Map("reason", Reason, TextRule{0, 50});
    // An empty detail is written as an empty text; only one without a value is left out.
    fields.Map("detail", Detail, TextRule{0, 200});
}

} // namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data
