/*
 * Lists the files of the content folder once, derives the names of the pictures from the SVG
 * files, and hands parsed JSON files to visitors. The checks ask it for files and pictures and
 * give it their problems. An exception from a parser or a visitor becomes a problem of the file at
 * hand, so that one bad file does not stop the rest.
 */
#include "content_source.h"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace ContentBuild {

bool IsSharedPart(const fs::path& file) {
    return file.extension() == ".svg" && std::find(file.begin(), file.end(), "parts") != file.end();
}

ContentSource::ContentSource(fs::path root) : _root(std::move(root)) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(_root)) {
        if (entry.is_regular_file()) {
            _files.push_back(entry.path().lexically_relative(_root));
        }
    }
    // HasFile searches by halves and needs this order. It also settles which of two pictures with
    // the same name is kept: the first by path.
    std::ranges::sort(_files);

    for (const fs::path& file : _files) {
        if (file.extension() == ".svg" && *file.begin() == "pictures" && !IsSharedPart(file)) {
            ReadPicture(file);
        }
    }
}

void ContentSource::ReadPicture(const fs::path& file) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file((_root / file).c_str());
    if (!parsed) {
        Reject(file, std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset));
        return;
    }

    const pugi::xml_node svg = document.document_element();
    PictureSource picture;
    picture.file = file;

    if (const pugi::xml_attribute slice = svg.attribute("data-slice")) {
        std::istringstream numbers(slice.value());
        // Reading stops at the first thing that is not a number, so "4 4 x 4" yields two values
        // and is rejected.
        picture.slice.assign(std::istream_iterator<float>(numbers), {});
        if (picture.slice.size() != 4) {
            Reject(file, "data-slice needs four numbers: left, bottom, right, top");
            return;
        }
    }

    const std::string name = file.lexically_relative("pictures").replace_extension().generic_string();
    const pugi::xml_attribute frames = svg.attribute("data-frames");
    picture.hasFrames = !frames.empty();
    // For pictures/cards/cat.svg with data-frames="3", the names are cards/cat_0, cards/cat_1 and
    // cards/cat_2; without the attribute, just cards/cat. A count of 0 or a text that is no number
    // leaves no names, which is rejected below.
    for (int frame = 0; frame < frames.as_int(); ++frame) {
        picture.names.push_back(name + "_" + std::to_string(frame));
    }
    if (!picture.hasFrames) {
        picture.names.push_back(name);
    }

    if (picture.names.empty()) {
        Reject(file, "data-frames needs a positive number");
    } else if (std::ranges::any_of(picture.names, [this](const std::string& made) { return HasPicture(made); })) {
        Reject(file, "another file makes a picture of the same name");
    } else {
        _pictures.push_back(std::move(picture));
    }
}

bool ContentSource::HasFile(const fs::path& file) const {
    return std::ranges::binary_search(_files, file);
}

bool ContentSource::HasPicture(const std::string& name) const {
    return std::ranges::any_of(_pictures, [&](const PictureSource& picture) {
        return std::ranges::find(picture.names, name) != picture.names.end();
    });
}

void ContentSource::VisitJson(const fs::path& file, const JsonVisitor& visit) {
    std::ifstream stream(_root / file);
    if (!stream) {
        Reject(file, "the file is missing or cannot be read");
        return;
    }

    try {
        // Parser and visitor share the try block. What a visitor collected or rejected before it
        // threw remains.
        visit(file, nlohmann::json::parse(stream));
    } catch (const std::exception& error) {
        Reject(file, error.what());
    }
}

// Goes through subfolders as well, in the sorted order of the paths.
void ContentSource::ForEachJson(const fs::path& folder, const JsonVisitor& visit) {
    const std::string prefix = (folder / "").generic_string();
    for (const fs::path& file : _files) {
        if (file.extension() == ".json" && file.generic_string().starts_with(prefix)) {
            VisitJson(file, visit);
        }
    }
}

void ContentSource::Reject(const fs::path& file, const std::string& reason) {
    const std::string problem = (_root / file).string() + ": " + reason;
    // The lock covers both the search and the insertion, so two threads cannot add the same
    // problem twice.
    const std::scoped_lock lock(_problemsMutex);
    // Several checks visit the same files, and a broken one fails in each of them; equal texts are
    // kept once.
    if (std::ranges::find(_problems, problem) == _problems.end()) {
        _problems.push_back(problem);
    }
}

} // namespace ContentBuild
