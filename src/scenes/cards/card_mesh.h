#pragma once

#include "engine/render/mesh.h"

namespace Jestrum::Scenes {

/// Turns what is upright and faces -z so that it lies on a card's face, with its top at the picture's.
inline constexpr Engine::Vec3 OnCardFace{90.0F, 0.0F, 180.0F};
/// The picture lies under the frame, by this height above the card's middle.
inline constexpr float CardPictureHeight = 0.008F;
inline constexpr Engine::Vec2 CardPictureSize{0.9F, 1.17F};

/// Frame, back and picture in a card's three slots. The first two take a texture that has the frame on its left half
/// and the back on its right.
Engine::MeshHandle MakeCardMesh();
/// A back on both sides, in one slot.
Engine::MeshHandle MakeBlankCardMesh();

} // namespace Jestrum::Scenes
