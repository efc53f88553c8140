#pragma once

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

namespace Engine {

/// Base of what a canvas draws. The mesh is built when it is next needed after a change, so a graphic that is hidden,
/// or a run with drawing off, costs nothing.
class Graphic : public Component {
public:
    /// Whether touches stop at this graphic's rectangle. Controls catch their touches without it.
    bool blocksTouches = false;

    Color GetColor() const { return _color; }
    void SetColor(Color color);
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }
    /// Multiplies the colour; a control shows its state with it.
    void SetTint(Color tint);

    Ref<RectTransform> GetRect() const;

    /// The triangles as they are drawn, after every mesh effect on the object.
    const UiMesh& Mesh();
    void MarkDirty() { _isDirty = true; }

    /// The batch's transform is the object's.
    virtual void Draw(TriangleBatch& batch) = 0;

protected:
    virtual void BuildMesh(UiMesh& mesh, const Rect& rect, Color color) = 0;

private:
    Color _color;
    Color _tint;
    mutable Ref<RectTransform> _rect;
    UiMesh _mesh;
    Rect _meshRect;
    bool _isDirty = true;
};

/// Changes the mesh of the graphic on the same object.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(UiMesh& mesh) = 0;

protected:
    void OnEnable() override { MarkGraphicDirty(); }
    void OnDisable() override { MarkGraphicDirty(); }

    void MarkGraphicDirty() const;
};

} // namespace Engine
