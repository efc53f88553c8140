/*
 * Reads save text in two ways that share one cursor type. The parser builds a whole tree of nodes
 * by recursive descent and throws a SaveFormatError at the first thing it cannot read. The
 * splitter finds only the bounds of an object's members, so damage to one member need not cost the
 * others, and it reports breaks in its result instead of throwing. It calls the parser just for
 * the keys, which it needs decoded. Values are passed over unchecked, so a member that was split
 * out may still fail to parse.
 */
#include "utilities/save/save_node.h"

#include "engine/core/reflection.h"

#include <algorithm>

namespace Tovarin::Utility::GenericUtilities {
namespace {

constexpr std::string_view Space = " \t\r\n";
// The parser and the splitter both end a bare word at these marks, so they agree on where a value
// stops.
constexpr std::string_view WordEnds = " \t\r\n,:[]{}\"";

constexpr char32_t FirstHighSurrogate = 0xD800;
constexpr char32_t FirstLowSurrogate = 0xDC00;
constexpr char32_t EndOfSurrogates = 0xE000;
constexpr char32_t FirstPairedCode = 0x10000;

// The lead byte takes the bits that remain above the tails, and each tail byte takes six. For 0xE9
// there is one tail: the lead is 0xC0 | 3 = 0xC3 and the tail is 0x80 | 0x29 = 0xA9.
void AppendUtf8(char32_t code, std::string& text) {
    const int tailCount = code < 0x80 ? 0 : code < 0x800 ? 1 : code < FirstPairedCode ? 2 : 3;
    constexpr unsigned LeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};

    text += static_cast<char>(LeadMarks[tailCount] | (code >> (6 * tailCount)));
    for (int tail = tailCount - 1; tail >= 0; --tail) {
        text += static_cast<char>(0x80U | ((code >> (6 * tail)) & 0x3FU));
    }
}

/// A place in a save text, and the steps over white space and marks that its readers share.
class TextCursor {
protected:
    explicit TextCursor(std::string_view text) : _text(text) {}

    // At the end of the text the search finds nothing, and the minimum turns that into the text's
    // size. It also brings back a position that SkipQuoted left one past the end.
    void SkipSpace() { _position = std::min(_text.find_first_not_of(Space, _position), _text.size()); }

    // White space is passed over even when the mark is not there. ReadValue, ReadWord and
    // SkipValue rely on this to stand on the first character of a value after a failed try.
    bool Accept(char mark) {
        SkipSpace();
        const bool isNext = _position < _text.size() && _text[_position] == mark;
        _position += isNext ? 1 : 0;
        return isNext;
    }

    std::string_view _text;
    std::size_t _position = 0;
};

class Parser : TextCursor {
public:
    explicit Parser(std::string_view text) : TextCursor(text) {}

    // A document is exactly one value of any kind, not just an object; the splitter uses this to
    // decode a lone quoted key.
    SaveNode ReadDocument() {
        SaveNode root = ReadValue(0);
        SkipSpace();
        if (_position < _text.size()) {
            Fail("text after the end");
        }
        return root;
    }

private:
    SaveNode ReadValue(int depth) {
        // Tested before any descent, so hostile or damaged nesting ends in an exception and not in
        // an exhausted stack. The root has depth 0, and plain values count as a level too.
        if (depth > SaveNode::MaxDepth) {
            Fail("nested too deeply");
        }

        if (Accept('{')) {
            return ReadChildren(SaveNode::Kind::Object, '}', depth);
        }
        if (Accept('[')) {
            return ReadChildren(SaveNode::Kind::Array, ']', depth);
        }
        if (Accept('"')) {
            return {.kind = SaveNode::Kind::String, .text = ReadQuoted()};
        }
        return ReadWord();
    }

    SaveNode ReadChildren(SaveNode::Kind kind, char closer, int depth) {
        SaveNode node{.kind = kind};
        // The closer is accepted here only before the first child. After a comma another child
        // must follow, so "[1,]" is refused.
        if (Accept(closer)) {
            return node;
        }

        do {
            std::string key = kind == SaveNode::Kind::Object ? ReadKey() : std::string();
            node.children.push_back(ReadValue(depth + 1));
            node.children.back().key = std::move(key);
        } while (Accept(','));

        Expect(closer);
        return node;
    }

    std::string ReadKey() {
        Expect('"');
        std::string key = ReadQuoted();
        Expect(':');
        return key;
    }

    SaveNode ReadWord() {
        const std::size_t end = std::min(_text.find_first_of(WordEnds, _position), _text.size());
        const std::string_view word = _text.substr(_position, end - _position);
        if (word.empty()) {
            Fail("expected a value");
        }
        _position = end;

        // Booleans match in any case but are stored in lower case, so "True" gives the text
        // "true". The word null must match exactly.
        for (const char* boolean : {"true", "false"}) {
            if (Engine::EqualsIgnoringCase(word, boolean)) {
                return {.kind = SaveNode::Kind::Boolean, .text = boolean};
            }
        }
        if (word == "null") {
            return {};
        }

        // A number keeps its spelling as text, so no digits are lost here. A bare word that is no
        // number becomes a string, not an error.
        const bool isNumber = ParseSavedReal<double>(word).has_value();
        return {.kind = isNumber ? SaveNode::Kind::Number : SaveNode::Kind::String, .text = std::string(word)};
    }

