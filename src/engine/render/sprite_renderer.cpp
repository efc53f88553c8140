/*
 * Turns a sprite and its object's world matrix into one quad for the batch.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/triangle_batch.h"
#include "engine/scene/scene_object.h"

namespace Engine {

void SpriteRenderer::Draw(TriangleBatch& batch, const DrawView& view) {
    if (!sprite) {
        return;
    }

    const Mat4& world = Object()->WorldMatrix();
    // Without a `size`, a sprite of 200 by 100 pixels spans 2 by 1 units, so the halves are 1 and
    // 0.5.
    const Vec2 half = size.value_or(sprite->size / PixelsPerUnit) * 0.5F;
    // Facing the viewer drops the object's rotation but keeps its scale, which is the length of
    // the matrix column.
    const Vec3 right = facesViewer ? view.right * glm::length(world[0]) : Vec3(world[0]);
    const Vec3 up = facesViewer ? view.up * glm::length(world[1]) : Vec3(world[1]);
    batch.AddSprite(sprite.get(), world[3], right * half.x, up * half.y, color, isAdditive);
}

} // namespace Engine
