/*
 * Keeps two views of the player's cards in step: the save dictionary, with a count and an opened
 * flag for each id, and lists of handles sorted by rarity. InitSaveData must run first, since it
 * loads the catalog and builds the lists. Later gains go through AddCopies and losses through
 * TakeCopy, which change both views in memory; their public callers then write the save at most
 * once for a whole list.
 */
#include "game/core/collection/collection_controller.h"

#include "engine/core/log.h"
#include "game/core/data/global_save_data.h"
#include "game/core/levels/resource_system.h"

namespace Jestrum {
namespace {

constexpr std::string_view UnknownOpenedId = "Card with unknown id is opened from a pack! Please check card ids!";

CardSaveData* FindEntry(int id) {
    const auto found = GlobalSaveData::CollectedCardDictionary.find(id);
    return found != GlobalSaveData::CollectedCardDictionary.end() ? &found->second : nullptr;
}

// Throws for an id without an entry, so InitSaveData gives each catalog card one before it sorts.
bool IsOwned(const MemeCardHandle& card) {
    return GlobalSaveData::CollectedCardDictionary.at(card->id).isOpened;
}

/// Says whether the card is new to the player.
bool AddCopy(CardSaveData& entry) {
    ++entry.count;
    // The exchange returns the old flag: a first copy finds false and answers true, a second
    // answers false.
    return !std::exchange(entry.isOpened, true);
}

} // namespace

void CollectionController::InitSaveData() {
    _allCards = ResourceSystem::Instance()->GetAllMemeCardProperties();
    for (const MemeCardHandle& card : _allCards) {
        // Existing entries are left alone, so saved counts survive and only cards new to the save
        // get a fresh one.
        GlobalSaveData::CollectedCardDictionary.try_emplace(card->id);
    }

    // The flag is stored together with the gift, so that no crash can bring the gift twice.
    if (std::exchange(GlobalSaveData::isFirstRun, false)) {
        for (const int id : initialsCardIds) {
            AddCopy(GlobalSaveData::CollectedCardDictionary.at(id));
        }
    }
    GlobalSaveData::Store();

    SortIntoLists();
    // The shared handles in _allCards keep the card data alive, whatever the resource system lets
    // go.
    ResourceSystem::Instance()->CleanResources();
}

void CollectionController::SortIntoLists() {
    _allOpenCards.clear();
    _cardsByRarity = {};
    _openCardsByRarity = {};

    for (const MemeCardHandle& card : _allCards) {
        _cardsByRarity[IndexOf(card->Rarity())].push_back(card);
        if (IsOwned(card)) {
            _allOpenCards.push_back(card);
            _openCardsByRarity[IndexOf(card->Rarity())].push_back(card);
        }
    }
    CardList& commons = _cardsByRarity[IndexOf(Rarity::Common)];
    // Missing commons move to the front and both groups keep their order: with 1 and 3 owned, 1,
    // 2, 3, 4 becomes 2, 4, 1, 3.
    std::stable_partition(commons.begin(), commons.end(), std::not_fn(IsOwned));
}

void CollectionController::RegisterOpenedCards(const std::vector<int>& openedCardsIds) {
    if (AddCopies(openedCardsIds)) {
        GlobalSaveData::Store();
    }
}

void CollectionController::RegisterOpenedCards(int openedCardId) {
    RegisterOpenedCards(std::vector{openedCardId});
}

void CollectionController::RemoveCard(int removedCardId) {
    TakeCopy(removedCardId);
    GlobalSaveData::Store();
}

void CollectionController::GiveAwayCards(const std::vector<int>& givenIds) {
    for (const int id : givenIds) {
        TakeCopy(id);
    }
    GlobalSaveData::Store();
}

bool CollectionController::AddCopies(const std::vector<int>& ids) {
    // Takes an id only for its first copy: 7, 7 for a card not yet owned adds two to the count but
    // lists the card once.
    std::vector<int> newIds;
    bool changed = false;
    for (const int id : ids) {
        CardSaveData* entry = FindEntry(id);
        if (entry == nullptr) {
            Engine::Log::Error("{}", UnknownOpenedId);
            // The copies counted before it are kept and stored; a list that changed nothing is not stored.
            break;
        }
        if (AddCopy(*entry)) {
            newIds.push_back(id);
        }
        changed = true;
    }

    for (const int id : newIds) {
        if (const MemeCardHandle card = FindCard(id)) {
            _openCardsByRarity[IndexOf(card->Rarity())].push_back(card);
        }
    }
    return changed;
}

void CollectionController::TakeCopy(int id) {
    CardSaveData* entry = FindEntry(id);
    if (entry == nullptr) {
        Engine::Log::Error("Card with unknown id cannot be removed. Please check card IDs!");
        return;
    }

    if (entry->count <= 0 || !entry->isOpened) {
        Engine::Log::Error("Card has 0 count or false isOpen. Please check card IDs!");
    } else {
        --entry->count;
        // From 2 copies the card stays open; from 1 it falls to 0, closes, and leaves its open
        // list below.
        entry->isOpened = entry->count > 0;
    }

    const MemeCardHandle card = FindCard(id);
    if (card && !entry->isOpened) {
        std::erase(_openCardsByRarity[IndexOf(card->Rarity())], card);
    }
}

CardList CollectionController::GetCardsWithIds(const std::vector<int>& ids) const {
    CardList cards;
    // Walking the catalog instead of the ids gives catalog order and drops repeats: 5, 2, 5 yields
    // 2, 5.
    std::ranges::copy_if(_allCards, std::back_inserter(cards),
                         [&](const MemeCardHandle& card) { return std::ranges::count(ids, card->id) > 0; });
    return cards;
}

CardList CollectionController::GetCardsWithIdsNotUnique(const std::vector<int>& ids) const {
    CardList cards;
    for (const int id : ids) {
        cards.push_back(FindCard(id));
        if (!cards.back()) {
            throw Engine::Error("There is no card with the id {}.", id);
        }
    }
    return cards;
}

MemeCardHandle CollectionController::FindCard(int id) const {
    const auto found = std::ranges::find(_allCards, id, &MemeCardProperties::id);
    return found != _allCards.end() ? *found : nullptr;
}

std::size_t CollectionController::IndexOf(Rarity rarity) {
    const auto index = static_cast<std::size_t>(rarity);
    // Surprise has the value 3 and is refused here, which keeps it from indexing past the three
    // lists.
    if (index >= RarityCount) {
        throw Engine::ArgumentOutOfRangeError("rarity", rarity);
    }
    return index;
}

} // namespace Jestrum
