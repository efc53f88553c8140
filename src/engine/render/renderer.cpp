/*
 * Draws one frame at a time and holds the switch that turns drawing on and off. `DrawFrame` hands
 * over to the painter, which exists between `Start` and `Stop`. It records the overlays first,
 * because one of them may call `CoverScene` and so cancel the scene. Then it collects the meshes,
 * draws shadows, opaque slots, the backdrop and blended items, presents the result, and puts the
 * recorded overlays on top. The window size and the shadow switch are kept outside the painter, so
 * they can be set while drawing is off.
 */
#include "engine/render/renderer.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/device/batch_painter.h"
#include "engine/render/device/mesh_painter.h"
#include "engine/render/device/scene_target.h"
#include "engine/render/drawable.h"
#include "engine/scene/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>
#include <malloc.h>
#include <stb/stb_image_write.h>

namespace Engine {

namespace {

/// Something to draw: a slot of a mesh, or a drawable.
struct DrawItem {
    int sortingOrder = 0;
    // Distance along the camera's z axis. Opaque slots add the diagonal of their bounds: a floor
    // of 20 by 20 centred at 5 sorts at 33.3, behind a unit cube centred at 10, which sorts at
    // 11.7.
    float depth = 0.0F;
    Drawable* drawable = nullptr;
    MeshRenderer* renderer = nullptr;
    int slot = 0;
    MeshBuffers* buffers = nullptr;
    // Filled in for opaque slots only, as is `isMirrored`, since nothing but `CanShareDraw` reads
    // them.
    Material material{};
    bool isMirrored = false;
};

/// Whether two slots of meshes can be drawn in one call, each in its own place.
bool CanShareDraw(const DrawItem& first, const DrawItem& second) {
    // Dereferences both renderers, so it is only for items from `_opaque`, which holds no
    // drawables.
    return first.buffers == second.buffers && first.slot == second.slot && first.material == second.material &&
           first.isMirrored == second.isMirrored && first.renderer->receivesShadow == second.renderer->receivesShadow;
}

/// Everything that exists only while drawing is on, and the order of a frame's passes.
class FramePainter {
public:
    void Draw();

private:
    void SortDrawables();
    void DrawScene(const Camera& camera);
    void CollectMeshes(const Camera& camera);
    void DrawOpaque();
    void DrawBackdrop(const Camera& camera);
    void DrawBlended(const Camera& camera);
    void DrawOverlays();

    MeshPainter _meshPainter;
    BatchPainter _batchPainter;
    std::optional<SceneTarget> _target;
    // Filled and flushed piece by piece during the scene, while the overlay batch stays full from
    // the start of `Draw` until `DrawOverlays`.
    TriangleBatch _sceneBatch{false};
    TriangleBatch _overlayBatch{true};

