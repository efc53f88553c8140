#include "game/core/room/idle_unlockable_base.h"

#include "engine/assets/assets.h"
#include "engine/core/while_alive.h"
#include "engine/render/particle_system.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/idle_save_data.h"
#include "game/core/events/idle_events.h"
#include "game/core/levels/resource_system.h"
#include "game/core/room/idle_unlockable_canvas.h"
#include "game/core/room/idle_unlockable_resource.h"
#include "game/core/room/particle_pool.h"
#include "game/core/services/ad_manager.h"
#include "game/core/services/haptic_helper.h"
#include "game/core/services/reports.h"
#include "game/core/services/sound_manager.h"
#include "utilities/save/save_manager.h"

namespace Jestrum::Idle {

using namespace Engine;

namespace {

constexpr float EffectScale = 5.0F;

/// Both go with the frame's one store, as every gain does: whatever ends the program, the upgrade is never kept
/// without the coins that it cost, nor the other way round.
void StoreUpgradeAndCoins() {
    Tovarin::Utility::GenericUtilities::SaveManager::SaveClassAtFrameEnd(typeid(IdleSaveData));
    GlobalSaveData::Store();
}

} // namespace

void IdleUnlockableBase::OnCreate() {
    unlockableCanvas->OnButtonClicked.Subscribe(this, &IdleUnlockableBase::OnCanvasButtonClicked);
}

int IdleUnlockableBase::GetCurrentLevel() const {
    // Looked up each time, since loading or resetting the save class replaces its records. A missing record reads as
    // the start level; only an upgrade writes one.
    const auto record = IdleSaveData::UnlockablesData.find(ID());
    return record != IdleSaveData::UnlockablesData.end() ? record->second.level : StartLevel();
}

IdleUnlockableSaveData& IdleUnlockableBase::SaveData() {
    return IdleSaveData::UnlockablesData.try_emplace(ID(), IdleUnlockableSaveData{ID(), StartLevel()}).first->second;
}

int IdleUnlockableBase::Price() const {
    return presetData.prices.at(static_cast<std::size_t>(GetCurrentLevel()));
}

void IdleUnlockableBase::PrepareForRuntime(IdleUnlockableSaveData& /*saveData*/) {
    CheckStateChange();
    if (_state != UnlockableState::MaxedOut) {
        unlockableCanvas->SetButtonIcon(Assets::LoadSprite(presetData.buttonIcon));
    }
}

void IdleUnlockableBase::ShowCanvas() {
    CheckStateChange();
    if (_state != UnlockableState::MaxedOut) {
        unlockableCanvas->ShowCanvas();
    }
}

void IdleUnlockableBase::HideCanvas() {
    if (_state != UnlockableState::MaxedOut) {
        unlockableCanvas->HideCanvas();
    }
}

void IdleUnlockableBase::CheckStateChange() {
    if (IsMaxLevel()) {
        SetState(UnlockableState::MaxedOut);
    } else if (IsAlwaysRewarded()) {
        SetState(UnlockableState::AlwaysRewarded);
    } else if (_isForceRewarded || _upgradeCountThisSession >= presetData.maxConsecutiveUpgradeBeforeRewarded) {
        SetState(UnlockableState::Rewarded);
    } else if (const bool isAffordable = MoneyController::Instance()->CheckMoney(Price());
               isAffordable || _state != UnlockableState::Sufficient) {
        unlockableCanvas->SetPrice(Price());
        SetState(isAffordable ? UnlockableState::Sufficient : UnlockableState::InSufficient);
    } else {
        // What the player could buy a moment ago stays within reach, for an ad.
        EnforceRewarded(true);
    }
}

void IdleUnlockableBase::EnforceRewarded(bool isForced) {
    if (_state == UnlockableState::MaxedOut || _state == UnlockableState::AlwaysRewarded) {
        return;
    }

    _isForceRewarded = isForced;
    if (isForced) {
        SetState(UnlockableState::Rewarded);
    }
}

void IdleUnlockableBase::SetState(UnlockableState state) {
    _state = state;
    unlockableCanvas->SetState(state);
}

void IdleUnlockableBase::OnCanvasButtonClicked() {
    switch (_state) {
    case UnlockableState::Rewarded:
    case UnlockableState::AlwaysRewarded: ShowRewarded(); break;
    case UnlockableState::Sufficient: Buy(); break;
    case UnlockableState::InSufficient:
    case UnlockableState::MaxedOut: break;
    default: throw ArgumentOutOfRangeError("State", _state);
    }
}

void IdleUnlockableBase::Buy() {
    // The coins may have gone elsewhere since the button last looked at them.
    if (!MoneyController::Instance()->SpendMoney(Price())) {
        CheckStateChange();
        return;
    }

    // Asked for before the upgrade's own store, which holds it; ahead of what the upgrade may report of the room.
    const std::type_index classes[] = {typeid(IdleSaveData), typeid(GlobalSaveData)};
    Tovarin::Utility::GenericUtilities::SaveManager::SendOnceStored(
        classes, [name = presetData.buttonIconText, level = GetCurrentLevel() + 1] {
            Reports::GameEvent("environment_object_upgraded", {{"object_name", name}, {"upgrade_level", level}});
        });
    Upgrade(false);
}

void IdleUnlockableBase::ShowRewarded() {
    AdManager::Instance()->RequestReward(
        "idle_unlockable_" + presetData.buttonIconText, "menu_screen",
        Engine::WhileAlive(this, [this](bool isEarned) { RewardedFinished(isEarned); }));
}

void IdleUnlockableBase::RewardedFinished(bool isEarned) {
    // Two ads may have been asked for the one upgrade that was left.
    if (!isEarned || IsMaxLevel()) {
        return;
    }

    Upgrade(true);
    ResetSessionUpgradeCount();
    IdleEvents::RaiseOnUnlockableRewardedWatched();
}

void IdleUnlockableBase::Upgrade(bool isFromRewarded) {
    ++SaveData().level;
    ++_upgradeCountThisSession;
    // The room hears of it first: the last upgrade of a room moves the room on, in the same store.
    IdleEvents::RaiseOnUnlockableUpgraded(isFromRewarded);
    StoreUpgradeAndCoins();

    SoundManager::Instance()->PlayUpgrade();
    Common::HapticHelper::Play(Common::HapticType::MediumImpact);
    if (!IsAlwaysRewarded()) {
        IdleEvents::RaiseOnUnlockableUpgradedTransform(Object());
    }
    CheckStateChange();
}

Ref<IdleUnlockableResource> IdleUnlockableBase::CreateModel() const {
    const auto model = ResourceSystem::Instance()->GetUnlockableResource(ID(), GetCurrentLevel());
    if (!model) {
        throw Error("The room object {} has no model for level {}.", ID(), GetCurrentLevel());
    }
    return Instantiate(model, Object());
}

void IdleUnlockableBase::PlayEffect(ParticlePool& pool) const {
    const Ref<ParticleSystem> effect = pool.GetParticle();
    effect->Object()->SetParent(Object());
    effect->Object()->SetLocalPosition({});
    effect->Object()->SetLocalScale(EffectScale);
    effect->Play();
}

} // namespace Jestrum::Idle
