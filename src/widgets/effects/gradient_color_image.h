#pragma once

#include "engine/ui/image.h"

namespace Tovarin::UI::Widgets {

/// An image in one colour with an upright band of another that fades out towards its edges.
/// Call `MarkDirty` after changing a field.
class GradientColorImage : public Engine::Image {
public:
    using Image::Image;

    Engine::Color backColor{0.96F, 0.65F, 0.13F, 1.0F};
    Engine::Color foreColor{0.56F, 0.83F, 0.16F, 1.0F};
    /// The band's centre and width as shares of the image's width.
    float foreColorPosition = 0.5F;
    float foreColorWidth = 0.25F;
    /// The share of the band that has its full colour: 1 gives it hard edges.
    float foreColorSolidifyFactor = 0.0F;

protected:
    void BuildMesh(Engine::UiMesh& mesh, const Engine::Rect& rect, Engine::Color color) override;
};

} // namespace Tovarin::UI::Widgets
