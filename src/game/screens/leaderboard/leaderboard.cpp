/*
 * Plays the player's climb or fall on a board whose rivals are made up on the spot. `InitBoard`
 * needs the rows and names that `OnFirstFrame` collects; it works out the old and new totals,
 * fills the rows and saves the new rank at once. `UpdateUserRank` then animates from the old state
 * to the new, with `MoveLoop` going rank by rank over a fixed set of rows that are recycled as the
 * list scrolls. The first run ends with the offer of an ad for a further climb, the run after it
 * with `LeaderBoardCompleted`.
 */
#include "game/screens/leaderboard/leaderboard.h"

#include "engine/assets/localization.h"
#include "engine/core/random.h"
#include "engine/core/reflection.h"
#include "engine/core/while_alive.h"
#include "engine/platform/paths.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/services/ad_manager.h"
#include "game/screens/switching.h"
#include "utilities/extensions.h"

#include <algorithm>
#include <numeric>

namespace UI {
namespace {

using Engine::Ref;
using Jestrum::Rarity;
using Jestrum::UI::SetButtonsActive;
using Korvath::Utilities::Extensions::GetRandom;
namespace Random = Engine::Random;

/// In the saved rank and card points: the board has never been shown.
constexpr int NotYet = -1;
constexpr int HiddenRowCount = 2;
constexpr float PlayerRankScale = 1.175F;

constexpr float PulseDuration = 0.5F;
constexpr float HighlightDuration = 0.8F;
constexpr float CountDuration = 0.8F;
constexpr float BoostDelay = 0.5F;
constexpr float LeaveDelayUnchanged = 1.0F;
constexpr float LeaveDelayChanged = 2.0F;
/// Steps that are over sooner than a frame are not worth a tween.
constexpr float ShortestSlide = 1.0F / 60.0F;

} // namespace

void Leaderboard::Initialize() {
    SetButtonsActive({rewardedButton, thanksButton}, false);
    isRewardedButtonSeen = false;
}

void Leaderboard::InitBoard(int rankUpgradeCount, int extraPoint) {
    const int cardPoints = CalculateCardPoints();
    const int savedCardPoints = GlobalSaveData::TotalCardPointOnLeaderBoard;
    const int bonusPoints = GlobalSaveData::TotalPointOnLeaderBoard;

    // The old total comes from the saved values, the new one from the present collection plus
    // `extraPoint`. The bonus points are part of both, so cards won since the last showing count
    // as a gain.
    _previousPlayerTotalPoint = savedCardPoints == NotYet ? 0 : savedCardPoints + bonusPoints;
    _currentPoint = _previousPlayerTotalPoint;
    _lastPoint = extraPoint + bonusPoints + cardPoints;
    // As loaded, and held there by its row; the first frame has placed a new player.
    _playerRank = GlobalSaveData::UserRank;
    _currentUserRank = _playerRank;
    _upgradeCount = _previousPlayerTotalPoint < _lastPoint ? rankUpgradeCount : -rankUpgradeCount;
    SetMinMaxDiffBetweenTotalPoints();

    const int visibleRows = static_cast<int>(_rankList.size()) - HiddenRowCount;
    // A player further down than the visible rows is put in the middle: with 7 rows and rank 50,
    // `playersRow` is 4 and the first visible rank is 50 + 1 - 4 = 47, so 50 stands in slot 4.
    // Rank 5 would start the list at 1 and stand in slot 5.
    const int playersRow = std::max(Engine::RoundToInt(static_cast<float>(visibleRows) / 2.0F), 1);
    GenerateRanks(visibleRows < _playerRank ? _playerRank + 1 - playersRow : 1);

    GlobalSaveData::TotalPointOnLeaderBoard = Engine::Range::CountOn<GlobalSaveData>(
        "TotalPointOnLeaderBoard", GlobalSaveData::TotalPointOnLeaderBoard, extraPoint);
    GlobalSaveData::TotalCardPointOnLeaderBoard = cardPoints;
    // The first place is the best there is: a climb stops there, as play does, and tells nothing; nor does a fall
    // pass the last rank that the board counts.
    GlobalSaveData::UserRank = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{_playerRank} - _upgradeCount, 1, GlobalSaveData::MostLeaderboardValue));
    // The climb is the player's from here on, the boost an ad paid for included; the board only shows it.
    GlobalSaveData::Store();
}

void Leaderboard::UpdateUserRank() {
    StartRoutine(_lastPoint == _previousPlayerTotalPoint ? PlayUnchanged() : PlayChanged());
}

int Leaderboard::CalculateCardPoints() const {
    const Jestrum::CollectionController& collection = *Jestrum::CollectionController::Instance();
    return commonCardPoint * collection.OpenCount(Rarity::Common) + rareCardPoint * collection.OpenCount(Rarity::Rare) +
           epicCardPoint * collection.OpenCount(Rarity::Epic);
}

