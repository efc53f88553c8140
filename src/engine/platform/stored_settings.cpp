#include "engine/platform/stored_settings.h"

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/core/tell_once.h"
#include "engine/platform/guarded_file.h"
#include "engine/platform/json.h"
#include "engine/platform/save_node.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <set>

namespace Engine::StoredSettings {
namespace {

using Value = std::variant<int, float, std::string>;
// A value's kind is the index of its type.
static_assert(std::same_as<std::variant_alternative_t<static_cast<std::size_t>(Kind::String), Value>, std::string>);
using Values = std::map<std::string, Value, std::less<>>;

constexpr int Indentation = 1;

/// What one run of the engine knows of its settings.
struct Store {
    std::mutex mutex;
    Values values;
    /// The file, and what this run knows of it; nothing until Open.
    std::optional<GuardedFile> file;
    bool isChanged = false;
    /// The keys whose values a reader found damaged, or were made from a damaged value.
    std::set<std::string, std::less<>> damagedKeys;
    /// Counts the changes, so that a text refused for its size is not made again until a value has changed: each
    /// attempt costs a pass over every value.
    std::uint64_t changes = 0;
    std::optional<std::uint64_t> refusedAsTooLargeAt;
    /// A failing write is told once, until one succeeds.
    TellOnce told;
    /// What gave way for room in the last write, told once it has succeeded.
    std::vector<std::string> givenWay;
    /// The values that give way in parts, by key; a rule of the program, kept from one file to the next.
    std::map<std::string, Shrink, std::less<>> inParts;
};

/// This run's settings; nothing while no engine runs, which is said once.
Store* RunStore() {
    if (Store* const store = Application::RunState<Store>()) {
        return store;
    }
    static TellOnce refusals;
    if (refusals.First("no engine")) {
        Log::Error("The stored settings are neither read nor kept while no engine runs.");
    }
    return nullptr;
}

/// Keys that sort between two others, neither of them included; an end that is not given is open.
struct KeyRange {
    std::optional<std::string> after;
    std::optional<std::string> before;

    bool Holds(const std::string& key) const { return (!after || key > *after) && (!before || key < *before); }
};

/// What a file holds. A member that cannot be read (a broken string, a bad byte, a value nested too deeply) or that no
/// stored value can be (a boolean, null, a list, an object, a number out of range) is left out, and of a key written
/// twice the first value counts; their names are kept so that what they cost can come from the last good copy, and the
/// file as found be kept aside. A member whose key cannot be read, and whatever follows where the text stops making
/// sense before its end, are lost without a name: the file is written in key order, so what they held lies in the
/// range of keys between the members read around them.
struct Parsed {
    Values values;
    std::vector<std::string> unreadableKeys;
    std::vector<std::string> repeatedKeys;
    /// The keys that cannot be read, as written, in a form fit for a message.
    std::vector<std::string> damagedKeys;
    std::vector<KeyRange> lost;
    std::optional<std::size_t> brokenAt;

