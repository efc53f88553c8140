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

std::optional<SaveNode> SaveSystemDeserializer::ParseEntries(const SaveNode::Members::Member& member,
                                                             SaveReadReport& report) {
    const std::optional<SaveNode::Members> entries = SaveNode::SplitObject(member.value);
    if (!entries) {
        return std::nullopt;
    }
    SaveNode node{.kind = SaveNode::Kind::Object};
    for (const SaveNode::Members::Member& entry : entries->members) {
        std::optional<SaveNode> value = entry.isBroken ? std::nullopt : ParseMember(entry);
        if (!value) {
            report.passedOver.push_back(fmt::format("{}[\"{}\"]", member.key, entry.key));
            continue;
        }
        value->key = entry.key;
        node.children.push_back(std::move(*value));
    }
    if (entries->brokenAt) {
        report.passedOver.push_back(fmt::format("{} from byte {} on", member.key, *entries->brokenAt));
    }
    return node;
}

std::span<const SaveNode> SaveSystemDeserializer::ChildrenOf(const SaveNode& node, SaveNode::Kind kind) {
    return node.kind == kind ? std::span(node.children) : std::span<const SaveNode>();
}

Engine::Vec4 SaveSystemDeserializer::DeserializeFloats(const SaveNode& node, std::span<const char* const> keys) {
    Engine::Vec4 values(0.0F);
    for (int index = 0; const char* key : keys) {
        if (const SaveNode* component = node.Find(key)) {
            DeserializeValue(*component, values[index]);
        }
        ++index;
    }
    return values;
}

bool SaveSystemDeserializer::DeserializeBounds(const SaveNode& node, Engine::Bounds& bounds) {
    Detail::StoredBounds stored;
    const bool wasTaken = DeserializeObject(node, stored);
    if (wasTaken) {
        bounds = {stored.center - stored.extents, stored.center + stored.extents};
    }
    return wasTaken;
}

} // namespace Tovarin::Utility::GenericUtilities
