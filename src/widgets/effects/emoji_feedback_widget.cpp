/*
 * Restarts the object's particle system with a sprite drawn at random from one of the two lists,
 * on request or on enabling.
 */
#include "widgets/effects/emoji_feedback_widget.h"

#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;

void EmojiFeedbackWidget::OnEnable() {
    if (playOnEnable) {
        Play(awakeFeedback == Feedback::Positive ? positiveEmojis : negativeEmojis);
    }
}

void EmojiFeedbackWidget::Play(const std::vector<SpriteHandle>& emojis) const {
    // An empty list has no index to draw, so whatever the particles are doing goes on.
    if (emojis.empty()) {
        return;
    }
    const Ref<ParticleSystem> particles = Object()->Get<ParticleSystem>();
    particles->Stop();
    // Removes the particles of the previous burst before the sprite changes.
    particles->Clear();
    particles->settings.sprite = emojis[static_cast<std::size_t>(Random::Range(0, static_cast<int>(emojis.size())))];
    particles->Play();
}

} // namespace Tovarin::UI::Widgets
