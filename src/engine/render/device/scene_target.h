#pragma once

#include "engine/core/math.h"
#include "engine/render/device/device.h"

namespace Engine {

/// The off-screen picture that the 3-D scene is drawn into, with several samples to a pixel for smooth edges. The UI
/// has soft edges of its own and goes straight to the window, where it costs a software renderer far less.
class SceneTarget {
public:
    explicit SceneTarget(glm::ivec2 size);
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;
    ~SceneTarget();

    glm::ivec2 Size() const { return _size; }
    /// Makes it the target and clears it.
    void Begin(Color background) const;
    /// Copies it to the window, which becomes the target.
    void Present(glm::ivec2 origin) const;

private:
    GLuint Attach(GLenum attachment, GLenum format, int samples) const;

    glm::ivec2 _size;
    GLuint _sampled = 0;
    /// Samples can only be merged into a picture of the same format and place, which the window need not be.
    GLuint _merged = 0;
    std::vector<GLuint> _buffers;
};

} // namespace Engine
