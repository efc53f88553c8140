/*
 * Fills and maps the records for ads, item changes, purchases and bundles. The constructors only
 * store their arguments; limits are checked when MapFields runs, for writing or reading, and a
 * value outside them throws. The event payloads map EventPayload's fields before their own, and as
 * the JSON object keeps insertion order, the order of the Map calls is the order of the keys.
 * IAPItemData is a plain Record, nested in the lists of IAPData and BundleJoinData.
 */
#include "sdk/core/ventrix/records/economy_records.h"

namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data {

// The last four arguments are all text, so the compiler does not notice a swap. The order is not
// that of the keys: cpm comes before placementId here, but after it in the JSON.
AdImpressionData::AdImpressionData(std::string adName, Core::AdType adType, double cpm, std::string cpmCurrency,
                                   std::string network, std::string placementId, std::string screenName)
    : AdName(std::move(adName)), AdType(adType), PlacementId(std::move(placementId)), Cpm(cpm),
      CpmCurrency(std::move(cpmCurrency)), Network(std::move(network)), ScreenName(std::move(screenName)) {}

void AdImpressionData::MapFields(RecordFields& fields) {
    EventPayload::MapFields(fields);
    fields.Map("ad_name", AdName, TextRule{1, 100});
    fields.Map("ad_type", AdType);
    fields.Map("placement_id", PlacementId);
    fields.Map("cpm", Cpm, 0.0);
    fields.Map("cpm_currency", CpmCurrency, TextRule{3, 3});
    fields.Map("network", Network, TextRule{1, 256});
    fields.Map("screen_name", ScreenName);
}

DiffData::DiffData(std::string itemId, std::string itemType, std::int64_t itemAmount, std::string reason,
                   std::string reasonAction, std::int64_t lastValue, Core::DiffType diffType,
                   std::optional<std::string> reasonId, std::optional<std::int64_t> reasonStep,
                   std::optional<std::string> reasonEventUuid, std::optional<std::string> transactionId)
    : DiffType(diffType), ItemId(std::move(itemId)), ItemType(std::move(itemType)), ItemAmount(itemAmount),
      Reason(std::move(reason)), ReasonAction(std::move(reasonAction)), ReasonId(std::move(reasonId)),
      ReasonStep(reasonStep), ReasonEventUuid(std::move(reasonEventUuid)), TransactionId(std::move(transactionId)),
      LastValue(lastValue) {}

void DiffData::MapFields(RecordFields& fields) {
    EventPayload::MapFields(fields);
    fields.Map("diff_type", DiffType);
    fields.Map("item_id", ItemId, TextRule{1, 50});
    fields.Map("item_type", ItemType, TextRule{2, 50});
    // There is no lower bound, so an amount of -50 is written as it is.
    fields.Map("item_amount", ItemAmount);
    fields.Map("reason", Reason, TextRule{1, 50});
    fields.Map("reason_action", ReasonAction, TextRule{2, 50});
    // The limits of an optional field apply only when it holds a value. An empty text is a value:
    // it fails the minimum of 1 instead of being left out.
    fields.Map("reason_id", ReasonId, TextRule{1, 50});
    fields.Map("reason_step", ReasonStep);
    fields.Map("reason_event_uuid", ReasonEventUuid, TextRule{1, 50});
    // When present, a text of 35 units fails and one of 36 passes.
    fields.Map("transaction_id", TransactionId, TextRule{36, 256});
    fields.Map("last_value", LastValue);
}

IAPItemData::IAPItemData(std::int64_t itemAmount, std::int64_t itemId, std::string itemType)
    : ItemAmount(itemAmount), ItemId(itemId), ItemType(std::move(itemType)) {}

// There is no base call here, because Record's own MapFields is pure virtual.
void IAPItemData::MapFields(RecordFields& fields) {
    fields.Map("item_amount", ItemAmount);
    fields.Map("item_id", ItemId);
    fields.Map("item_type", ItemType, TextRule{1, 50});
}

// Takes no items: set Items afterwards, or the key is left out.
IAPData::IAPData(std::string productName, std::string productId, std::string productType, double price,
                 std::string receiptInfo, std::optional<std::string> localCurrency, std::optional<double> localPrice,
                 std::optional<bool> duplicateReceipt, std::optional<std::string> screenName)
    : ProductName(std::move(productName)), ProductId(std::move(productId)), ProductType(std::move(productType)),
      Price(price), LocalPrice(localPrice), LocalCurrency(std::move(localCurrency)),
      ReceiptInfo(std::move(receiptInfo)), DuplicateReceipt(duplicateReceipt), ScreenName(std::move(screenName)) {}

void IAPData::MapFields(RecordFields& fields) {
    EventPayload::MapFields(fields);
    fields.Map("product_name", ProductName, TextRule{1, 128});
    fields.Map("product_id", ProductId, TextRule{1, 128});
    fields.Map("product_type", ProductType, TextRule{1, 50});
    fields.Map("price", Price, 0.0);
    fields.Map("local_price", LocalPrice, 0.0);
    fields.Map("local_currency", LocalCurrency, TextRule{3, 3});
    // May be empty, but the key is required. A long text is not cut: 8193 units make the whole
    // write fail.
    fields.Map("receipt_info", ReceiptInfo, TextRule{0, 8192});
    // No list leaves the key out, while an empty list writes []. One item that breaks its limits
    // fails the whole purchase.
    fields.Map("items", Items);
    fields.Map("duplicate_receipt", DuplicateReceipt);
    fields.Map("screen_name", ScreenName, TextRule{0, 128});
}

BundleJoinData::BundleJoinData(std::string bundleId, std::string bundleType, std::string bundleName, std::string screen,
                               std::optional<std::vector<IAPItemData>> items)
    : BundleId(std::move(bundleId)), BundleType(std::move(bundleType)), BundleName(std::move(bundleName)),
      Screen(std::move(screen)), Items(std::move(items)) {}

void BundleJoinData::MapFields(RecordFields& fields) {
    EventPayload::MapFields(fields);
    fields.Map("bundle_id", BundleId, TextRule{0, 128});
    fields.Map("bundle_type", BundleType, TextRule{1, 50});
    fields.Map("bundle_name", BundleName, TextRule{1, 200});
    // The key is not the member's name, and the length has no limit, unlike the screen name of
    // IAPData.
    fields.Map("screen_name", Screen);
    fields.Map("items", Items);
}

} // namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data