    /// Reads from behind the opening quote.
    std::string ReadQuoted() {
        std::string text;
        // An escaped quote never reaches this test, because ReadEscape takes the character behind
        // the backslash. A missing closing quote ends in the exception from Take.
        for (char next = Take(); next != '"'; next = Take()) {
            if (next == '\\') {
                ReadEscape(text);
            } else {
                text += next;
            }
        }
        return text;
    }

    void ReadEscape(std::string& text) {
        const char letter = Take();
        switch (letter) {
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        case 'b': text += '\b'; break;
        case 'f': text += '\f'; break;
        case 'u': AppendUtf8(ReadCodePoint(), text); break;
        // Covers the quote, the backslash and the slash, which stand for themselves, as does any
        // letter without a meaning of its own.
        default: text += letter; break;
        }
    }

    char32_t ReadCodePoint() {
        const char32_t first = ReadCodeUnit();
        if (first < FirstHighSurrogate || first >= EndOfSurrogates) {
            return first;
        }

        // The order of the tests matters, since each Take consumes a character. A low surrogate
        // that comes first takes nothing more; second stays 0 and fails the range check below.
        const bool isPair = first < FirstLowSurrogate && Take() == '\\' && Take() == 'u';
        const char32_t second = isPair ? ReadCodeUnit() : 0;
        if (second < FirstLowSurrogate || second >= EndOfSurrogates) {
            Fail("half a surrogate pair");
        }
        // Each half carries ten bits. For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600.
        return FirstPairedCode + ((first - FirstHighSurrogate) << 10U) + (second - FirstLowSurrogate);
    }

    char32_t ReadCodeUnit() {
        // Braces guarantee evaluation from left to right, so the digits keep the order of the
        // text.
        const char digits[] = {Take(), Take(), Take(), Take()};
        unsigned unit = 0;
        // Comparing the end pointer catches a partial read: "12G4" would otherwise pass as 0x12.
        if (std::from_chars(std::begin(digits), std::end(digits), unit, 16).ptr != std::end(digits)) {
            Fail("expected four hexadecimal digits");
        }
        return unit;
    }

    void Expect(char mark) {
        if (!Accept(mark)) {
            Fail(fmt::format("expected '{}'", mark));
        }
    }

    char Take() {
        if (_position >= _text.size()) {
            Fail("the text ends inside a string");
        }
        return _text[_position++];
    }

    [[noreturn]] void Fail(std::string_view problem) const {
        throw SaveFormatError("Malformed text at byte {}: {}.", _position, problem);
    }
};

/// Finds where each member of an object begins and ends without reading the values, however deep or damaged they are.
class Splitter : TextCursor {
public:
    explicit Splitter(std::string_view text) : TextCursor(text) {}

    // Gives nothing only when the text does not open with a brace. Otherwise the members found are
    // returned, with brokenAt set where reading could not account for the rest.
    std::optional<SaveNode::Members> Split() {
        if (!Accept('{')) {
            return std::nullopt;
        }

        SaveNode::Members found;
        if (!Accept('}')) {
            while (true) {
                SkipSpace();
                const std::size_t start = _position;
                std::optional<SaveNode::Members::Member> member = ReadMember();
                if (member && Accept(',')) {
                    found.members.push_back(std::move(*member));
                    continue;
                }
                if (member && Accept('}')) {
                    found.members.push_back(std::move(*member));
                    break;
                }
                SkipSpace();
                if (member && _position == _text.size()) {
                    // A cut text keeps every member before the cut.
                    found.members.push_back(std::move(*member));
                    found.brokenAt = _position;
                    return found;
                }

                // The member, or a string in it that lost its closing quote and took what follows, costs itself:
                // reading goes on at the next member from which the text reads to its end.
                const std::optional<std::size_t> next = NextSoundMember(start);
                // Nothing further on reads to the end, so the members found so far are all that is
                // kept. A comma before the closing brace also ends here, with the brace as the
                // break.
                if (!next) {
                    found.brokenAt = start;
                    return found;
                }
                // In {"a":"x,"b":2} the value of a runs up to the quote before b, and no comma or
                // brace follows. The search finds the comma behind x, a is recorded as broken, and
                // reading resumes at "b". From there the text is known to read to its end, so at
                // most one member is marked broken this way.
                found.members.push_back({.key = KeyAt(start), .isBroken = true});
                _position = *next;
            }
        }

        SkipSpace();
        // Text behind the closing brace marks a break but costs no member already found.
        if (_position < _text.size()) {
            found.brokenAt = _position;
        }
        return found;
    }

private:
    /// How many places after a break are tried, so that a text broken everywhere costs no more than a few passes.
    static constexpr int MostResumptionsTried = 64;

