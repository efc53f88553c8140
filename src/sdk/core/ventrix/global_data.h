#pragma once

#include "sdk/core/ventrix/event_payload.h"

namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data {

/// The player's variant in one A/B test.
struct ABTestData : Record {
    ABTestData() = default;
    ABTestData(bool isForNewUser, std::int64_t testId, std::string testName, std::string testVariant);

    bool IsForNewUser = false;
    std::int64_t TestId = 0;
    std::string TestName;
    std::string TestVariant;

    void From(const ABTestData& source) { *this = source; }
    ABTestData Clone() const { return *this; }

private:
    void MapFields(RecordFields& fields) override;
};

/// The tests under their keys, in the order in which they first came.
using ABTests = std::vector<std::pair<std::string, ABTestData>>;

/// What every event says about the player, the app and the device. Its time is taken whenever it is written.
struct CommonBlock : IAnalyticData {
    CommonBlock() = default;
    CommonBlock(std::string userId, std::int64_t sessionId, std::string eventUuid, std::string appName,
                std::string appId, Core::MarketName marketName, bool isAdmin, std::string osName,
                std::string deviceLanguage, std::string idfaGpsAdid, std::string idfv, std::int64_t appVersion,
                Core::GameType gameType, std::string serverRegion, std::int64_t sessionTime, ABTests abTestObj);

    std::string UserId;
    std::int64_t SessionId = 0;
    std::string EventUUID;
    std::string AppName;
    std::string AppId;
    Core::MarketName MarketName{};
    bool IsAdmin = false;
    std::string OSName;
    std::string DeviceLanguage;
    std::string IdfaGpsAdid;
    std::string IDFV;
    std::int64_t AppVersion = 0;
    Core::GameType GameType{};
    std::string ServerRegion;
    std::int64_t SessionTime = 0;
    ABTests AbTestObj;

    static constexpr std::int64_t GlobalSchemaVersion = 1;
    /// Now, in Unix seconds.
    static std::string EventTs();

private:
    void MapFields(RecordFields& fields) override;
};

/// The common block, with the system's name and the language brought into the form that the service wants.
struct GlobalData : CommonBlock {
    GlobalData() = default;
    GlobalData(std::string userId, std::int64_t sessionId, std::string eventUuid, std::string appName,
               std::string appId, Core::MarketName marketName, bool isAdmin, std::string osName,
               std::string deviceLanguage, std::string idfaGpsAdid, std::string idfv, std::int64_t appVersion,
               Core::GameType gameType, std::string serverRegion, std::int64_t sessionTime, ABTests abTestObj);
};

/// The common block with its values as they were given.
struct GlobalLiteData : CommonBlock {
    using CommonBlock::CommonBlock;
    explicit GlobalLiteData(const GlobalData& globalData) : CommonBlock(globalData) {}
};

} // namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data
