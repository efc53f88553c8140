/*
 * Gathers the texts of each language from its files and compares them with the English ones, term
 * by term and in both directions. Every text, English included, is then checked character by
 * character against the typefaces that could be loaded. Each text keeps the file it came from, so
 * that a problem found after the files were merged can still be reported there.
 */
#include "../content_source.h"
#include "checks.h"
#include "engine/assets/localization.h"
#include "engine/ui/typesetting/font.h"
#include "engine/ui/typesetting/rich_text.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace fs = std::filesystem;

namespace ContentBuild {
namespace {

struct Translation {
    std::string text;
    fs::path file;
};
using Language = std::map<std::string, Translation>;

/// The game's typefaces by their file names.
using Fonts = std::map<std::string, Engine::Font>;

Fonts LoadFonts(ContentSource& source) {
    Fonts fonts;
    // The list of fonts is optional: VisitJson would reject a missing file, so its presence is
    // tested first. With no font loaded, CheckGlyphs has nothing to compare and reports nothing.
    if (source.HasFile("fonts.json")) {
        source.VisitJson("fonts.json", [&](const fs::path&, const nlohmann::json& list) {
            for (const nlohmann::json& font : list) {
                const fs::path file = font.at("file").get<std::string>();
                for (const Engine::FontFace face : {Engine::FontFace::Body, Engine::FontFace::Title}) {
                    // Fonts that serve neither face are skipped, as are files that do not exist.
                    // The path is used as the list gives it, without the content folder in front.
                    if (file.filename() == Engine::Font::FileOf(face).filename() && fs::exists(file)) {
                        fonts.try_emplace(file.filename(), file);
                    }
                }
            }
        });
    }
    return fonts;
}

std::map<std::string, Language> ReadLanguages(ContentSource& source) {
    std::map<std::string, Language> languages;
    source.ForEachJson("translations", [&](const fs::path& file, const nlohmann::json& json) {
        // The folder that holds the file names the language: translations/en/menu.json belongs to
        // "en".
        Language& language = languages[file.parent_path().filename()];
        for (const auto& [term, text] : json.get<std::map<std::string, std::string>>()) {
            // The first text of a term is kept, and the later file is rejected with the name of
            // the first.
            const auto [entry, isNew] = language.try_emplace(term, Translation{text, file});
            if (!isNew) {
                source.Reject(file, fmt::format("the term '{}' is also in {}", term, entry->second.file.string()));
            }
        }
    });
    return languages;
}

/// "{0}" and its like; a brace that is never closed counts as one that runs to the end.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> placeholders;
    // In "Hi {0" the brace opens at 3 and find() returns npos, which min() cuts to the size 5, so
    // the result is "{0". Since the results form a set, a translation may reorder or repeat its
    // placeholders.
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const std::size_t close = std::min(text.find('}', open), text.size());
        placeholders.insert(text.substr(open, close + 1 - open));
    }
    return placeholders;
}

void CheckGlyphs(ContentSource& source, const Fonts& fonts, const std::string& term, const Translation& translation) {
    for (const char32_t character : Engine::DecodeUtf8(translation.text)) {
        for (const auto& [name, font] : fonts) {
            // A line break is not drawn, so no font needs a glyph for it. Any other character must
            // be in every loaded font.
            if (character != U'\n' && !font.HasGlyph(character)) {
                source.Reject(translation.file, fmt::format("'{}' needs the glyph U+{:04X}, which {} lacks", term,
                                                            static_cast<unsigned>(character), name));
            }
        }
    }
}

void CheckAgainstEnglish(ContentSource& source, const std::string& code, const Language& language,
                         const Language& english) {
    for (const auto& [term, original] : english) {
        const auto found = language.find(term);
        if (found == language.end() || found->second.text.empty()) {
            // A missing term has no file of its own, so the problem names the place where it
            // belongs: the language's folder and the name of the English file.
            source.Reject(fs::path("translations") / code / original.file.filename(),
                          fmt::format("the term '{}' has no translation", term));
        } else if (Placeholders(found->second.text) != Placeholders(original.text)) {
            source.Reject(found->second.file,
                          fmt::format("the placeholders of '{}' differ from the English ones", term));
        }
    }

    for (const auto& [term, translation] : language) {
        if (!english.contains(term)) {
            source.Reject(translation.file, fmt::format("the term '{}' has no English text", term));
        }
    }
}

} // namespace

void CheckTranslations(ContentSource& source) {
    const Fonts fonts = LoadFonts(source);
    std::map<std::string, Language> languages = ReadLanguages(source);
    // The lookup adds an empty English if there is none, and the terms of the other languages are
    // then reported as lacking English text. It must precede the loop; references into a map stay
    // valid.
    const Language& english = languages[std::string(Engine::Localization::FallbackCode)];

    for (const auto& [code, language] : languages) {
        // English is compared with itself too, which finds its empty texts.
        CheckAgainstEnglish(source, code, language, english);
        for (const auto& [term, translation] : language) {
            CheckGlyphs(source, fonts, term, translation);
        }
    }
}

} // namespace ContentBuild
