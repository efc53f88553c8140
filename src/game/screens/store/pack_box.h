#pragma once

#include "engine/scene/scene.h"
#include "game/core/collection/card_types.h"

namespace Engine {
class BoxCollider;
}

namespace Jestrum::PackSelectionGame {
class CardPack;
}

namespace Jestrum::Store {

/// A box of packs of one rarity on the store's counter. A tap on it buys one, as its button does. Its object needs a
/// `BoxCollider`.
class PackBox : public Engine::Component {
public:
    Engine::Vec3 packLocalStartPosition;
    Engine::Vec3 packOffset;
    Engine::Vec3 packLocalRotation;
    Rarity rarity = Rarity::Common;
    /// Where a bought pack appears.
    Engine::Ref<Engine::SceneObject> packOutPosition;
    /// Of the packs on display, which never move or open.
    Engine::Template<PackSelectionGame::CardPack> cardPackPrefab;

    /// The pack has been paid for.
    Engine::Event<bool /*isRewarded*/> OnClick;

    void CreatePacks(int packCount);
    void PlacePacks();
    void ToggleClickable(bool isClickable) { _isClickable = isClickable; }
    void SetPrice(int price) { _price = price; }
    Engine::Vec3 PackOutPosition() const { return packOutPosition->Position(); }

private:
    static constexpr float TapRange = 50.0F;

    void OnFrame() override;

    bool IsTapped() const;
    void Sell(bool isRewarded);

    std::vector<Engine::Ref<PackSelectionGame::CardPack>> _packs;
    bool _isClickable = false;
    int _price = 0;
    Engine::Ref<Engine::BoxCollider> _collider;
};

} // namespace Jestrum::Store
