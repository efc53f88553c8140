#pragma once

#include "engine/core/curve.h"
#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"
#include "game/screens/leaderboard/leaderboard_item.h"

namespace UI {

/// A leaderboard without a server. The player's points are their cards plus a bonus; each showing moves them up some
/// ranks when the points have grown and down when they have not, past invented rivals whose points fit the move.
///
/// The rows stand in slots: slot 0 is hidden above the view and the last is hidden below it. The player's row keeps its
/// slot while the rivals scroll past and are recycled from one end to the other. Only once rank 1 is in view, and there
/// is nothing left to scroll in, does the player's row climb through the slots itself.
class Leaderboard : public Engine::Component {
public:
    static constexpr float CellSize = 183.0F;
    static constexpr int BoostPoints = 50;

    int commonCardPoint = 1;
    int rareCardPoint = 2;
    int epicCardPoint = 4;
    int userStartingRankCount = 0;
    /// How long each step of a move takes compared to the others, from its start at 0 to its end at 1.
    Engine::Curve slideCurve;
    float slideTime = 0.0F;
    float maxPerSlideTime = 0.0F;
    /// Holds the visible rows, top first and `CellSize` apart.
    Engine::Ref<Engine::RectTransform> ranksParent;
    Engine::Template<LeaderboardItem> rankItemPrefab;
    std::vector<Engine::SpriteHandle> playerPPList;
    Engine::SpriteHandle userPP;
    Engine::Ref<Engine::Button> rewardedButton;
    Engine::Ref<Engine::Button> thanksButton;
    int extraLevelUpForRewarded = 0;
    /// The ranks that a showing moves, the upper bound excluded.
    int levelUpMin = 0;
    int levelUpMax = 0;

    /// The boost has been offered in this showing, so that the next move ends the board.
    bool isRewardedButtonSeen = false;

    Engine::Event<> LeaderBoardCompleted;

    /// Begins a showing.
    void Initialize();
    /// Sets the rows up around the player's rank, and saves the rank and the points that the move will end on.
    void InitBoard(int rankUpgradeCount, int extraPoint);
    /// Plays the move that `InitBoard` prepared.
    void UpdateUserRank();

    int CalculateCardPoints() const;
    PlayerInfo SetPlayerInfo(bool isPlayer, int rank) const;
    /// The seconds of each step of a move.
    std::vector<float> CalculateLoopDurations(int totalIteration) const;

    /// One to a line; blank lines are skipped.
    static std::vector<std::string> ParseNames(std::string_view text);

private:
    /// The way that the rivals' rows go: down while the player climbs.
    enum class Direction { Down = -1, Up = 1 };

    void OnFirstFrame() override;
    /// Gives a player who has no rank yet the starting rank.
    void PlaceNewPlayer() const;

    void SubscribeButtons();
    void AddInvisibleItems();
    void ReadNames();

    void SetMinMaxDiffBetweenTotalPoints();
    void GenerateRanks(int startRank);
    void DealCardCounts(PlayerInfo& info) const;

    Engine::Routine PlayUnchanged();
    Engine::Routine PlayChanged();
    Engine::Routine WaitForUserPointUpdate(float time);
    Engine::Routine MoveLoop(int amount);
    /// Moves the player by one rank. Returns whether the rivals scrolled, after which one of them must be recycled.
    bool MoveRankItems(Direction direction, float loopDuration, bool useTween);
    void SetInvisibleItemPositions(Direction direction);
    void RefreshRowsAhead(Direction direction);
    void SavePlayerProgress();
    Engine::Routine OfferOrLeave(float leaveDelay);

    int SlotOfRival(int index) const { return index < _playerSlot ? index : index + 1; }
    Engine::Vec2 SlotPosition(int slot) const;

    void ShowButtons();
    void ShowRewarded();
    void NoThanks();
    void MoveMore(bool isGained);

    /// Every row, the two hidden ones included.
    std::vector<Engine::Ref<LeaderboardItem>> _rankList;
    /// The rivals, top first.
    std::vector<Engine::Ref<LeaderboardItem>> _currentRanks;
    Engine::Ref<LeaderboardItem> _playerItem;
    int _playerSlot = 0;
    Engine::Vec2 _topSlotPosition;
    std::vector<std::string> _names;

    /// As they are shown.
    int _currentUserRank = 0;
    int _currentPoint = 0;
    /// As they were before this move.
    int _playerRank = 0;
    int _previousPlayerTotalPoint = 0;
    int _lastPoint = 0;
    /// Positive upwards.
    int _upgradeCount = 0;
    /// The points between two ranks, and how far a rival may stray from them.
    float _minDiff = 0.0F;
    float _maxDiff = 0.0F;

    bool _isWaitingForAd = false;
};

} // namespace UI
