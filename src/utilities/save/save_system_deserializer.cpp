/*
 * Turns text into nodes, and nodes into the float records and bounds that the templates in the
 * header ask for. ParseRoot is strict and throws, while ParseMember, ReadableMembers and
 * ParseEntries salvage: they give nothing for what does not read. ParseEntries is the way in for a
 * damaged dictionary, and hands each broken entry to ReadableMembers, which calls itself for
 * broken members further in.
 */
#include "utilities/save/save_system_deserializer.h"

namespace Tovarin::Utility::GenericUtilities {

void SaveSystemDeserializer::Reject(std::string_view text, std::string_view what) {
    constexpr std::size_t LongestQuote = 40;
    throw SaveFormatError("'{}' is not {} of the field's type.", text.substr(0, LongestQuote), what);
}

SaveNode SaveSystemDeserializer::ParseRoot(std::string_view jsonString) {
    if (jsonString.empty()) {
        throw SaveFormatError("Argument 'jsonString' is missing.");
    }

    // Parse throws by itself on malformed text; a well-formed null is refused here as well, so
    // callers get a node with a value.
    SaveNode node = SaveNode::Parse(jsonString);
    if (node.kind == SaveNode::Kind::Null) {
        throw SaveFormatError("Argument 'node' is missing.");
    }
    return node;
}

std::optional<SaveNode> SaveSystemDeserializer::ParseMember(const SaveNode::Members::Member& member) {
    if (member.isKeyDamaged) {
        return std::nullopt;
    }
    try {
        return SaveNode::Parse(member.value);
    } catch (const SaveFormatError&) {
        return std::nullopt;
    }
}

std::optional<SaveNode> SaveSystemDeserializer::ReadableMembers(std::string_view text, int depth) {
    // The depth bound ends the recursion on deeply nested damage; at the limit the text counts as
    // unreadable.
    const std::optional<SaveNode::Members> members =
        depth < Engine::MostJsonDepth ? SaveNode::SplitObject(text) : std::nullopt;
    if (!members) {
        return std::nullopt;
    }
    SaveNode node{.kind = SaveNode::Kind::Object};
    for (const SaveNode::Members::Member& member : members->members) {
        std::optional<SaveNode> value =
            member.isBroken ? ReadableMembers(member.value, depth + 1) : ParseMember(member);
        // A member that broke and holds nothing that reads is passed over, as if it were not there.
        const bool isEmpty = member.isBroken && value && value->children.empty();
        // ReadableMembers does not look at the key, so a broken member with a damaged key has to
        // be dropped here.
        if (value && !isEmpty && !member.isKeyDamaged) {
            value->key = member.key;
            node.children.push_back(std::move(*value));
        }
    }
    return node;
}

std::optional<SaveNode> SaveSystemDeserializer::ParseEntries(const SaveNode::Members::Member& member,
                                                             std::string_view name, SaveReadReport& report) {
    const std::optional<SaveNode::Members> entries = SaveNode::SplitObject(member.value);
    if (!entries) {
        return std::nullopt;
    }
    SaveNode node{.kind = SaveNode::Kind::Object};
    for (const SaveNode::Members::Member& entry : entries->members) {
        // Depth starts at 1 because the entry already lies inside the dictionary's own object.
        std::optional<SaveNode> value = entry.isKeyDamaged ? std::nullopt
                                        : entry.isBroken   ? ReadableMembers(entry.value, 1)
                                                           : ParseMember(entry);
        // A broken entry is reported even when part of it is kept.
        if (!value || entry.isBroken) {
            report.passedOver.push_back(fmt::format("{}[\"{}\"]", member.key, entry.key));
        }
        if (!value) {
            continue;
        }
        if (entry.isBroken) {
            // Uses the field's name, not the stored key, because DeserializeFieldsOr looks entries
            // up by that name to replace them with the last good copy's.
            report.partlyReadEntries.push_back(fmt::format("{}[\"{}\"]", name, entry.key));
        }
        value->key = entry.key;
        node.children.push_back(std::move(*value));
    }
    if (entries->brokenAt) {
        report.passedOver.push_back(fmt::format("{} from byte {} on", member.key, *entries->brokenAt));
    }
    return node;
}

// The span points into the node, which must outlive it.
std::span<const SaveNode> SaveSystemDeserializer::ChildrenOf(const SaveNode& node, SaveNode::Kind kind) {
    return node.kind == kind ? std::span(node.children) : std::span<const SaveNode>();
}

Engine::Vec4 SaveSystemDeserializer::DeserializeFloats(const SaveNode& node, std::span<const char* const> keys) {
    Engine::Vec4 values(0.0F);
    for (int index = 0; const char* key : keys) {
        if (const SaveNode* component = node.Find(key)) {
            DeserializeValue(*component, values[index]);
        }
        // Advances for absent keys too, so each key keeps its slot: with only the third of three
        // present, the result is (0, 0, value, 0).
        ++index;
    }
    return values;
}

bool SaveSystemDeserializer::DeserializeBounds(const SaveNode& node, Engine::Bounds& bounds) {
    Detail::StoredBounds stored;
    const bool wasTaken = DeserializeObject(node, stored);
    if (wasTaken) {
        // Stored as center and half size, held as two corners: center 5 and extents 2 give 3 to 7.
        bounds = {stored.center - stored.extents, stored.center + stored.extents};
    }
    return wasTaken;
}

} // namespace Tovarin::Utility::GenericUtilities
