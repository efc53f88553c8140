#include "sdk/core/ventrix/global_data.h"

#include "engine/core/text.h"
#include "sdk/core/utilities/utils.h"

#include <algorithm>
#include <cctype>

namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data {
namespace {

bool IsRandomUuid(std::string_view text) {
    constexpr std::size_t VersionDigit = 14;
    constexpr std::size_t VariantDigit = 19;
    return Utilities::Utils::IsUUID(text) && text[VersionDigit] == '4' &&
           std::string_view("89ABab").find(text[VariantDigit]) != std::string_view::npos;
}

bool IsAllDigits(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char letter) { return std::isdigit(letter) != 0; });
}

constexpr TextRule RandomUuid{.matches = IsRandomUuid};
constexpr TextRule AnyUuid{.matches = Utilities::Utils::IsUUID};
constexpr TextRule UnixTime{10, 10, IsAllDigits};

} // namespace

ABTestData::ABTestData(bool isForNewUser, std::int64_t testId, std::string testName, std::string testVariant)
    : IsForNewUser(isForNewUser), TestId(testId), TestName(std::move(testName)), TestVariant(std::move(testVariant)) {}

void ABTestData::MapFields(RecordFields& fields) {
    fields.Map("is_for_new_user", IsForNewUser);
    fields.Map("test_id", TestId, 0);
    fields.Map("test_name", TestName);
    fields.Map("test_variant", TestVariant);
}

CommonBlock::CommonBlock(std::string userId, std::int64_t sessionId, std::string eventUuid, std::string appName,
                         std::string appId, Core::MarketName marketName, bool isAdmin, std::string osName,
                         std::string deviceLanguage, std::string idfaGpsAdid, std::string idfv, std::int64_t appVersion,
                         Core::GameType gameType, std::string serverRegion, std::int64_t sessionTime, ABTests abTestObj)
    : UserId(std::move(userId)), SessionId(sessionId), EventUUID(std::move(eventUuid)), AppName(std::move(appName)),
      AppId(std::move(appId)), MarketName(marketName), IsAdmin(isAdmin), OSName(std::move(osName)),
      DeviceLanguage(std::move(deviceLanguage)), IdfaGpsAdid(std::move(idfaGpsAdid)), IDFV(std::move(idfv)),
      AppVersion(appVersion), GameType(gameType), ServerRegion(std::move(serverRegion)), SessionTime(sessionTime),
      AbTestObj(std::move(abTestObj)) {}

void CommonBlock::MapFields(RecordFields& fields) {
    fields.Map("user_id", UserId, RandomUuid);
    fields.Map("session_id", SessionId);
    fields.Map("event_uuid", EventUUID, RandomUuid);
    fields.Map("app_name", AppName, TextRule{1});
    fields.Map("app_id", AppId, TextRule{1});
    fields.Map("market_name", MarketName);
    fields.MapFixed("event_ts", EventTs(), UnixTime);
    fields.MapFixed("global_schema_version", GlobalSchemaVersion);
    fields.Map("is_admin", IsAdmin);
    fields.Map("os_name", OSName, TextRule{1, 10});
    fields.Map("device_language", DeviceLanguage, TextRule{2, 2});
    fields.Map("idfa_gps_adid", IdfaGpsAdid, AnyUuid);
    fields.Map("idfv", IDFV);
    fields.Map("app_version", AppVersion);
    fields.Map("game_type", GameType);
    fields.Map("server_region", ServerRegion);
    fields.Map("session_time", SessionTime, 0);
    fields.Map("ab_test_obj", AbTestObj);
}

std::string CommonBlock::EventTs() {
    return std::to_string(Engine::Calendar::UnixSeconds());
}

GlobalData::GlobalData(std::string userId, std::int64_t sessionId, std::string eventUuid, std::string appName,
                       std::string appId, Core::MarketName marketName, bool isAdmin, std::string osName,
                       std::string deviceLanguage, std::string idfaGpsAdid, std::string idfv, std::int64_t appVersion,
                       Core::GameType gameType, std::string serverRegion, std::int64_t sessionTime, ABTests abTestObj)
    : CommonBlock(std::move(userId), sessionId, std::move(eventUuid), std::move(appName), std::move(appId), marketName,
                  isAdmin, Engine::ToLower(osName), ToTwoLetterCode(deviceLanguage), std::move(idfaGpsAdid),
                  std::move(idfv), appVersion, gameType, std::move(serverRegion), sessionTime, std::move(abTestObj)) {}

} // namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data
