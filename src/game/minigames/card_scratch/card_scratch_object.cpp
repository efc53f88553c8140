/*
 * Carries one card from the pick to the reveal. A touch only raises an event, and the listener
 * answers by calling SelectItem or SelectCard. From StartCheckTexture on, WearCover paints strokes
 * into the mask, MeasureAtEndOfFrame turns the mask into a share, and OnLateFrame compares that
 * share with the one before. A rise reports progress, and a share of three quarters starts
 * Complete, which ends the turn.
 */
#include "game/minigames/card_scratch/card_scratch_object.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/paint_texture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/services/haptic_helper.h"
#include "utilities/input_handler.h"

namespace Jestrum::CardScratchGame {
namespace {

constexpr float RaisedScale = 1.07F;
constexpr float SelectDuration = 0.5F;
constexpr float BounceDuration = 0.9F;

constexpr std::uint8_t LowestCoveredRed = 128;
constexpr float SmallestProgress = 0.001F;
constexpr float RevealedShare = 0.75F;
constexpr float LeaveDelay = 0.8F;

// The width also serves as the number of rows, so the mask has to be square. A mask 256 pixels
// wide gives 64 x 64 = 4096 samples, and 3072 scratched ones make 0.75.
float ScratchedShare(const Engine::Texture& mask) {
    constexpr std::size_t BytesPerPixel = 4;
    constexpr auto Jump = static_cast<std::size_t>(CardScratchObject::PaintCheckPixelJump);
    const auto width = static_cast<std::size_t>(mask.Width());
    const std::span<const std::uint8_t> pixels = mask.Pixels();

    int samples = 0;
    int scratched = 0;
    for (std::size_t y = 0; y < width; y += Jump) {
        for (std::size_t x = 0; x < width; x += Jump) {
            ++samples;
            // Only the first of a pixel's four bytes is looked at: 127 counts as scratched, 128 as
            // covered.
            scratched += pixels[(y * width + x) * BytesPerPixel] < LowestCoveredRed ? 1 : 0;
        }
    }
    return static_cast<float>(scratched) / static_cast<float>(samples);
}

} // namespace

void CardScratchObject::OnCreate() {
    SelectItem(false);
    _canBeSelected = true;
}

void CardScratchObject::OnPointerPress() {
    if (_hasInternetConnection && _canBeSelected) {
        (isSelected ? OnDeselected : OnSelected).Raise(*this);
    }
}

void CardScratchObject::SelectItem(bool isPicked) {
    isSelected = isPicked;
    selectedIcon->Object()->SetActive(isPicked);
    Engine::TweenScale(Object(), isPicked ? RaisedScale : 1.0F, SelectDuration);
}

void CardScratchObject::MoveCard(Engine::Vec3 position, float duration) {
    // Each call overwrites the remembered place, so a second MoveCard before MoveDefaultPosition
    // would make the first target the place to return to.
    _defaultPosition = Object()->Position();
    Engine::TweenMove(Object(), position, duration);
}

void CardScratchObject::MoveDefaultPosition(float duration) {
    Engine::TweenMove(Object(), _defaultPosition, duration);
}

// Unlike MoveCard it leaves the remembered place alone, and unlike SelectItem it changes neither
// the icon nor the scale.
void CardScratchObject::SelectCard(Engine::Vec3 position, float duration) {
    Engine::TweenMove(Object(), position, duration);
    isSelected = true;
}

void CardScratchObject::ShowEpicLook(const MemeCardHandle& epicCard) {
    Initialize(epicCard);
    PlayOutlineEffect(true);
    scratchMesh->Override(0).texture = epicCover;
}

void CardScratchObject::ShowFace(const MemeCardHandle& face, bool wasOwned) {
    Initialize(face);
    _wasOwned = wasOwned;
}

void CardScratchObject::StartBounceEffect() {
    _bounceTween = Engine::TweenScale(Object(), RaisedScale, BounceDuration)
                       .SetLoops(Engine::Tween::Forever, Engine::LoopType::Yoyo);
}

void CardScratchObject::StopBounceEffect() {
    _bounceTween.Kill();
    // The kill can catch the card at any scale between 1 and 1.07, so the resting scale is set by
    // hand.
    Object()->SetLocalScale(1.0F);
}

void CardScratchObject::WearCover(Engine::Vec3 from, Engine::Vec3 to, float radius) {
    const Engine::Bounds& cover = scratchMesh->mesh->LocalBounds();
    const Engine::Vec2 size(cover.Size());
    const auto onMask = [&](Engine::Vec3 point) {
        return Engine::Vec2(scratchMesh->Object()->InverseTransformPoint(point) - cover.min) / size;
    };
    // Dividing the radius by each side keeps the stroke round on an oblong cover. On a cover of 1
    // x 1.4 with its corner at (-0.5, -0.7), the centre maps to (0.5, 0.5) and a radius of 0.14
    // becomes 0.14 by 0.1.
    paintableTexture->Paint(onMask(from), onMask(to), {.radius = radius / size});
}

void CardScratchObject::StartCheckTexture() {
    _isActive = true;
    turnMark->SetActive(true);
}

void CardScratchObject::OnFrame() {
    const bool isTouched = Tovarin::Utility::GenericUtilities::InputHandler::GetMouseButton();
    // The pending flag keeps a second measurement from starting before the last one has finished.
    if (_isActive && _hasInternetConnection && isTouched && !_isMeasurementPending) {
        StartRoutine(MeasureAtEndOfFrame());
    }
}

/// By then this frame's stroke has been painted, whichever component ran first.
Engine::Routine CardScratchObject::MeasureAtEndOfFrame() {
    _isMeasurementPending = true;
    co_await Engine::EndOfFrame();
    _paintPercentage = ScratchedShare(*paintableTexture);
    _isMeasurementPending = false;
}

void CardScratchObject::OnLateFrame() {
    if (!_isActive) {
        return;
    }

    // Gains are judged from one late frame to the next and do not add up. With 4096 samples, four
    // new scratched ones (0.00098) stay silent and five (0.0012) count.
    if (_paintPercentage - _previousPaintPercentage > SmallestProgress) {
        OnStartParticle.Raise();
        Common::HapticHelper::Play(Common::HapticType::SoftImpact);
    }
    _previousPaintPercentage = _paintPercentage;

    if (_paintPercentage >= RevealedShare) {
        StartRoutine(Complete());
    }
}

Engine::Routine CardScratchObject::Complete() {
    // Cleared before the wait below, as OnLateFrame would otherwise start another Complete in
    // every frame that still finds the share at 0.75 or more.
    _isActive = false;
    _canBeSelected = false;
    OnScratchComplete.Raise(*this);

    scratchMesh->Object()->SetActive(false);
    turnMark->SetActive(false);
    if (_wasOwned) {
        StampDuplicate();
    }

    co_await Engine::Seconds(LeaveDelay);
    MoveOutOfScreen();
}

} // namespace Jestrum::CardScratchGame
