/*
 * Names the fields of the user data records; a game's own user data builds on the part mapped
 * here.
 */
#include "sdk/core/ventrix/user_data.h"

namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data {

UserProperties::UserProperties(std::string propertyName, std::int64_t propertyAmount)
    : PropertyName(std::move(propertyName)), PropertyAmount(propertyAmount) {}

void UserProperties::MapFields(RecordFields& fields) {
    fields.Map("property_name", PropertyName);
    fields.Map("property_amount", PropertyAmount);
}

Currency::Currency(std::string currencyName, std::int64_t currencyAmount)
    : CurrencyName(std::move(currencyName)), CurrencyAmount(currencyAmount) {}

void Currency::MapFields(RecordFields& fields) {
    fields.Map("currency_name", CurrencyName);
    fields.Map("currency_amount", CurrencyAmount);
}

// A derived MapFields calls this first. HyperCasualUserData thus yields "hyper_casual", version 1
// and the reachability, followed by its level.
void UserData::MapFields(RecordFields& fields) {
    // A virtual call, so the name is that of the concrete game type.
    fields.MapFixed("user_data_app_name", UserDataAppName());
    fields.MapFixed("user_data_version", UserDataVersion);
    fields.Map("network_reachability", NetworkReachability);
}

} // namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data
