#include "engine/platform/save_node.h"

#include "engine/core/reflection.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace Engine {
namespace {

constexpr std::string_view Space = " \t\r\n";
constexpr std::string_view WordEnds = " \t\r\n,:[]{}\"";

constexpr char32_t FirstHighSurrogate = 0xD800;
constexpr char32_t FirstLowSurrogate = 0xDC00;
constexpr char32_t EndOfSurrogates = 0xE000;
constexpr char32_t FirstPairedCode = 0x10000;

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

    void SkipSpace() { _position = std::min(_text.find_first_not_of(Space, _position), _text.size()); }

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
        // A container opened here is the one more than `depth` around the value.
        const bool isDeeper = depth >= Engine::MostJsonDepth;
        if (Accept('{')) {
            if (isDeeper) {
                Fail("nested too deeply");
            }
            return ReadChildren(SaveNode::Kind::Object, '}', depth);
        }
        if (Accept('[')) {
            if (isDeeper) {
                Fail("nested too deeply");
            }
            return ReadChildren(SaveNode::Kind::Array, ']', depth);
        }
        if (Accept('"')) {
            return {.kind = SaveNode::Kind::String, .text = ReadQuoted()};
        }
        return ReadWord();
    }

    SaveNode ReadChildren(SaveNode::Kind kind, char closer, int depth) {
        SaveNode node{.kind = kind};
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

        for (const char* boolean : {"true", "false"}) {
            if (Engine::EqualsIgnoringCase(word, boolean)) {
                return {.kind = SaveNode::Kind::Boolean, .text = boolean};
            }
        }
        if (word == "null") {
            return {};
        }

        const bool isNumber = ParseSavedReal<double>(word).has_value();
        return {.kind = isNumber ? SaveNode::Kind::Number : SaveNode::Kind::String, .text = std::string(word)};
    }

    /// Reads from behind the opening quote.
    std::string ReadQuoted() {
        std::string text;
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
        default: text += letter; break;
        }
    }

    char32_t ReadCodePoint() {
        const char32_t first = ReadCodeUnit();
        if (first < FirstHighSurrogate || first >= EndOfSurrogates) {
            return first;
        }

        const bool isPair = first < FirstLowSurrogate && Take() == '\\' && Take() == 'u';
        const char32_t second = isPair ? ReadCodeUnit() : 0;
        if (second < FirstLowSurrogate || second >= EndOfSurrogates) {
            Fail("half a surrogate pair");
        }
        return FirstPairedCode + ((first - FirstHighSurrogate) << 10U) + (second - FirstLowSurrogate);
    }

    char32_t ReadCodeUnit() {
        const char digits[] = {Take(), Take(), Take(), Take()};
        unsigned unit = 0;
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

/// How the brackets that stand as structure open and close containers, counted once over the whole text, so that at a
/// break it can be told how many of the containers around it the rest of the text still closes.
class Structure {
public:
    explicit Structure(std::string_view text) {
        const std::size_t lastMark = text.find_last_not_of(Space);
        const bool endsClosed = lastMark != std::string_view::npos && (text[lastMark] == '}' || text[lastMark] == ']');
        _last = endsClosed ? lastMark : text.size();

        const std::size_t blocks = text.size() / Block + 1;
        _before.resize(blocks);
        _lowestFrom.assign(blocks + 1, std::numeric_limits<int>::max());
        _text = text;
        _isStructural.resize(text.size());
        int depth = 0;
        for (std::size_t at = 0; at <= text.size(); ++at) {
            if (at % Block == 0) {
                _before[at / Block] = depth;
            }
            if (at <= _last) {
                _lowestFrom[at / Block] = std::min(_lowestFrom[at / Block], depth);
            }
            if (at < text.size()) {
                _isStructural[at] = static_cast<char>(StandsAsStructure(at));
                depth += Step(at);
            }
        }
        _end = depth;
        for (std::size_t block = blocks; block-- > 0;) {
            _lowestFrom[block] = std::min(_lowestFrom[block], _lowestFrom[block + 1]);
        }
    }

    struct Rest {
        /// How many containers more the text from here on closes than it opens.
        int closes;
        /// The most it has closed at any point before its last closing mark.
        int closesBeforeTheEnd;
    };

    /// Whether the bracket at `at` is one of the text's structure, not one that a broken string holds.
    bool IsStructural(std::size_t at) const { return _isStructural[at] != 0; }

    Rest From(std::size_t from) const {
        const std::size_t block = from / Block;
        int depth = _before[block];
        for (std::size_t at = block * Block; at < from; ++at) {
            depth += Step(at);
        }
        const int here = depth;
        int lowest = here;
        const std::size_t blockEnd = std::min((block + 1) * Block, _text.size() + 1);
        for (std::size_t at = from; at < blockEnd && at <= _last; ++at) {
            lowest = std::min(lowest, depth);
            depth += at < _text.size() ? Step(at) : 0;
        }
        lowest = std::min(lowest, _lowestFrom[block + 1]);
        return {.closes = here - _end, .closesBeforeTheEnd = here - lowest};
    }

private:
    static constexpr std::size_t Block = 64;

    int Step(std::size_t at) const {
        if (!_isStructural[at]) {
            return 0;
        }
        return _text[at] == '{' || _text[at] == '[' ? 1 : -1;
    }

    /// An opening bracket stands where a value begins: behind a comma or a colon, or behind an opening bracket that
    /// stands so itself, and it is followed by what may begin what it holds (an object's members begin with a quoted
    /// key). A closing one is followed by what may follow a value. Told in the order of the text, so that a run of
    /// brackets is judged by where the run begins.
    bool StandsAsStructure(std::size_t at) const {
        const char mark = _text[at];
        if (mark != '{' && mark != '[' && mark != '}' && mark != ']') {
            return false;
        }
        const std::size_t after = _text.find_first_not_of(Space, at + 1);
        if (mark == '}' || mark == ']') {
            return after == std::string_view::npos ||
                   std::string_view(",}]").find(_text[after]) != std::string_view::npos;
        }
        const std::size_t before = at == 0 ? std::string_view::npos : _text.find_last_not_of(Space, at - 1);
        const bool isInPlace = before != std::string_view::npos &&
                               (_text[before] == ',' || _text[before] == ':' ||
                                ((_text[before] == '{' || _text[before] == '[') && _isStructural[before]));
        const std::string_view neverFollows = mark == '{' ? ",:]" : ",:}";
        const bool isFollowed =
            after == std::string_view::npos ||
            (neverFollows.find(_text[after]) == std::string_view::npos && _text[after] != '\\' &&
             (mark == '[' || std::string_view("\"{[}").find(_text[after]) != std::string_view::npos));
        return isInPlace && isFollowed;
    }

    std::string_view _text;
    std::vector<char> _isStructural;
    std::size_t _last = 0;
    /// The depth at the start of each block of the text, and the least depth from each block's start to the last mark.
    std::vector<int> _before;
    std::vector<int> _lowestFrom;
    int _end = 0;
};

/// Finds where each member of an object begins and ends without building the values, however damaged they are.
///
/// Damage costs only the member it lies in, at whatever depth. Where a member does not read, as where a string lost
/// its closing quote and took what follows, reading goes on at the nearest place after it from which the next member
/// of the same object reads whole, or where that object closes; whatever breaks later is met in its own turn. Where
/// the break also took the closing marks of the containers it lies in, as a text cut short in one entry does, the
/// rest of the text closes fewer containers than are open there: those containers end at the break, and reading goes
/// on at the next member of the one around them. A member of an object nested in it that breaks so marks that member
/// broken, while its span is still known.
class Splitter : TextCursor {
public:
    explicit Splitter(std::string_view text) : Splitter(text, Cuts::Fewest) {}

    std::optional<SaveNode::Members> Split() {
        if (_text.size() > Engine::MostJsonBytes || !OpenRoot()) {
            return std::nullopt;
        }

        SaveNode::Members found = SplitRoot();
        if (found.brokenAt && _shared->couldCutMore) {
            // Each break was taken to have cut one container, and the text did not come out whole so; some break cut
            // several.
            Splitter again(_text, Cuts::Spread, _shared->cutBreaks);
            again.OpenRoot();
            SaveNode::Members other = again.SplitRoot();
            if (!other.brokenAt) {
                return other;
            }
        }
        return found;
    }

private:
    /// How a value or container ends: read whole, read with damage passed over inside it, or cut off by the end of the
    /// text.
    enum class Ending { Sound, Broken, Lost };

    /// How many containers a break that took closing marks is taken to have cut, where the rest of the text allows
    /// several: one, as when each of several breaks cut one; or what the rest of the text fails to close, spread evenly
    /// over the breaks that cut any.
    enum class Cuts { Fewest, Spread };

    /// How many times the text may be gone over in looking for places to go on after breaks, so that a text broken
    /// everywhere costs no more than a few passes; a short text is given the room of a longer one.
    static constexpr std::size_t MostPasses = 8;
    static constexpr std::size_t ShortestWork = 4096;

    /// What the cursors of one reading of a text share.
    struct Shared {
        /// In bytes gone over by the trials, which read with cursors of their own.
        std::size_t workLeft;
        /// Counted at the first break that needs it.
        std::optional<Structure> structure{};
        /// Some break was taken to have cut fewer containers than it may have.
        bool couldCutMore = false;
        /// How many breaks were taken to have cut containers, and how many are expected to in all.
        int cutBreaks = 0;
        int expectedCutBreaks = 0;
    };

    Splitter(std::string_view text, Cuts cuts, int expectedCutBreaks = 0)
        : TextCursor(text),
          _shared(std::make_shared<Shared>(Shared{.workLeft = MostPasses * std::max(text.size(), ShortestWork),
                                                  .expectedCutBreaks = expectedCutBreaks})),
          _cuts(cuts) {}

    Splitter(const Splitter& from, std::size_t position)
        : TextCursor(from._text), _shared(from._shared), _cuts(from._cuts) {
        _position = position;
    }

    /// Behind the outermost object's opening mark, and a byte-order mark before it, as the text of a file may have.
    bool OpenRoot() {
        _position = _text.starts_with(Engine::ByteOrderMark) ? Engine::ByteOrderMark.size() : 0;
        return Accept('{');
    }

    SaveNode::Members SplitRoot() {
        SaveNode::Members found;
        if (ReadContainer('}', 1, &found) != Ending::Lost) {
            SkipSpace();
            if (_position < _text.size()) {
                found.brokenAt = _position;
            }
        }
        return found;
    }

    /// From behind the opening mark of a container `depth` deep to behind its closing one. Of the outermost object,
    /// the members go into `found`, with where the text is lost when it ends before the object closes.
    Ending ReadContainer(char closer, int depth, SaveNode::Members* found) {
        _closers.push_back(closer);
        const Ending ending = ReadItems(closer, depth, found);
        _closers.pop_back();
        return ending;
    }

    Ending ReadItems(char closer, int depth, SaveNode::Members* found) {
        const bool isObject = closer == '}';
        bool isBroken = false;
        if (Accept(closer)) {
            return Ending::Sound;
        }

        // Whether the last item read is a bare word, which may be the head of a string that lost its opening quote.
        bool isAfterWord = false;
        while (true) {
            SkipSpace();
            const std::size_t start = _position;
            SaveNode::Members::Member member;
            std::size_t resumeFrom = start;
            _isUnclosed = false;
            const std::optional<Ending> ending = ReadItem(isObject, depth, found != nullptr, member, resumeFrom);
            if (ending == Ending::Lost) {
                if (found != nullptr) {
                    // A member the end of the text cuts keeps what it holds before the cut.
                    if (!member.value.empty()) {
                        member.isBroken = true;
                        found->members.push_back(std::move(member));
                    }
                    found->brokenAt = start;
                }
                return Ending::Lost;
            }
            if (ending && _containersCut > 0) {
                // A break inside this item cut this container too.
                --_containersCut;
                member.isBroken = true;
                if (found != nullptr) {
                    found->members.push_back(std::move(member));
                }
                return Ending::Broken;
            }
            if (ending) {
                const bool isNext = Accept(',');
                const bool isClosed = !isNext && Accept(closer);
                if (isNext || isClosed || _position == _text.size()) {
                    member.isBroken = *ending == Ending::Broken;
                    isBroken = isBroken || member.isBroken;
                    isAfterWord = IsWord(member.value);
                    if (found != nullptr) {
                        found->members.push_back(std::move(member));
                    }
                    if (isNext) {
                        continue;
                    }
                    if (isClosed) {
                        return isBroken ? Ending::Broken : Ending::Sound;
                    }
                    // A cut text keeps every member before the cut.
                    if (found != nullptr) {
                        found->brokenAt = _position;
                    }
                    return Ending::Lost;
                }
            }

            if (_isWholeOnly) {
                return Ending::Lost;
            }
            if (!isObject && ending && _position < _text.size() && _text[_position] == ':' &&
                member.value.starts_with('"')) {
                // A key where an item of a list stands: the list lost its closing mark before it, so the key may begin
                // the next member of the object around.
                const std::size_t before =
                    start == 0 ? std::string_view::npos : _text.find_last_not_of(Space, start - 1);
                resumeFrom = before != std::string_view::npos && _text[before] == ',' ? before : resumeFrom;
            }
            // The member costs itself, and reading goes on behind it.
            std::optional<Resumption> next =
                Resume(resumeFrom, closer, depth, found != nullptr, !ending && _isUnclosed);
            if (!next) {
                if (found != nullptr) {
                    found->brokenAt = start;
                }
                return Ending::Lost;
            }
            if (isAfterWord && IsStringTail(start, closer)) {
                // A word, then what a quote ends with the item's end behind it: the rest of a string that lost its
                // opening quote, which the word began. That member is broken, and this is no member.
                if (found != nullptr) {
                    found->members.back().isBroken = true;
                    found->members.back().value = {};
                }
            } else if (found != nullptr) {
                found->members.push_back({.key = KeyAt(start), .isBroken = true});
            }
            isBroken = true;
            isAfterWord = false;
            _position = next->position;
            if (next->containersCut > 0) {
                // This container ends at the break, and so do the ones around it that the break cut too.
                _containersCut = next->containersCut - 1;
                return Ending::Broken;
            }
            if (next->item) {
                // The item the look read is taken as it was read, so that no item is read twice.
                next->item->isBroken = next->itemEnding == Ending::Broken;
                isAfterWord = IsWord(next->item->value);
                if (found != nullptr) {
                    found->members.push_back(std::move(*next->item));
                }
            }
            if (next->isClosed) {
                return Ending::Broken;
            }
        }
    }

    /// One member of an object, or one element of an array. Nothing when it does not read; `resumeFrom` then tells
    /// from where to look for the next, and so it does when what follows the item does not fit: from inside its last
    /// string or word, which may have taken what follows, or from behind a container that ended.
    std::optional<Ending> ReadItem(bool isObject, int depth, bool isKeyWanted, SaveNode::Members::Member& member,
                                   std::size_t& resumeFrom) {
        const std::size_t keyStart = _position;
        if (isObject) {
            if (!Accept('"')) {
                return std::nullopt;
            }
            resumeFrom = keyStart + 1;
            if (!SkipQuoted() || !Accept(':')) {
                return std::nullopt;
            }
            if (isKeyWanted) {
                const std::string_view quotedKey = Engine::TrimSpace(_text.substr(keyStart, _position - 1 - keyStart));
                member.quotedKey = quotedKey;
                try {
                    member.key = SaveNode::Parse(quotedKey).text;
                } catch (const SaveFormatError&) {
                    member.key = quotedKey.substr(1, quotedKey.size() - 2);
                    member.isKeyDamaged = true;
                }
            }
        }

        SkipSpace();
        const std::size_t valueStart = _position;
        const std::optional<Ending> ending = SkipValue(depth, resumeFrom);
        member.value = _text.substr(valueStart, _position - valueStart);
        return ending;
    }

    std::optional<Ending> SkipValue(int depth, std::size_t& resumeFrom) {
        const std::size_t start = _position;
        if (Accept('"')) {
            resumeFrom = start + 1;
            return SkipQuoted() ? std::optional(Ending::Sound) : std::nullopt;
        }
        if (_position < _text.size() && (_text[_position] == '{' || _text[_position] == '[')) {
            const char closer = _text[_position] == '{' ? '}' : ']';
            if (depth >= Engine::MostJsonDepth) {
                // Deeper than any reader takes: passed over whole, and the value costs its member. One that never
                // closes is a break: reading goes on at the next member after its start.
                if (SkipNested()) {
                    return Ending::Sound;
                }
                _position = start;
                resumeFrom = start + 1;
                _isUnclosed = true;
                return std::nullopt;
            }
            ++_position;
            const Ending ending = ReadContainer(closer, depth + 1, nullptr);
            resumeFrom = _position;
            return ending;
        }

        resumeFrom = start;
        const std::size_t end = std::min(_text.find_first_of(WordEnds, _position), _text.size());
        if (end == _position) {
            return std::nullopt;
        }
        _position = end;
        return Ending::Sound;
    }

    /// Where reading goes on after a break: at the next item, or where the container closes.
    struct Resumption {
        std::size_t position;
        bool isClosed;
        /// The item read at the place found, with how it ended; `position` is then behind what follows it.
        std::optional<SaveNode::Members::Member> item{};
        Ending itemEnding = Ending::Sound;
        /// How many containers, this one and those around it, end at the break, since the break took their closing
        /// marks; `position` is then at what the container around them reads next.
        int containersCut = 0;
    };

    /// How many of the containers open at a break inside one `depth` deep the break took the closing marks of: as many
    /// as the rest of the text fails to close, where it allows that many without closing the outermost before its end.
    /// None at all for the outermost container of this cursor.
    int ContainersCut(std::size_t from, int depth, Cuts cuts) const {
        const int around = static_cast<int>(_closers.size()) - 1;
        if (around <= 0) {
            return 0;
        }
        const Structure::Rest rest = TextStructure().From(from);
        const int lacking = depth - rest.closes;
        const int most = std::min({lacking, around, depth - 1 - rest.closesBeforeTheEnd});
        if (most <= 0) {
            return 0;
        }
        const int breaksLeft = std::max(1, _shared->expectedCutBreaks - _shared->cutBreaks);
        ++_shared->cutBreaks;
        if (cuts == Cuts::Fewest) {
            _shared->couldCutMore = _shared->couldCutMore || most > 1;
            return 1;
        }
        return std::min(most, (lacking + breaksLeft - 1) / breaksLeft);
    }

    /// Whether an item of a container of this kind begins behind `at`: a key and its colon, or any value.
    bool BeginsItem(std::size_t at, bool isObject) const {
        Splitter look(*this, at);
        look.SkipSpace();
        if (!isObject) {
            return look._position < _text.size() &&
                   std::string_view(",]}").find(_text[look._position]) == std::string_view::npos;
        }
        return look.Accept('"') && look.SkipQuoted() && look.Accept(':');
    }

    /// Behind the first comma from `from` on after which an item of the container reads whole and is followed by the
    /// next or by the close, or behind the first closing mark that something sensible follows: whichever comes first.
    /// A closing mark of another kind closes this container where its own would have been lost, and is left to the
    /// container around it. The outermost object closes only at the end of the text. Where the break cut containers,
    /// the place is the first comma after which an item of the container around them begins, or the first closing
    /// mark, and nothing is read there; where none is found so, the place is looked for within the container.
    std::optional<Resumption> Resume(std::size_t from, char closer, int depth, bool isKeyWanted,
                                     bool isUnclosed) const {
        const int cut = isUnclosed ? OpenedByTheRunBefore(from - 1) : ContainersCut(from, depth, _cuts);
        if (cut > 0) {
            const bool isOuterObject = _closers[_closers.size() - 1 - cut] == '}';
            const std::optional<Resumption> around =
                LookOn(from, depth, isUnclosed, [&](std::size_t at) -> std::optional<Resumption> {
                    if (_text[at] != ',' || BeginsItem(at + 1, isOuterObject)) {
                        return Resumption{.position = at, .isClosed = true, .containersCut = cut};
                    }
                    return std::nullopt;
                });
            if (around) {
                return around;
            }
        }

        return LookOn(from, depth, isUnclosed, [&](std::size_t at) -> std::optional<Resumption> {
            const char mark = _text[at];
            if (mark != ',' && mark != closer) {
                // Another container's close, where this one's was lost.
                return depth == 1 ? std::nullopt : std::optional(Resumption{.position = at, .isClosed = true});
            }
            if (mark == closer) {
                Splitter after(*this, at + 1);
                after.SkipSpace();
                const bool isEnd = after._position == _text.size();
                return isEnd || depth > 1 ? std::optional(Resumption{.position = at + 1, .isClosed = true})
                                          : std::nullopt;
            }
            Splitter trial(*this, at + 1);
            trial.SkipSpace();
            SaveNode::Members::Member item;
            std::size_t ignoredFrom = 0;
            const std::optional<Ending> ending = trial.ReadItem(closer == '}', depth, isKeyWanted, item, ignoredFrom);
            if (ending && ending != Ending::Lost && trial._containersCut == 0) {
                const bool isNext = trial.Accept(',');
                bool isClosed = !isNext && trial.Accept(closer);
                if (isClosed && depth == 1) {
                    Splitter end(trial, trial._position);
                    end.SkipSpace();
                    isClosed = end._position == _text.size();
                }
                // A cut text keeps every member before the cut, this one too.
                Splitter after(trial, trial._position);
                after.SkipSpace();
                const bool isCut = !isNext && !isClosed && after._position == _text.size();
                if (isNext || isClosed || isCut) {
                    return Resumption{.position = trial._position,
                                      .isClosed = isClosed,
                                      .item = std::move(item),
                                      .itemEnding = *ending};
                }
            }
            // What a trial that failed went over counts; one that led on is taken as it was read.
            _shared->workLeft -= std::min(_shared->workLeft, trial._position - at);
            return std::nullopt;
        });
    }

    /// Goes over the text from `from` on, and asks `isPlace` of each comma and closing mark that lies in no container
    /// opened behind `from`, until it gives a place to go on. Quotes are not trusted here, since a lost one is what led
    /// here; brackets are where they stand as structure, so that what lies in a container opened after `from` is
    /// neither an item nor a close of the one looked in, while a bracket inside the broken string is passed over. An
    /// opening bracket where a value may begin opens a container only where one reads whole from it. Where a value too
    /// deep to read never closes, no bracket is counted.
    template <class IsPlace>
    std::optional<Resumption> LookOn(std::size_t from, int depth, bool isUnclosed, IsPlace&& isPlace) const {
        const Structure& structure = TextStructure();
        std::size_t opened = 0;
        for (std::size_t at = from; at < _text.size() && _shared->workLeft > 0; ++at) {
            --_shared->workLeft;
            const char mark = _text[at];
            const bool isOpener = mark == '{' || mark == '[';
            const bool isCloser = mark == '}' || mark == ']';
            if ((isOpener || isCloser) && (isUnclosed || !structure.IsStructural(at))) {
                continue;
            }
            if (isOpener && IsAfterSeparator(at)) {
                if (const std::optional<std::size_t> end = WholeContainerEnd(at, depth)) {
                    at = *end - 1;
                }
                continue;
            }
            if (isOpener || (isCloser && opened > 0)) {
                opened = isOpener ? opened + 1 : opened - 1;
                continue;
            }
            if (isCloser || (mark == ',' && opened == 0)) {
                if (std::optional<Resumption> place = isPlace(at)) {
                    return place;
                }
            }
        }
        return std::nullopt;
    }

    const Structure& TextStructure() const {
        if (!_shared->structure) {
            _shared->structure.emplace(_text);
        }
        return *_shared->structure;
    }

    /// How many of the containers this cursor is in were opened by the run of opening brackets that ends at `last`:
    /// those a value too deep to read took the closing marks of, where it never closes. The outermost is never counted.
    int OpenedByTheRunBefore(std::size_t last) const {
        const int around = static_cast<int>(_closers.size()) - 1;
        int opened = 0;
        for (std::size_t at = last; opened < around && at-- > 0;) {
            const char mark = _text[at];
            if (mark == '{' || mark == '[') {
                ++opened;
            } else if (Space.find(mark) == std::string_view::npos) {
                break;
            }
        }
        return opened;
    }

    /// The key of a member that begins at `start`, as far as it can be read: up to its closing quote, or to the colon
    /// where that quote was lost, since no key holds one. Empty when none can be read.
    std::string KeyAt(std::size_t start) const {
        if (start >= _text.size() || _text[start] != '"') {
            return {};
        }
        const std::size_t end = std::min(_text.find_first_of("\":", start + 1), _text.size());
        const std::string quoted = fmt::format("\"{}\"", _text.substr(start + 1, end - start - 1));
        try {
            return SaveNode::Parse(quoted).text;
        } catch (const SaveFormatError&) {
            return quoted.substr(1, quoted.size() - 2);
        }
    }

    /// Whether a mark follows a comma or a colon, where a value begins, or a broken string may hold a bracket.
    bool IsAfterSeparator(std::size_t at) const {
        const std::size_t before = at == 0 ? std::string_view::npos : _text.find_last_not_of(Space, at - 1);
        return before != std::string_view::npos && (_text[before] == ',' || _text[before] == ':');
    }

    /// Behind the close of the container that a bracket at `at`, inside one `depth` deep, opens, where it reads whole
    /// from there; nothing where it does not, since the bracket then lies in a broken string or in what a break took.
    /// The trial gives up at the first item that does not read, so that it costs no more than the sound part.
    std::optional<std::size_t> WholeContainerEnd(std::size_t at, int depth) const {
        if (depth + 1 >= Engine::MostJsonDepth) {
            return std::nullopt;
        }
        Splitter container(*this, at + 1);
        container._isWholeOnly = true;
        const Ending ending = container.ReadContainer(_text[at] == '{' ? '}' : ']', depth + 1, nullptr);
        _shared->workLeft -= std::min(_shared->workLeft, container._position - at);
        return ending == Ending::Sound ? std::optional(container._position) : std::nullopt;
    }

    /// A value written as a bare word: neither a string nor a container.
    static bool IsWord(std::string_view value) {
        return !value.empty() && std::string_view("\"{[").find(value.front()) == std::string_view::npos;
    }

    /// Whether what begins at `start` is the rest of a string whose opening quote was lost: a word that a quote ends,
    /// with a comma, the container's close or the end of the text behind it. A key that lost its opening quote has a
    /// colon there instead, and is no string's rest.
    bool IsStringTail(std::size_t start, char closer) const {
        const std::size_t end = _text.find_first_of(WordEnds, start);
        if (end == std::string_view::npos || end == start || _text[end] != '"') {
            return false;
        }
        const std::size_t after = _text.find_first_not_of(Space, end + 1);
        return after == std::string_view::npos || _text[after] == ',' || _text[after] == closer;
    }

    /// Keeps only the kinds of the containers open, so that any depth is passed over without recursion. A closing mark
    /// of another kind than the innermost container's belongs to a container around the value, which then never closes.
    bool SkipNested() {
        std::vector<bool> isObject;
        while (_position < _text.size()) {
            const char next = _text[_position++];
            if (next == '"' && !SkipQuoted()) {
                return false;
            }
            if (next == '{' || next == '[') {
                isObject.push_back(next == '{');
            } else if (next == '}' || next == ']') {
                if (isObject.back() != (next == '}')) {
                    return false;
                }
                isObject.pop_back();
            }
            if (isObject.empty()) {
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
            _position += next == '\\' ? 1 : 0;
        }
        return false;
    }

    std::shared_ptr<Shared> _shared;
    Cuts _cuts;
    /// The closing marks of the containers this cursor is inside, the innermost last.
    std::vector<char> _closers;
    /// How many more containers around the one that a break cut end where it did.
    int _containersCut = 0;
    /// The item just read holds a value too deep to read that never closes.
    bool _isUnclosed = false;
    /// Gives up at the first item that does not read, rather than look behind it, as a trial of whether a container
    /// reads whole does.
    bool _isWholeOnly = false;
};

} // namespace

std::optional<SaveNode::Members> SaveNode::SplitObject(std::string_view text) {
    return Splitter(text).Split();
}

SaveNode SaveNode::Parse(std::string_view text) {
    if (text.size() > Engine::MostJsonBytes) {
        throw SaveFormatError("The text is longer than {} bytes.", Engine::MostJsonBytes);
    }
    return Parser(text).ReadDocument();
}

const SaveNode* SaveNode::Find(std::string_view memberKey) const {
    // Of a key found twice, the first member counts, as in every reader of stored text.
    const auto first = std::ranges::find(children, memberKey, &SaveNode::key);
    return kind == Kind::Object && first != children.end() ? &*first : nullptr;
}

} // namespace Engine
