/*
 * Turns finger movement into the tearing of a pack's top strip, once `StartOpening` has read the
 * two ends of the untouched spline. `OnFrame` then hands the movement of a held touch to
 * `DragTear`, which rewrites the first two spline points and leaves the far end alone. When the
 * gap to the far end is small enough, `CompleteTear` stops the dragging, sends the strip off and
 * slides the body down. Without a connection the tear halts where it is.
 */
#include "game/screens/card_pack/card_pack_opener.h"

#include "engine/render/spline.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/flow/game_manager.h"
#include "game/core/services/haptic_helper.h"
#include "game/core/services/sound_manager.h"
#include "game/screens/card_pack/card_pack_spline_follower.h"
#include "utilities/input_handler.h"

namespace Jestrum::PackSelectionGame {
namespace {

using Tovarin::Utility::GenericUtilities::InputHandler;

constexpr std::size_t Corner = 0;
constexpr std::size_t SecondNode = 1;
constexpr std::size_t FarEnd = 2;
/// Keeps the last two points apart, so that the spline has a direction there.
constexpr float FarEndMargin = 0.05F;

constexpr int FeedbackPulses = 20;
constexpr float FeedbackPulseInterval = 0.03F;

} // namespace

void CardPackOpener::OnFirstFrame() {
    GameManager::Instance()->OnInternetStateChanged.Subscribe(this, &CardPackOpener::InternetConnectionChanged);
}

void CardPackOpener::StartOpening() {
    _isOpening = true;
    _startPointPos = packTopSpline->points.at(Corner);
    _lastPointPos = packTopSpline->points.at(FarEnd);
    _currentPos = _startPointPos;
}

void CardPackOpener::OnFrame() {
    if (_hasInternetConnection && _isOpening && InputHandler::GetMouseButton()) {
        DragTear(InputHandler::DeltaMouseInchesPosition());
        StartRoutine(PlayTearFeedback());
    }
}

void CardPackOpener::DragTear(Engine::Vec2 inches) {
    const Engine::Vec3 start = _startPointPos;
    const float x = std::max(_currentPos.x + inches.x * inchNormalizer, start.x);
    const float y = _currentPos.y + inches.y * inchNormalizer;
    const float lift = std::abs(y - start.y);

    // The loose end curls out of the pack's plane by as much as it has travelled.
    _currentPos = {x, y, std::min(start.z, -(x - start.x + lift))};
    // With the far end at x = 1 and the default settings, a corner at x = 0 with a lift of 0.1
    // tears up to 0.6. A lift of 0.25 gives 0.75, and the strip comes off.
    const float tornUpTo = std::max(start.x, std::min(x + secondNodeXDelta + lift, _lastPointPos.x - FarEndMargin));
    packTopSpline->points[Corner] = _currentPos;
    packTopSpline->points[SecondNode] = {tornUpTo, start.y, start.z};

    // The threshold must not be below `FarEndMargin`: the tear stops that far from the end, so a
    // smaller one would never be met.
    if (std::abs(tornUpTo - _lastPointPos.x) <= openDetectThreshold) {
        CompleteTear();
    }
}

void CardPackOpener::CompleteTear() {
    _isOpening = false;
    dropper->Follow();

    const Engine::Tween slide =
        Engine::TweenLocalMoveZ(packBottom, packBottom->LocalPosition().z + moveDownAmount, moveDownTime)
            .SetEase(Engine::Ease::InQuint);
    Engine::Sequence::Create(this).Append(slide).OnComplete([this] { OnReadyForSwipe.Raise(); });
}

Engine::Routine CardPackOpener::PlayTearFeedback() {
    SoundManager::Instance()->PlayCardPackOpen();
    for (int pulse = 0; pulse < FeedbackPulses; ++pulse) {
        Common::HapticHelper::Play(Common::HapticType::SoftImpact);
        co_await Engine::Seconds(FeedbackPulseInterval);
    }
}

} // namespace Jestrum::PackSelectionGame
