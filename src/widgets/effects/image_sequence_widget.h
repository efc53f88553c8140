#pragma once

#include "engine/ui/image.h"

namespace Tovarin::UI::Widgets {

/// A looping flip-book on the image of the same object. It runs on real time, so it keeps playing in a stopped game.
class ImageSequenceWidget : public Engine::Component {
public:
    std::vector<Engine::SpriteHandle> spriteSet;
    bool playOnEnable = true;
    int framesPerSecond = 10;
    float sequenceTimeScale = 1.0F;

    /// From the first picture.
    void Play();
    /// The current picture stays.
    void Stop() { _isPlaying = false; }
    bool IsPlaying() const { return _isPlaying; }

private:
    void OnCreate() override { _image = Object()->Get<Engine::Image>(); }
    void OnEnable() override;
    void OnLateFrame() override;

    Engine::Ref<Engine::Image> _image;
    bool _isPlaying = false;
    float _totalPlayedTime = 0.0F;
    int _currentSpriteIndex = -1;
};

} // namespace Tovarin::UI::Widgets
