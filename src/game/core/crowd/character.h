#pragma once

#include "engine/scene/component.h"
#include "engine/tween/ease.h"

#include <span>
#include <string>
#include <string_view>

namespace Engine {
class MeshRenderer;
class ParticleSystem;
} // namespace Engine

namespace Jestrum {

class CardControllerOpponent;

/// What the people at the table share: an animator on their object, a face that laughs, and a way of dropping in.
class Figure : public Engine::Component {
public:
    /// Its first blend shapes make the laughing face.
    Engine::Ref<Engine::MeshRenderer> skinnedMeshRenderer;
    /// How the drop onto its seat runs.
    Engine::Ease dropEase = Engine::Ease::OutQuad;

    void Idle() { SetTrigger("goIdle"); }
    /// Eases the face towards a weight from 0 to 100.
    void SetBlendShapeWeight(int weight);

protected:
    void SetTrigger(std::string_view trigger);
    void DropIn(float duration);
    /// Nobody reacts at quite the same moment.
    static Engine::Wait ReactionTime();
    /// The trigger's clip, with three bursts of the face.
    Engine::Routine Laugh(std::string trigger);

    virtual void OnLaughBurst() {}
    virtual void OnLaughEnded() {}
};

/// One member of the crowd.
class Character : public Figure {
public:
    Engine::Ref<Engine::ParticleSystem> tear1;
    Engine::Ref<Engine::ParticleSystem> tear2;

    /// Drops onto the stool, in `duration` seconds at the most.
    void Entrance(float duration);
    void LaughSoft();
    void LaughHard();
    void LaughMax();
    void DontLaugh();
    void PlayTear();
    void StopTear();

private:
    void OnLaughBurst() override { PlayTear(); }
    void OnLaughEnded() override { StopTear(); }

    Engine::Routine Groan();
};

/// The opponent across the table, who brings a hand of cards along.
class OpponentCharacter : public Figure {
public:
    Engine::Ref<CardControllerOpponent> opponentCardController;

    void Entrance(float duration);
    void OpponentLaugh() { StartRoutine(Laugh("laugh")); }
    void OpponentNoLaugh() { SetTrigger("noLaugh"); }
};

} // namespace Jestrum
