/*
 * Lays out a replay offer as a ribbon, a button to accept and one to decline, and hands both
 * buttons to the offer object.
 */
#include "scenes/bonus_games/replay_offer_scene.h"

#include "game/minigames/replay_offer/replay_offer_ui.h"
#include "scenes/theme/motion.h"
#include "scenes/theme/theme.h"

namespace Jestrum::Scenes {

using namespace Theme;

void DressReplayOffer(ReplayOfferUI& offer, const std::string& prizeTerm, const std::string& acceptTerm,
                      float ribbonHeight) {
    Engine::SceneObject& root = *offer.Object();

    const auto prize = Group(root, "Prize", At::Center(0.0F, ribbonHeight).Size(900.0F, 190.0F));
    Ribbon(prize, Term(prizeTerm), At::Center().Size(900.0F, 190.0F), Hue::Red);
    PopIn(prize);

    // Both buttons are measured from the bottom edge with the banner's height added, so they stay
    // clear of it.
    const auto accept = Group(root, "Accept", At::Bottom(0.0F, BannerHeight + 235.0F).Size(700.0F, 190.0F));
    // A group inside a group: the entrance works on the outer one and the lasting pulse on the
    // inner one, so the two never animate the same object.
    const auto pulse = Group(accept, "Pulse");
    offer.rewardedButton = RewardedButton(pulse, Term(acceptTerm), At::Center().Size(700.0F, 190.0F));
    PopIn(accept, 0.1F);
    Pulse(pulse);

    offer.noThanksButton = NoThanks(root, At::Bottom(0.0F, BannerHeight + 68.0F));
}

} // namespace Jestrum::Scenes
