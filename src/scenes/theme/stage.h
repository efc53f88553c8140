#pragma once

#include "scenes/theme/theme.h"

#include <optional>

/// Scenery that makes a screen a show: a curtain, bunting and the cards' cast as its fans. None of it stops touches,
/// and all of it is as wide as the widest window.
namespace Theme {

/// The name of a screen's curtain, which the room's view looks for to keep the crowd out from under it.
inline constexpr std::string_view CurtainName = "Curtain";

/// Hangs from the top of the screen down to `bottom` above its middle, as the 3-D scene keeps its place about the
/// middle in any window. Returns the shelf on its rail, which is as high as the room left below the home button and the
/// coins. It comes down `slidesInAfter` seconds after the screen shows, for a camera that moves under it first; without
/// them it hangs there from the first frame.
Engine::Ref<Engine::SceneObject> Curtain(Node screen, float bottom, const Words& title = "",
                                         std::optional<float> slidesInAfter = 0.0F);
/// Rises from the bottom of the screen up to `top` below its middle: the front of the stage, with its footlights. It
/// hides the floor that a tall window shows under a table game.
void StageFront(Node screen, float top);
/// The same up to a place of any anchor, for a view that a tall window extends only above.
void StageFront(Node screen, const Place& top);
/// Stands a fan, named as its file in assets/pictures/fans, on a curtain's shelf.
void ShelfFan(Node shelf, std::string_view name, float x);

/// Bunting along the top and cheering fans along the bottom, who leave the middle to the buttons. Each `seating` is
/// another order of them.
void Audience(Node screen, int seating);
/// The crowd after a flop: a row of unimpressed faces along the bottom, who only shift about, and no bunting.
void UnimpressedAudience(Node screen);

} // namespace Theme
