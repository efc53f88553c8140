/*
 * Builds the current room from its prefab, counts the upgrades made in it and replaces it with the
 * next room once all counted ones are made. An upgrade arrives as an event, moves the bar, has the
 * buttons judged again and may mark the room complete. The event for the full bar then advances
 * the stored index and asks for the notice, whose callback rebuilds the room. Index and completion
 * mark live in the save, so a move cut off by the program's end can still be made at a later
 * launch. `SetLevelOrder` has to run before a room is built, since the index is a position in the
 * order it copies.
 */
#include "game/core/room/idle_environment_controller.h"

#include "engine/core/while_alive.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/idle_save_data.h"
#include "game/core/events/core_event_system.h"
#include "game/core/events/idle_events.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/levels/resource_system.h"
#include "game/core/room/idle_unlockable.h"
#include "game/core/services/camera_controller.h"
#include "game/core/services/reports.h"
#include "game/core/services/sound_manager.h"
#include "sdk/core/app_tracking/app_tracking_manager.h"
#include "sdk/core/marketing_sdk.h"
#include "utilities/save/save_manager.h"

namespace Jestrum::Idle {

using namespace Engine;
using CameraType = CameraController::CameraType;

namespace {

/// Attribution hears of this many rooms being completed.
constexpr int TrackedRoomCount = 3;

} // namespace

void IdleEnvironmentController::OnCreate() {
    MoneyController::OnMoneyAdded.Subscribe(this, &IdleEnvironmentController::MoneyAdded);
    IdleEvents::OnUnlockableUpgraded.Subscribe(this, &IdleEnvironmentController::UnlockableUpgraded);
    IdleEvents::OnUnlockableRewardedWatched.Subscribe(this, &IdleEnvironmentController::UnlockableRewardedWatched);
    IdleEvents::OnMaxUnlockableReached.Subscribe(this, &IdleEnvironmentController::MaxUnlockablesReached);
}

const std::vector<int>& IdleEnvironmentController::OrderInUse() const {
    // The fast pace wins when both switches are on.
    if (DebugOptions::IsFirstRoomUpgradeFast) {
        return environmentsOrderNewAb;
    }
    return DebugOptions::IsFirstRoomUpgradeSlow ? environmentsOrderAb : environmentsOrder;
}

// Works on a copy of the chosen order, so a switch flipped later changes nothing for the standing
// room until this runs again, as `SrAbChange` has it do.
void IdleEnvironmentController::SetLevelOrder() {
    _environmentsOrder = OrderInUse();
    // The index keeps its value; only an order shorter than it, chosen in a run, moves it to this order's last room.
    const int index = Engine::Range::HoldAgain<IdleSaveData>(
        "CurrentIdleEnvironmentIndex", IdleSaveData::CurrentIdleEnvironmentIndex, "the room order");
    if (index != IdleSaveData::CurrentIdleEnvironmentIndex) {
        // Another room: whether it is complete is read from its objects when it is built.
        IdleSaveData::IsCurrentRoomCompleted = false;
    }
    IdleSaveData::CurrentIdleEnvironmentIndex = index;
}

// The catalog is read once and kept, while the number of rooms is set on each call, because the
// order can change in a run. Before `SetLevelOrder` has filled the copy, the order comes straight
// from the switches. The pointer leads to a member that later calls update in place.
const RoomContent* IdleEnvironmentController::Content() {
    const std::vector<int>& order = _environmentsOrder.empty() ? OrderInUse() : _environmentsOrder;
    if (!_content) {
        const Engine::Ref<ResourceSystem> catalog = ResourceSystem::Instance();
        // Nothing is kept on this path, so a later call tries the catalog again.
        if (!catalog || !catalog->nameLooker) {
            return nullptr;
        }
        RoomContent content;
        std::optional<int> stoolPlaces;
        for (const IdleEnvironmentAsset& room : catalog->GetAllIdleEnvironments()) {
            // The stool count carries over between rooms, so the room with the fewest places sets
            // the limit: places of 8, 6 and 10 give 6. The first room is compared with itself.
            stoolPlaces = std::min(stoolPlaces.value_or(room.stoolPlaces), room.stoolPlaces);
            for (const IdleUnlockablePreset& preset : room.presets) {
                // `emplace` keeps the first entry, so an id met again in a later room doesn't
                // change its levels.
                content.levels.emplace(preset.id, std::pair(preset.startLevel, preset.maxLevel));
            }
        }
        content.stoolPlaces = stoolPlaces.value_or(0);
        _content = std::move(content);
    }
    _content->rooms = static_cast<int>(order.size());
    return &*_content;
}

void IdleEnvironmentController::InitSaveData() {
    const RoomContent* content = Content();
    if (content == nullptr) {
        throw Error("The room's content catalog is missing.");
    }
    // Only ids without a record get one, at their start level. Levels already loaded stay as they
    // are, and a save that lacks a newer object gains it here.
    for (const auto& [id, levels] : content->levels) {
        IdleSaveData::UnlockablesData.emplace(id, IdleUnlockableSaveData{id, levels.first});
    }
}

// Hiding comes second because it walks the objects of the room that the first call builds.
void IdleEnvironmentController::PrepareForRuntime() {
    CreateCurrentEnvironment();
    HideUnlockableCanvases();
}

void IdleEnvironmentController::CreateCurrentEnvironment() {
    if (_environmentsOrder.empty()) {
        throw Error("The room order is empty.");
    }
    // Held to the order in use when it was loaded, and whenever the order was chosen since.
    const int index = IdleSaveData::CurrentIdleEnvironmentIndex;
    // The order holds room ids and the index is a place in it: with the order 4, 2, 7 and index 1,
    // the room with id 2 is built.
    _activeEnvironment =
        Instantiate(ResourceSystem::Instance()
                        ->GetIdleEnvironmentById(_environmentsOrder.at(static_cast<std::size_t>(index)))
                        .prefab);
    // Comes before the loop below, in which the stool object sets its stools on the anchors it has
    // by then and throws if they are too few.
    _activeEnvironment->PrepareStools();
    // The cameras belong to the room just built, so each rebuild registers its own under the same
    // three types.
    cameraController->AddMinigameCamera(CameraType::IdleCamera, _activeEnvironment->idleCamera);
    cameraController->AddMinigameCamera(CameraType::CollectionCamera, _activeEnvironment->collectionBookCamera);
    cameraController->AddMinigameCamera(CameraType::StoreCamera, _activeEnvironment->storeCamera);

    for (const auto& unlockable : _activeEnvironment->unlockables) {
        const auto record = IdleSaveData::UnlockablesData.find(unlockable->ID());
        if (record == IdleSaveData::UnlockablesData.end()) {
            throw Error("The room object {} has no save record.", unlockable->ID());
        }
        unlockable->PrepareForRuntime(record->second);
    }
    // A room in which no object counts has 0 of 0 upgrades, so it passes this test as well.
    if (!IdleSaveData::IsCurrentRoomCompleted && GetCurrentUnlockableAmount() == GetMaxUnlockableAmount()) {
        // Complete, but not marked so: a save from before the mark. An earlier build reported the last room at its
        // full bar and kept it; any other room is completed now, stored at once, and its full bar moves on.
        using Tovarin::Utility::GenericUtilities::SaveManager;
        if (IsInLastRoom()) {
            IdleSaveData::IsCurrentRoomCompleted = true;
            SaveManager::SaveClassAtFrameEnd(typeid(IdleSaveData));
        } else {
            CompleteRoom();
        }
    }
    UIEventSystem::RaiseOnSetMaxUnlockableAmount(GetCurrentUnlockableAmount(), GetMaxUnlockableAmount());
}

// Needs a standing room, since the rebuild destroys it first. The order is chosen before that
// because the rebuild looks its room up there.
void IdleEnvironmentController::SrAbChange() {
    SetLevelOrder();
    CreateNewEnvironmentCallback();
}

void IdleEnvironmentController::ShowUnlockableCanvases() {
    if (GlobalSaveData::Level() == 1) {
        return;
    }

    // Set only past the check above: on the first level the store stays closed, so added money
    // leaves the buttons alone and a rebuilt room has its buttons hidden.
    _isStoreOpen = true;
    for (const auto& unlockable : _activeEnvironment->unlockables) {
        unlockable->ShowCanvas();
    }
    UIEventSystem::RaiseOnUnlockableCanvasShown(true);
}

void IdleEnvironmentController::HideUnlockableCanvases() {
    _isStoreOpen = false;
    for (const auto& unlockable : _activeEnvironment->unlockables) {
        unlockable->HideCanvas();
    }
    UIEventSystem::RaiseOnUnlockableCanvasShown(false);
}

// Also runs after each ad that was watched to its reward. The force flag and the object's own
// count are cleared before the check, since either of them would make it choose the ad again.
void IdleEnvironmentController::ResetUnlockedCounts() {
    _unlockablesUnlockedThisSession = 0;
    for (const auto& unlockable : _activeEnvironment->unlockables) {
        unlockable->EnforceRewarded(false);
        unlockable->ResetSessionUpgradeCount();
        unlockable->CheckStateChange();
    }
}

Vec3 IdleEnvironmentController::GetTablePosition() const {
    return _activeEnvironment->tableUnlockable->GetTablePosition();
}

Vec3 IdleEnvironmentController::GetBookPosition() const {
    return _activeEnvironment->bookStandUnlockable->GetTablePosition();
}

Vec3 IdleEnvironmentController::GetStorePosition() const {
    return _activeEnvironment->StorePosition();
}

int IdleEnvironmentController::GetMaxUnlockableAmount() const {
    return SumOverCounted(&IdleUnlockableBase::GetMaxLevel);
}

int IdleEnvironmentController::GetCurrentUnlockableAmount() const {
    return SumOverCounted(&IdleUnlockableBase::GetCurrentLevel);
}

// Taking off the start level turns levels into upgrades: an object that starts at 1, stands at 3
// and ends at 4 adds 2 to the current amount and 3 to the maximum. Objects always paid by ads are
// left out, so they can't hold up a room's completion.
int IdleEnvironmentController::SumOverCounted(int (IdleUnlockableBase::*level)() const) const {
    int upgrades = 0;
    for (const auto& unlockable : _activeEnvironment->unlockables) {
        if (!unlockable->IsAlwaysRewarded()) {
            upgrades += std::invoke(level, *unlockable) - unlockable->StartLevel();
        }
    }
    return upgrades;
}

// Judged from the levels themselves, whereas `IsNewRoomNoticeOwed` goes by the stored mark.
bool IdleEnvironmentController::CheckIfNewEnvironmentReq() const {
    return !IsInLastRoom() && GetCurrentUnlockableAmount() == GetMaxUnlockableAmount();
}

bool IdleEnvironmentController::IsNewRoomNoticeOwed() const {
    return IdleSaveData::IsCurrentRoomCompleted && !IsInLastRoom();
}

bool IdleEnvironmentController::IsInLastRoom() const {
    // With five rooms, index 4 is the last, as 4 + 1 reaches 5. An empty order also counts as
    // being in the last room.
    return IdleSaveData::CurrentIdleEnvironmentIndex + 1 >= std::ssize(_environmentsOrder);
}

// The amount isn't needed, since each button compares its price with the coins held. Closed
// buttons can wait: `ShowCanvas` checks them again.
void IdleEnvironmentController::MoneyAdded(int /*amount*/) {
    if (_isStoreOpen) {
        for (const auto& unlockable : _activeEnvironment->unlockables) {
            unlockable->CheckStateChange();
        }
    }
}

// Runs inside the object's `Upgrade`, after its level has risen and before the store is asked for,
// so what changes here is stored with the level.
void IdleEnvironmentController::UnlockableUpgraded(bool isFromRewarded) {
    UIEventSystem::RaiseOnUnlockablePercentChanged(GetCurrentUnlockableAmount());
    if (!isFromRewarded) {
        ++_unlockablesUnlockedThisSession;
    }

    for (const auto& unlockable : _activeEnvironment->unlockables) {
        // With a threshold of 3, the first two purchases leave each button to its own check, and
        // the third turns them to ads. An object that has just reached its top is put right by the
        // check that ends its own `Upgrade`.
        if (_unlockablesUnlockedThisSession < upgradeThresholdForSameSession) {
            unlockable->CheckStateChange();
        } else {
            unlockable->EnforceRewarded(true);
        }
    }
    // Upgrades of objects always paid by ads leave the amounts as they are: a room is completed once.
    if (!IdleSaveData::IsCurrentRoomCompleted && GetCurrentUnlockableAmount() == GetMaxUnlockableAmount()) {
        CompleteRoom();
    }
}

void IdleEnvironmentController::CompleteRoom() {
    using Tovarin::Utility::GenericUtilities::SaveManager;
    IdleSaveData::IsCurrentRoomCompleted = true;
    const int index = IdleSaveData::CurrentIdleEnvironmentIndex;
    // Indices 0, 1 and 2 are reported as rooms 1, 2 and 3. The number is captured by value,
    // because the index may have moved on by the time the event is sent.
    if (index < TrackedRoomCount) {
        const std::type_index room[] = {typeid(IdleSaveData)};
        SaveManager::SendOnceStored(room, [number = std::to_string(index + 1)] {
            if (const auto tracking = Sdk::MarketingSDK::AppTracking()) {
                tracking->TrackEvent("environment_level_" + number, Sdk::StringMap{{"value", number}});
            }
        });
    }
}

void IdleEnvironmentController::MaxUnlockablesReached() {
    // The last room stays; a notice once shown is not owed again.
    if (!IsNewRoomNoticeOwed()) {
        return;
    }

    using Tovarin::Utility::GenericUtilities::SaveManager;
    SoundManager::Instance()->PlayNextEnvironment();
    // A reference into the save, so the increment changes the stored index; the lambda below takes
    // a copy of the new value. Leaving the first room reports 1.
    int& index = IdleSaveData::CurrentIdleEnvironmentIndex;
    ++index;
    // The mark speaks of the room at the index. Left set, it would make the next room's notice
    // owed at once.
    IdleSaveData::IsCurrentRoomCompleted = false;
    // Reported once the disk holds the move: a launch after a kill before it shows the notice again, and reports
    // it then.
    const std::type_index room[] = {typeid(IdleSaveData)};
    SaveManager::SendOnceStored(room, [index] {
        Reports::GameEvent("new_environment_unlocked", {{"environment_level", index}});
    });
    // Until the callback runs, the old room still stands although the index already names the new
    // one.
    UIEventSystem::RaiseOnShowNewEnvironmentUI(Engine::WhileAlive(this, [this] { CreateNewEnvironmentCallback(); }));
}

void IdleEnvironmentController::CreateNewEnvironmentCallback() {
    Destroy(Ref(_activeEnvironment->Object()));
    CreateCurrentEnvironment();

    // The new room's buttons are built shown, which is right only where the old room's were.
    if (!_isStoreOpen) {
        std::ranges::for_each(_activeEnvironment->unlockables, &IdleUnlockableBase::HideCanvas);
    }

    // Raised once the new room is in place, so that a listener asking for the table or book
    // position gets the new one. The camera follows last, as the build has just registered it.
    CoreEventSystem::RaiseOnBookStandChanged();
    CoreEventSystem::RaiseOnTableChanged();
    CoreEventSystem::RaiseOnEnvironmentChanged();
    cameraController->ActivateCamera(CameraType::IdleCamera);
}

} // namespace Jestrum::Idle
