/*
 * Flies one reusable icon in two phases. During the burst it only brakes; afterwards it
 * accelerates towards the local origin until it reaches or passes it. Arrival hides the icon and
 * reports the amount it carries, while a plain `Deactivate` reports nothing.
 */
#include "widgets/interactive/currency_hud_particle.h"

#include "engine/core/time.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;

CurrencyHudParticle::CurrencyHudParticle(Ref<Engine::Image> image, float moveAcceleration, float maxSpeed)
    : _image(std::move(image)), _originalImageSize(RectOf(*_image)->Size()), _moveAcceleration(moveAcceleration),
      _maxSpeed(maxSpeed) {
    Deactivate();
}

bool CurrencyHudParticle::IsBurstActive() const {
    return Time::Since(_activateTime) < _launch.burstDuration;
}

void CurrencyHudParticle::Activate(const Launch& launch) {
    _isActive = true;
    _launch = launch;
    _activateTime = Time::Now();
    _velocity = launch.velocity;
    // A direction left from the last flight would let the arrival test succeed during the new
    // burst.
    _firstDestinationDirection.reset();

    RectOf(*_image)->SetSize(_originalImageSize * launch.scale);
    _image->Object()->SetLocalPosition({launch.position, 0.0F});
    _image->SetAlpha(1.0F);
}

void CurrencyHudParticle::Deactivate() {
    _isActive = false;
    _image->SetAlpha(0.0F);
}

void CurrencyHudParticle::Advance() {
    // The acceleration below is not scaled by time, so without this check a paused frame would
    // still add speed.
    if (!_isActive || Time::Delta() <= 0.0F) {
        return;
    }

    Vec2 position = _image->Object()->LocalPosition();
    if (IsBurstActive()) {
        _velocity = Lerp(_velocity, Vec2(), _launch.burstBrake * Time::Delta());
    } else {
        const Vec2 homeward = Normalized(-position);
        // Kept from the first homeward frame on. A particle coming from (-10, 0) keeps (1, 0); at
        // (3, 0) the dot product is -3, so it has passed the origin and arrived.
        _firstDestinationDirection = _firstDestinationDirection.value_or(homeward);
        _velocity = ClampLength(_velocity + homeward * _moveAcceleration, _maxSpeed);
    }
    position += _velocity * Time::Delta();
    _image->Object()->SetLocalPosition({position, 0.0F});

    // Zero counts too: a particle that comes to rest on its destination would otherwise never arrive.
    if (_firstDestinationDirection && glm::dot(-position, *_firstDestinationDirection) <= 0.0F) {
        // Deactivated before the event, so a listener already finds this particle idle and can
        // launch it again.
        Deactivate();
        OnMovementFinished.Raise(CarriedCurrency());
    }
}

} // namespace Tovarin::UI::Widgets
