#pragma once

#include "engine/scene/scene.h"

#include <deque>

namespace Jestrum {

class MemeCard;

/// A stack of blank cards on the table, from which a hand draws. It builds itself when it is created.
class Deck : public Engine::Component {
public:
    static constexpr int CardCount = 9;
    static constexpr float CardSpacing = 0.06F;

    Engine::Template<MemeCard> cardPrefab;

    void CreateDeck();
    /// Moving the card off the stack is up to the caller. An empty deck is rebuilt first.
    Engine::Ref<MemeCard> GetTopCardFromDeck();
    void ResetDeck();

private:
    void OnCreate() override { CreateDeck(); }

    /// Top first.
    std::deque<Engine::Ref<MemeCard>> _memeDeck;
};

} // namespace Jestrum
