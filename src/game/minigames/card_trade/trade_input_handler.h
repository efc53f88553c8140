#pragma once

#include "engine/tween/tween.h"
#include "game/minigames/card_trade/trade_handler.h"

namespace Jestrum::CardTradeMiniGame {

/// Turns the player's touches into moves: a card is lifted, dragged and dropped on the table, or a button is pressed.
class TradeInputHandler : public Engine::Component {
public:
    Engine::Ref<TradeHandler> tradeHandler;
    Engine::LayerMask layerMaskCard = 0;
    /// The buttons are tagged "Accept", "More" and "Cancel".
    Engine::LayerMask layerMaskButton = 0;
    Engine::LayerMask layerMaskTable = 0;
    /// Opposite corners of where the player's cards land.
    Engine::Ref<Engine::SceneObject> leftDown;
    Engine::Ref<Engine::SceneObject> rightUp;
    /// World units to the inch.
    float dragSpeed = 0.4F;

    /// Raised whenever a card is lifted.
    Engine::Event<> OnFirstCardSelected;
    Engine::Event<> OnFirstThrown;

    void Reset();

private:
    void OnFrame() override;

    void TouchBegan();
    void GetCard(const Engine::Ref<TradeCard>& card);
    void MoveCard() const;
    void ReleaseCard();
    void ThrowCard(const Engine::Ref<TradeCard>& card, Engine::Vec3 hitPoint);

    Engine::Ref<TradeCard> _selectedCard;
    /// Where the lifted card was.
    Engine::Vec3 _defaultPos;
    /// A dropped card's way back, during which touches are ignored.
    Engine::Tween _flightBack;
    int _thrownCount = 0;
};

} // namespace Jestrum::CardTradeMiniGame
