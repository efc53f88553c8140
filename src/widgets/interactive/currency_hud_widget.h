#pragma once

#include "engine/core/event.h"
#include "engine/ui/canvas.h"
#include "widgets/interactive/currency_hud_particle.h"

#include <deque>

namespace Engine {
class Text;
} // namespace Engine

namespace Tovarin::UI::Widgets {

/// A counter for a currency. What is earned bursts out as icons that fly to it; the number climbs as they land,
/// and the counter's own icon bounces with each.
class CurrencyHudWidget : public Engine::Component {
public:
    /// What separates groups of three digits.
    enum class DisplayOption { None, Dot, Comma };

    Engine::Ref<Engine::SceneObject> poppedTransform;
    /// The particles show its sprite.
    Engine::Ref<Engine::Image> currencyIconImage;
    Engine::Ref<Engine::Text> currencyAmountText;
    /// The particles' parent; they fly to its origin.
    Engine::Ref<Engine::CanvasGroup> particleContainer;

    int groupParticleCount = 20;
    float particleScale = 0.5F;
    /// The amount that takes a full group of particles; below 1 every amount does.
    std::int64_t maxParticleCurrencyAmount = 0;
    float particleBurstStartSpeed = 2000.0F;
    float particleBurstBrakeLerp = 6.0F;
    float particleBurstDuration = 0.5F;
    /// Speed gained each frame.
    float particleMoveAcceleration = 25.0F;
    float maxParticleSpeed = 2000.0F;
    float iconPopSpeed = 10.0F;
    float iconPopScale = 1.3F;
    float textIncreaseDuration = 0.5F;
    bool isShowTextWhenZero = true;
    DisplayOption displayOption = DisplayOption::None;

    /// Raised for each particle that arrives.
    Engine::Event<> OnCurrencyParticleMovementFinished;
    /// Raised when the counter has caught up and nothing is in flight.
    Engine::Event<> OnCurrencyAddAnimationFinished;

    /// The amount on display.
    std::int64_t CurrencyAmount() const;
    bool HasParticlesInFlight() const { return _activeParticleCount > 0; }
    /// Shows the amount at once, and drops the particles in flight with what they carry.
    void SetCurrencyAmount(std::int64_t currencyAmount);
    /// An `exactParticleCount` of 0 leaves the count to the settings.
    void AddCurrencyWithAnimation(std::int64_t addAmount, Engine::Vec2 popScreenPosition, float extraScale = 1.0F,
                                  int exactParticleCount = 0);
    void AddCurrencyWithTextAnimation(std::int64_t addAmount);

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;

    void AddParticle();
    CurrencyHudParticle& IdleParticle();
    int ParticleCountFor(std::int64_t amount) const;
    void ParticleArrived(std::int64_t carriedCurrency);
    void AnimateIcon();
    void AnimateCounter();
    void ShowAmount(long double amount);

    /// A deque, because a listener may add particles while they are being moved.
    std::deque<CurrencyHudParticle> _currencyAddAnimationParticlePool;
    int _activeParticleCount = 0;
    float _currencyIconAnimationFactor = 0.0F;
    /// Wide enough for every 64-bit amount.
    long double _currencyAmount = 0.0L;
    std::int64_t _currencyAmountTextTarget = 0;
    /// A second, whichever way the counter goes.
    long double _currencyAmountTextIncrease = 0.0L;
};

} // namespace Tovarin::UI::Widgets
