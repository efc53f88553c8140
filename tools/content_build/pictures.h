#pragma once

namespace ContentBuild {

class ContentOutput;
class ContentSource;

/// Rasterises every changed SVG to pictures/<name>.png, packs those of the UI and effects into atlases/ as well, and
/// writes pictures.json: for each name its size, slice borders and place in an atlas (from the top left).
void BuildPictures(ContentSource& source, ContentOutput& output);

} // namespace ContentBuild
