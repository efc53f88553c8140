/*
 * Derives the picture from the played time and touches the image only when the index changes.
 */
#include "widgets/effects/image_sequence_widget.h"

#include "engine/core/time.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;

void ImageSequenceWidget::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void ImageSequenceWidget::Play() {
    _totalPlayedTime = 0.0F;
    // Matches no picture, so the first one is set even after a restart.
    _currentSpriteIndex = -1;
    _isPlaying = true;
}

void ImageSequenceWidget::OnLateFrame() {
    if (!_isPlaying || spriteSet.empty() || framesPerSecond <= 0) {
        return;
    }
    const auto count = static_cast<int>(spriteSet.size());
    const auto rate = static_cast<float>(framesPerSecond);

    // Four pictures at 10 a second: 0.25 s gives index 2, and the time wraps at 0.4 s.
    const int index = std::clamp(static_cast<int>(_totalPlayedTime * rate), 0, count - 1);
    if (std::exchange(_currentSpriteIndex, index) != index) {
        _image->SetSprite(spriteSet[static_cast<std::size_t>(index)]);
    }
    _totalPlayedTime =
        Repeat(_totalPlayedTime + Time::RealDelta() * sequenceTimeScale, static_cast<float>(count) / rate);
}

} // namespace Tovarin::UI::Widgets
