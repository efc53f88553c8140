#pragma once

#include "engine/core/event.h"
#include "engine/ui/image.h"

#include <optional>

namespace Tovarin::UI::Widgets {

/// One icon that a `CurrencyHudWidget` throws out: it bursts away from a point, brakes, and flies to its parent's
/// origin with a share of the amount.
class CurrencyHudParticle {
public:
    struct Launch {
        Engine::Vec2 position;
        Engine::Vec2 velocity;
        float scale = 1.0F;
        float burstBrake = 0.0F;
        float burstDuration = 0.0F;
        std::int64_t carriedCurrency = 0;
    };

    Engine::Event<std::int64_t /*carriedCurrency*/> OnMovementFinished;

    CurrencyHudParticle(Engine::Ref<Engine::Image> image, float moveAcceleration, float maxSpeed);

    const Engine::Ref<Engine::Image>& Image() const { return _image; }
    bool IsActive() const { return _isActive; }
    bool IsBurstActive() const;
    std::int64_t CarriedCurrency() const { return _launch.carriedCurrency; }

    void Activate(const Launch& launch);
    void Deactivate();
    /// Moves by one frame.
    void Advance();

private:
    Engine::Ref<Engine::Image> _image;
    Engine::Vec2 _originalImageSize;
    float _moveAcceleration;
    float _maxSpeed;

    bool _isActive = false;
    Launch _launch;
    double _activateTime = 0.0;
    Engine::Vec2 _velocity;
    /// Set when the burst ends. The particle has arrived once its destination lies behind this direction.
    std::optional<Engine::Vec2> _firstDestinationDirection;
};

} // namespace Tovarin::UI::Widgets
