/*
 * Loads an Android manifest into an XML tree, lets callers add elements and attributes to it, and
 * writes it back as text. Nodes are handles into the loaded document, so a change shows there at
 * once but reaches the disk only through SaveAs. A namespaced attribute first gets its prefix from
 * PrefixOf, and SetAttribute then overwrites or appends it.
 */
#include "sdk_build/android_manifest.h"

#include "engine/core/log.h"

#include <sstream>

namespace Core::AndroidManifest {
namespace {

constexpr std::string_view Declaration = "xmlns:";

void SetAttribute(pugi::xml_node owner, const std::string& name, const std::string& value) {
    const pugi::xml_attribute existing = owner.attribute(name.c_str());
    (existing ? pugi::xml_attribute(existing) : owner.append_attribute(name.c_str())).set_value(value.c_str());
}

/// The prefix under which an element knows a namespace, which is declared on the element if need be.
std::string PrefixOf(pugi::xml_node owner, const std::string& namespaceUri) {
    // Numbers a new prefix by the declarations met up to the root: under a manifest that declares
    // two other namespaces, a third becomes ns2.
    int declarationCount = 0;
    for (pugi::xml_node node = owner; node; node = node.parent()) {
        for (const pugi::xml_attribute attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (name.starts_with(Declaration) && attribute.value() == namespaceUri) {
                return std::string(name.substr(Declaration.size()));
            }
            declarationCount += name.starts_with(Declaration) ? 1 : 0;
        }
    }

    // pugixml's XPath matches prefixes as plain text, so LaunchIntentNodeXPath finds only
    // attributes spelled with "android:".
    const bool isAndroid = namespaceUri == AndroidManifest::AndroidXmlNamespace;
    std::string prefix = isAndroid ? "android" : fmt::format("ns{}", declarationCount);
    SetAttribute(owner, std::string(Declaration) + prefix, namespaceUri);
    return prefix;
}

} // namespace

AndroidManifest::AndroidManifest(Engine::Path path) : _path(std::move(path)) {
    // By default pugixml drops comments, and a later save would lose them.
    const pugi::xml_parse_result result =
        _document.load_file(_path.c_str(), pugi::parse_default | pugi::parse_comments);
    if (!result) {
        throw Engine::Error("{}: {}", _path.string(), result.description());
    }
}

void AndroidManifest::SaveAs(const Engine::Path& path) const {
    std::ostringstream text;
    _document.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
    Engine::FileSystem::Replace(path, text.str());
}

namespace AndroidManifestExtensions {

pugi::xml_node CreateElement(pugi::xml_node owner, const std::string& elementName, const std::string& namespaceUri,
                             const Attributes& attributes) {
    const pugi::xml_node element = owner.append_child(elementName.c_str());
    // The element must already hang in the tree, since PrefixOf climbs its parents to find
    // declared namespaces. The namespace applies to the attributes, not to the element's own name.
    AddAttributes(element, attributes, namespaceUri);
    return element;
}

void AddAttributes(pugi::xml_node owner, const Attributes& attributes, const std::string& namespaceUri) {
    for (const auto& [name, value] : attributes) {
        AddAttribute(owner, name, value, namespaceUri);
    }
}

void AddAttribute(pugi::xml_node owner, const std::string& attributeName, const std::string& attributeValue,
                  const std::string& namespaceUri) {
    const std::string prefix = namespaceUri.empty() ? "" : PrefixOf(owner, namespaceUri) + ":";
    SetAttribute(owner, prefix + attributeName, attributeValue);
}

} // namespace AndroidManifestExtensions
} // namespace Core::AndroidManifest
