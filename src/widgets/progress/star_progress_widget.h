#pragma once

#include "engine/core/event.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Tovarin::UI::Widgets {

/// A row of rating stars that can drop in and fill up one after the other.
class StarProgressWidget : public Engine::Component {
public:
    struct StarItem {
        Engine::Ref<Engine::SceneObject> parentTransform;
        Engine::Ref<Engine::Image> fillImage;
        /// Added by the widget.
        Engine::Ref<Engine::CanvasGroup> canvasGroup;
    };

    std::vector<StarItem> starItems;
    bool useStartAnimation = false;
    float startAnimItemDuration = 0.2F;
    bool useFillAnimation = false;
    float fillAnimItemDuration = 0.75F;

    Engine::Event<> OnPlayFinished;

    void Play(int filledStarCount);
    void SetStarsFilledInstant(int filledStarCount) const;
    /// Empties the stars, and hides them if they are to drop in.
    void Reset() const;

private:
    void OnCreate() override;

    void PlayStartAnimation();
    void PlayFillAnimation();

    int _filledStarCount = 0;
};

} // namespace Tovarin::UI::Widgets
