/*
 * Declares the records for ads, item changes, purchases and bundles as structs with public fields,
 * to be filled by a constructor or one by one. For the events among them, EventName gives a fixed
 * name and DependencyTypes the user data that must go along: the lite kind for an ad impression,
 * the full kind for the others. MapFields can stay private, since RecordFields calls it through
 * Record, which has it as a friend.
 */
#pragma once

#include "sdk/core/ventrix/event_payload.h"

namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data {

/// An ad was seen.
struct AdImpressionData : EventPayload {
    // Not ready to be written as it stands: the empty AdName and CpmCurrency break their minimum
    // lengths of 1 and 3.
    AdImpressionData() = default;
    AdImpressionData(std::string adName, Core::AdType adType, double cpm, std::string cpmCurrency, std::string network,
                     std::string placementId, std::string screenName);

    std::string AdName;
    // The Core:: is needed, because inside the struct the member hides a type of the same name.
    Core::AdType AdType{};
    std::string PlacementId;
    double Cpm = 0.0;
    std::string CpmCurrency;
    std::string Network;
    std::string ScreenName;

    std::string EventName() const override { return "ad_impression"; }
    std::vector<UserDataKind> DependencyTypes() const override { return {UserDataKind::UserDataLite}; }

private:
    void MapFields(RecordFields& fields) override;
};

/// The player gained or spent something.
struct DiffData : EventPayload {
    DiffData() = default;
    // To give a transactionId, the three optional arguments before it must be given too, if only
    // as std::nullopt.
    DiffData(std::string itemId, std::string itemType, std::int64_t itemAmount, std::string reason,
             std::string reasonAction, std::int64_t lastValue, Core::DiffType diffType,
             std::optional<std::string> reasonId = {}, std::optional<std::int64_t> reasonStep = {},
             std::optional<std::string> reasonEventUuid = {}, std::optional<std::string> transactionId = {});

    Core::DiffType DiffType{};
    // A text here, whereas the item_id of IAPItemData is a number.
    std::string ItemId;
    std::string ItemType;
    std::int64_t ItemAmount = 0;
    std::string Reason;
    std::string ReasonAction;
    std::optional<std::string> ReasonId;
    std::optional<std::int64_t> ReasonStep;
    std::optional<std::string> ReasonEventUuid;
    std::optional<std::string> TransactionId;
    std::int64_t LastValue = 0;

    std::string EventName() const override { return "diff"; }
    std::vector<UserDataKind> DependencyTypes() const override { return {UserDataKind::UserData}; }

private:
    void MapFields(RecordFields& fields) override;
};

/// One item of a purchase or a bundle.
struct IAPItemData : Record {
    IAPItemData() = default;
    IAPItemData(std::int64_t itemAmount, std::int64_t itemId, std::string itemType);

    std::int64_t ItemAmount = 0;
    std::int64_t ItemId = 0;
    std::string ItemType;

private:
    void MapFields(RecordFields& fields) override;
};

/// A purchase was made.
struct IAPData : EventPayload {
    // Cannot be written until name, ID and type hold text; the empty receipt and the price of 0
    // would pass.
    IAPData() = default;
    IAPData(std::string productName, std::string productId, std::string productType, double price,
            std::string receiptInfo, std::optional<std::string> localCurrency = {},
            std::optional<double> localPrice = {}, std::optional<bool> duplicateReceipt = {},
            std::optional<std::string> screenName = {});

    std::string ProductName;
    std::string ProductId;
    std::string ProductType;
    double Price = 0.0;
    std::optional<double> LocalPrice;
    // Independent of LocalPrice: no check asks for both to be set.
    std::optional<std::string> LocalCurrency;
    std::string ReceiptInfo;
    std::optional<std::vector<IAPItemData>> Items;
    // A false is written as false; only an unset value leaves the key out.
    std::optional<bool> DuplicateReceipt;
    std::optional<std::string> ScreenName;

    std::string EventName() const override { return "iap"; }
    std::vector<UserDataKind> DependencyTypes() const override { return {UserDataKind::UserData}; }

private:
    void MapFields(RecordFields& fields) override;
};

/// A bundle was offered.
struct BundleJoinData : EventPayload {
    BundleJoinData() = default;
    BundleJoinData(std::string bundleId, std::string bundleType, std::string bundleName, std::string screen,
                   std::optional<std::vector<IAPItemData>> items = {});

    std::string BundleId;
    std::string BundleType;
    std::string BundleName;
    std::string Screen;
    // Unlike the items of a purchase, this list can be passed to the constructor.
    std::optional<std::vector<IAPItemData>> Items;

    std::string EventName() const override { return "bundle_join"; }
    std::vector<UserDataKind> DependencyTypes() const override { return {UserDataKind::UserData}; }

private:
    void MapFields(RecordFields& fields) override;
};

} // namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data
