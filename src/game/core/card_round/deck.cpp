/*
 * Keeps a queue of instantiated cards whose front is the top of the stack, and refills it whenever
 * a draw finds it empty.
 */
#include "game/core/card_round/deck.h"

#include "game/core/card_round/table_cards.h"
#include "game/core/services/sound_manager.h"

namespace Jestrum {

void Deck::CreateDeck() {
    for (int index = 0; index < CardCount; ++index) {
        const Engine::Ref<MemeCard> card = Engine::Instantiate(cardPrefab, Object());
        // Later cards lie lower: the first sits at height 0 and the ninth at -0.48, which makes
        // the front of the queue the visible top.
        card->Object()->SetLocalPosition({0.0F, -CardSpacing * static_cast<float>(index), 0.0F});
        card->Object()->SetLocalRotation(Engine::Quat());
        _memeDeck.push_back(card);
    }
}

Engine::Ref<MemeCard> Deck::GetTopCardFromDeck() {
    if (_memeDeck.empty()) {
        CreateDeck();
    }

    const Engine::Ref<MemeCard> card = _memeDeck.front();
    _memeDeck.pop_front();
    SoundManager::Instance()->PlayCardDraw();
    return card;
}

void Deck::ResetDeck() {
    // CreateDeck only appends, so the old cards have to go first.
    DestroyCards(_memeDeck);
    CreateDeck();
}

} // namespace Jestrum
