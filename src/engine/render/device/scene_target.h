#pragma once

#include "engine/core/math.h"
#include "engine/render/device/shader.h"

namespace Engine {

/// The off-screen picture that the 3-D scene is drawn into, and which smooths its edges on the way to the window.
class SceneTarget {
public:
    explicit SceneTarget(glm::ivec2 size);
    ~SceneTarget();

    glm::ivec2 Size() const { return _size; }
    /// Makes it the target and clears it.
    void Begin(Color background) const;
    /// Copies it to the window, which becomes the target, with the viewport on the copy.
    void Present(glm::ivec2 origin, Shader& smoothing) const;

private:
    glm::ivec2 _size;
    GLuint _target = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
    GLuint _emptyLayout = 0;
};

} // namespace Engine
