#pragma once

union SDL_Event;
struct SDL_Window;

/// Another program on an X display may destroy the game's window outright, as a task switcher or `xdotool windowclose`
/// does. The X library's own answer to the errors that follow is to end the process on the spot, without its quit and
/// without its saves; so the window is watched, and its loss is taken as a request to close it.
namespace Engine::WindowWatch {

/// Watches the window while it lives on an X display; does nothing on any other.
void Start(SDL_Window* window);
/// Call once the window is destroyed, while the display is still open.
void Stop();

/// Takes note of an event that says the watched window was destroyed.
void Notice(const SDL_Event& event);

/// True once after the window was lost; the caller quits.
bool TakeLoss();
/// Once it is lost nothing may be drawn into it.
bool IsLost();

} // namespace Engine::WindowWatch
