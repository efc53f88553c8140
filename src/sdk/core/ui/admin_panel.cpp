/*
 * Fills and shows the developers' panel. Items are instantiated under one shared parent, placed
 * among their siblings, and then filled or initialized. Closing only hides the panel, so its items
 * are still there when ShowPanel switches it on again.
 */
#include "sdk/core/ui/admin_panel.h"

#include "engine/core/log.h"
#include "engine/platform/desktop.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "sdk/core/log_masking.h"

namespace Tovarin::MarketingSDK::Core::UI {
namespace {

void Place(const AdminPanelItem& item, std::optional<int> siblingIndex) {
    // An index of 0 is a real place, so the test is for presence, not for the number; without one
    // the item stays where it was created.
    if (siblingIndex) {
        item.Object()->SetSiblingIndex(*siblingIndex);
    }
}

} // namespace

void LineItemAdminPanelItem::UpdateInfo(const std::string& title, const std::string& value) {
    // Keeps the unmasked value, because the copy button reads this field and not the text on
    // screen.
    _id = value;
    idText->SetText(title + " : \n" + (SDKLog::IsSecretKey(title) ? std::string(SDKLog::Masked) : value));
}

void LineItemAdminPanelItem::OnCreate() {
    // Reads the field at the time of the click, so a later UpdateInfo is copied without
    // subscribing again.
    copyButton->OnClick.Subscribe(this, [this] { Engine::Desktop::SetClipboard(_id); });
}

Engine::Ref<LineItemAdminPanelItem> AdminPanel::AddAdminPanelItemWithLineItem(const std::string& title,
                                                                              const std::string& value,
                                                                              std::optional<int> siblingIndex) {
    const Engine::Ref<LineItemAdminPanelItem> item =
        Engine::Instantiate(lineItemAdminPanelPrefab, adminPanelItemParent);
    Place(*item, siblingIndex);
    item->UpdateInfo(title, value);
    return item;
}

void AdminPanel::AddAdminPanelItemWithPrefab(const std::string& resourceName, std::optional<int> siblingIndex) {
    // Uses find because operator[] would add an empty template under an unknown name.
    const auto prefab = itemPrefabs.find(resourceName);
    if (prefab == itemPrefabs.end()) {
        Engine::Log::Warning("{} not found at Resources folder!", resourceName);
        return;
    }

    const Engine::Ref<AdminPanelItem> item = Engine::Instantiate(prefab->second, adminPanelItemParent);
    // Tested before the dereference below: a template that yields nothing costs one item and a
    // warning, not a crash.
    if (!item) {
        Engine::Log::Warning("{} can't instantiate!", resourceName);
        return;
    }

    // Placed before Initialize, so the item's own set-up already runs at its final position.
    Place(*item, siblingIndex);
    item->Initialize();
}

void AdminPanel::OnCreate() {
    closeButton->OnClick.Subscribe(this, [this] { Object()->SetActive(false); });
}

} // namespace Tovarin::MarketingSDK::Core::UI
