#pragma once

#include "engine/render/drawable.h"

namespace Engine {

/// A soft dark blob in its object's x-z plane that seats a thing on the ground. It stays when shadows are off.
class ContactShadow : public Drawable {
public:
    Vec2 size{1.0F, 1.0F};
    float strength = 0.35F;

    ContactShadow();

    void Draw(TriangleBatch& batch, const DrawView& view) override;
};

} // namespace Engine