PlayerInfo Leaderboard::SetPlayerInfo(bool isPlayer, int rank) const {
    if (isPlayer) {
        return {.name = Engine::Localization::Translate("Leaderboard/You"),
                .rank = rank,
                .pp = userPP,
                .commonCardCount = GlobalSaveData::CommonCardCount,
                .rareCardCount = GlobalSaveData::RareCardCount,
                .epicCardCount = GlobalSaveData::EpicCardCount,
                .totalPoint = _currentPoint};
    }

    PlayerInfo info{.name = GetRandom(_names), .rank = rank, .pp = GetRandom(playerPPList)};
    // Rivals lie on a line through the player's old rank and total. With 100 points gained over 5
    // ranks, `_minDiff` is 20: seen from rank 50, rank 47 gets the old total plus 60, give or take
    // 10. `_playerRank` doesn't change while the rows move, so rivals that turn up late still fit
    // the line.
    const float expected =
        static_cast<float>(_previousPlayerTotalPoint) + _minDiff * static_cast<float>(_playerRank - rank);
    info.totalPoint = static_cast<int>(std::max(0.0F, expected + Random::Range(-_maxDiff, _maxDiff)));
    DealCardCounts(info);
    return info;
}

std::vector<float> Leaderboard::CalculateLoopDurations(int totalIteration) const {
    const auto count = static_cast<float>(totalIteration);

    std::vector<float> durations;
    for (int step = 0; step < totalIteration; ++step) {
        durations.push_back(slideCurve.Evaluate(static_cast<float>(step) / count));
    }

    const float sum = std::accumulate(durations.begin(), durations.end(), 0.0F);
    // Each step gets its share by the curve: with 2 seconds in all and curve values 1 and 3, the
    // steps take 0.5 and 1.5 seconds. A curve that sums to 0 gives equal shares.
    const float total = std::min(slideTime, maxPerSlideTime * count);
    for (float& duration : durations) {
        duration = total * (sum > 0.0F ? duration / sum : 1.0F / count);
    }
    return durations;
}

std::vector<std::string> Leaderboard::ParseNames(std::string_view text) {
    std::vector<std::string> names;
    for (const std::string_view line : Engine::SplitText(text, '\n')) {
        if (const std::string_view name = Engine::TrimSpace(line); !name.empty()) {
            names.emplace_back(name);
        }
    }
    return names;
}

void Leaderboard::OnFirstFrame() {
    SubscribeButtons();
    _rankList = ranksParent->Object()->GetAllInChildren<LeaderboardItem>(true);
    AddInvisibleItems();
    ReadNames();
    PlaceNewPlayer();
}

void Leaderboard::PlaceNewPlayer() const {
    if (GlobalSaveData::UserRank == GlobalSaveData::Unranked) {
        GlobalSaveData::UserRank = userStartingRankCount;
        GlobalSaveData::Store();
    }
}

void Leaderboard::SubscribeButtons() {
    rewardedButton->OnClick.Subscribe(this, &Leaderboard::ShowRewarded);
    thanksButton->OnClick.Subscribe(this, &Leaderboard::NoThanks);
}

void Leaderboard::AddInvisibleItems() {
    // Measured from the first real row before a spare one goes in ahead of it, so slot 0 lies one
    // cell above the visible list.
    _topSlotPosition = _rankList.at(0)->Rect()->AnchoredPosition() + Engine::Vec2(0.0F, CellSize);

    _rankList.insert(_rankList.begin(), Engine::Instantiate(rankItemPrefab, ranksParent->Object()));
    _rankList.push_back(Engine::Instantiate(rankItemPrefab, ranksParent->Object()));
}

void Leaderboard::ReadNames() {
    const Engine::Path file = Engine::Paths::Content() / "names.txt";
    _names = ParseNames(Engine::FileSystem::Read(file).value_or(""));
    if (_names.empty()) {
        throw Engine::Error("{} holds no name", file.string());
    }
}

void Leaderboard::SetMinMaxDiffBetweenTotalPoints() {
    const int passCount = std::max(std::abs(_upgradeCount), 1);
    _minDiff = static_cast<float>(std::abs(_lastPoint - _previousPlayerTotalPoint)) / static_cast<float>(passCount);
    // Half a gap, rounded down, keeps neighbouring rivals in order: at 20 points a rank, one may
    // drop by 10 and the next rise by 10, so they can tie but not swap.
    _maxDiff = std::floor(_minDiff / 2.0F);
}

