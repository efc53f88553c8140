/*
 * Shows the level of a room object as models in the scene, for objects with a single model and for
 * the stools. On an upgrade the base class raises the level and has it stored, then a routine
 * plays the effects, waits briefly and swaps the old models for new ones. Models are built for the
 * level held at that moment, so the base has to run before the swap starts. Changes of the table
 * and book stand are announced after the swap, the stool count before it.
 */
#include "game/core/room/idle_unlockable.h"

#include "engine/render/particle_system.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/idle_save_data.h"
#include "game/core/events/core_event_system.h"
#include "game/core/room/idle_unlockable_resource.h"
#include "game/core/room/particle_pool.h"

namespace Jestrum::Idle {

using namespace Engine;

namespace {

/// The puff needs this long to hide the old model.
constexpr float SwapDelay = 0.1F;
constexpr float StoolEffectDelay = 0.15F;
constexpr float StoolPofScale = 2.0F;
constexpr float NewCharacterStoolScale = 1.26F;

} // namespace

void IdleUnlockable::PrepareForRuntime(IdleUnlockableSaveData& saveData) {
    IdleUnlockableBase::PrepareForRuntime(saveData);
    if (GetCurrentLevel() > 0) {
        _activeUnlockableResource = CreateModel();
    }
}

void IdleUnlockable::Upgrade(bool isFromRewarded) {
    IdleUnlockableBase::Upgrade(isFromRewarded);
    // If another upgrade falls within the delay, the first swap already builds the newer level and
    // the second builds it again.
    StartRoutine(SwapModel());
}

// Needs a standing model: there is none at level 0, nor after the first upgrade until the swap is
// done.
Vec3 IdleUnlockable::GetTablePosition() const {
    return _activeUnlockableResource->Object()->Get<IdleTable>()->CenterPosition();
}

Routine IdleUnlockable::SwapModel() {
    PlayEffect(*ParticlesController::Instance()->pofPool);
    PlayEffect(*ParticlesController::Instance()->confettiPool);
    co_await Seconds(SwapDelay);

    if (_activeUnlockableResource) {
        Destroy(Ref(_activeUnlockableResource->Object()));
    }
    _activeUnlockableResource = CreateModel();

    if (presetData.isTable) {
        CoreEventSystem::RaiseOnTableChanged();
    } else if (presetData.isBookStand) {
        CoreEventSystem::RaiseOnBookStandChanged();
    }
}

void StoolUnlockable::PrepareForRuntime(IdleUnlockableSaveData& saveData) {
    IdleUnlockableBase::PrepareForRuntime(saveData);
    CreateStools();
}

void StoolUnlockable::Upgrade(bool isFromRewarded) {
    // Before the base stores the upgrade, so that the new seats are stored with it.
    IdleSaveData::StoolCount =
        Engine::Range::CountOn<IdleSaveData>("StoolCount", IdleSaveData::StoolCount, presetData.stoolUpgradeCount);
    // Kept equal to the room's count before the base asks for the store, which covers both save
    // classes.
    GlobalSaveData::StoolCount = IdleSaveData::StoolCount;
    IdleUnlockableBase::Upgrade(isFromRewarded);

    StartRoutine(SwapStools());
    CoreEventSystem::RaiseOnStoolCountChanged();
}

// Three stools in a room of eight places give the first three anchors. The span points into
// `_stoolPositions`, so it must not be kept past a call of `SetPositions`.
std::span<const Ref<SceneObject>> StoolUnlockable::Seats() const {
    // The stored count was held on loading to the places that every room has.
    const auto count = static_cast<std::size_t>(IdleSaveData::StoolCount);
    if (IdleSaveData::StoolCount < 0 || count > _stoolPositions.size()) {
        throw Error("The room has {} stool places for {} stools.", _stoolPositions.size(), IdleSaveData::StoolCount);
    }
    return std::span(_stoolPositions).first(count);
}

// Appends to `_stools`, so the list has to be empty beforehand, or stools would double up on the
// seats.
void StoolUnlockable::CreateStools() {
    for (const Ref<SceneObject>& seat : Seats()) {
        const Ref<SceneObject>& stool = _stools.emplace_back(CreateModel()->Object());
        stool->SetPosition(seat->Position());
        stool->SetRotation(seat->Rotation());
        if (DebugOptions::IsNewCharacter) {
            stool->SetLocalScale(NewCharacterStoolScale);
        }
    }
}

Routine StoolUnlockable::SwapStools() {
    co_await Seconds(StoolEffectDelay);

    // The count has already risen, so the new seat gets its puff too. The seats are read again
    // when the stools are built.
    for (const Ref<SceneObject>& seat : Seats()) {
        const Ref<ParticleSystem> pof = ParticlesController::Instance()->pofPool->GetParticle();
        pof->Object()->SetPosition(seat->Position());
        pof->Object()->SetLocalScale(StoolPofScale);
        pof->Play();
        PlayEffect(*ParticlesController::Instance()->confettiPool);
    }
    co_await Seconds(SwapDelay);

    // The exchange empties the member before the old stools go, which leaves `CreateStools` a
    // clean list.
    for (const Ref<SceneObject>& stool : std::exchange(_stools, {})) {
        Destroy(stool);
    }
    CreateStools();
}

} // namespace Jestrum::Idle
