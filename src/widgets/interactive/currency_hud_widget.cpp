/*
 * Splits an earned amount over pooled particles and adds each share to the counter's target when
 * its particle lands. `_currencyAmountTextTarget` holds what has landed, `_currencyAmount` what is
 * shown, and the particles hold the rest. Each frame moves the particles first, then the icon and
 * the counter, so a landing shows in the same frame. `_activeParticleCount` must match the active
 * particles, because it gates both their movement and the finished event.
 */
#include "widgets/interactive/currency_hud_widget.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;

namespace {
/// The first `part` of `whole` equal shares of `amount`, rounded up. In integers, so that no coin is lost.
std::int64_t SharesOf(std::int64_t amount, int part, int whole) {
    // Splitting off the remainder avoids multiplying the whole amount by `part`, which could
    // overflow. For 10 in 3 shares the running totals are 4, 7 and 10, so the shares are 4, 3 and
    // 3.
    const std::int64_t rest = amount % whole * part;
    return amount / whole * part + (rest > 0 ? (rest + whole - 1) / whole : rest / whole);
}

std::int64_t SaturatingSum(std::int64_t a, std::int64_t b) {
    using Limits = std::numeric_limits<std::int64_t>;
    // The limit is applied before the addition, so the sum itself can't overflow.
    return b > 0 ? std::min(a, Limits::max() - b) + b : std::max(a, Limits::min() - b) + b;
}

std::string Grouped(std::int64_t amount, CurrencyHudWidget::DisplayOption option) {
    using enum CurrencyHudWidget::DisplayOption;
    constexpr int GroupLength = 3;
    std::string text = std::to_string(amount);
    const int firstDigit = amount < 0 ? 1 : 0;
    // Works from the right, so an insertion doesn't shift the places still to come. Stopping at
    // the first digit keeps -123 from becoming -,123, while -1234567 becomes -1,234,567.
    for (auto at = std::ssize(text) - GroupLength; option != None && at > firstDigit; at -= GroupLength) {
        text.insert(text.begin() + at, option == Dot ? '.' : ',');
    }
    return text;
}
} // namespace

void CurrencyHudWidget::OnCreate() {
    while (std::ssize(_currencyAddAnimationParticlePool) < groupParticleCount) {
        AddParticle();
    }
}

void CurrencyHudWidget::OnDisable() {
    // Amounts still in flight are collected first, since `SetCurrencyAmount` drops the particles.
    // Disabling thus settles the full sum at once, without raising the finished event.
    for (const CurrencyHudParticle& particle : _currencyAddAnimationParticlePool) {
        if (particle.IsActive()) {
            _currencyAmountTextTarget = SaturatingSum(_currencyAmountTextTarget, particle.CarriedCurrency());
        }
    }
    SetCurrencyAmount(_currencyAmountTextTarget);
}

void CurrencyHudWidget::AddParticle() {
    const SpriteHandle& icon = currencyIconImage->GetSprite();
    const Ref<Image> image = particleContainer->Object()->AddChild("CurrencyHudParticle")->Add<Image>(icon);
    image->SetNativeSize();
    // The particle takes this scaled size as its original in its constructor, so the size has to
    // be set before it is created.
    RectOf(*image)->SetSize(RectOf(*image)->Size() * particleScale);

    auto& particle = _currencyAddAnimationParticlePool.emplace_back(image, particleMoveAcceleration, maxParticleSpeed);
    particle.OnMovementFinished.Subscribe(this, &CurrencyHudWidget::ParticleArrived);
}

CurrencyHudParticle& CurrencyHudWidget::IdleParticle() {
    auto& pool = _currencyAddAnimationParticlePool;
    // An empty pool passes this test too, and a new particle starts inactive, so the search below
    // always finds one.
    if (std::ranges::all_of(pool, &CurrencyHudParticle::IsActive)) {
        AddParticle();
    }
    return *std::ranges::find_if_not(pool, &CurrencyHudParticle::IsActive);
}

std::int64_t CurrencyHudWidget::CurrencyAmount() const {
    return std::llrint(_currencyAmount);
}

void CurrencyHudWidget::SetCurrencyAmount(std::int64_t currencyAmount) {
    for (CurrencyHudParticle& particle : _currencyAddAnimationParticlePool) {
        if (particle.IsActive() && particle.Image()) {
            particle.Deactivate();
        }
    }
    // Deactivated particles raise no arrival event, so the count has to be reset here.
    _activeParticleCount = 0;
    _currencyAmountTextTarget = currencyAmount;
    ShowAmount(currencyAmount);
}

