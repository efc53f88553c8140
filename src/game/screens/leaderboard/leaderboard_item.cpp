/*
 * Fills one leaderboard row from a `PlayerInfo` and animates its card counts and total. `InitItem`
 * picks the background and hands the rest to `UpgradeItem`, which writes the texts and sends the
 * rank through `SetRank`. `AnimateCardTypeCounts` works out a start delay for each count, then
 * starts separate routines that wait out their delays side by side.
 */
#include "game/screens/leaderboard/leaderboard_item.h"

#include "engine/tween/transform_tweens.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/data/global_save_data.h"

namespace UI {
namespace {

using Engine::Ref;
using Jestrum::Rarity;

constexpr float SwollenScale = 1.7F;

void Swell(const Ref<Engine::SceneObject>& object, float time) {
    Engine::Sequence::Create(object)
        .Append(Engine::TweenScale(object, SwollenScale, time / 2.0F))
        .Append(Engine::TweenScale(object, 1.0F, time / 2.0F));
}

} // namespace

void LeaderboardItem::InitItem(bool isPlayer, const PlayerInfo& info) {
    isPlayerItem = isPlayer;
    bgImage->SetSprite(isPlayer ? playerBg : defaultBg);
    UpgradeItem(info);
}

void LeaderboardItem::UpgradeItem(const PlayerInfo& info) {
    SetRank(info.rank);
    nameText->SetText(info.name);
    pp->SetSprite(info.pp);
    commonCount->SetText(std::to_string(info.commonCardCount));
    rareCount->SetText(std::to_string(info.rareCardCount));
    epicCount->SetText(std::to_string(info.epicCardCount));
    totalPointText->SetText(std::to_string(info.totalPoint));
}

void LeaderboardItem::SetRank(int newRank) {
    rank = newRank;
    rankText->SetText(fmt::format("{}{}", rank, RankSign));
    // A row switched off at rank 0 comes back on as soon as it is given a rank of 1 or more.
    Object()->SetActive(rank >= 1);
}

void LeaderboardItem::AnimateCardTypeCounts(float time, int totalPoint) {
    float delay = 0.0F;
    const auto animate = [&](Rarity rarity, int saved, const auto& label, const auto& icon) {
        const auto owned = Jestrum::CollectionController::Instance()->OpenCount(rarity);
        // An unchanged rarity takes no turn and adds no delay. With a `time` of 1 and only common
        // and epic changed, common starts at 0, epic at 0.5 and the total at 1.
        if (owned != saved) {
            StartRoutine(CountUp(delay, time, label, icon, saved, owned));
            delay += time / 2.0F;
        }
    };

    // Both counts are read during this call, not when a count starts, so the saved ones must still
    // be the old ones here.
    animate(Rarity::Common, GlobalSaveData::CommonCardCount, commonCount, commonCardBG);
    animate(Rarity::Rare, GlobalSaveData::RareCardCount, rareCount, rareCardBG);
    animate(Rarity::Epic, GlobalSaveData::EpicCardCount, epicCount, epicCardBG);
    StartRoutine(ShowTotal(delay, time, totalPoint));
}

// The references are taken by value because the routine runs on after its caller has returned.
Engine::Routine LeaderboardItem::CountUp(float delay, float time, Ref<Engine::Text> label,
                                         Ref<Engine::SceneObject> icon, int from, int to) {
    co_await Engine::Seconds(delay);
    Swell(icon, time);
    Engine::TweenValue(label, from, to, time, [label](int shown) { label->SetText(std::to_string(shown)); });
}

Engine::Routine LeaderboardItem::ShowTotal(float delay, float time, int totalPoint) {
    co_await Engine::Seconds(delay);
    Swell(trophy->Object(), time);
    Swell(totalPointText->Object(), time);
    totalPointText->SetText(std::to_string(totalPoint));
}

} // namespace UI
