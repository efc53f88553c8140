#pragma once

#include "engine/platform/file_system.h"

#include <pugixml.hpp>

#include <map>

namespace Core::AndroidManifest {

/// The manifest of a phone build, opened so that the SDK's modules can add what they need.
class AndroidManifest {
public:
    static constexpr const char* AndroidXmlNamespace = "http://schemas.android.com/apk/res/android";
    static constexpr const char* ApplicationNodeXPath = "/manifest/application";
    static constexpr const char* LaunchIntentNodeXPath =
        "/manifest/application/activity[intent-filter/action/@android:name='android.intent.action.MAIN' and "
        "intent-filter/category/@android:name='android.intent.category.LAUNCHER']";

    /// Throws an Engine::Error when the file is missing or malformed.
    explicit AndroidManifest(Engine::Path path);

    // Empty when the manifest has no such element.
    pugi::xml_node ApplicationElement() const { return _document.select_node(ApplicationNodeXPath).node(); }
    pugi::xml_node LaunchIntentElement() const { return _document.select_node(LaunchIntentNodeXPath).node(); }

    /// As indented UTF-8 without a byte-order mark.
    void SaveAs(const Engine::Path& path) const;
    void Save() const { SaveAs(_path); }

private:
    Engine::Path _path;
    pugi::xml_document _document;
};

namespace AndroidManifestExtensions {

using Attributes = std::map<std::string, std::string>;

/// The new element is the owner's last child.
pugi::xml_node CreateElement(pugi::xml_node owner, const std::string& elementName, const std::string& namespaceUri = {},
                             const Attributes& attributes = {});

void AddAttributes(pugi::xml_node owner, const Attributes& attributes, const std::string& namespaceUri);
/// Declares the namespace when the document lacks it, and replaces an attribute of the same name.
void AddAttribute(pugi::xml_node owner, const std::string& attributeName, const std::string& attributeValue,
                  const std::string& namespaceUri);

} // namespace AndroidManifestExtensions
} // namespace Core::AndroidManifest