int CurrencyHudWidget::ParticleCountFor(std::int64_t amount) const {
    if (maxParticleCurrencyAmount < 1) {
        return groupParticleCount;
    }
    // With a group of 20 and a maximum of 200, an amount of 50 takes 5 particles and 1 takes 1.
    // Larger amounts stop at 20.
    const float share = Clamp01(static_cast<float>(amount) / static_cast<float>(maxParticleCurrencyAmount));
    return static_cast<int>(std::ceil(share * static_cast<float>(groupParticleCount)));
}

void CurrencyHudWidget::AddCurrencyWithAnimation(std::int64_t addAmount, Vec2 popScreenPosition, float extraScale,
                                                 int exactParticleCount) {
    // If the conversion fails, the particles start from the container's origin, so the amount is
    // still delivered.
    const std::optional<Vec2> start = RectOf(*particleContainer)->ScreenToLocal(popScreenPosition);
    if (!start) {
        Log::Error("Currency Hud Widget, ScreenPointToLocalPointInRectangle failed for position ({:.2f}, {:.2f})",
                   popScreenPosition.x, popScreenPosition.y);
    }

    // At least one particle is needed to carry the amount, even where the settings give 0.
    const int count = std::max(exactParticleCount != 0 ? exactParticleCount : ParticleCountFor(addAmount), 1);
    for (int i = 0; i < count; ++i) {
        IdleParticle().Activate({.position = start.value_or(Vec2()),
                                 .velocity = Random::OnUnitSphere() * particleBurstStartSpeed,
                                 .scale = extraScale,
                                 .burstBrake = particleBurstBrakeLerp,
                                 .burstDuration = particleBurstDuration,
                                 .carriedCurrency = SharesOf(addAmount, i + 1, count) - SharesOf(addAmount, i, count)});
        ++_activeParticleCount;
    }
}

void CurrencyHudWidget::AddCurrencyWithTextAnimation(std::int64_t addAmount) {
    _currencyIconAnimationFactor = 1.0F;
    _currencyAmountTextTarget = SaturatingSum(_currencyAmountTextTarget, addAmount);
    // The rate covers the whole remaining gap, so each landing restarts the duration. With 120
    // shown, a target of 200 and a duration of 0.5, the counter climbs by 160 a second.
    const long double gap = std::abs(_currencyAmountTextTarget - _currencyAmount);
    _currencyAmountTextIncrease = textIncreaseDuration > 0.0F ? std::ceil(gap / textIncreaseDuration) : 0.0L;
}

void CurrencyHudWidget::OnFrame() {
    // Goes by index because a listener may grow the deque, which invalidates its iterators. The
    // count is read again each time, so a reset by a listener ends the loop.
    for (std::size_t i = 0; _activeParticleCount > 0 && i < _currencyAddAnimationParticlePool.size(); ++i) {
        _currencyAddAnimationParticlePool[i].Advance();
    }
    AnimateIcon();
    AnimateCounter();
}

void CurrencyHudWidget::ParticleArrived(std::int64_t carriedCurrency) {
    AddCurrencyWithTextAnimation(carriedCurrency);
    // Counted down before the event, so a listener that resets the counter doesn't leave the count
    // at -1.
    --_activeParticleCount;
    OnCurrencyParticleMovementFinished.Raise();
}

void CurrencyHudWidget::AnimateIcon() {
    if (_currencyIconAnimationFactor <= 0.0F) {
        return;
    }
    const float factor = _currencyIconAnimationFactor;
    _currencyIconAnimationFactor = std::max(factor - iconPopSpeed * Time::Delta(), 0.0F);
    // Uses the factor from before the step, so the first frame shows the full pop; the last one
    // sets exactly 1.
    poppedTransform->SetLocalScale(_currencyIconAnimationFactor > 0.0F ? Lerp(1.0F, iconPopScale, factor) : 1.0F);
}

void CurrencyHudWidget::AnimateCounter() {
    const long double target = _currencyAmountTextTarget;
    // Keeps a counter at rest from raising the finished event every frame.
    if (_currencyAmount == target) {
        return;
    }
    const long double step = _currencyAmountTextIncrease * Time::Delta();
    ShowAmount(textIncreaseDuration > 0.0F ? MoveTowards(_currencyAmount, target, step) : target);
    // Catching up between two landings is not the end; the event waits for the last particle.
    if (_activeParticleCount == 0 && _currencyAmount == target) {
        OnCurrencyAddAnimationFinished.Raise();
    }
}

void CurrencyHudWidget::ShowAmount(long double amount) {
    constexpr long double NearlyNothing = 0.0001L;
    _currencyAmount = amount;
    if (currencyAmountText) {
        const bool isBlank = !isShowTextWhenZero && std::abs(amount) < NearlyNothing;
        currencyAmountText->SetText(isBlank ? std::string() : Grouped(CurrencyAmount(), displayOption));
    }
}

} // namespace Tovarin::UI::Widgets
