#pragma once

#include "engine/core/math.h"

#include <optional>

/// The picture that the game draws into and is touched on, in pixels from its bottom-left corner.
namespace Engine::Screen {

Vec2 Size();
inline float Width() {
    return Size().x;
}
inline float Height() {
    return Size().y;
}
/// Pixels to the inch. The picture counts as a phone's screen, so a drag measures the same in any window.
float Dpi();
void SetSize(Vec2 pixels);

} // namespace Engine::Screen

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
};

enum class Key { Q, W, E, A, S, D, Left, Right, Up, Down, F1, Escape };

/// The first finger and the keyboard, as of this frame. A touch always begins and ends in different frames.
namespace Input {

/// Empty when no finger is down and none was lifted in this frame.
std::optional<Touch> FirstTouch();
bool WasPressed();
/// Also in the frame of the press.
bool IsHeld();
bool WasReleased();
/// Where the finger is, or last was.
Vec2 PointerPosition();

bool IsKeyHeld(Key key);
bool WasKeyPressed(Key key);
bool WasKeyReleased(Key key);
/// The arrow keys and W, A, S, D as -1, 0 or 1 on each axis.
Vec2 KeyAxes();

// What the window, a test or a bot feeds in. It shows from the next frame on.

void Press(Vec2 position);
void Move(Vec2 position);
void Release();
/// Ends a touch without making it a tap.
void Cancel();
void SetKey(Key key, bool isDown);

void BeginFrame();
void Reset();

} // namespace Input

} // namespace Engine
