/*
 * Builds the content folder from the assets folder in one pass: pictures, name tables, fonts and
 * plain files go through a ContentOutput, then the checks run over the finished result. Problems
 * gather in the ContentSource instead of stopping the run, so one build can report many, and a
 * list that is not empty makes the exit code a failure. An exception that reaches main ends the
 * run at once.
 */
#include "checks/checks.h"
#include "content_output.h"
#include "content_source.h"
#include "engine/platform/paths.h"
#include "name_tables.h"
#include "pictures.h"

#include <cstdlib>
#include <iostream>

namespace fs = std::filesystem;
using namespace ContentBuild;

namespace {

constexpr const char* FontList = "fonts.json";

/// The fonts are the system's; the list gives each one's package and path.
void CopyFonts(ContentSource& source, ContentOutput& output) {
    if (!source.HasFile(FontList)) {
        return;
    }

    source.VisitJson(FontList, [&](const fs::path& list, const nlohmann::json& fonts) {
        for (const nlohmann::json& font : fonts) {
            // A missing key throws here, and VisitJson turns that into a rejection of the list.
            const fs::path file = font.at("file").get<std::string>();
            // The path is used as it stands, not joined to the assets folder.
            if (fs::exists(file)) {
                // Just the file name is kept: /a/b/Some.ttf lands at fonts/Some.ttf.
                output.Copy(file, "fonts" / file.filename());
            } else {
                source.Reject(list, file.string() + " is missing; install " + font.at("package").get<std::string>());
            }
        }
    });
}

void CopyPlainFiles(const ContentSource& source, ContentOutput& output) {
    for (const fs::path& file : source.Files()) {
        // SVG sources are left to BuildPictures.
        if (file.extension() != ".svg") {
            output.Copy(source.Root() / file, file);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: content_build <assets folder> <output folder>\n";
        return EXIT_FAILURE;
    }

    try {
        ContentSource source(argv[1]);
        ContentOutput output(argv[2]);

        BuildPictures(source, output);
        BuildNameTables(source, output);
        CopyFonts(source, output);
        CopyPlainFiles(source, output);
        output.RemoveLeftOvers();

        // Last, so that a check can load what has been built, as the game will.
        Engine::Paths::SetContent(argv[2]);
        CheckContent(source);

        for (const std::string& problem : source.Problems()) {
            std::cerr << "error: " << problem << "\n";
        }
        return source.Problems().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << "\n";
        return EXIT_FAILURE;
    }
}
