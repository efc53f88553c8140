/*
 * Dresses the cheer for the side that played by setting colour, text and tilt together, so nothing
 * of the previous side remains. The opponent's name is used only for the opponent's card.
 */
#include "game/core/card_round/screen/card_cheer.h"

#include "engine/assets/localization.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Jestrum {

void CardCheer::ShowSide(bool isOpponent, const std::string& opponentName) {
    namespace Localization = Engine::Localization;
    band->SetColor(isOpponent ? opponentColor : playerColor);
    sideText->SetText(isOpponent ? Localization::Format("CardRound/TheirCard", opponentName)
                                 : Localization::Translate("CardRound/YourCard"));
    Object()->SetLocalEuler({0.0F, 0.0F, isOpponent ? -lean : lean});
}

} // namespace Jestrum
