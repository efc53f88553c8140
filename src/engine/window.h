#pragma once

#include "engine/core/math.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

/// The program's window and its OpenGL ES 3 context. It feeds the mouse and keyboard to `Input`, keeps `Screen` at the
/// largest upright picture that fits, and connects a game controller's motors to `Haptics`.
class Window {
public:
    struct Settings {
        std::string title;
        /// A PNG file; none keeps the desktop's own icon.
        std::string iconFile;
        /// By default 540 by 960, or less on a small desktop.
        std::optional<glm::ivec2> size;
        /// Draws without a display.
        bool isOffscreen = false;
    };

    enum class Signal { FocusLost, FocusGained, Minimized, Restored, CloseRequested };

    /// Throws an `Error` fit to show to the user when there is no display or no OpenGL ES 3.
    explicit Window(const Settings& settings);
    ~Window();

    /// Handles everything that the desktop has sent since the last call.
    void Poll(const std::function<void(Signal)>& onSignal);
    void Present();

private:
    struct Parts;

    std::unique_ptr<Parts> _parts;
};

} // namespace Engine
