#pragma once

#include "engine/core/event.h"
#include "game/core/book/collection_book_item.h"

#include <array>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Jestrum {

/// One page of the collection book: nine cards of one rarity under a heading that counts them. It hinges at its origin.
class CollectionBookPage : public Engine::Component {
public:
    static constexpr int SlotCount = 9;

    std::array<Engine::Ref<CollectionBookItem>, SlotCount> Items;
    Engine::Ref<Engine::Text> pageText;
    Rarity pageRarity = Rarity::Common;

    void Initialize(Rarity rarity, int owned, int total, Engine::Color color);
    void ChangeText(int owned);

    /// These act on the slots that hold a card.
    void SetActive(bool isActive) const;
    void OpenCardsInPage(const std::vector<int>& ids) const;
    void SetAllPageButtonsInactive() const;

private:
    void OnDisable() override { SetActive(false); }

    std::string _headingTerm;
    int _totalCards = 0;
};

/// A bookmark that leads to the first page of a rarity. The tab of the open page stands further out of the book, in
/// its full colour; the others sink back, dimmed.
class CollectionBookTab : public Engine::Component {
public:
    Engine::Event<> OnTabClicked;

    Engine::Ref<Engine::SceneObject> face;
    Engine::Ref<Engine::Image> tile;
    Engine::Color openColor;
    Engine::Color closedColor;
    /// Where the faces of the tabs that are not open sink to, from where the open one's stands, and how much larger
    /// the open one is.
    Engine::Vec3 closedOffset{0.0F};
    float openScale = 1.0F;

    void SetOpen(bool isOpen);
    bool IsOpen() const { return _isOpen; }

private:
    static constexpr float MoveDuration = 0.2F;

    void OnCreate() override;
    void OnPointerPress() override { OnTabClicked.Raise(); }

    Engine::Vec3 _openPosition;
    bool _isOpen = false;
};

} // namespace Jestrum
