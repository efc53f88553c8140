#include "engine/render/device/scene_target.h"

namespace Engine {

static const int Samples = getenv("MSAA") ? atoi(getenv("MSAA")) : 0;

SceneTarget::SceneTarget(glm::ivec2 size) : _size(size) {
    glGenFramebuffers(1, &_target);
    glBindFramebuffer(GL_FRAMEBUFFER, _target);
    glGenVertexArrays(1, &_emptyLayout);

    if (Samples > 0) {
        glGenRenderbuffers(1, &_color);
        glBindRenderbuffer(GL_RENDERBUFFER, _color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, Samples, GL_RGB8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    } else {
        glGenTextures(1, &_color);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _color);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    }

    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, Samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
}

SceneTarget::~SceneTarget() {
    glDeleteFramebuffers(1, &_target);
    glDeleteTextures(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
    glDeleteVertexArrays(1, &_emptyLayout);
}

void SceneTarget::Begin(Color background) const {
    glBindFramebuffer(GL_FRAMEBUFFER, _target);
    glViewport(0, 0, _size.x, _size.y);
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneTarget::Present(glm::ivec2 origin, Shader& smoothing) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(origin.x, origin.y, _size.x, _size.y);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (Samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _target);
        glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }

    smoothing.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _color);
    glBindVertexArray(_emptyLayout);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Device::CountDraw(3);
}

} // namespace Engine
