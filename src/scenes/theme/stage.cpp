/*
 * Builds a screen's stage scenery from theme pictures: a curtain with a shelf, a stage front and
 * two kinds of crowd. Curtain hands back the shelf, and ShelfFan later puts fans on it. Where
 * scenery slides in, its whole group moves at once, so that the parts keep their places to each
 * other. Both crowds read their places from constant seat tables and share AddFan, which gives a
 * fan its idle motion.
 */
#include "scenes/theme/stage.h"

#include "engine/assets/assets.h"

#include <fmt/format.h>

namespace Theme {
namespace {

using namespace Engine;

constexpr float StageWidth = 1440.0F;
constexpr float RailHeight = 54.0F;
/// The rail's picture goes on with its shadow.
constexpr float RailPictureHeight = 90.0F;
constexpr float CurtainHeight = 760.0F;
constexpr float ShelfHeight = 170.0F;

// The position counts from the middle of the parent's bottom edge, and the tilt is in degrees.
struct Seat {
    Vec2 position;
    float size;
    float tilt;
};

/// From back to front.
constexpr Seat Seats[] = {{{-650.0F, 200.0F}, 470.0F, -4.0F}, {{650.0F, 200.0F}, 470.0F, 4.0F},
                          {{-435.0F, 165.0F}, 420.0F, -5.0F}, {{435.0F, 165.0F}, 420.0F, 5.0F},
                          {{-205.0F, 45.0F}, 270.0F, 5.0F},   {{205.0F, 45.0F}, 270.0F, -5.0F},
                          {{0.0F, 50.0F}, 270.0F, 0.0F}};

/// Faces that a flop leaves behind, one to a seat.
constexpr const char* Unimpressed[] = {"emoji/bored",   "emoji/sleepy", "emoji/cringe", "emoji/depressed",
                                       "emoji/anxious", "emoji/sad",    "emoji/shocked"};
/// A row of heads along the bottom, from the sides inwards, below the lowest button.
constexpr Seat HeadSeats[] = {{{-660.0F, 110.0F}, 250.0F, 8.0F}, {{660.0F, 110.0F}, 250.0F, -8.0F},
                              {{-430.0F, 70.0F}, 240.0F, -6.0F}, {{430.0F, 70.0F}, 240.0F, 6.0F},
                              {{-215.0F, 40.0F}, 220.0F, 5.0F},  {{215.0F, 40.0F}, 220.0F, -5.0F},
                              {{0.0F, 30.0F}, 210.0F, 0.0F}};
/// A glum crowd moves this many times more slowly.
constexpr float GlumTempo = 3.0F;

/// No two neighbours keep the same beat.
void AddFan(Node parent, std::string_view picture, const Place& place, float hop, float tempo = 1.0F) {
    // The beat depends on x alone, so a seat moves alike on every visit. It stays between about
    // 0.33 and 0.47, and is 0.36 at x = 0. The + 1.0F keeps the seats at x and -x apart, as a
    // plain squared sine would give both the same beat.
    const float beat = 0.36F + 0.14F * std::sin(place.position.x) * std::sin(place.position.x + 1.0F);
    const Ref<Image> fan = Picture(parent, picture, place);
    Bob(fan, {0.0F, -hop}, beat * tempo);
    Sway(fan, 2.5F, 2.0F * beat * tempo);
}

} // namespace

Ref<SceneObject> Curtain(Node screen, float bottom, const Words& title, std::optional<float> slidesInAfter) {
    const Ref<SceneObject> curtain = Group(screen, std::string(CurtainName));
    if (slidesInAfter) {
        SlideIn(curtain, {0.0F, CurtainHeight}, *slidesInAfter);
    }

    // The line where curtain and rail meet. With `bottom` at 100 it lies at 154: the curtain
    // stands on it up to 914, and the rail's picture hangs from it down to 64, the last 36 units
    // being shadow.
    const Place onRail = At::Center(0.0F, bottom + RailHeight).Pivot(0.5F, 0.0F);
    // Picture keeps proportions by default, which would leave gaps beside a curtain stretched to
    // this size.
    Picture(curtain, "ui/curtain", onRail.Size(StageWidth, CurtainHeight))->SetPreserveAspect(false);
    // Only a tall window reaches up to it.
    Picture(curtain, "ui/bunting", At::Center(0.0F, 1060.0F).Size(StageWidth, 200.0F));
    Title(curtain, title, At::Top(-95.0F, -96.0F).Size(480.0F, 110.0F), 84.0F, Palette::Gold);

    // Made before the rail, so that fans added to the shelf later still stand behind the rail.
    Ref<SceneObject> shelf = Group(curtain, "Shelf", onRail.Size(Canvas::ReferenceSize.x, ShelfHeight));
    Picture(curtain, "ui/curtain_rail", onRail.Pivot(0.5F, 1.0F).Size(StageWidth, RailPictureHeight));
    return shelf;
}

void StageFront(Node screen, float top) {
    StageFront(screen, At::Center(0.0F, top));
}

void StageFront(Node screen, const Place& top) {
    constexpr float FrontHeight = 600.0F;
    const Ref<SceneObject> front = Group(screen, "Stage front");
    // The offset is the front's own height, so it starts fully below its final place.
    SlideIn(front, {0.0F, -FrontHeight});
    Picture(front, "ui/stage_front", top.Pivot(0.5F, 1.0F).Size(StageWidth, FrontHeight));
}

void ShelfFan(Node shelf, std::string_view name, float x) {
    AddFan(shelf, fmt::format("fans/{}", name), At::Bottom(x, 84.0F).Size(230.0F), 10.0F);
}

void Audience(Node screen, int seating) {
    const Ref<SceneObject> audience = Group(screen, "Audience");
    Picture(audience, "ui/bunting", At::Top(0.0F, -90.0F).Size(StageWidth, 200.0F));

    const std::vector<std::string> fans = Assets::PictureNames("fans/");
    auto next = static_cast<std::size_t>(seating);
    for (const Seat& seat : Seats) {
        const Place place = At::Bottom(seat.position.x, seat.position.y).Size(seat.size).Tilt(seat.tilt);
        // Neighbouring seats take consecutive pictures, wrapping at the end of the list: with ten
        // fans, a seating of 8 gives 8, 9, 0, 1 and so on to 4.
        AddFan(audience, fans.at(next++ % fans.size()), place, 22.0F);
    }
}

void UnimpressedAudience(Node screen) {
    constexpr float RiseHeight = 300.0F;

    const Ref<SceneObject> audience = Group(screen, "Audience");
    SlideIn(audience, {0.0F, -RiseHeight});
    std::size_t next = 0;
    for (const Seat& seat : HeadSeats) {
        const Place place = At::Bottom(seat.position.x, seat.position.y).Size(seat.size).Tilt(seat.tilt);
        // Faces and seats are paired by index without a check, so a seat added to HeadSeats needs
        // a face in Unimpressed too.
        AddFan(audience, Unimpressed[next++], place, 8.0F, GlumTempo);
    }
}

} // namespace Theme