    /// Behind the first comma after `start` from which the members read, one by one, to the object's end and the
    /// text's.
    std::optional<std::size_t> NextSoundMember(std::size_t start) const {
        int tried = 0;
        for (std::size_t comma = _text.find(',', start + 1);
             comma != std::string_view::npos && tried < MostResumptionsTried; comma = _text.find(',', comma + 1)) {
            const std::size_t key = _text.find_first_not_of(Space, comma + 1);
            // The comma may lie inside a string or a nested value. Only one followed by a quote
            // can begin a member, and only those count towards the limit.
            if (key == std::string_view::npos || _text[key] != '"') {
                continue;
            }
            ++tried;
            // A separate cursor makes the attempt, so a failed one leaves this reader where it
            // was.
            Splitter rest(_text);
            rest._position = key;
            if (rest.ReadsToTheEnd()) {
                return key;
            }
        }
        return std::nullopt;
    }

    bool ReadsToTheEnd() {
        do {
            SkipSpace();
            if (!ReadMember()) {
                return false;
            }
        } while (Accept(','));
        if (!Accept('}')) {
            return false;
        }
        SkipSpace();
        // Demanding the end of the text as well as the brace keeps the search from settling on the
        // members of a nested object.
        return _position == _text.size();
    }

    /// The key of a member that begins at `start`, as far as it can be read; empty when none can.
    std::string KeyAt(std::size_t start) const {
        Splitter key(_text);
        key._position = start;
        if (!key.Accept('"') || !key.SkipQuoted()) {
            return {};
        }
        const std::string_view quoted = _text.substr(start, key._position - start);
        try {
            return SaveNode::Parse(quoted).text;
        } catch (const SaveFormatError&) {
            // An escape in the key cannot be decoded, so the raw text between the quotes serves as
            // the key. Both quotes are present, since SkipQuoted succeeded.
            return std::string(quoted.substr(1, quoted.size() - 2));
        }
    }

    std::optional<SaveNode::Members::Member> ReadMember() {
        const std::size_t keyStart = _position;
        // Expects to stand on the key's opening quote, with white space already skipped, because
        // the key's text is cut from keyStart. On failure the position stays wherever reading
        // stopped, and Split goes back to its own saved start.
        if (!Accept('"') || !SkipQuoted() || !Accept(':')) {
            return std::nullopt;
        }
        // The position is behind the colon, so one character is left off; trimming removes space
        // between the closing quote and the colon.
        const std::string_view quotedKey = Engine::TrimSpace(_text.substr(keyStart, _position - 1 - keyStart));

        SkipSpace();
        const std::size_t valueStart = _position;
        if (!SkipValue()) {
            return std::nullopt;
        }

        SaveNode::Members::Member member{.value = _text.substr(valueStart, _position - valueStart)};
        try {
            member.key = SaveNode::Parse(quotedKey).text;
        } catch (const SaveFormatError&) {
            member.key = quotedKey.substr(1, quotedKey.size() - 2);
            member.isKeyDamaged = true;
        }
        return member;
    }

    bool SkipValue() {
        if (Accept('"')) {
            return SkipQuoted();
        }
        if (_position < _text.size() && (_text[_position] == '{' || _text[_position] == '[')) {
            return SkipNested();
        }

        const std::size_t end = std::min(_text.find_first_of(WordEnds, _position), _text.size());
        const bool isWord = end > _position;
        // An empty word, as in "a":, with nothing before the comma, makes the member unreadable.
        _position = end;
        return isWord;
    }

    /// Counts brackets only, so that any depth is passed over without recursion.
    bool SkipNested() {
        std::size_t depth = 0;
        while (_position < _text.size()) {
            const char next = _text[_position++];
            // Strings are stepped over whole, so a bracket inside one does not change the depth.
            if (next == '"' && !SkipQuoted()) {
                return false;
            }
            // The first character is an opening bracket, so the depth is at least 1 before it is
            // compared with 0. The kinds of bracket are not matched: "[}" counts as closed here
            // and fails only when the value is parsed.
            depth += next == '{' || next == '[' ? 1 : 0;
            depth -= next == '}' || next == ']' ? 1 : 0;
            if (depth == 0) {
                return true;
            }
        }
        return false;
    }

    /// From behind the opening quote to behind the closing one.
    bool SkipQuoted() {
        while (_position < _text.size()) {
            const char next = _text[_position++];
            if (next == '"') {
                return true;
            }
            // Skips the escaped character, so that \" does not close the string. A backslash at
            // the very end moves the position one past the text; the loop then stops.
            _position += next == '\\' ? 1 : 0;
        }
        return false;
    }
};

} // namespace

std::optional<SaveNode::Members> SaveNode::SplitObject(std::string_view text) {
    return Splitter(text).Split();
}

SaveNode SaveNode::Parse(std::string_view text) {
    return Parser(text).ReadDocument();
}

const SaveNode* SaveNode::Find(std::string_view memberKey) const {
    // Of a key found twice, the first member counts, as in every reader of stored text.
    const auto first = std::ranges::find(children, memberKey, &SaveNode::key);
    // Children of an array have empty keys, so without the test of the kind a search for an empty
    // key would return an array's first element. The pointer leads into this node's children and
    // is valid only while they stay unchanged.
    return kind == Kind::Object && first != children.end() ? &*first : nullptr;
}

} // namespace Tovarin::Utility::GenericUtilities
