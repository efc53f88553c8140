#pragma once

#include "engine/scene/scene.h"
#include "game/screens/ui_panel.h"

#include <vector>

namespace Tovarin::UI::Widgets {
class JapaneseSunPop;
}

namespace Jestrum {
class Card2D;
}

namespace Jestrum::UI {

/// Base of the panels that present a win as a growing fan, in which duplicates are stamped. The cards must be in the
/// collection before the panel is shown.
class CardFanPanel : public UIPanel {
public:
    Engine::Template<Card2D> cardPrefab;
    Engine::Ref<Engine::SceneObject> cardsRoot;
    Engine::Ref<Tovarin::UI::Widgets::JapaneseSunPop> sunPop;
    Engine::Vec3 center;
    /// Degrees between neighbours.
    float rotationOffset = 0.0F;
    float cardOffset = 0.0F;
    float appearInterval = 0.0F;
    /// The fan is scaled to this width, but by no more than `maxFanScale`.
    float fanWidth = 0.0F;
    float maxFanScale = 1.0F;

    /// Whether card `index` of this showing was the player's before. Of several copies of a new card, the first is new.
    bool CheckDuplicate(int index) const;
    /// The cards of this showing, or of the next one.
    const std::vector<int>& Ids() const { return ids; }

protected:
    /// Pops the sun and puts the cards of `ids` in their pool objects, at scale zero.
    void FillFan();
    Engine::Routine AppearCards();
    void SwitchCardsOff();

    std::vector<int> ids;
    /// The first `ids.size()` belong to this showing.
    std::vector<Engine::Ref<Card2D>> cards;
};

} // namespace Jestrum::UI
