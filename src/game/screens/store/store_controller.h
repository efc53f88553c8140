#pragma once

#include "engine/scene/scene.h"
#include "game/core/collection/card_types.h"
#include "game/core/flow/store_placement.h"

#include <array>

namespace Jestrum {

class CameraController;
class StoreCanvas;

namespace Idle {
class IdleEnvironmentController;
}

namespace PackSelectionGame {
class CardPack;
}

} // namespace Jestrum

namespace Jestrum::Store {

class PackBox;

/// The corner of the room that sells packs: three for coins and a surprise for an ad. The menu opens and closes it.
/// From a payment until the won cards have been shown, nothing else can be bought.
class StoreController : public StorePlacement {
public:
    static constexpr int CommonPrice = 200;
    static constexpr int RarePrice = 400;
    static constexpr int EpicPrice = 800;

    Engine::Ref<CameraController> cameraController;
    Engine::Ref<Idle::IdleEnvironmentController> idleEnvironmentController;
    Engine::Template<PackSelectionGame::CardPack> cardPackPrefab;
    /// Holds the four buttons.
    Engine::Ref<Engine::SceneObject> storeCanvas;
    Engine::Ref<Engine::SceneObject> packOpenPosition;
    Engine::Ref<StoreCanvas> commonButton;
    Engine::Ref<StoreCanvas> rareButton;
    Engine::Ref<StoreCanvas> epicButton;
    Engine::Ref<StoreCanvas> surpriseButton;
    Engine::Ref<PackBox> commonPackBox;
    Engine::Ref<PackBox> rarePackBox;
    Engine::Ref<PackBox> epicPackBox;
    Engine::Ref<PackBox> surprisePackBox;
    /// Packs on display in each box.
    int cardCount = 0;

    void StoreReposition() override;
    void StoreStatusChanged(bool isOpened);
    /// Each cancels what is left of the other.
    void OpenStore();
    void CloseStore();

    // A button or a box has taken the payment.
    void CommonButtonClicked(bool /*isRewarded*/) { PackPaidFor(Rarity::Common); }
    void RareButtonClicked(bool /*isRewarded*/) { PackPaidFor(Rarity::Rare); }
    void EpicButtonClicked(bool /*isRewarded*/) { PackPaidFor(Rarity::Epic); }
    void SurpriseButtonClicked(bool /*isRewarded*/) { PackPaidFor(Rarity::Surprise); }

    /// Hands out a pack that has been paid for. Its cards are the player's from this moment; the pack only shows them.
    void GeneratePack(Rarity rarity);
    void CheckButtonStates();
    void ToggleButtons(bool isOpened);
    void ForceAllButtonToRewarded();

private:
    /// One kind of pack on sale.
    struct Shelf {
        Rarity rarity;
        Engine::Ref<StoreCanvas> button;
        Engine::Ref<PackBox> box;
        /// None: it is paid for with an ad.
        std::optional<int> price;
        void (StoreController::*onPaid)(bool);
    };

    void OnFirstFrame() override;

    std::array<Shelf, 4> Shelves() const;
    Shelf ShelfOf(Rarity rarity) const;
    void Stock(const Shelf& shelf);

    Engine::Routine FinishOpening();
    Engine::Routine FinishClosing();
    void PackPaidFor(Rarity rarity);
    Engine::Routine BringPackToPlayer();
    void PackOpened(const std::vector<int>& ids);
    void UIEventSystem_ShowCardsEarnedFinished();

    Engine::Ref<PackSelectionGame::CardPack> _currentPack;
    /// The part of opening or closing that waits for the camera.
    Engine::RoutineHandle _transition;
};

} // namespace Jestrum::Store
