#pragma once

#include "game/core/collection/meme_card_properties.h"
#include "utilities/static_instance.h"

#include <array>

namespace Jestrum {

/// The card catalog and the player's share of it. Cards are won and lost only through it, and each change is saved
/// straight away. The lists are empty until `InitSaveData`.
class CollectionController : public Korvath::Utilities::StaticInstance<CollectionController> {
public:
    /// A new player's cards. The first level deals them unshuffled.
    std::vector<int> initialsCardIds;

    void InitSaveData();
    /// Adds one copy for each id. An unknown id is logged and ends the list; when it comes first, nothing is stored.
    void RegisterOpenedCards(const std::vector<int>& openedCardsIds);
    void RegisterOpenedCards(int openedCardId);
    /// Takes one copy away.
    void RemoveCard(int removedCardId);
    /// Takes one copy of each given card away.
    void GiveAwayCards(const std::vector<int>& givenIds);

    const std::vector<int>& GetInitialCardsIds() const { return initialsCardIds; }
    /// In catalog order, each once; unknown ids are skipped.
    CardList GetCardsWithIds(const std::vector<int>& ids) const;
    /// One for each id, in their order; an unknown id is an error.
    CardList GetCardsWithIdsNotUnique(const std::vector<int>& ids) const;

    /// In the order of their ids.
    const CardList& AllCards() const { return _allCards; }
    const CardList& AllCards(Rarity rarity) const { return _cardsByRarity[IndexOf(rarity)]; }
    /// Those that were missing at start-up come first.
    const CardList& AllCommonCards() const { return AllCards(Rarity::Common); }
    const CardList& AllRareCards() const { return AllCards(Rarity::Rare); }
    const CardList& AllEpicCards() const { return AllCards(Rarity::Epic); }

    /// What was owned at start-up.
    const CardList& AllOpenCards() const { return _allOpenCards; }
    /// What is owned now, the latest additions last.
    const CardList& OpenCards(Rarity rarity) const { return _openCardsByRarity[IndexOf(rarity)]; }
    int OpenCount(Rarity rarity) const { return static_cast<int>(OpenCards(rarity).size()); }
    const CardList& OpenCommonCards() const { return OpenCards(Rarity::Common); }
    const CardList& OpenRareCards() const { return OpenCards(Rarity::Rare); }
    const CardList& OpenEpicCards() const { return OpenCards(Rarity::Epic); }

private:
    static constexpr std::size_t RarityCount = 3;

    static std::size_t IndexOf(Rarity rarity);
    /// These change the copies without storing them. Says whether any copy was added.
    bool AddCopies(const std::vector<int>& ids);
    void TakeCopy(int id);
    void SortIntoLists();
    /// Empty for an id outside the catalog.
    MemeCardHandle FindCard(int id) const;

    CardList _allCards;
    CardList _allOpenCards;
    std::array<CardList, RarityCount> _cardsByRarity;
    std::array<CardList, RarityCount> _openCardsByRarity;
};

} // namespace Jestrum