void Leaderboard::GenerateRanks(int startRank) {
    _currentRanks.clear();
    for (int slot = 0; slot < std::ssize(_rankList); ++slot) {
        const Ref<LeaderboardItem>& row = _rankList[slot];
        // `startRank` lands in slot 1, below the hidden row. That row gets rank 0 when the list
        // starts at 1, which `MoveRankItems` takes as the sign that the top is in view.
        const int rank = startRank - 1 + slot;
        const bool isPlayer = rank == _currentUserRank;

        row->Rect()->SetAnchoredPosition(SlotPosition(slot));
        row->InitItem(isPlayer, SetPlayerInfo(isPlayer, rank));
        row->Object()->name = isPlayer ? "Player" : "Rival";
        if (isPlayer) {
            _playerItem = row;
            _playerSlot = slot;
        } else {
            // Rivals only, in slot order: index `_playerSlot - 1` is the row just above the
            // player, index `_playerSlot` the one just below.
            _currentRanks.push_back(row);
        }
    }
    _playerItem->Object()->SetAsLastSibling();
}

// Splits the total into cards worth that much. Say cards count 1, 3 and 10 points and the total is
// 50: 20 common leave 30, 4 rare leave 18, 1 epic leaves 8, 2 more common leave 6, 1 more rare
// leaves 3, and 3 common use that up. Less than one common card's points can be left over. The
// card points must be above 0, as they are divisors.
void Leaderboard::DealCardCounts(PlayerInfo& info) const {
    int remaining = info.totalPoint;
    const auto take = [&](int count, int points) {
        remaining -= count * points;
        return count;
    };
    const auto takeSome = [&](int points) { return take(Random::Range(0, remaining / points), points); };
    const auto takeAll = [&](int points) { return take(remaining / points, points); };

    info.commonCardCount = takeSome(commonCardPoint);
    info.rareCardCount = takeSome(rareCardPoint);
    info.epicCardCount = takeAll(epicCardPoint);
    info.commonCardCount += takeSome(commonCardPoint);
    info.rareCardCount += takeSome(rareCardPoint);
    info.commonCardCount += takeAll(commonCardPoint);
}

Engine::Routine Leaderboard::PlayUnchanged() {
    co_await Engine::TweenScale(_playerItem->Object(), PlayerRankScale, PulseDuration);
    co_await Engine::TweenScale(_playerItem->Object(), 1.0F, PulseDuration);
    // The row keeps what it showed; the counts saved here are those that the next showing starts from.
    SavePlayerProgress();
    co_await OfferOrLeave(LeaveDelayUnchanged);
}

Engine::Routine Leaderboard::PlayChanged() {
    co_await Engine::TweenScale(_playerItem->Object(), PlayerRankScale, HighlightDuration);
    co_await WaitForUserPointUpdate(CountDuration);
    co_await MoveLoop(_upgradeCount);

    co_await Engine::TweenScale(_playerItem->Object(), 1.0F, maxPerSlideTime);
    // Comes before the row is refilled, because `SetPlayerInfo` reads the player's counts and
    // points from what is updated here.
    SavePlayerProgress();
    _playerItem->UpgradeItem(SetPlayerInfo(true, _currentUserRank));
    co_await OfferOrLeave(LeaveDelayChanged);
}

Engine::Routine Leaderboard::WaitForUserPointUpdate(float time) {
    _playerItem->AnimateCardTypeCounts(time, _lastPoint);
    co_await Engine::Seconds(time);
}

Engine::Routine Leaderboard::MoveLoop(int amount) {
    const Direction direction = amount > 0 ? Direction::Down : Direction::Up;
    // A climb is cut at the first place: from rank 3 with 5 to go, min(5, 2) gives 2 steps. A fall
    // has a negative amount, which the minimum leaves alone, so -5 gives 5 steps.
    const std::vector<float> durations = CalculateLoopDurations(std::abs(std::min(amount, _currentUserRank - 1)));

    // Steps are taken at once until they have used up a frame's time; then the next one slides.
    float skippedTime = 0.0F;
    for (const float duration : durations) {
        // With steps of 0.005 seconds, four are taken at once, as three add up to less than a
        // sixtieth of a second, and the fifth slides.
        const bool slides = skippedTime >= ShortestSlide;
        skippedTime = slides ? 0.0F : skippedTime + duration;

        const bool hasScrolled = MoveRankItems(direction, duration, slides);
        if (slides) {
            co_await Engine::Seconds(duration);
            for (const Ref<LeaderboardItem>& row : _rankList) {
                Engine::CompleteTweens(row->Rect());
            }
        }
        if (hasScrolled) {
            SetInvisibleItemPositions(direction);
        }
    }

    if (!durations.empty()) {
        RefreshRowsAhead(direction);
    }
}

