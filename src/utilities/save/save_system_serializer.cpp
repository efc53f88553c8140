/*
 * Builds JSON text by appending to one string that the caller owns and every writer shares. No
 * nesting state is kept: whether a comma is due is read from the last character already written.
 * Objects therefore open their bracket first, then call BeginMember and a value writer for each
 * member, and close last. Nodes recurse through the same helpers, so a parsed tree and a typed
 * value come out in the same form.
 */
#include "utilities/save/save_system_serializer.h"

namespace Tovarin::Utility::GenericUtilities {
namespace {

/// Smaller numbers are written in scientific form.
constexpr int LowestPlainExponent = -5;

// Zeros are cut only behind a decimal point: "1.500" gives "1.5", "2.000" gives "2", and "100"
// stays whole. The result is a view into the argument, so it must be used while that text is
// alive.
std::string_view WithoutTrailingZeros(std::string_view digits) {
    if (digits.find('.') != std::string_view::npos) {
        digits = digits.substr(0, digits.find_last_not_of('0') + 1);
    }
    return digits.ends_with('.') ? digits.substr(0, digits.size() - 1) : digits;
}

} // namespace

void SaveSystemSerializer::BeginElement(std::string& text) {
    // Reading the last character needs a text that is not empty; callers have written their
    // opening bracket by then.
    if (text.back() != '{' && text.back() != '[') {
        text += ',';
    }
}

void SaveSystemSerializer::BeginMember(std::string_view key, std::string& text) {
    BeginElement(text);
    SerializeString(key, text);
    text += ':';
}

void SaveSystemSerializer::SerializeString(std::string_view value, std::string& text) {
    text += '"';
    for (const char letter : value) {
        // Where char is signed, bytes of multi-byte UTF-8 letters are negative and would pass for
        // control characters; the unsigned copy keeps them unescaped.
        const auto code = static_cast<unsigned char>(letter);
        switch (letter) {
        case '"': text += "\\\""; break;
        case '\\': text += "\\\\"; break;
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\t': text += "\\t"; break;
        case '\b': text += "\\b"; break;
        case '\f': text += "\\f"; break;
        default: text += code < ' ' ? fmt::format("\\u{:04x}", code) : std::string(1, letter); break;
        }
    }
    text += '"';
}

void SaveSystemSerializer::SerializeReal(double value, int digitCount, std::string& text) {
    if (!std::isfinite(value)) {
        text += std::isnan(value) ? NonFiniteWords::NaN
                : value > 0.0     ? NonFiniteWords::PositiveInfinity
                                  : NonFiniteWords::NegativeInfinity;
        return;
    }

    // Rounding may carry into the exponent, so it is read off the rounded form.
    const std::string scientific = fmt::format("{:.{}E}", value, digitCount - 1);
    const std::size_t mark = scientific.find('E');
    const int exponent = std::stoi(scientific.substr(mark + 1));

    // With 7 digits, 1234567 (exponent 6) stays plain while 12345678 becomes 1.234568E+07; 0.00001
    // stays plain and 0.000001 becomes 1E-06.
    if (exponent < LowestPlainExponent || exponent >= digitCount) {
        text += WithoutTrailingZeros(std::string_view(scientific).substr(0, mark));
        text += scientific.substr(mark);
    } else {
        // The exponent is below digitCount here, so the number of decimals cannot be negative.
        text += WithoutTrailingZeros(fmt::format("{:.{}f}", value, digitCount - 1 - exponent));
    }
}

void SaveSystemSerializer::SerializeFloats(std::span<const char* const> keys, Engine::Vec4 values, std::string& text) {
    text += '{';
    // Keys and values are paired by position, so there may be at most four keys.
    for (int index = 0; const char* key : keys) {
        BeginMember(key, text);
        SerializeValue(values[index++], text);
    }
    text += '}';
}

void SaveSystemSerializer::SerializeNode(const SaveNode& node, std::string& text) {
    switch (node.kind) {
    case SaveNode::Kind::Null: text += "null"; break;
    case SaveNode::Kind::Boolean:
    // The stored text is copied as it stands, so a number is not rounded again.
    case SaveNode::Kind::Number: text += node.text; break;
    case SaveNode::Kind::String: SerializeString(node.text, text); break;
    case SaveNode::Kind::Array: SerializeEnumerable(node.children, text); break;
    case SaveNode::Kind::Object:
        text += '{';
        for (const SaveNode& member : node.children) {
            BeginMember(member.key, text);
            SerializeNode(member, text);
        }
        text += '}';
        break;
    }
}

} // namespace Tovarin::Utility::GenericUtilities
