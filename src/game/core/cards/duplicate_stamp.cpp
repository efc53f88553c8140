/*
 * Plays the stamp as one scale tween, kept in a field so that Hide can end it midway.
 */
#include "game/core/cards/duplicate_stamp.h"

#include "engine/tween/transform_tweens.h"

namespace Jestrum {

Engine::Tween DuplicateStamp::Stamp() {
    Object()->SetLocalScale(startScale);
    Object()->SetLocalPosition(stampPosition);
    Object()->SetLocalEuler(stampEuler);

    _stampSeq = Engine::TweenScale(Object(), endScale, scaleTime).SetEase(scaleEase);
    return _stampSeq;
}

void DuplicateStamp::Hide() {
    // A live tween would scale the hidden stamp up again.
    _stampSeq.Kill();
    Object()->SetLocalScale(0.0F);
}

} // namespace Jestrum
