/*
 * Builds the book's pages from the catalog, opens the book on a touch or an event, and turns
 * between pages until it is closed. InitializePages makes the pages once, then refills and relocks
 * them at each opening before the owned cards are turned face up. Swipes and tabs both end in
 * TurnTo, a routine that moves the pages and changes _currentPageIndex when they have arrived.
 * _isBookOpen, _isActive and _isClickable decide which input counts, and a turn rereads
 * _isBookOpen at its end because the book may close under it.
 */
#include "game/core/book/collection_book_controller.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/global_save_data.h"
#include "game/core/events/collection_book_event_system.h"
#include "game/core/events/core_event_system.h"
#include "game/core/events/gameplay_events.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/game_manager.h"
#include "game/core/room/idle_environment_controller.h"
#include "game/core/services/camera_controller.h"
#include "game/core/services/haptic_helper.h"
#include "game/core/services/reports.h"
#include "game/core/services/sound_manager.h"
#include "utilities/input_handler.h"

namespace Jestrum {

using namespace Engine;

using Tovarin::Utility::GenericUtilities::InputHandler;
using Tovarin::Utility::GenericUtilities::SwipeDirection;

namespace {
constexpr float TouchReach = 50.0F;
/// How long the tutorial's arrow shows before a touch anywhere opens the book.
constexpr float TutorialGrace = 1.0F;
/// The short move of the page that is being uncovered or covered.
constexpr float SettleDuration = 0.1F;

// The ids come out in the order of the dictionary. FillPages looks them up with a binary search,
// so that order has to be ascending.
std::vector<int> OwnedIds() {
    std::vector<int> ids;
    for (const auto& [id, entry] : GlobalSaveData::CollectedCardDictionary) {
        if (entry.isOpened) {
            ids.push_back(id);
        }
    }
    return ids;
}

} // namespace

void CollectionBookController::OnCreate() {
    GameplayEvents::OnCollectionBookStatusChanged.Subscribe(this,
                                                            &CollectionBookController::CollectionBookStatusChanged);
    GameplayEvents::OnShowCollectionTutorial.Subscribe(this, &CollectionBookController::ShowCollectionTutorial);
    CoreEventSystem::OnBookStandChanged.Subscribe(this, &CollectionBookController::BookReposition);
    GameManager::Instance()->OnGameStateChanged.Subscribe(this, &CollectionBookController::GameStateChanged);
    _collider = Object()->Get<Collider>();
}

void CollectionBookController::OnFirstFrame() {
    if (GlobalSaveData::Level() == 1) {
        _collider->SetEnabled(false);
    }
    commonTab->OnTabClicked.Subscribe(this, &CollectionBookController::CommonTabClicked);
    rareTab->OnTabClicked.Subscribe(this, &CollectionBookController::RareTabClicked);
    epicTab->OnTabClicked.Subscribe(this, &CollectionBookController::EpicTabClicked);
    CollectionBookEventSystem::OnCardOpenRewarded.Subscribe(this, &CollectionBookController::ChangePageNumbers);
    CollectionBookEventSystem::OnInitializeCollectionBook.Subscribe(this, &CollectionBookController::InitializePages);
}

// The opening touch ends the frame's work, so it is not also read as a swipe. Swipes count while
// _isActive is set, and TurnTo clears it for the length of a turn, so a swipe cannot start a
// second turn over the first.
void CollectionBookController::OnFrame() {
    if (_isClickable && IsOpeningTouch()) {
        _isClickable = false;
        OpenBook();
        return;
    }
    const SwipeDirection swipe = _isActive ? InputHandler::SwipeDirection() : SwipeDirection::None;
    if (swipe == SwipeDirection::Left && _currentPageIndex + 1 < std::ssize(_pages)) {
        _turn = StartRoutine(TurnPageLeft());
    } else if (swipe == SwipeDirection::Right && _currentPageIndex > 0) {
        _turn = StartRoutine(TurnPageRight());
    }
}

bool CollectionBookController::IsOpeningTouch() const {
    if (!InputHandler::GetMouseButtonDown() || !InputHandler::IsPointerOverWorld() || !IsRoomInView()) {
        return false;
    }
    // The room's buttons come back when the camera has arrived, and would then lie over the open book.
    if (_cameraController->brain->IsBlending()) {
        return false;
    }
    // The ray has to meet the book within TouchReach. While the tutorial's arrow is up, a touch
    // that misses counts too after the grace period: at 0.4 seconds it is ignored, at 1.2 it opens
    // the book.
    return InputHandler::RaycastWithMousePosition(TouchReach, bookLayer) ||
           (arrow->IsActiveSelf() && Time::Since(_startTime) > TutorialGrace);
}

bool CollectionBookController::IsRoomInView() const {
    // The state is still `Menu` in the store, and while the camera moves to a level that has been started.
    return _cameraController->ActiveCameraType() == CameraController::CameraType::IdleCamera;
}

void CollectionBookController::GameStateChanged(GameState /*oldState*/, GameState /*newState*/) {
    // A listener before this one may have changed the state again.
    _isClickable = GameManager::Instance()->CurrentGameState() == GameState::Menu;
}

void CollectionBookController::CollectionBookStatusChanged(bool isOpened) {
    if (isOpened) {
        OpenBook();
    } else {
        CloseBook();
    }
}

void CollectionBookController::ShowCollectionTutorial() {
    _collider->SetEnabled(true);
    if (!DebugOptions::IsCollectionBookUI) {
        arrow->SetActive(true);
        _startTime = Time::Now();
        clickMeParticle->Play();
        idleEnvironmentController->HideUnlockableCanvases();
    }
}

void CollectionBookController::BookReposition() {
    Object()->SetPosition(idleEnvironmentController->GetBookPosition());
}

void CollectionBookController::OpenBook() {
    // Opened again, it would remember its own camera as the one to go back to.
    if (_isBookOpen) {
        return;
    }

    Reports::GameEvent("collection_book_opened", {{"LevelID", GlobalSaveData::Level()}});
    // The pages have to exist and be reset before page 0 is shown below, since ResetBook leaves
    // them all hidden.
    InitializePages();
    _openTime = Time::Now();

    _collider->SetEnabled(false);
    arrow->SetActive(false);
    clickMeParticle->Stop();
    UIEventSystem::RaiseOnCloseMenuPanel();
    _cameraController->ActivateCollectionCamera(BookOpenDuration);

    _isActive = true;
    _isBookOpen = true;
    idleEnvironmentController->HideUnlockableCanvases();
    ChangePageSeen(0, true);
}

void CollectionBookController::CloseBook() {
    if (!_isBookOpen) {
        return;
    }

    Reports::GameEvent("collection_book_closed",
                       {{"LevelID", GlobalSaveData::Level()}, {"Time", Time::Since(_openTime)}});
    Common::HapticHelper::Play(Common::HapticType::LightImpact);
    SoundManager::Instance()->PlayCloseButton();
    _cameraController->DeActivateCollectionCamera(BookOpenDuration);
    // This has to come while _isActive is still set, or TabClicked would ignore it. It sends a
    // later page back towards page 0. During a turn it does nothing, and that turn ends by hiding
    // the pages, since _isBookOpen is false by then.
    CommonTabClicked();

    _isActive = false;
    _isBookOpen = false;
    // Touches stay refused until ReturnToRoom has waited out the camera's way back, unless a
    // change of game state sets the flag sooner.
    _isClickable = false;
    _collider->SetEnabled(true);
    StartRoutine(ReturnToRoom());
    CloseOthers(true);
}

Routine CollectionBookController::ReturnToRoom() {
    co_await Seconds(BookOpenDuration);
    // By now the player may have opened the book again, gone to the store or started a level.
    _isClickable = GameManager::Instance()->CurrentGameState() == GameState::Menu;
    if (_isClickable && IsRoomInView()) {
        idleEnvironmentController->ShowUnlockableCanvases();
    }
}

void CollectionBookController::InitializePages() {
    // Pages are made once and kept. FirstPageOf relies on this order, lowest rarity first.
    if (_pages.empty()) {
        AddPages(Rarity::Common, commonFontColor);
        AddPages(Rarity::Rare, rareFontColor);
        AddPages(Rarity::Epic, epicFontColor);
    }
    // Filling locks the slots again, those of owned cards included, so OpenCardsInBook has to run
    // after it.
    for (const Rarity rarity : {Rarity::Common, Rarity::Rare, Rarity::Epic}) {
        FillPages(rarity);
    }
    // Every time, as a book that was closed in the middle of a turn has not gone back to its first page.
    ResetBook();
    OpenCardsInBook(OwnedIds());
    ChangePageNumbers();
}

void CollectionBookController::AddPages(Rarity rarity, Color color) {
    const auto total = static_cast<int>(CollectionController::Instance()->AllCards(rarity).size());
    // One page for each started group of nine: 20 cards give first = 0, 9 and 18, so three pages,
    // the last with two cards. A rarity without cards gets no page.
    for (int first = 0; first < total; first += CollectionBookPage::SlotCount) {
        _pages.push_back(Instantiate(pageTemplate, Object()));
        _pages.back()->Initialize(rarity, CollectionController::Instance()->OpenCount(rarity), total, color);
    }
}

void CollectionBookController::FillPages(Rarity rarity) const {
    CardList cards = CollectionController::Instance()->AllCards(rarity);
    const std::vector<int> owned = OwnedIds();
    // The unowned cards go to the front in their old order, and the reversal then puts the owned
    // ones first. Catalog 1, 2, 3, 4 with 2 and 4 owned becomes 1, 3, 2, 4 and then 4, 2, 3, 1.
    std::stable_partition(cards.begin(), cards.end(),
                          [&](const MemeCardHandle& card) { return !std::ranges::binary_search(owned, card->id); });
    std::ranges::reverse(cards);

    const int firstPage = FirstPageOf(rarity);
    for (int i = 0; i < std::ssize(cards); ++i) {
        const auto [page, slot] = std::div(i, CollectionBookPage::SlotCount);
        _pages[firstPage + page]->Items[slot]->SetProperties(cards[i]);
    }
}

// Counts the pages of lower rarities. With three common and two rare pages, Rare gives 3 and Epic
// gives 5. Without epic pages that 5 equals the number of pages, so it has to be checked before it
// is used as an index.
int CollectionBookController::FirstPageOf(Rarity rarity) const {
    const auto isBefore = [rarity](const Ref<CollectionBookPage>& page) { return page->pageRarity < rarity; };
    return static_cast<int>(std::ranges::count_if(_pages, isBefore));
}

void CollectionBookController::OpenCardsInBook(const std::vector<int>& ids) const {
    for (const Ref<CollectionBookPage>& page : _pages) {
        page->OpenCardsInPage(ids);
    }
}

void CollectionBookController::ChangePageNumbers() {
    for (const Ref<CollectionBookPage>& page : _pages) {
        page->ChangeText(CollectionController::Instance()->OpenCount(page->pageRarity));
    }
}

void CollectionBookController::ResetBook() {
    // The routine goes first, as a turn that resumed later would overwrite the index set here.
    _turn.Stop();
    _currentPageIndex = 0;
    ShowTabOf(_currentPageIndex);
    for (const Ref<CollectionBookPage>& page : _pages) {
        // A tween left over from a broken-off turn would carry the page away from the pose set
        // next.
        KillTweens(page->Object());
        page->Object()->SetRotation((page == CurrentPage() ? currentPagePos : nextPagePos)->Rotation());
    }
    CloseOthers(true);
}

void CollectionBookController::CloseOthers(bool closeAll) const {
    for (int index = 0; index < std::ssize(_pages); ++index) {
        if (closeAll || index != _currentPageIndex) {
            ChangePageSeen(index, false);
        }
    }
}

void CollectionBookController::ChangePageSeen(int pageIndex, bool isOpen) const {
    const Ref<CollectionBookPage>& page = _pages.at(pageIndex);
    page->Object()->SetActive(isOpen);
    page->SetActive(isOpen);
}

void CollectionBookController::SetAllPageButtonsInactive() const {
    for (const Ref<CollectionBookPage>& page : _pages) {
        page->SetAllPageButtonsInactive();
    }
}

void CollectionBookController::TabClicked(Rarity rarity, const char* eventName) {
    // A tab leads to the first page of its rarity, also from a later page of the same one: with
    // three common pages, the common tab on page 2 turns back by two.
    const int page = FirstPageOf(rarity);
    if (_isActive && page != _currentPageIndex && page < std::ssize(_pages)) {
        Reports::GenericEvent(eventName);
        _turn = StartRoutine(page < _currentPageIndex ? TurnMultiplePagesRight(_currentPageIndex - page)
                                                      : TurnMultiplePagesLeft(page - _currentPageIndex));
    }
}

void CollectionBookController::ShowTabOf(int pageIndex) const {
    if (pageIndex >= std::ssize(_pages)) {
        return;
    }
    const Rarity rarity = _pages.at(pageIndex)->pageRarity;
    commonTab->SetOpen(rarity == Rarity::Common);
    rareTab->SetOpen(rarity == Rarity::Rare);
    epicTab->SetOpen(rarity == Rarity::Epic);
}

Routine CollectionBookController::TurnTo(int pageIndex) {
    Common::HapticHelper::Play(Common::HapticType::SoftImpact);
    SoundManager::Instance()->PlayPageSwipe();
    // From here to the end of the turn, swipes, tabs and ad buttons are refused. The target page
    // is shown before it moves, while the pages skipped on the way stay hidden.
    _isActive = false;
    SetAllPageButtonsInactive();
    ChangePageSeen(pageIndex, true);
    ShowTabOf(pageIndex);

    if (pageIndex > _currentPageIndex) {
        co_await SwingForward(pageIndex - _currentPageIndex);
    } else {
        co_await SwingBack(_currentPageIndex - pageIndex);
    }

    // The swings read the old index, so it changes after they are done. If the book was closed
    // meanwhile, it stays inactive and all its pages are hidden.
    _currentPageIndex = pageIndex;
    _isActive = _isBookOpen;
    CloseOthers(!_isBookOpen);
}

// From page 1 by two: pages 1 and 2 swing over in half a second, while page 3 settles in a tenth.
// Page 2 is hidden but has to move too, or a later turn back to it would start from the wrong
// side.
Routine CollectionBookController::SwingForward(int pagesNumber) {
    const int target = _currentPageIndex + pagesNumber;
    for (int index = _currentPageIndex; index < target; ++index) {
        Swing(index, previousPagePos, PageSwipeDuration);
    }
    Swing(target, currentPagePos, SettleDuration);
    co_await Seconds(PageSwipeDuration);
}

// From page 3 by two: page 1 swings back for 0.5 seconds, and page 3 stays open until 0.4 have
// passed, then gives way in the last 0.1. Page 2 is hidden, so it takes its new pose without a
// visible swing.
Routine CollectionBookController::SwingBack(int pagesNumber) {
    const int target = _currentPageIndex - pagesNumber;
    Swing(target, currentPagePos, PageSwipeDuration);
    co_await Seconds(PageSwipeDuration - SettleDuration);

    Swing(_currentPageIndex, nextPagePos, SettleDuration);
    for (int index = target + 1; index < _currentPageIndex; ++index) {
        Swing(index, nextPagePos, 0.0F);
    }
    co_await Seconds(SettleDuration);
}

void CollectionBookController::Swing(int pageIndex, const Ref<SceneObject>& pose, float seconds) const {
    TweenRotate(_pages.at(pageIndex)->Object(), pose->Rotation(), seconds);
}

} // namespace Jestrum
