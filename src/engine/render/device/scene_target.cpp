/*
 * Owns a multisampled framebuffer for the scene and a plain one of the same size. Begin binds and
 * clears the first; Present merges its samples into the second and copies that to framebuffer 0,
 * the window. The size is fixed at construction, so another size needs a new object.
 */
#include "engine/render/device/scene_target.h"

namespace Engine {

namespace {

/// The most that OpenGL ES 3 promises.
constexpr int Samples = 4;

void Copy(GLuint from, GLuint to, glm::ivec2 origin, glm::ivec2 size) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, size.x, size.y, origin.x, origin.y, origin.x + size.x, origin.y + size.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

} // namespace

SceneTarget::SceneTarget(glm::ivec2 size) : _size(size) {
    glGenFramebuffers(1, &_sampled);
    glBindFramebuffer(GL_FRAMEBUFFER, _sampled);
    _buffers.push_back(Attach(GL_COLOR_ATTACHMENT0, GL_RGBA8, Samples));
    _buffers.push_back(Attach(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, Samples));

    glGenFramebuffers(1, &_merged);
    // Attach works on whichever framebuffer is bound, so each is bound before its buffers are
    // made.
    glBindFramebuffer(GL_FRAMEBUFFER, _merged);
    // Only colour is copied into this one, so it needs no depth buffer.
    _buffers.push_back(Attach(GL_COLOR_ATTACHMENT0, GL_RGBA8, 0));
}

SceneTarget::~SceneTarget() {
    glDeleteFramebuffers(1, &_sampled);
    glDeleteFramebuffers(1, &_merged);
    glDeleteRenderbuffers(static_cast<GLsizei>(_buffers.size()), _buffers.data());
}

GLuint SceneTarget::Attach(GLenum attachment, GLenum format, int samples) const {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, _size.x, _size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

void SceneTarget::Begin(Color background) const {
    glBindFramebuffer(GL_FRAMEBUFFER, _sampled);
    glViewport(0, 0, _size.x, _size.y);
    // With the mask off, as BatchPainter leaves it, the clear would skip the depth buffer.
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneTarget::Present(glm::ivec2 origin) const {
    Copy(_sampled, _merged, {0, 0}, _size);
    Copy(_merged, 0, origin, _size);
    // The copies left the merged picture bound for reading; this binds the window for both reading
    // and drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace Engine
