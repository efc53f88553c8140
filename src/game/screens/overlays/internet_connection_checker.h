#pragma once

#include "engine/ui/selectable.h"

namespace Jestrum::UI {

/// The retry button of the offline notice: each press tests the connection once.
class InternetConnectionChecker : public Engine::Component {
public:
    Engine::Ref<Engine::Button> continueButton;

private:
    void OnCreate() override;

    void CheckContinue();
};

} // namespace Jestrum::UI
