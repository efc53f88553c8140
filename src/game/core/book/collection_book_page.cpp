/*
 * Writes a page's heading, passes commands on to its slots, and moves the tabs that mark the open
 * rarity.
 */
#include "game/core/book/collection_book_page.h"

#include "engine/assets/localization.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Jestrum {

using namespace Engine;

void CollectionBookPage::Initialize(Rarity rarity, int owned, int total, Color color) {
    if (rarity > Rarity::Epic) {
        throw ArgumentOutOfRangeError("rarity", rarity);
    }
    pageRarity = rarity;
    _headingTerm = "Book/" + EnumName(rarity);
    _totalCards = total;
    // The heading is built from the term and total stored just above. Three owned of 20 show as
    // "3/20" after the translated name.
    ChangeText(owned);
    pageText->SetColor(color);
}

void CollectionBookPage::ChangeText(int owned) {
    pageText->SetText(fmt::format("{0}  {1}/{2}", Localization::Translate(_headingTerm), owned, _totalCards));
}

void CollectionBookPage::SetActive(bool isActive) const {
    for (const Ref<CollectionBookItem>& item : Items) {
        if (item && item->hasProperties) {
            item->SetActive(isActive);
        }
    }
}

void CollectionBookPage::OpenCardsInPage(const std::vector<int>& ids) const {
    for (const Ref<CollectionBookItem>& item : Items) {
        // Ids that are not on this page are passed over, so the book can hand every page the full
        // list, in any order.
        if (item->hasProperties && std::ranges::find(ids, item->ID()) != ids.end()) {
            item->OpenCard();
        }
    }
}

void CollectionBookPage::SetAllPageButtonsInactive() const {
    for (const Ref<CollectionBookItem>& item : Items) {
        item->DisableButton();
    }
}

void CollectionBookTab::OnCreate() {
    _openPosition = face->LocalPosition();
    // The closed place is reckoned from _openPosition, so that has to be read before the face
    // moves.
    SetOpen(false);
}

void CollectionBookTab::SetOpen(bool isOpen) {
    _isOpen = isOpen;
    tile->SetColor(isOpen ? openColor : closedColor);
    // A move still under way would pull against the new one.
    KillTweens(face);
    TweenLocalMove(face, isOpen ? _openPosition : _openPosition + closedOffset, MoveDuration);
    TweenScale(face, isOpen ? openScale : 1.0F, MoveDuration);
}

} // namespace Jestrum
