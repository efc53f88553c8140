/*
 * Animates the people at the table: the drop onto a seat, and reactions made of an animator
 * trigger and a tweened face. Laugh is the shared routine; it calls two hooks, which Character
 * uses to start and stop its tears. Laughs and groans run as routines, so the methods that start
 * them do not wait for the end.
 */
#include "game/core/crowd/character.h"

#include "engine/core/random.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/data/debug_options.h"
#include "utilities/extensions.h"

namespace Jestrum {
namespace {

constexpr const char* SoftLaugh[] = {"laugh1", "laugh2", "laugh3"};
constexpr const char* HardLaugh[] = {"laugh4", "laugh5", "laugh6", "laugh7"};
constexpr const char* MaxLaugh[] = {"laugh8", "laugh9", "laugh10"};
constexpr const char* BadJoke[] = {"badJoke1", "badJoke2", "badJoke3"};

/// Where a figure starts its fall. The narrowest window sees about 13 above a seat at the table, and a fall that starts
/// in sight shows the figure hanging from the top edge, cut, while it gathers speed; from here it is out of sight in
/// every window and passes the edge already falling fast.
constexpr float DropHeight = 30.0F;
constexpr float FastestDrop = 0.8F;
constexpr float LongestReactionTime = 0.4F;

constexpr int LaughBursts = 3;
constexpr int FullLaugh = 100;
constexpr float FaceDuration = 0.5F;
constexpr int FaceShapeCount = 5;
constexpr int NewCharacterFaceShapeCount = 3;

} // namespace

void Figure::SetBlendShapeWeight(int weight) {
    const auto setFace = [this](float value) {
        const int shapeCount = DebugOptions::IsNewCharacter ? NewCharacterFaceShapeCount : FaceShapeCount;
        for (int shape = 0; shape < shapeCount; ++shape) {
            skinnedMeshRenderer->SetBlendShapeWeight(shape, value);
        }
    };
    // Shape 0 stands for the whole face, as setFace gives the shapes one common weight; a new
    // tween thus goes on from the present face.
    Engine::TweenValue(this, skinnedMeshRenderer->BlendShapeWeight(0), static_cast<float>(weight), FaceDuration,
                       setFace);
}

void Figure::SetTrigger(std::string_view trigger) {
    Object()->Get<Engine::Animator>()->SetTrigger(trigger);
}

void Figure::DropIn(float duration) {
    // The fall ends at local height 0, so only x and z are taken from here.
    const Engine::Vec3 seat = Object()->LocalPosition();
    Object()->SetLocalPosition({seat.x, DropHeight, seat.z});
    Engine::TweenLocalMoveY(Object(), 0.0F, duration).SetEase(dropEase);
}

Engine::Wait Figure::ReactionTime() {
    return Engine::Seconds(Engine::Random::Range(0.0F, LongestReactionTime));
}

// The trigger is taken by value because the routine outlives the call that passes it. Counted from
// the trigger, the bursts begin at about 0, 1 and 2 seconds; OnLaughEnded comes at 2.5, while the
// face still takes half a second to relax.
Engine::Routine Figure::Laugh(std::string trigger) {
    co_await ReactionTime();
    SetTrigger(trigger);

    for (int burst = 1; burst <= LaughBursts; ++burst) {
        OnLaughBurst();
        SetBlendShapeWeight(FullLaugh);
        // As long as the face tween, so that the face is at full laugh before it is sent back.
        co_await Engine::Seconds(FaceDuration);

        SetBlendShapeWeight(0);
        if (burst < LaughBursts) {
            co_await Engine::Seconds(FaceDuration);
        }
    }
    OnLaughEnded();
}

void Character::Entrance(float duration) {
    // Each member draws its own time, so the crowd does not land as one. The range expects a
    // duration of at least FastestDrop.
    DropIn(Engine::Random::Range(FastestDrop, duration));
}

void Character::LaughSoft() {
    StartRoutine(Laugh(Korvath::Utilities::Extensions::GetRandom(SoftLaugh)));
}

void Character::LaughHard() {
    StartRoutine(Laugh(Korvath::Utilities::Extensions::GetRandom(HardLaugh)));
}

void Character::LaughMax() {
    StartRoutine(Laugh(Korvath::Utilities::Extensions::GetRandom(MaxLaugh)));
}

void Character::DontLaugh() {
    StartRoutine(Groan());
}

Engine::Routine Character::Groan() {
    co_await ReactionTime();
    SetTrigger(Korvath::Utilities::Extensions::GetRandom(BadJoke));
}

void Character::PlayTear() {
    tear1->Play();
    tear2->Play();
}

void Character::StopTear() {
    tear1->Stop();
    tear2->Stop();
}

void OpponentCharacter::Entrance(float duration) {
    // The fall is set up first, so the figure is already at DropHeight when its object becomes
    // active.
    DropIn(duration);
    Object()->SetActive(true);
}

} // namespace Jestrum
