#include "scenes/room/clear_view.h"

#include "engine/input/input.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/sight.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/cards/card.h"
#include "game/core/crowd/character.h"
#include "game/core/crowd/character_controller.h"
#include "game/core/flow/base_mini_game_ui.h"
#include "game/core/flow/base_mini_gameplay_controller.h"
#include "game/core/room/idle_environment.h"
#include "game/core/room/idle_unlockable.h"
#include "scenes/theme/stage.h"

namespace Jestrum::Scenes {

using namespace Engine;

namespace {

/// `across` by `across` points spread over the top of what the renderer draws, short of its edges.
void AddPointsOnTop(const MeshRenderer& renderer, int across, std::vector<Vec3>& points) {
    constexpr float Inset = 0.01F;
    const Bounds bounds = renderer.mesh->LocalBounds();
    for (int row = 0; row < across; ++row) {
        for (int column = 0; column < across; ++column) {
            const Vec2 at = Vec2(static_cast<float>(column), static_cast<float>(row)) / static_cast<float>(across - 1);
            const Vec2 spread = Vec2(Inset) + at * (1.0F - 2.0F * Inset);
            const Vec3 local(glm::mix(bounds.min.x, bounds.max.x, spread.x), bounds.max.y,
                             glm::mix(bounds.min.z, bounds.max.z, spread.y));
            points.push_back(renderer.Object()->TransformPoint(local));
        }
    }
}

bool IsListed(const std::vector<Ref<MeshRenderer>>& list, const Ref<MeshRenderer>& piece) {
    return std::ranges::find(list, piece) != list.end();
}

bool IsDrawn(const MeshRenderer& renderer) {
    return renderer.IsActiveAndEnabled() && renderer.mesh && !renderer.mesh->LocalBounds().IsEmpty();
}

/// Whether a picture shows on the screen: it and every object above it switched on, under no canvas switched off or
/// faded out.
bool IsShown(const Image& picture) {
    float opacity = picture.Alpha();
    for (const SceneObject* object = picture.Object(); object && opacity > 0.0F; object = object->Parent()) {
        if (const Ref<Canvas> canvas = object->Get<Canvas>();
            !object->IsActiveSelf() || (canvas && !canvas->IsEnabled())) {
            return false;
        }
        if (const Ref<CanvasGroup> group = object->Get<CanvasGroup>()) {
            opacity *= group->Alpha();
        }
    }
    return picture.IsActiveAndEnabled() && opacity > 0.0F;
}

} // namespace

bool ClearView::IsCutToASliver(const Camera& camera, const MeshRenderer& piece) {
    constexpr float Sliver = 0.1F;
    constexpr float Strip = 0.03F;

    // What of the piece lies before the camera, as the screen would show it: its vertices there, and where its edges
    // pass the near plane on their way behind the camera.
    const Geometry& geometry = piece.mesh->Data();
    const Mat4& toWorld = piece.Object()->WorldMatrix();
    std::vector<Vec3> world;
    std::vector<float> depth;
    world.reserve(geometry.vertices.size());
    depth.reserve(geometry.vertices.size());
    Rect whole{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    const auto take = [&](Vec3 point) {
        const Vec3 seen = camera.WorldToScreenPoint(point);
        whole.min = glm::min(whole.min, Vec2(seen));
        whole.max = glm::max(whole.max, Vec2(seen));
    };
    bool isAroundTheCamera = false;
    for (const MeshVertex& vertex : geometry.vertices) {
        world.push_back(Vec3(toWorld * Vec4(vertex.position, 1.0F)));
        depth.push_back(camera.WorldToScreenPoint(world.back()).z);
        if (depth.back() > camera.nearPlane) {
            take(world.back());
        } else {
            isAroundTheCamera = true;
        }
    }
    if (isAroundTheCamera) {
        const auto cross = [&](std::uint32_t from, std::uint32_t to) {
            if ((depth[from] > camera.nearPlane) != (depth[to] > camera.nearPlane)) {
                const float at = (camera.nearPlane - depth[from]) / (depth[to] - depth[from]);
                take(glm::mix(world[from], world[to], at));
            }
        };
        for (const std::vector<std::uint32_t>& slot : geometry.slots) {
            for (std::size_t corner = 0; corner + 2 < slot.size(); corner += 3) {
                cross(slot[corner], slot[corner + 1]);
                cross(slot[corner + 1], slot[corner + 2]);
                cross(slot[corner + 2], slot[corner]);
            }
        }
    }
    if (whole.min.x > whole.max.x) {
        return false; // All of it behind the camera.
    }
    const Vec2 screen = Screen::Size();
    const Vec2 held = glm::max(glm::min(whole.max, screen) - glm::max(whole.min, Vec2(0.0F)), Vec2(0.0F));
    if (held.x * held.y == 0.0F) {
        return false;
    }
    // A strip at an edge is one whatever the piece's size. A share of the piece is judged only of what the screen
    // could show whole: the walls and the floor reach past the edges of every view.
    const Vec2 cut = whole.Size() - held;
    const bool isStrip = (cut.x > 0.0F && held.x < Strip * screen.x) || (cut.y > 0.0F && held.y < Strip * screen.y);
    const bool isSmall = whole.Size().x < screen.x && whole.Size().y < screen.y;
    const float share = held.x * held.y / std::max(whole.Size().x * whole.Size().y, 1.0F);
    return isStrip || (isSmall && share < Sliver);
}

Rect ClearView::NothingCovered() {
    const Vec2 screen = Screen::Size();
    return {screen, Vec2(0.0F, screen.y)};
}

Rect ClearView::CoveredBy(const SceneObject& curtain) {
    Rect covered = NothingCovered();
    for (const Ref<Image>& picture : curtain.GetAllInChildren<Image>()) {
        if (IsShown(*picture)) {
            const Rect rect = RectOf(*picture->Object())->ScreenRect();
            covered.min = glm::min(covered.min, rect.min);
            covered.max.x = std::max(covered.max.x, rect.max.x);
        }
    }
    return covered;
}

bool ClearView::IsCutByTheTop(const Camera& camera, const MeshRenderer& figure, const Rect& covered) {
    const Bounds bounds = figure.mesh->LocalBounds();
    const auto seen = [&](float height) {
        return camera.WorldToScreenPoint(
            figure.Object()->TransformPoint({bounds.Center().x, height, bounds.Center().z}));
    };
    const Vec3 top = seen(bounds.max.y);
    const Vec3 feet = seen(bounds.min.y);
    const Vec2 screen = Screen::Size();
    // A figure at a side leans into the picture from its feet up, or hangs into it from its head down.
    const auto isWithinAcross = [&](const Vec3& point) { return point.x > 0.0F && point.x < screen.x; };
    const bool isOnScreenAcross = top.z > 0.0F && (isWithinAcross(top) || isWithinAcross(feet));
    if (!isOnScreenAcross || top.y <= screen.y || feet.y >= screen.y) {
        return false;
    }
    // The curtain hides the figure when it hides what of it the screen shows: from its feet up to where it leaves the
    // picture, by the top edge or by a side.
    const Vec2 up = Vec2(top) - Vec2(feet);
    float leaves = (screen.y - feet.y) / up.y;
    if (up.x > 0.0F) {
        leaves = std::min(leaves, std::max(screen.x - feet.x, 0.0F) / up.x);
    } else if (up.x < 0.0F) {
        leaves = std::min(leaves, std::min(-feet.x, 0.0F) / up.x);
    }
    const Vec2 shown = Vec2(feet) + up * std::max(leaves, 0.0F);
    // What shows below the curtain by less than a pixel is not seen.
    constexpr float Pixel = 1.0F;
    const auto isCovered = [&](Vec2 point) {
        return point.x >= covered.min.x && point.x <= covered.max.x && point.y >= covered.min.y - Pixel;
    };
    return !(isCovered(Vec2(feet)) && isCovered(shown));
}

std::vector<Vec3> ClearView::PointsToSee(const BaseMiniGameplayController& game,
                                         const Idle::IdleEnvironment& environment) {
    constexpr int OnTheTable = 9;
    constexpr int OnACard = 3;
    std::vector<Vec3> points;
    if (const Ref<Idle::IdleUnlockable>& table = environment.TableUnlockable()) {
        for (const Ref<MeshRenderer>& part : table->Object()->GetAllInChildren<MeshRenderer>()) {
            if (IsDrawn(*part)) {
                AddPointsOnTop(*part, OnTheTable, points);
            }
        }
    }
    for (const Ref<Card>& card : game.Object()->GetAllInChildren<Card>()) {
        if (card->meshRenderer && IsDrawn(*card->meshRenderer)) {
            AddPointsOnTop(*card->meshRenderer, OnACard, points);
        }
    }
    return points;
}

std::vector<Ref<MeshRenderer>> ClearView::Pieces(const Idle::IdleEnvironment& environment) {
    const Ref<Idle::IdleUnlockable>& table = environment.TableUnlockable();
    std::vector<Ref<MeshRenderer>> pieces;
    for (const Ref<MeshRenderer>& part : environment.Object()->GetAllInChildren<MeshRenderer>()) {
        if (!table || !part->Object()->IsWithin(*table->Object())) {
            pieces.push_back(part);
        }
    }
    return pieces;
}

bool ClearView::IsGameOn() const {
    using enum CameraController::CameraType;
    const CameraController::CameraType type = cameras->ActiveCameraType();
    return gameplay->ActiveGameplay() && type != IdleCamera && type != CollectionCamera && type != StoreCamera;
}

void ClearView::OnLateFrame() {
    if (!room || !cameras || !gameplay || !cameras->MainCam()) {
        return;
    }
    const bool isAtRest = !cameras->brain || !cameras->brain->IsBlending();
    const bool isGameOn = IsGameOn();
    _isAroundAGame = isGameOn || (_isAroundAGame && !isAtRest);
    HideCutFigures(_isAroundAGame);
    const bool isBackOnTheRoom = !isGameOn && isAtRest && !_hidden.empty();
    if (isBackOnTheRoom) {
        // What stood before the game comes back; the slivers are judged afresh below. On the way back, it stays
        // hidden until the camera rests.
        ShowAll();
    }

    const SceneObject& eye = *cameras->MainCam()->Object();
    const bool hasMoved = eye.Position() != _lastEye || eye.Rotation() != _lastTurn || Screen::Size() != _lastScreen;
    if (hasMoved || ++_framesSinceLook >= FramesBetweenLooks) {
        _framesSinceLook = 0;
        _lastEye = eye.Position();
        _lastTurn = eye.Rotation();
        _lastScreen = Screen::Size();
        if (isGameOn) {
            HideWhatStandsInFront();
        }
    }
    // A piece that appears or changes while the camera rests, an upgrade's new model, is judged in the frame it shows.
    if (HasShownChanged() || hasMoved || isBackOnTheRoom) {
        HideSlivers();
    }
}

bool ClearView::HasShownChanged() {
    const Ref<Idle::IdleEnvironment> environment = room->ActiveEnvironment();
    std::vector<Shown> shown;
    if (environment) {
        for (const Ref<MeshRenderer>& piece : Pieces(*environment)) {
            // Switched on or off by its object, not by this view.
            shown.push_back({piece.Get(), piece->mesh.get(), piece->Object()->IsActiveInHierarchy(),
                             piece->Object()->WorldMatrix()});
        }
    }
    const bool hasChanged = shown != _shown;
    _shown = std::move(shown);
    return hasChanged;
}

void ClearView::HideWhatStandsInFront() {
    const Ref<Idle::IdleEnvironment> environment = room->ActiveEnvironment();
    if (!environment) {
        return;
    }
    const Camera& camera = *cameras->MainCam();
    const Vec3 eye = camera.Object()->Position();
    std::vector<Vec3> points = PointsToSee(*gameplay->ActiveGameplay(), *environment);
    // What the screen does not show, nothing can hide.
    const Rect screen{Vec2(0.0F), Screen::Size()};
    std::erase_if(points, [&](const Vec3& point) {
        const Vec3 seen = camera.WorldToScreenPoint(point);
        return seen.z <= 0.0F || !screen.Contains(Vec2(seen));
    });
    for (const Ref<MeshRenderer>& piece : Pieces(*environment)) {
        if (IsListed(_hidden, piece) || (!piece->IsActiveAndEnabled() && !IsListed(_slivers, piece))) {
            continue;
        }
        if (piece->mesh && !piece->mesh->LocalBounds().IsEmpty() && BlocksSight(*piece, eye, points)) {
            piece->SetEnabled(false);
            _hidden.push_back(piece);
            std::erase(_slivers, piece);
        }
    }
}

void ClearView::HideSlivers() {
    const Ref<Idle::IdleEnvironment> environment = room->ActiveEnvironment();
    if (!environment) {
        return;
    }
    const Camera& camera = *cameras->MainCam();
    for (const Ref<MeshRenderer>& piece : Pieces(*environment)) {
        if (!IsListed(_hidden, piece) && (piece->IsActiveAndEnabled() || IsListed(_slivers, piece)) && piece->mesh &&
            !piece->mesh->LocalBounds().IsEmpty()) {
            JudgeSliver(camera, piece);
        }
    }
}

void ClearView::JudgeSliver(const Camera& camera, const Ref<MeshRenderer>& piece) {
    const bool isSliver = IsCutToASliver(camera, *piece);
    piece->SetEnabled(!isSliver);
    if (isSliver && !IsListed(_slivers, piece)) {
        _slivers.push_back(piece);
    } else if (!isSliver) {
        std::erase(_slivers, piece);
    }
}

void ClearView::HideCutFigures(bool isAroundAGame) {
    const Ref<BaseMiniGameUI> screen = screens ? screens->ActiveMiniGameUI() : Ref<BaseMiniGameUI>();
    if (screen != _curtainsScreen) {
        _curtainsScreen = screen;
        _curtain = screen ? screen->Object()->Find(Theme::CurtainName) : Ref<SceneObject>();
    }
    // The crowd where a curtain hangs, as the views frame it under one; the opponent in every game, wherever it drops.
    std::vector<Ref<Figure>> judged;
    if (isAroundAGame && gameplay->characterController) {
        if (_curtain) {
            judged.assign(gameplay->characterController->ActiveCharacters().begin(),
                          gameplay->characterController->ActiveCharacters().end());
        }
        judged.push_back(gameplay->characterController->Opponent());
    }
    std::erase_if(judged, [](const Ref<Figure>& figure) {
        return !figure || !figure->skinnedMeshRenderer || !figure->skinnedMeshRenderer->mesh ||
               !figure->Object()->IsActiveInHierarchy();
    });
    std::erase_if(_cutFigures, [&](CutFigure& cut) {
        if (!cut.figure || std::ranges::find(judged, cut.figure) == judged.end()) {
            Show(cut);
            return true;
        }
        return false;
    });
    if (judged.empty()) {
        return;
    }
    const Camera& camera = *cameras->MainCam();
    const Rect covered = _curtain ? CoveredBy(*_curtain) : NothingCovered();
    for (const Ref<Figure>& figure : judged) {
        const auto cut = std::ranges::find(_cutFigures, figure, &CutFigure::figure);
        if (cut == _cutFigures.end() && !figure->skinnedMeshRenderer->IsEnabled()) {
            continue;
        }
        const bool isCut = IsCutByTheTop(camera, *figure->skinnedMeshRenderer, covered);
        if (isCut && cut == _cutFigures.end()) {
            // The figure with its effects: nothing of it shows while it is cut.
            CutFigure& hidden =
                _cutFigures.emplace_back(CutFigure{figure, {Ref<Component>(figure->skinnedMeshRenderer)}});
            for (const Ref<ParticleSystem>& effect : figure->Object()->GetAllInChildren<ParticleSystem>()) {
                if (effect->IsEnabled()) {
                    hidden.drawn.push_back(effect);
                }
            }
            for (const Ref<Component>& drawn : hidden.drawn) {
                drawn->SetEnabled(false);
            }
        } else if (!isCut && cut != _cutFigures.end()) {
            Show(*cut);
            _cutFigures.erase(cut);
        }
    }
}

void ClearView::Show(const CutFigure& cut) {
    for (const Ref<Component>& drawn : cut.drawn) {
        if (drawn) {
            drawn->SetEnabled(true);
        }
    }
}

void ClearView::ShowAll() {
    for (const auto* list : {&_hidden, &_slivers}) {
        for (const Ref<MeshRenderer>& piece : *list) {
            if (piece) {
                piece->SetEnabled(true);
            }
        }
    }
    _hidden.clear();
    _slivers.clear();
}

} // namespace Jestrum::Scenes
