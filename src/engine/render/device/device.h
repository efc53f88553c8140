#pragma once

// The folder that talks to OpenGL. Only the renderer's own source files include it.

#include "engine/render/renderer.h"

#include <GLES3/gl3.h>

/// What every object on the graphics device shares.
namespace Engine::Device {

/// Changes whenever drawing starts or stops. An object made in another generation went with its context.
inline int generation = 1;
inline FrameStatistics statistics;

inline void CountDraw(GLsizei corners) {
    ++statistics.drawCalls;
    statistics.triangles += corners / 3;
}

/// Describes one attribute of the vertices in the bound buffer. Bytes are read as 0 to 1.
inline void SetAttribute(GLuint location, GLint count, GLenum type, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, type == GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

inline void Switch(GLenum capability, bool isOn) {
    isOn ? glEnable(capability) : glDisable(capability);
}

} // namespace Engine::Device
