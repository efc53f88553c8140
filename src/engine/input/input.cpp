/*
 * Turns window events, which come at any moment, into a picture of input that stays fixed for a
 * whole frame. Press, Move, Release, Cancel and SetKey only write to the fed side of the shared
 * state. BeginFrame then takes one touch from the queue and a snapshot of the keys, and the
 * queries read nothing but that. It must therefore run once a frame, before anything asks.
 */
#include "engine/input/input.h"

#include <bitset>
#include <deque>
#include <utility>

namespace Engine {

namespace {
constexpr float PhoneWidthInches = 2.7F;
constexpr float PhoneAspect = 9.0F / 16.0F;

Vec2 screenSize{540.0F, 960.0F};

using KeySet = std::bitset<static_cast<std::size_t>(Key::Escape) + 1>;

struct InputState {
    /// Fed but not yet shown. A frame shows at most one press or release, so the quickest tap is still seen whole.
    std::deque<Touch> pending;
    bool isFingerDown = false;
    Vec2 fedPosition;

    std::optional<Touch> touch;
    Vec2 pointer;

    KeySet fedKeys;
    /// Keys that went down since the last frame; they count as held for a frame even if already let go.
    KeySet struckKeys;
    KeySet keys;
    KeySet previousKeys;
} state;

bool IsIn(const KeySet& keys, Key key) {
    return keys[static_cast<std::size_t>(key)];
}

void EndTouch(TouchPhase phase) {
    // Clearing the flag as it is read makes a second release, or one without a press, do nothing.
    if (std::exchange(state.isFingerDown, false)) {
        state.pending.push_back({phase, state.fedPosition});
    }
}

std::optional<Touch> NextTouch() {
    if (state.pending.empty()) {
        // The touch is still last frame's here, because BeginFrame assigns it after this returns.
        // A finger that was down stays down as stationary, and one that was lifted disappears.
        return Input::IsHeld() ? std::optional(Touch{TouchPhase::Stationary, state.pointer}) : std::nullopt;
    }
    const Touch next = state.pending.front();
    state.pending.pop_front();
    return next;
}
} // namespace

Vec2 Screen::Size() {
    return screenSize;
}
void Screen::SetSize(Vec2 pixels) {
    // At least one pixel each way, so that later divisions by the size do not meet zero.
    screenSize = glm::max(pixels, Vec2(1.0F));
}

// A 540 by 960 picture gives 540 / 2.7 = 200, and so does one of 1920 by 960.
float Screen::Dpi() {
    // A wide window shows more beside the phone's picture; it does not magnify it.
    return std::min(screenSize.x, screenSize.y * PhoneAspect) / PhoneWidthInches;
}

namespace Input {

std::optional<Touch> FirstTouch() {
    return state.touch;
}
bool WasPressed() {
    return state.touch && state.touch->phase == TouchPhase::Began;
}
bool IsHeld() {
    return state.touch && !WasReleased();
}
Vec2 PointerPosition() {
    return state.pointer;
}

bool WasReleased() {
    return state.touch && (state.touch->phase == TouchPhase::Ended || state.touch->phase == TouchPhase::Canceled);
}

bool IsKeyHeld(Key key) {
    return IsIn(state.keys, key);
}
bool WasKeyPressed(Key key) {
    return IsIn(state.keys & ~state.previousKeys, key);
}
bool WasKeyReleased(Key key) {
    return IsIn(state.previousKeys & ~state.keys, key);
}

Vec2 KeyAxes() {
    const auto either = [](Key a, Key b) { return IsKeyHeld(a) || IsKeyHeld(b) ? 1.0F : 0.0F; };
    return {either(Key::Right, Key::D) - either(Key::Left, Key::A),
            either(Key::Up, Key::W) - either(Key::Down, Key::S)};
}

void Press(Vec2 position) {
    // If a finger is still down, its touch ends as canceled first, so two presses never follow
    // each other in the queue.
    Cancel();
    state.isFingerDown = true;
    state.fedPosition = position;
    state.pending.push_back({TouchPhase::Began, position});
}

void Move(Vec2 position) {
    if (!state.isFingerDown || position == state.fedPosition) {
        return;
    }
    state.fedPosition = position;
    // Moves between two frames merge into the latest, so the queue does not fall behind the
    // finger. A press at the back is left alone.
    if (!state.pending.empty() && state.pending.back().phase == TouchPhase::Moved) {
        state.pending.pop_back();
    }
    state.pending.push_back({TouchPhase::Moved, position});
}

void Release() {
    EndTouch(TouchPhase::Ended);
}
void Cancel() {
    EndTouch(TouchPhase::Canceled);
}

void SetKey(Key key, bool isDown) {
    const auto index = static_cast<std::size_t>(key);
    state.fedKeys[index] = isDown;
    state.struckKeys[index] = state.struckKeys[index] || isDown;
}

void BeginFrame() {
    state.touch = NextTouch();
    if (state.touch) {
        state.pointer = state.touch->position;
    }
    // A key tapped between two frames is no longer in the fed set but still in the struck one, so
    // it is held for this frame and released in the next.
    state.previousKeys = std::exchange(state.keys, state.fedKeys | std::exchange(state.struckKeys, {}));
}

void Reset() {
    state = {};
}

} // namespace Input

} // namespace Engine
