#pragma once

#include "engine/scene/scene.h"
#include "game/core/book/collection_book_page.h"
#include "game/core/flow/game_state.h"

namespace Engine {
class ParticleSystem;
} // namespace Engine

namespace Jestrum {

class CameraController;

namespace Idle {
class IdleEnvironmentController;
}

/// The book in the room that shows every card of the catalog: commons first, then rares, then epics, and within each
/// the owned ones first. The menu or a touch opens it; swipes and three tabs turn its pages.
class CollectionBookController : public Engine::Component {
public:
    static constexpr float PageSwipeDuration = 0.5F;
    static constexpr float BookOpenDuration = 1.0F;

    Engine::Ref<Idle::IdleEnvironmentController> idleEnvironmentController;
    Engine::Template<CollectionBookPage> pageTemplate;
    /// Their rotations are those of the open page, the pages turned already and the pages still to come.
    Engine::Ref<Engine::SceneObject> currentPagePos;
    Engine::Ref<Engine::SceneObject> previousPagePos;
    Engine::Ref<Engine::SceneObject> nextPagePos;
    Engine::Ref<CollectionBookTab> commonTab;
    Engine::Ref<CollectionBookTab> rareTab;
    Engine::Ref<CollectionBookTab> epicTab;
    Engine::Color commonFontColor;
    Engine::Color rareFontColor;
    Engine::Color epicFontColor;
    Engine::LayerMask bookLayer = 0;
    /// These two point the book out in its tutorial.
    Engine::Ref<Engine::SceneObject> arrow;
    Engine::Ref<Engine::ParticleSystem> clickMeParticle;

    void SetCameraController(const Engine::Ref<CameraController>& cameras) { _cameraController = cameras; }
    /// Moves the book to the current room's stand.
    void BookReposition();
    /// Builds the pages the first time, and fills them from the collection as it is now.
    void InitializePages();
    void OpenBook();
    void CloseBook();

    bool IsOpen() const { return _isBookOpen; }
    int CurrentPageIndex() const { return _currentPageIndex; }
    const Engine::Ref<CollectionBookPage>& CurrentPage() const { return _pages.at(_currentPageIndex); }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void GameStateChanged(GameState oldState, GameState newState);
    void CollectionBookStatusChanged(bool isOpened);
    void ShowCollectionTutorial();
    bool IsOpeningTouch() const;
    bool IsRoomInView() const;
    Engine::Routine ReturnToRoom();

    void AddPages(Rarity rarity, Engine::Color color);
    void FillPages(Rarity rarity) const;
    int FirstPageOf(Rarity rarity) const;
    void OpenCardsInBook(const std::vector<int>& ids) const;
    void ChangePageNumbers();
    void ResetBook();
    void CloseOthers(bool closeAll) const;
    void ChangePageSeen(int pageIndex, bool isOpen) const;
    void SetAllPageButtonsInactive() const;

    void CommonTabClicked() { TabClicked(Rarity::Common, "collection_book_common_tab"); }
    void RareTabClicked() { TabClicked(Rarity::Rare, "collection_book_rare_tab"); }
    void EpicTabClicked() { TabClicked(Rarity::Epic, "collection_book_epic_tab"); }
    void TabClicked(Rarity rarity, const char* eventName);
    /// Marks the tab of that page's rarity as the open one.
    void ShowTabOf(int pageIndex) const;

    /// Left turns forward, to a later page; right turns back.
    Engine::Routine TurnPageLeft() { return TurnTo(_currentPageIndex + 1); }
    Engine::Routine TurnPageRight() { return TurnTo(_currentPageIndex - 1); }
    Engine::Routine TurnMultiplePagesLeft(int pagesNumber) { return TurnTo(_currentPageIndex + pagesNumber); }
    Engine::Routine TurnMultiplePagesRight(int pagesNumber) { return TurnTo(_currentPageIndex - pagesNumber); }
    Engine::Routine TurnTo(int pageIndex);
    Engine::Routine SwingForward(int pagesNumber);
    Engine::Routine SwingBack(int pagesNumber);
    void Swing(int pageIndex, const Engine::Ref<Engine::SceneObject>& pose, float seconds) const;

    std::vector<Engine::Ref<CollectionBookPage>> _pages;
    Engine::Ref<CameraController> _cameraController;
    Engine::Ref<Engine::Collider> _collider;
    Engine::RoutineHandle _turn;
    int _currentPageIndex = 0;
    /// Open, and no page is turning.
    bool _isActive = false;
    bool _isBookOpen = false;
    /// A touch may open it.
    bool _isClickable = false;
    /// When the tutorial's arrow appeared, and when the book was opened.
    double _startTime = 0.0;
    double _openTime = 0.0;
};

} // namespace Jestrum
