#include "engine/platform/stored_counters.h"

#include "engine/platform/stored_settings.h"

namespace Engine::StoredCounters {
namespace {

constexpr std::string_view Source = StoredSettings::FileName;

int Held(const Range::Of& counter, int count) {
    return Range::HoldTo<int>(counter, count, counter.field, Source);
}

} // namespace

int Get(const Range::Of& counter) {
    const std::optional<std::string> text = StoredSettings::GetAsText(counter.field);
    // Read wider than the count, so that a count stored past the int range is held as any other, by its stored text.
    const std::optional<std::int64_t> count = text ? Range::WholeIn<std::int64_t>(*text) : std::nullopt;
    if (!count) {
        return Held(counter, static_cast<int>(counter.least));
    }
    return Range::HoldTo<int>(counter, *count, counter.field, Source, 0, *text);
}

int Set(const Range::Of& counter, int count) {
    const int held = Held(counter, count);
    StoredSettings::SetInt(counter.field, held);
    return held;
}

std::optional<int> Increment(const Range::Of& counter) {
    const int count = Get(counter);
    // A count held at the top is stored so, and warns no more.
    const int next = Set(counter, Range::Next(count, static_cast<int>(counter.most)));
    return next != count ? std::optional(next) : std::nullopt;
}

float GetReal(const Range::Of& number) {
    const std::optional<std::string> text = StoredSettings::GetAsText(number.field);
    const std::optional<double> value = text ? ParseText<double>(*text) : std::nullopt;
    return Range::HoldTo<float>(number, value.value_or(number.least), number.field, Source);
}

void SetReal(const Range::Of& number, float value) {
    StoredSettings::SetFloat(number.field, Range::HoldTo<float>(number, value, number.field, Source));
}

} // namespace Engine::StoredCounters
