/*
 * Draws a batch run by run through one vertex buffer that is refilled for each run. The
 * constructor records the vertex layout once; Flush sets up blending, picks a shader variant,
 * texture and clip for each run, and empties the batch at the end.
 */
#include "engine/render/device/batch_painter.h"

namespace Engine {

namespace {

// Bits of the shader's feature set, in the order of the names given to _shader.
constexpr unsigned Picture = 1U;
constexpr unsigned DistanceField = 2U;

void SetClip(const std::optional<Rect>& clip, glm::ivec2 origin) {
    Device::Switch(GL_SCISSOR_TEST, clip.has_value());
    if (clip) {
        // Both edges are rounded, not the size, so clips that share an edge meet without a gap. An
        // inverted clip gets size 0, as glScissor rejects negative sizes.
        const glm::ivec2 corner(glm::round(clip->min));
        const glm::ivec2 size = glm::max(glm::ivec2(glm::round(clip->max)) - corner, 0);
        glScissor(origin.x + corner.x, origin.y + corner.y, size.x, size.y);
    }
}

} // namespace

BatchPainter::BatchPainter() {
    using Vertex = TriangleBatch::PackedVertex;
    glGenVertexArrays(1, &_layout);
    glGenBuffers(1, &_vertices);
    glBindVertexArray(_layout);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    Device::SetAttribute(0, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    Device::SetAttribute(1, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
    Device::SetAttribute(2, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
    Device::SetAttribute(3, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, field));
}

BatchPainter::~BatchPainter() {
    glDeleteVertexArrays(1, &_layout);
    glDeleteBuffers(1, &_vertices);
}

void BatchPainter::Flush(TriangleBatch& batch, const Mat4& viewProjection, glm::ivec2 clipOrigin) {
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_layout);
    // Binding the layout does not restore this binding, which glBufferData below writes through.
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);

    for (const TriangleBatch::Run& run : batch.Runs()) {
        if (run.texture != nullptr) {
            run.texture->Bind();
        }
        _shader.Use(run.texture == nullptr ? 0U : run.isDistanceField ? DistanceField : Picture);
        _shader.Set("viewProjection", viewProjection);
        SetClip(run.clip, clipOrigin);

        const auto corners = static_cast<GLsizei>(run.vertices.size());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(run.vertices).size_bytes()),
                     run.vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, corners);
        Device::CountDraw(corners);
    }

    // Left on, the scissor test would also cut later clears and copies.
    glDisable(GL_SCISSOR_TEST);
    batch.Clear();
}

} // namespace Engine
