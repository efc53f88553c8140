#pragma once

#include "sdk/core/ventrix/record.h"

namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data {

/// A named number of the player, such as the level.
struct UserProperties : Record {
    UserProperties() = default;
    UserProperties(std::string propertyName, std::int64_t propertyAmount);

    std::string PropertyName;
    std::int64_t PropertyAmount = 0;

private:
    void MapFields(RecordFields& fields) override;
};

/// How much the player has of one currency.
struct Currency : Record {
    Currency() = default;
    Currency(std::string currencyName, std::int64_t currencyAmount);

    std::string CurrencyName;
    std::int64_t CurrencyAmount = 0;

private:
    void MapFields(RecordFields& fields) override;
};

/// The state of the player's game, which goes with the events that need it. Each kind of game derives its own.
struct UserData : IAnalyticData {
    static constexpr std::int64_t UserDataVersion = 1;

    std::optional<Core::NetworkReachability> NetworkReachability;

    virtual std::string UserDataAppName() const = 0;

protected:
    void MapFields(RecordFields& fields) override;
};

/// The smaller user data, which goes with frequent events.
struct UserDataLite : UserData {};

/// User data that is no more than the level, and the network as it was when the record was made.
template <class Base>
struct LevelUserData : Base {
    explicit LevelUserData(std::int64_t level = 0) : Level("level", level) {
        this->NetworkReachability = Engine::Reachability::Current();
    }

    UserProperties Level;

private:
    void MapFields(RecordFields& fields) override {
        Base::MapFields(fields);
        fields.Map("level", Level);
    }
};

struct HyperCasualUserData : LevelUserData<UserData> {
    using LevelUserData::LevelUserData;

    std::string UserDataAppName() const override { return "hyper_casual"; }
};

struct HyperCasualLiteUserData : LevelUserData<UserDataLite> {
    using LevelUserData::LevelUserData;

    std::string UserDataAppName() const override { return "hyper_casual_lite"; }
};

} // namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data