    std::vector<Drawable*> _inScene;
    std::vector<Drawable*> _overlays;
    // Includes meshes outside the view, whose shadows may still fall into it.
    std::vector<MeshRenderer*> _meshes;
    std::vector<DrawItem> _opaque;
    std::vector<DrawItem> _blended;
    std::vector<bool> _isDrawn;
    std::vector<MeshRenderer*> _instances;
};

// With glibc, setting the threshold by hand also stops it from rising by itself as large blocks
// are freed.
constexpr int LargeBlockBytes = 128 * 1024;

/// Never destroyed at exit, when the context is long gone; `Stop` does it.
FramePainter* painter = nullptr;
bool areShadowsEnabled = true;
bool isSceneCovered = false;
Vec2 windowSize;

// Half of the spare room on each side: a window of 1920 by 1080 around a screen of 1440 by 1080
// gives (240, 0). The lower limit of 0 holds when the window is smaller than the screen or its
// size was not set yet.
glm::ivec2 ScreenOrigin() {
    return glm::max((windowSize - Screen::Size()) * 0.5F, 0.0F);
}

void AimAtScreen() {
    const glm::ivec2 size(Screen::Size());
    glViewport(ScreenOrigin().x, ScreenOrigin().y, size.x, size.y);
}

bool IsSeenBy(const Camera& camera, const Component& component) {
    return (camera.cullingMask & MaskOf(component.Object()->Layer())) != 0;
}

// Column 3 of the pose is the camera's position and column 2 its z axis, so the result is signed
// and grows with distance in front of the camera.
float DepthIn(const Camera& camera, Vec3 point) {
    const Mat4& pose = camera.Object()->WorldMatrix();
    return glm::dot(point - Vec3(pose[3]), Vec3(pose[2]));
}

/// Also on one that is switched off: what it holds is in canvas units, and must not turn up in the scene.
bool IsOnCanvas(const Drawable& drawable) {
    // Starts at the parent, so a canvas does not count as lying on itself and still gets drawn.
    for (const SceneObject* above = drawable.Object()->Parent(); above != nullptr; above = above->Parent()) {
        if (const Ref<Drawable> holder = above->Get<Drawable>(); holder && holder->DrawsDescendants()) {
            return true;
        }
    }
    return false;
}

void AddToBatch(Drawable& drawable, TriangleBatch& batch, const DrawView& view) {
    batch.ResetState();
    RunLogged([&] { drawable.Draw(batch, view); });
}

void FramePainter::Draw() {
    Device::statistics = {};
    // Expects colours already multiplied by their alpha. One with alpha 0 but some colour left is
    // added to what is behind it.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The backdrop lies at depth 1, the default clear value, and the default GL_LESS would reject
    // it there.
    glDepthFunc(GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
    // Clearing ignores the viewport, so this also blackens the bars around the screen.
    glClear(GL_COLOR_BUFFER_BIT);

    SortDrawables();
    // Must come before the overlays are recorded, since they set the flag, and the choice of
    // camera below reads it.
    isSceneCovered = false;
    for (Drawable* overlay : _overlays) {
        AddToBatch(*overlay, _overlayBatch, {});
    }

    const Ref<Camera> camera = isSceneCovered ? nullptr : Camera::Main();
    if (camera && MeshRenderer::All().empty() && _inScene.empty()) {
        // As on the very first frame, which should not wait for targets and shaders that it has no use for.
        AimAtScreen();
        DrawBackdrop(*camera);
    } else if (camera) {
        DrawScene(*camera);
    }
    DrawOverlays();
}

void FramePainter::SortDrawables() {
    _inScene.clear();
    _overlays.clear();
    for (Drawable* drawable : Drawable::All()) {
        // What lies on a canvas goes into neither list; it is left to the drawable above it that
        // draws its descendants.
        if (!IsOnCanvas(*drawable)) {
            (drawable->IsOverlay() ? _overlays : _inScene).push_back(drawable);
        }
    }
    // Stable, so overlays of equal order keep their place in `Drawable::All` from frame to frame
    // and do not flicker.
    std::ranges::stable_sort(_overlays, {}, &Drawable::sortingOrder);
}

void FramePainter::DrawScene(const Camera& camera) {
    const glm::ivec2 size(Screen::Size());
    // Built when a scene is first drawn, and again only after the screen has changed size.
    if (!_target || _target->Size() != size) {
        _target.emplace(size);
    }

    CollectMeshes(camera);
    glEnable(GL_DEPTH_TEST);
    _meshPainter.BeginFrame(camera.ViewProjection(), camera.Object()->Position(), Light::Newest());
    _meshPainter.DrawShadows(_meshes);

    _target->Begin(camera.backdropBottom);
    DrawOpaque();
    // After the opaque slots, so the depth test skips the pixels they cover, and before the
    // blended items, which need it behind them.
    DrawBackdrop(camera);
    DrawBlended(camera);

    // The overlays, and the backdrop drawn without a scene, count on the depth test being off.
    glDisable(GL_DEPTH_TEST);
    _target->Present(ScreenOrigin());
}

void FramePainter::CollectMeshes(const Camera& camera) {
    const Frustum frustum(camera.ViewProjection());
    _meshes.clear();
    _opaque.clear();
    _blended.clear();

    for (MeshRenderer* renderer : MeshRenderer::All()) {
        // Zero means that a scale has flattened the mesh, which is then skipped. Below zero it is
        // mirrored, as with a scale of (-1, 1, 1), and its triangles wind the other way.
        const float determinant = glm::determinant(glm::mat3(renderer->Object()->WorldMatrix()));
        if (!renderer->mesh || determinant == 0.0F || !IsSeenBy(camera, *renderer)) {
            continue;
        }
        // Comes before the frustum test, so that a mesh just out of sight keeps its shadow.
        _meshes.push_back(renderer);

        const Bounds bounds = renderer->WorldBounds();
        if (!frustum.Touches(bounds)) {
            continue;
        }
        // One depth serves all slots of the mesh, so the stable sort keeps its blended slots in
        // slot order.
        const float depth = DepthIn(camera, bounds.Center());
        MeshBuffers* buffers = &renderer->PosedBuffers();
        for (int slot = 0; slot < std::ssize(renderer->mesh->Data().slots); ++slot) {
            Material material = renderer->EffectiveMaterial(slot);
            if (material.IsBlended()) {
                _blended.push_back({renderer->sortingOrder, depth, nullptr, renderer, slot, buffers});
            } else {
                // Floors and walls have their middle near but lie behind everything, so size counts as distance.
                _opaque.push_back({0, depth + glm::length(bounds.Size()), nullptr, renderer, slot, buffers,
                                   std::move(material), determinant < 0.0F});
            }
        }
    }
}

void FramePainter::DrawOpaque() {
    // Near things first, so that the pixels they cover are never shaded again. Slots that look alike are drawn
    // together, where the nearest of them comes.
    std::ranges::stable_sort(_opaque, {}, &DrawItem::depth);
    _isDrawn.assign(_opaque.size(), false);
    for (std::size_t first = 0; first < _opaque.size(); ++first) {
        if (_isDrawn[first]) {
            continue;
        }
        const DrawItem& item = _opaque[first];
        _instances.assign(1, item.renderer);
        // Looks past slots that differ: A, B, A, A becomes one draw of three A and one of B. When
        // a draw is full, the slots left over start another at their own turn.
        for (std::size_t next = first + 1; next < _opaque.size() && _instances.size() < MeshPainter::MostInstances;
             ++next) {
            if (!_isDrawn[next] && CanShareDraw(item, _opaque[next])) {
                _instances.push_back(_opaque[next].renderer);
                _isDrawn[next] = true;
            }
        }
        _meshPainter.Draw(_instances, *item.buffers, item.slot);
    }
}

void FramePainter::DrawBackdrop(const Camera& camera) {
    // Already in clip space, hence the identity matrix below: the corners fill the viewport
    // wherever the camera looks. It is flushed at once because what follows in this batch needs
    // the camera's matrix.
    const std::array<BatchVertex, 4> corners{{{{-1.0F, -1.0F, 1.0F}, {}, camera.backdropBottom},
                                              {{-1.0F, 1.0F, 1.0F}, {}, camera.backdropTop},
                                              {{1.0F, 1.0F, 1.0F}, {}, camera.backdropTop},
                                              {{1.0F, -1.0F, 1.0F}, {}, camera.backdropBottom}}};
    _sceneBatch.ResetState();
    _sceneBatch.AddQuads(corners, {});
    _batchPainter.Flush(_sceneBatch, Mat4(1.0F));
}

void FramePainter::DrawBlended(const Camera& camera) {
    for (Drawable* drawable : _inScene) {
        if (IsSeenBy(camera, *drawable)) {
            _blended.push_back({drawable->sortingOrder, DepthIn(camera, drawable->Object()->Position()), drawable});
        }
    }
    // The sorting order decides first, then the greater depth. Items of (order 0, depth 3), (0, 8)
    // and (1, 20) are drawn as 8, 3, 20.
    std::ranges::stable_sort(_blended, {},
                             [](const DrawItem& item) { return std::pair(item.sortingOrder, -item.depth); });

    const Mat4 viewProjection = camera.ViewProjection();
    const DrawView view{camera.Object()->Right(), camera.Object()->Up(), camera.Object()->Forward()};
    for (const DrawItem& item : _blended) {
        if (item.drawable != nullptr) {
            AddToBatch(*item.drawable, _sceneBatch, view);
        } else {
            // Triangles waiting in the batch lie behind this mesh, so they have to reach the
            // screen before it.
            _batchPainter.Flush(_sceneBatch, viewProjection);
            _meshPainter.Draw(std::span(&item.renderer, 1), *item.buffers, item.slot);
        }
    }
    _batchPainter.Flush(_sceneBatch, viewProjection);
}

void FramePainter::DrawOverlays() {
    const Vec2 size = Screen::Size();
    Mat4 flatten = glm::orthoLH_NO(0.0F, size.x, 0.0F, size.y, -1.0F, 1.0F);
    // Drops z, so an overlay that is tilted or moved in depth is not clipped by the range from -1
    // to 1.
    flatten[2] = Vec4(0.0F);
    AimAtScreen();
    _batchPainter.Flush(_overlayBatch, flatten, ScreenOrigin());
}

} // namespace

void Screenshot::SavePng(const std::filesystem::path& file) const {
    // Three channels; a stride of 0 tells stb that the rows follow each other without padding.
    if (stbi_write_png(file.c_str(), width, height, 3, pixels.data(), 0) == 0) {
        throw Error("The screenshot cannot be written to {}.", file.string());
    }
}

void Renderer::Start() {
    // A second `Start` thus replaces the painter instead of leaking it.
    Stop();
    // The device's copies of pictures are large, and come and go. Kept out of the heap, each goes back to the system
    // when it is freed, where the heap would keep its hole and grow.
    mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
    glDisable(GL_DITHER);
    painter = new FramePainter;
}

void Renderer::Stop() {
    delete std::exchange(painter, nullptr);
    // Counted even when no painter existed, so each `Start` begins a new generation too.
    ++Device::generation;
}

void Renderer::SetWindowSize(Vec2 pixels) {
    windowSize = pixels;
}

bool Renderer::IsDrawing() {
    return painter != nullptr;
}

void Renderer::WaitForDevice() {
    glFinish();
}

void Renderer::DrawFrame() {
    if (painter != nullptr) {
        painter->Draw();
    }
}

void Renderer::CoverScene() {
    isSceneCovered = true;
}

const FrameStatistics& Renderer::LastFrame() {
    return Device::statistics;
}

Screenshot Renderer::TakeScreenshot() {
    if (!IsDrawing()) {
        throw Error("There is nothing to take a screenshot of while drawing is off.");
    }
    // Draws afresh because the contents of the back buffer are not defined after a swap. This also
    // renews the statistics.
    DrawFrame();

    const glm::ivec2 size(Screen::Size());
    const glm::ivec2 origin = ScreenOrigin();
    // OpenGL ES guarantees this format for reading, and four bytes to a pixel fit the default row
    // alignment at any width.
    std::vector<std::array<std::uint8_t, 4>> pixels(static_cast<std::size_t>(size.x) * size.y);
    glReadPixels(origin.x, origin.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    Screenshot shot{size.x, size.y, {}};
    shot.pixels.reserve(pixels.size() * 3);
    // OpenGL returns the bottom row first, so the rows are copied from the last to the first, each
    // pixel without its alpha.
    for (int row = size.y - 1; row >= 0; --row) {
        for (const auto& pixel : std::span(pixels).subspan(static_cast<std::size_t>(row) * size.x, size.x)) {
            shot.pixels.insert(shot.pixels.end(), pixel.begin(), pixel.begin() + 3);
        }
    }
    return shot;
}

void Renderer::SetShadowsEnabled(bool enabled) {
    areShadowsEnabled = enabled;
}

bool Renderer::ShadowsEnabled() {
    return areShadowsEnabled;
}

} // namespace Engine
