#pragma once

#include "engine/scene/component.h"
#include "widgets/effects/japanese_sun_pop.h"

namespace Jestrum::PackSelectionGame {

/// The burst of light behind a pack that is being opened.
class CardPackEffectCanvas : public Engine::Component {
public:
    Engine::Ref<Tovarin::UI::Widgets::JapaneseSunPop> sunPop;

    void PlaySunPop() { sunPop->PlayPop(); }
};

} // namespace Jestrum::PackSelectionGame
