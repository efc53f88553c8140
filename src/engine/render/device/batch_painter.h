#pragma once

#include "engine/render/device/shader.h"
#include "engine/render/triangle_batch.h"

namespace Engine {

/// Sends triangle batches to the device.
class BatchPainter {
public:
    BatchPainter();
    ~BatchPainter();

    /// Draws the batch and empties it. `clipOrigin` is where the screen's corner lies in the bound target.
    void Flush(TriangleBatch& batch, const Mat4& viewProjection, glm::ivec2 clipOrigin = {});

private:
    Shader _shader{"batch", {"TEXTURED", "DISTANCE_FIELD"}};
    GLuint _layout = 0;
    GLuint _vertices = 0;
};

} // namespace Engine