bool Leaderboard::MoveRankItems(Direction direction, float loopDuration, bool useTween) {
    const auto moveTo = [&](const Ref<LeaderboardItem>& row, int slot) {
        if (useTween) {
            Engine::TweenAnchoredPositionSnapped(row->Rect(), SlotPosition(slot), loopDuration)
                .SetEase(Engine::Ease::Linear);
        } else {
            row->Rect()->SetAnchoredPosition(SlotPosition(slot));
        }
    };

    const bool isClimbing = direction == Direction::Down;
    // The list holds still only on a climb with rank 1 already in view. Then the player's row
    // itself moves up a slot; otherwise it stays where it is and the rivals move past it.
    const bool scrolls = !isClimbing || _currentRanks.front()->rank >= 1;

    // The player and the neighbour on that side change ranks.
    _currentRanks[isClimbing ? _playerSlot - 1 : _playerSlot]->UpgradeItem(SetPlayerInfo(false, _currentUserRank));
    // The player's own row shows its new rank only once the whole move is over.
    _currentUserRank += static_cast<int>(direction);

    if (!scrolls) {
        moveTo(_playerItem, --_playerSlot);
    }
    const int shift = scrolls ? -static_cast<int>(direction) : 0;
    for (int index = 0; index < std::ssize(_currentRanks); ++index) {
        moveTo(_currentRanks[index], SlotOfRival(index + shift));
    }
    return scrolls;
}

void Leaderboard::SetInvisibleItemPositions(Direction direction) {
    const bool toTop = direction == Direction::Down;
    const auto newFirst = toTop ? _currentRanks.end() - 1 : _currentRanks.begin() + 1;
    std::rotate(_currentRanks.begin(), newFirst, _currentRanks.end());

    const int index = toTop ? 0 : static_cast<int>(_currentRanks.size()) - 1;
    // The rank follows from the distance in slots: with the player at rank 49 in slot 4, slot 0
    // gets 49 + 0 - 4 = 45. The points are left to `RefreshRowsAhead`.
    _currentRanks[index]->SetRank(_currentUserRank + SlotOfRival(index) - _playerSlot);
    _currentRanks[index]->Rect()->SetAnchoredPosition(SlotPosition(SlotOfRival(index)));
}

void Leaderboard::RefreshRowsAhead(Direction direction) {
    // Rows that were recycled still show the points of the rank that they had before.
    for (const Ref<LeaderboardItem>& row : _currentRanks) {
        // Picks the rows on the side that the player was heading for; those passed on the way got
        // their points in `MoveRankItems`.
        if ((row->rank < _currentUserRank) == (direction == Direction::Down)) {
            row->UpgradeItem(SetPlayerInfo(false, row->rank));
        }
    }
}

void Leaderboard::SavePlayerProgress() {
    _currentPoint = _lastPoint;
    const Jestrum::CollectionController& collection = *Jestrum::CollectionController::Instance();
    GlobalSaveData::CommonCardCount = collection.OpenCount(Rarity::Common);
    GlobalSaveData::RareCardCount = collection.OpenCount(Rarity::Rare);
    GlobalSaveData::EpicCardCount = collection.OpenCount(Rarity::Epic);
    GlobalSaveData::Store();
}

Engine::Routine Leaderboard::OfferOrLeave(float leaveDelay) {
    // The flag holds until `Initialize`, so the ad is offered once. The routine ends here and the
    // buttons take over: a granted reward plays the board again, and that run leaves by the path
    // below.
    if (!isRewardedButtonSeen) {
        ShowButtons();
        co_return;
    }

    co_await Engine::Seconds(leaveDelay);
    LeaderBoardCompleted.Raise();
}

Engine::Vec2 Leaderboard::SlotPosition(int slot) const {
    return _topSlotPosition - Engine::Vec2(0.0F, CellSize * static_cast<float>(slot));
}

void Leaderboard::ShowButtons() {
    SetButtonsActive({rewardedButton, thanksButton}, true);
    isRewardedButtonSeen = true;
}

void Leaderboard::ShowRewarded() {
    // Further taps are ignored until `MoveMore` clears the flag. `NoThanks` heeds it too, so the
    // board isn't left while a request is pending.
    if (!std::exchange(_isWaitingForAd, true)) {
        Jestrum::AdManager::Instance()->RequestReward(
            "leaderboardPanelIncrease", "leaderBoard",
            Engine::WhileAlive(this, [this](bool isGained) { MoveMore(isGained); }));
    }
}

void Leaderboard::NoThanks() {
    if (!_isWaitingForAd) {
        LeaderBoardCompleted.Raise();
    }
}

void Leaderboard::MoveMore(bool isGained) {
    // Cleared whatever the result: without a reward both buttons stay and can be pressed again.
    _isWaitingForAd = false;
    if (isGained) {
        SetButtonsActive({rewardedButton, thanksButton}, false);
        InitBoard(extraLevelUpForRewarded, BoostPoints);
        Engine::DelayedCall(this, BoostDelay, [this] { UpdateUserRank(); });
    }
}

} // namespace UI
