/*
 * Starts GameManager's single connection check as a routine on each press of the button, and does
 * nothing with the outcome here.
 */
#include "game/screens/overlays/internet_connection_checker.h"

#include "game/core/flow/game_manager.h"

namespace Jestrum::UI {

void InternetConnectionChecker::OnCreate() {
    continueButton->OnClick.Subscribe(this, &InternetConnectionChecker::CheckContinue);
}

void InternetConnectionChecker::CheckContinue() {
    StartRoutine(GameManager::Instance()->CheckInternetConnectionOnce());
}

} // namespace Jestrum::UI
