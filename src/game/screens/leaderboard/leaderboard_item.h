#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace UI {

struct PlayerInfo {
    std::string name;
    int rank = 0;
    /// The avatar.
    Engine::SpriteHandle pp;
    int commonCardCount = 0;
    int rareCardCount = 0;
    int epicCardCount = 0;
    int totalPoint = 0;
};

/// One row of the leaderboard. A row that would rank above 1 is switched off.
class LeaderboardItem : public Engine::Component {
public:
    static constexpr std::string_view RankSign = ".";

    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> rankText;
    Engine::Ref<Engine::Text> totalPointText;
    Engine::Ref<Engine::Image> pp;
    Engine::SpriteHandle playerBg;
    Engine::SpriteHandle defaultBg;
    Engine::Ref<Engine::Image> bgImage;
    Engine::Ref<Engine::Image> trophy;
    Engine::Ref<Engine::Text> commonCount;
    Engine::Ref<Engine::Text> rareCount;
    Engine::Ref<Engine::Text> epicCount;
    Engine::Ref<Engine::SceneObject> commonCardBG;
    Engine::Ref<Engine::SceneObject> rareCardBG;
    Engine::Ref<Engine::SceneObject> epicCardBG;

    /// As `SetRank` last showed it.
    int rank = 0;
    bool isPlayerItem = false;

    Engine::Ref<Engine::RectTransform> Rect() const { return Engine::RectOf(*this); }

    void InitItem(bool isPlayer, const PlayerInfo& info);
    /// Leaves the background as it is.
    void UpgradeItem(const PlayerInfo& info);
    void SetRank(int newRank);
    /// Counts each rarity up from its saved number to the collection's, one after the other, and then shows the total.
    void AnimateCardTypeCounts(float time, int totalPoint);

private:
    Engine::Routine CountUp(float delay, float time, Engine::Ref<Engine::Text> label,
                            Engine::Ref<Engine::SceneObject> icon, int from, int to);
    Engine::Routine ShowTotal(float delay, float time, int totalPoint);
};

} // namespace UI