    bool IsSound() const { return unreadableKeys.empty() && repeatedKeys.empty() && damagedKeys.empty() && !brokenAt; }
};

std::optional<Value> ToValue(const Json& member) {
    if (member.is_number_integer()) {
        const bool fits = member.is_number_unsigned() ? std::in_range<int>(member.get<std::uint64_t>())
                                                      : std::in_range<int>(member.get<std::int64_t>());
        // One beyond is kept as a real, which holds its size: a count there is held at its top, not lost.
        return fits ? std::optional<Value>(member.get<int>()) : std::optional<Value>(member.get<float>());
    }
    if (member.is_number()) {
        const double value = member.get<double>();
        const bool fits = std::isfinite(value) && std::abs(value) <= std::numeric_limits<float>::max();
        return fits ? std::optional<Value>(static_cast<float>(value)) : std::nullopt;
    }
    if (member.is_string()) {
        return member.get<std::string>();
    }
    return std::nullopt;
}

/// The text with each number that no double can hold written as null, which the JSON reader would refuse outright.
std::string WithoutOutOfRangeNumbers(std::string_view text) {
    const auto isNumberPart = [](char letter) {
        return (letter >= '0' && letter <= '9') || letter == '-' || letter == '+' || letter == '.' || letter == 'e' ||
               letter == 'E';
    };

    std::string result;
    result.reserve(text.size());
    bool isInText = false;
    for (std::size_t index = 0; index < text.size();) {
        const char letter = text[index];
        if (isInText || letter == '"') {
            isInText = letter == '"' ? !isInText : isInText;
            const bool isEscape = letter == '\\' && index + 1 < text.size();
            result.append(text.substr(index, isEscape ? 2 : 1));
            index += isEscape ? 2 : 1;
            continue;
        }

        std::size_t end = index;
        while (end < text.size() && isNumberPart(text[end])) {
            ++end;
        }
        if (end == index) {
            result += letter;
            ++index;
            continue;
        }

        const std::string_view number = text.substr(index, end - index);
        double value = 0.0;
        const auto parsed = std::from_chars(number.data(), number.data() + number.size(), value);
        result += parsed.ec == std::errc::result_out_of_range ? std::string_view("null") : number;
        index = end;
    }
    return result;
}

/// The key of a member as the bounded JSON reader reads it, or nothing where it would refuse it: a bad byte, a raw
/// control character, an escape that means nothing.
std::optional<std::string> StrictKey(const SaveNode::Members::Member& member) {
    if (member.isKeyDamaged || member.quotedKey.empty()) {
        return std::nullopt;
    }
    try {
        const Json key = ParseJson(member.quotedKey, "a key");
        return key.is_string() ? std::optional(key.get<std::string>()) : std::nullopt;
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

/// Member by member, by the reader of stored texts that reads past damage, so that damage costs only the member it lies
/// in (it passes over a byte-order mark at the start); each key and value is then read by the one bounded JSON reader.
/// Throws when the text is no object at all.
Parsed Parse(const std::string& text, const Path& file) {
    const std::optional<SaveNode::Members> members = SaveNode::SplitObject(text);
    if (!members) {
        throw SaveFormatError("{}: the text holds no object, or is longer than {} bytes.", file.string(),
                              MostJsonBytes);
    }

    Parsed parsed;
    std::set<std::string, std::less<>> seen;
    // The last key read in the file's order, and whether a member whose key cannot be read came after it.
    std::optional<std::string> lastKey;
    bool isAfterDamagedKey = false;
    for (const SaveNode::Members::Member& member : members->members) {
        std::optional<std::string> key = StrictKey(member);
        const bool isKeySound = key.has_value();
        if (!key && !member.isBroken) {
            parsed.damagedKeys.push_back(Json(member.key).dump(-1, ' ', true, Json::error_handler_t::replace));
        }
        if (!key && (!member.isBroken || member.key.empty())) {
            isAfterDamagedKey = true;
            continue;
        }
        // A member found behind a break is named as far as its key can be read; its value is lost either way.
        if (!key) {
            key = member.key;
        }
        if (isAfterDamagedKey) {
            parsed.lost.push_back({.after = lastKey, .before = *key});
            isAfterDamagedKey = false;
        }
        lastKey = *key;
        if (!seen.insert(*key).second) {
            // The game writes each key once, so a key found twice is damage: the first value is taken, and the key
            // named once.
            if (std::ranges::find(parsed.repeatedKeys, *key) == parsed.repeatedKeys.end()) {
                parsed.repeatedKeys.push_back(*key);
            }
            continue;
        }
        std::optional<Value> value;
        if (!member.isBroken && isKeySound) {
            try {
                value = ToValue(ParseJson(WithoutOutOfRangeNumbers(member.value), file.string()));
            } catch (const JsonError&) {
                // A bad byte, a raw control character, a word that is no value: the member cannot be read.
            }
        }
        if (value) {
            parsed.values.insert_or_assign(*key, std::move(*value));
        } else {
            parsed.unreadableKeys.push_back(*key);
        }
    }
    if (members->brokenAt) {
        parsed.brokenAt = *members->brokenAt;
    }
    if (isAfterDamagedKey || parsed.brokenAt) {
        // The file is written in key order (see Serialize), so what a cut took sorts after the last key read: a key
        // that sorts before it and is missing was deleted, and does not come back.
        parsed.lost.push_back({.after = lastKey});
    }
    return parsed;
}

/// Which keys came from the last good copy: those of members whose values could not be read, and those that the copy
/// holds in a range of keys the file lost.
struct Taken {
    std::vector<std::string> unreadable;
    std::vector<std::string> lost;
};

/// What cannot be read of a value comes from the file's last good copy, where that holds the key with a stored type;
/// a value neither gives reads as absent. So does what the file lost where a key cannot be read or the text is cut.
Taken TakeFromLastGood(const GuardedFile& file, Parsed& parsed) {
    Taken taken;
    if (parsed.unreadableKeys.empty() && parsed.lost.empty()) {
        return taken;
    }
    std::optional<Parsed> copy;
    try {
        if (const std::optional<std::string> text = file.ReadLastGood()) {
            copy = Parse(*text, file.LastGood());
        }
    } catch (const std::runtime_error&) {
        // A copy that cannot be read gives nothing, and the values read as absent.
    }
    if (!copy) {
        return taken;
    }
    for (const std::string& key : parsed.unreadableKeys) {
        if (const auto found = copy->values.find(key); found != copy->values.end()) {
            parsed.values.insert_or_assign(key, found->second);
            taken.unreadable.push_back(key);
        }
    }
    for (const auto& [key, value] : copy->values) {
        const bool isLost = std::ranges::any_of(parsed.lost, [&](const KeyRange& range) { return range.Holds(key); });
        if (isLost && std::ranges::find(parsed.unreadableKeys, key) == parsed.unreadableKeys.end() &&
            parsed.values.try_emplace(key, value).second) {
            taken.lost.push_back(key);
        }
    }
    return taken;
}

/// Keeps the file as found beside itself, since the next write leaves out what could not be read.
void KeepCopy(const Path& file, const std::string& text, const Parsed& parsed, const Taken& taken) {
    std::vector<std::string> absent;
    std::ranges::copy_if(parsed.unreadableKeys, std::back_inserter(absent), [&](const std::string& key) {
        return std::ranges::find(taken.unreadable, key) == taken.unreadable.end();
    });
    std::vector<std::string> problems;
    if (parsed.brokenAt) {
        problems.push_back(fmt::format("stop making sense at byte {}, and what follows is lost", *parsed.brokenAt));
    }
    if (!parsed.damagedKeys.empty()) {
        problems.push_back(fmt::format("hold keys that cannot be read, whose members are lost: {}",
                                       fmt::join(parsed.damagedKeys, ", ")));
    }
    if (!taken.lost.empty()) {
        problems.push_back(
            fmt::format("no longer give values that their last good copy held, which came from there: {}",
                        fmt::join(taken.lost, ", ")));
    }
    if (!taken.unreadable.empty()) {
        problems.push_back(fmt::format("hold values that cannot be read or are of no stored type, which came from "
                                       "their last good copy: {}",
                                       fmt::join(taken.unreadable, ", ")));
    }
    if (!absent.empty()) {
        problems.push_back(
            fmt::format("hold values that cannot be read or are of no stored type, which read as absent: {}",
                        fmt::join(absent, ", ")));
    }
    if (!parsed.repeatedKeys.empty()) {
        problems.push_back(fmt::format("hold keys more than once, of which the first value counts: {}",
                                       fmt::join(parsed.repeatedKeys, ", ")));
    }

    const std::string said = fmt::format("{}", fmt::join(problems, "; and "));
    try {
        const Path copy = FileSystem::KeepCopy(file, text);
        Log::Warning("The stored settings {} {}. The file as found was kept as {}.", file.string(), said,
                     copy.string());
    } catch (const FileError& error) {
        Log::Warning("The stored settings {} {}. {}", file.string(), said, error.what());
    }
}

/// Appends `text` as a JSON string. Plain ASCII, nearly all that the settings hold, is copied as it stands; a text with
/// anything else is written by the JSON library, which escapes it and mends a broken UTF-8 sequence.
void AppendString(std::string& out, std::string_view text) {
    constexpr unsigned char FirstPrintable = 0x20;
    constexpr unsigned char FirstBeyondAscii = 0x80;
    const bool isPlain = std::ranges::all_of(text, [](char letter) {
        const auto byte = static_cast<unsigned char>(letter);
        return byte >= FirstPrintable && byte < FirstBeyondAscii && letter != '"' && letter != '\\';
    });
    if (!isPlain) {
        out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

/// The file's text, in the library's own layout and in key order (the order of `Values`, byte by byte), written
/// straight from the values; a reader of a damaged file relies on the order to tell what it lost. A launch rewrites the
/// settings several times, and a copy of every value into a document and a character-by-character escape of it cost the
/// most.
std::string Serialize(const Values& values) {
    if (values.empty()) {
        return "{}\n";
    }
    // Room for every key and text, their quotes and separators, and a number's digits.
    constexpr std::size_t MemberRoom = 32;
    std::size_t room = 4;
    for (const auto& [key, value] : values) {
        const auto* text = std::get_if<std::string>(&value);
        room += key.size() + (text != nullptr ? text->size() : 0) + MemberRoom;
    }

    std::string out;
    out.reserve(room);
    out += '{';
    for (const auto& [key, value] : values) {
        out += out.size() == 1 ? "\n" : ",\n";
        out.append(Indentation, ' ');
        AppendString(out, key);
        out += ": ";
        if (const auto* text = std::get_if<std::string>(&value)) {
            AppendString(out, *text);
        } else {
            out += std::visit([](const auto& number) { return Json(number).dump(); }, value);
        }
    }
    out += "\n}\n";
    return out;
}

/// The bytes that one member takes in the file's text.
std::size_t MemberSize(const std::string& key, const Value& value) {
    return Serialize(Values{{key, value}}).size() - Serialize(Values()).size() + 1;
}

/// Makes the values fit the bound of a stored file, `size` being their text's, by the one rule of what gives way: the
/// values that give way in parts first, the largest part first, since what they hold comes again (the remote values
/// are fetched at every launch); then the texts kept aside for their damage, the oldest first. Nothing else gives way,
/// so that a save's own text is never lost for the sake of room. Works on a copy of the values, which stands in for
/// them only once it is written. Nothing when even all that may give way would not make room. With the store locked.
std::optional<Values> GiveWay(Store& store, std::size_t size) {
    const std::size_t bound = GuardedFile::LargestFile;
    Values values = store.values;

    // Of the kept texts of one save, the numbers tell which was kept first. The numbers of different saves say nothing
    // of which was kept first, so the saves give way in turn, each its oldest first.
    std::map<std::string, std::vector<std::pair<std::uint64_t, std::string>>, std::less<>> bySave;
    for (const auto& [key, value] : values) {
        if (const auto kept = FileSystem::ParseKeptCopy(key); kept && std::holds_alternative<std::string>(value)) {
            bySave[kept->keptFrom].emplace_back(kept->number, key);
        }
    }
    std::vector<std::tuple<std::size_t, std::string>> keptAside;
    for (auto& [save, kept] : bySave) {
        FileSystem::SortOldestFirst(kept);
        for (std::size_t turn = 0; turn < kept.size(); ++turn) {
            keptAside.emplace_back(turn, kept[turn].second);
        }
    }
    std::ranges::sort(keptAside);

    std::size_t mayGiveWay = 0;
    for (const auto& [turn, key] : keptAside) {
        mayGiveWay += MemberSize(key, values.find(key)->second);
    }
    for (const auto& [key, shrink] : store.inParts) {
        if (const auto found = values.find(key); found != values.end()) {
            mayGiveWay += MemberSize(key, found->second);
        }
    }
    if (size - std::min(size, mayGiveWay) > bound) {
        return std::nullopt;
    }

    for (const auto& [key, shrink] : store.inParts) {
        const auto found = values.find(key);
        auto* text = found != values.end() ? std::get_if<std::string>(&found->second) : nullptr;
        if (size <= bound || text == nullptr) {
            continue;
        }
        const std::size_t before = MemberSize(key, found->second);
        Shrunk smaller = shrink(*text, size - bound);
        if (!smaller.text) {
            // The setting gives way whole: it is named alone, for the parts it held are lost with it.
            values.erase(found);
            size -= std::min(size, before);
            store.givenWay.push_back(fmt::format("The stored setting {}", key));
            continue;
        }
        std::ranges::move(smaller.givenWay, std::back_inserter(store.givenWay));
        *text = std::move(*smaller.text);
        size -= std::min(size, before - std::min(before, MemberSize(key, found->second)));
    }

    for (const auto& [turn, key] : keptAside) {
        if (size <= bound) {
            break;
        }
        const auto found = values.find(key);
        size -= std::min(size, MemberSize(key, found->second));
        values.erase(found);
        store.givenWay.push_back(fmt::format("The damaged text kept aside as {}", key));
    }
    return values;
}

/// The values of the file, or nothing when there is none; throws when it cannot be read. A file found damaged in part
/// is marked so, and the file as found kept beside it. A held file gives its last good copy, which is only read: the
/// file stays as it is.
std::optional<Values> Read(GuardedFile& file) {
    const std::optional<GuardedFile::Content> content = file.Read();
    if (!content) {
        return std::nullopt;
    }
    if (content->wasRestored) {
        Log::Warning("The stored settings {} are missing; their last good copy was loaded in their place.",
                     file.File().string());
    }
    if (content->isHeld) {
        try {
            return Parse(content->bytes, file.LastGood()).values;
        } catch (const std::runtime_error& error) {
            Log::Error("The last good copy of the stored settings {} is unreadable too. {}", file.File().string(),
                       error.what());
            return std::nullopt;
        }
    }
    Parsed parsed = Parse(content->bytes, file.File());
    if (parsed.IsSound()) {
        file.MarkWhole();
    } else {
        file.MarkDamaged();
        const Taken taken = TakeFromLastGood(file, parsed);
        KeepCopy(file.File(), content->bytes, parsed, taken);
    }
    return std::move(parsed.values);
}

/// A file that cannot be read for damage is kept aside, and its last good copy read in its place, with one error. One
/// that the disk fails to give is held (see GuardedFile::Read).
Values Load(GuardedFile& file) {
    try {
        return Read(file).value_or(Values());
    } catch (const std::runtime_error& error) {
        const bool hasCopy = FileSystem::Exists(file.LastGood());
        const std::optional<Path> kept = file.KeepAside();
        const std::string damage =
            fmt::format("The stored settings {} are unreadable{}", file.File().string(),
                        kept ? fmt::format(" and were kept aside as {}", kept->filename().string()) : "");
        if (!hasCopy || !kept) {
            Log::Error("{}. {}", damage, error.what());
            return {};
        }

        try {
            std::optional<Values> values = Read(file);
            Log::Error("{}; their last good copy was loaded in their place. {}", damage, error.what());
            return values.value_or(Values());
        } catch (const std::runtime_error& copyError) {
            const std::optional<Path> copyKept = file.KeepAside();
            Log::Error("{}. {} The last good copy is unreadable{} too. {}", damage, error.what(),
                       copyKept ? fmt::format(" and was kept aside as {}", copyKept->filename().string()) : "",
                       copyError.what());
            return {};
        }
    }
}

/// With the store locked.
void MarkChanged(Store& store) {
    store.isChanged = true;
    ++store.changes;
}

/// The value the last good copy holds under the key; nothing where there is no copy, it cannot be read or it lacks the
/// key.
std::optional<Value> LastGoodValue(Store& store, std::string_view key) {
    try {
        std::optional<std::string> text;
        Path copy;
        {
            const std::scoped_lock lock(store.mutex);
            text = store.file ? store.file->ReadLastGood() : std::nullopt;
            copy = store.file ? store.file->LastGood() : Path();
        }
        if (!text) {
            return std::nullopt;
        }
        const Values values = Parse(*text, copy).values;
        const auto found = values.find(key);
        return found != values.end() ? std::optional(found->second) : std::nullopt;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

/// The one rule for a value of a kind its reader does not take: it comes from the last good copy where that holds one
/// of the kinds, else it reads as absent; either way it is named once, for the value found is gone, and the file is not
/// read whole.
void ExpectIn(Store& store, std::string_view key, std::initializer_list<Kind> kinds) {
    const auto isExpected = [&](const Value& value) {
        return std::ranges::find(kinds, static_cast<Kind>(value.index())) != kinds.end();
    };
    std::optional<Value> found;
    {
        const std::scoped_lock lock(store.mutex);
        const auto entry = store.values.find(key);
        if (entry == store.values.end() || isExpected(entry->second)) {
            return;
        }
        found = entry->second;
    }

    // A copy that cannot be read gives nothing, and the value reads as absent.
    std::optional<Value> fromCopy = LastGoodValue(store, key);
    if (fromCopy && !isExpected(*fromCopy)) {
        fromCopy.reset();
    }

    {
        const std::scoped_lock lock(store.mutex);
        const auto entry = store.values.find(key);
        if (entry == store.values.end() || entry->second != *found) {
            // Another thread has set or mended the value meanwhile, and told what it did.
            return;
        }
        if (fromCopy) {
            entry->second = *fromCopy;
        } else {
            store.values.erase(entry);
        }
        MarkChanged(store);
        if (store.file) {
            store.file->MarkDamaged();
        }
    }
    const std::string asFound = std::visit(
        [](const auto& value) { return Json(value).dump(-1, ' ', false, Json::error_handler_t::replace); }, *found);
    Log::Warning("The stored setting {} holds a value of another kind than it takes ({}), which {}.", key, asFound,
                 fromCopy ? "came from its last good copy" : "reads as absent");
}

template <class T>
constexpr Kind KindOf() {
    if constexpr (std::same_as<T, int>) {
        return Kind::Int;
    } else if constexpr (std::same_as<T, float>) {
        return Kind::Float;
    } else {
        static_assert(std::same_as<T, std::string>);
        return Kind::String;
    }
}

/// The value under the key when it is of the type `T` reads; one of another kind is mended by the one rule first.
template <class T>
T Get(std::string_view key, T fallback) {
    Store* const store = RunStore();
    if (store == nullptr) {
        return fallback;
    }
    const auto read = [&]() -> std::optional<T> {
        const std::scoped_lock lock(store->mutex);
        const auto found = store->values.find(key);
        if (found == store->values.end()) {
            return fallback;
        }
        const T* value = std::get_if<T>(&found->second);
        return value != nullptr ? std::optional(*value) : std::nullopt;
    };
    if (std::optional<T> value = read()) {
        return std::move(*value);
    }
    ExpectIn(*store, key, {KindOf<T>()});
    return read().value_or(std::move(fallback));
}

void Set(std::string_view key, Value value) {
    Store* const store = RunStore();
    if (store == nullptr) {
        return;
    }
    const std::scoped_lock lock(store->mutex);
    const auto [entry, isNew] = store->values.try_emplace(std::string(key));
    if (isNew || entry->second != value) {
        entry->second = std::move(value);
        MarkChanged(*store);
    }
}

} // namespace

void Open(const Path& file) {
    Store* const store = RunStore();
    if (store == nullptr) {
        return;
    }
    GuardedFile guarded(file);
    Values values = Load(guarded);
    const std::scoped_lock lock(store->mutex);
    store->values = std::move(values);
    store->file = std::move(guarded);
    store->isChanged = false;
    store->damagedKeys.clear();
    store->refusedAsTooLargeAt.reset();
    store->told.Reset();
}

void MarkDamaged(std::string_view key) {
    Store* const store = RunStore();
    if (store == nullptr) {
        return;
    }
    const std::scoped_lock lock(store->mutex);
    store->damagedKeys.emplace(key);
    if (store->file) {
        store->file->MarkDamaged();
    }
}

void GivesWayInParts(std::string_view key, Shrink shrink) {
    Store* const store = RunStore();
    if (store == nullptr) {
        return;
    }
    const std::scoped_lock lock(store->mutex);
    store->inParts.insert_or_assign(std::string(key), std::move(shrink));
}

bool IsHeld() {
    Store* const store = RunStore();
    if (store == nullptr) {
        return false;
    }
    const std::scoped_lock lock(store->mutex);
    return store->file && store->file->IsHeld();
}

void Hold() {
    Store* const store = RunStore();
    if (store == nullptr) {
        return;
    }
    const std::scoped_lock lock(store->mutex);
    if (store->file) {
        store->file->Hold();
    }
}

bool IsDamaged(std::string_view key) {
    Store* const store = RunStore();
    if (store == nullptr) {
        return false;
    }
    const std::scoped_lock lock(store->mutex);
    return store->damagedKeys.contains(key);
}

std::optional<std::string> LastGoodString(std::string_view key) {
    Store* const store = RunStore();
    const std::optional<Value> value = store != nullptr ? LastGoodValue(*store, key) : std::nullopt;
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text != nullptr ? std::optional(*text) : std::nullopt;
}

void Expect(std::string_view key, std::initializer_list<Kind> kinds) {
    if (Store* const store = RunStore()) {
        ExpectIn(*store, key, kinds);
    }
}

bool FlushIfChanged() {
    Store* const run = RunStore();
    if (run == nullptr) {
        return false;
    }
    Store& store = *run;
    std::unique_lock lock(store.mutex);
    if (!store.isChanged || !store.file) {
        return true;
    }
    if (store.file->IsHeld()) {
        // Said once, when the file was opened.
        return false;
    }
    if (store.refusedAsTooLargeAt == store.changes) {
        return false;
    }

    std::vector<std::string> givenWay;
    try {
        std::string text = Serialize(store.values);
        std::optional<Values> smaller;
        store.givenWay.clear();
        if (text.size() > GuardedFile::LargestFile && (smaller = GiveWay(store, text.size()))) {
            text = Serialize(*smaller);
        }
        store.file->Write(text);
        // Nothing live gives way before the write that needs the room has succeeded.
        if (smaller) {
            store.values = std::move(*smaller);
        }
        givenWay = std::exchange(store.givenWay, {});
    } catch (const FileError& error) {
        store.givenWay.clear();
        if (dynamic_cast<const FileTooLargeError*>(&error) != nullptr) {
            store.refusedAsTooLargeAt = store.changes;
        }
        const bool isFirstFailure = store.told.First("write");
        lock.unlock();
        if (isFirstFailure) {
            Log::Error("The stored settings could not be saved. {}", error.what());
        }
        return false;
    }

    store.isChanged = false;
    store.told.Forget("write");
    lock.unlock();
    for (const std::string& what : givenWay) {
        Log::Warning("{} is not kept for the next launch: with it, the stored settings would take more than the {} "
                     "bytes of any stored file.",
                     what, GuardedFile::LargestFile);
    }
    return true;
}

bool HasKey(std::string_view key) {
    Store* const store = RunStore();
    if (store == nullptr) {
        return false;
    }
    const std::scoped_lock lock(store->mutex);
    return store->values.contains(key);
}

bool HasString(std::string_view key) {
    Store* const store = RunStore();
    if (store == nullptr) {
        return false;
    }
    const std::scoped_lock lock(store->mutex);
    const auto found = store->values.find(key);
    return found != store->values.end() && std::holds_alternative<std::string>(found->second);
}

void RenameKey(std::string_view from, std::string_view to) {
    Store* const store = RunStore();
    if (store == nullptr) {
        return;
    }
    const std::scoped_lock lock(store->mutex);
    auto node = store->values.extract(std::string(from));
    if (node) {
        node.key() = std::string(to);
        store->values.insert_or_assign(node.key(), std::move(node.mapped()));
        MarkChanged(*store);
    }
}

std::vector<std::string> KeysStartingWith(std::string_view prefix) {
    Store* const store = RunStore();
    if (store == nullptr) {
        return {};
    }
    const std::scoped_lock lock(store->mutex);
    std::vector<std::string> keys;
    for (auto entry = store->values.lower_bound(prefix);
         entry != store->values.end() && entry->first.starts_with(prefix); ++entry) {
        keys.push_back(entry->first);
    }
    return keys;
}

void DeleteKey(std::string_view key) {
    Store* const store = RunStore();
    if (store == nullptr) {
        return;
    }
    const std::scoped_lock lock(store->mutex);
    if (store->values.erase(std::string(key)) > 0) {
        MarkChanged(*store);
    }
}

void DeleteAll() {
    Store* const store = RunStore();
    if (store == nullptr) {
        return;
    }
    const std::scoped_lock lock(store->mutex);
    if (!store->values.empty()) {
        MarkChanged(*store);
    }
    store->values.clear();
}

int GetInt(std::string_view key, int fallback) {
    return Get(key, fallback);
}

float GetFloat(std::string_view key, float fallback) {
    return Get(key, fallback);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    return Get(key, std::string(fallback));
}

std::optional<std::string> GetAsText(std::string_view key) {
    Store* const store = RunStore();
    if (store == nullptr) {
        return std::nullopt;
    }
    const std::scoped_lock lock(store->mutex);
    const auto found = store->values.find(key);
    if (found == store->values.end()) {
        return std::nullopt;
    }
    return std::visit(
        [](const auto& value) {
            if constexpr (std::same_as<std::decay_t<decltype(value)>, std::string>) {
                return value;
            } else {
                return fmt::format("{}", value);
            }
        },
        found->second);
}

void SetInt(std::string_view key, int value) {
    Set(key, value);
}

void SetFloat(std::string_view key, float value) {
    // JSON cannot hold infinities or NaN, and one such value must not make the whole file unreadable.
    if (std::isfinite(value)) {
        Set(key, value);
    } else {
        DeleteKey(key);
    }
}

void SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

} // namespace Engine::StoredSettings
