#pragma once

#include "engine/core/range.h"
#include "utilities/save/save_value_kinds.h"

#include <functional>

namespace Tovarin::Utility::GenericUtilities {

/// Reads what SaveSystemSerializer wrote, also when an older or newer version of a class wrote it: members without a
/// field are ignored, and a field keeps its value when its member is missing.
///
/// A record is read member by member, so that a damaged value costs only itself: a value that does not parse, is of
/// another kind than its field, or holds an enumerator, a key or an element that does not fit leaves its field as it
/// was, and a dictionary's entry that does not fit is left out alone. Deeper inside a value, a member that is of
/// another kind than its field leaves that field too, while any other misfit costs the whole value. All of these are
/// reported.
class SaveSystemDeserializer {
public:
    /// For a save class, this fills its static fields. Throws a SaveFormatError when a record's text is no object at
    /// all, and when any other value's text does not wholly fit.
    template <class T>
    static T Deserialize(std::string_view jsonString) {
        T value = DeserializeForCache<T>();
        if constexpr (Engine::DescribedClass<T>) {
            DeserializeFields(jsonString, value);
        } else if (!DeserializeValue(ParseRoot(jsonString), value)) {
            throw SaveFormatError("The text holds another kind of value.");
        }
        return value;
    }

    /// Fills a record in place, member by member, and tells what was passed over. Of a key found twice the first
    /// member counts. Throws a SaveFormatError only when the text is no object at all.
    template <class Record>
    static SaveReadReport DeserializeFields(std::string_view jsonString, Record& record) {
        const std::optional<SaveNode::Members> found = SaveNode::SplitObject(jsonString);
        if (!found) {
            ParseRoot(jsonString);
            throw SaveFormatError("The text holds no object.");
        }

        SaveReadReport report;
        std::vector<std::string> taken;
        std::vector<std::string_view> keys;
        for (const SaveNode::Members::Member& member : found->members) {
            if (!member.isKeyDamaged && std::ranges::find(keys, member.key) != keys.end()) {
                if (std::ranges::find(report.repeatedKeys, member.key) == report.repeatedKeys.end()) {
                    report.repeatedKeys.push_back(member.key);
                }
                continue;
            }
            keys.push_back(member.key);
            DeserializeMember(member, record, report, taken);
        }
        ForEachSavedField(record, [&](std::string_view name, auto&) {
            const bool isTaken = std::ranges::find(taken, name) != taken.end();
            const bool isUntaken = std::ranges::find(report.untakenFields, name) != report.untakenFields.end();
            if (!isTaken && !isUntaken) {
                report.absentFields.emplace_back(name);
            }
        });
        if (found->brokenAt) {
            report.passedOver.push_back(fmt::format("all from byte {} on", *found->brokenAt));
        }
        report.takenFields = std::move(taken);
        return report;
    }

    /// As DeserializeFields, and what the text could not give comes from the text of the record's last good copy,
    /// when there is one: field by field, a dictionary entry by entry, and all of it when the text is no object. A
    /// field that neither gives keeps its value. Throws a SaveFormatError only when neither text is an object.
    template <class Record>
    static SaveReadReport DeserializeFieldsOr(std::string_view jsonString,
                                              const std::function<std::optional<std::string>()>& lastGood,
                                              Record& record) {
        SaveReadReport report;
        std::optional<SaveFormatError> noObject;
        try {
            report = DeserializeFields(jsonString, record);
        } catch (const SaveFormatError& error) {
            noObject = error;
        }
        if (!noObject && report.untakenFields.empty() && report.absentFields.empty() &&
            report.partlyTakenFields.empty()) {
            return report;
        }
        const std::optional<std::string> copy = lastGood ? lastGood() : std::nullopt;
        if (!copy) {
            if (noObject) {
                throw *noObject;
            }
            return report;
        }

        // What the text gave goes back over the copy's values; a dictionary that lost entries gets the copy's.
        const auto contains = [](const std::vector<std::string>& names, std::string_view name) {
            return std::ranges::find(names, name) != names.end();
        };
        std::vector<std::function<void()>> given;
        ForEachSavedField(record, [&]<class T>(std::string_view name, T& field) {
            if (!contains(report.takenFields, name)) {
                return;
            }
            if constexpr (Detail::Dictionary<T>) {
                if (contains(report.partlyTakenFields, name)) {
                    given.emplace_back([&field, value = field, &report, name = std::string(name)] {
                        T fromCopy = std::move(field);
                        field = value;
                        for (auto& entry : fromCopy) {
                            // An entry the text gave only in part is the copy's whole.
                            if (std::ranges::find(report.partlyReadEntries,
                                                  fmt::format("{}[\"{}\"]", name, entry.first)) !=
                                report.partlyReadEntries.end()) {
                                field.insert_or_assign(entry.first, std::move(entry.second));
                            } else {
                                field.insert(std::move(entry));
                            }
                        }
                    });
                    return;
                }
            }
            given.emplace_back([&field, value = field] { field = value; });
        });

        SaveReadReport old;
        try {
            old = DeserializeFields(*copy, record);
        } catch (const SaveFormatError&) {
            for (const auto& giveBack : given) {
                giveBack();
            }
            if (noObject) {
                throw *noObject;
            }
            return report;
        }
        for (const auto& giveBack : given) {
            giveBack();
        }

        if (noObject) {
            report = SaveReadReport{.passedOver = {"all of it, since it holds no object"}};
            report.untakenFields = old.untakenFields;
            report.fromLastGood = old.takenFields;
            report.takenFields = old.takenFields;
            return report;
        }
        for (const std::string& name : old.takenFields) {
            const bool wasLacking = contains(report.untakenFields, name) || contains(report.absentFields, name) ||
                                    contains(report.partlyTakenFields, name);
            if (wasLacking) {
                report.fromLastGood.push_back(name);
                std::erase(report.untakenFields, name);
                std::erase(report.absentFields, name);
                if (!contains(report.takenFields, name)) {
                    report.takenFields.push_back(name);
                }
            }
        }
        return report;
    }

    /// The value that a type has before anything is read into it.
    template <class T>
    static T DeserializeForCache() {
        return T();
    }

private:
    template <class Record>
    static void DeserializeMember(const SaveNode::Members::Member& member, Record& record, SaveReadReport& report,
                                  std::vector<std::string>& taken) {
        std::optional<SaveNode> node = member.isBroken ? std::nullopt : ParseMember(member);
        if (node && node->kind == SaveNode::Kind::Null) {
            return;
        }

        bool isKnown = false;
        bool wasTaken = false;
        std::vector<std::string> tried;
        ForEachSavedField(record, [&]<class T>(std::string_view name, T& field) {
            if (wasTaken || member.isKeyDamaged || SavedKeyOf<Record>(name) != member.key) {
                return;
            }
            isKnown = true;
            if constexpr (Detail::Dictionary<T>) {
                // A dictionary whose text does not parse whole, or breaks inside, keeps every entry that reads.
                if (!node) {
                    node = ParseEntries(member, name, report);
                    if (node) {
                        report.partlyTakenFields.emplace_back(name);
                    }
                }
            }
            const std::size_t passedBefore = report.passedOver.size();
            wasTaken = node && DeserializeField(*node, field, member.key, report);
            if constexpr (Detail::Dictionary<T>) {
                if (wasTaken && report.passedOver.size() > passedBefore &&
                    std::ranges::find(report.partlyTakenFields, name) == report.partlyTakenFields.end()) {
                    report.partlyTakenFields.emplace_back(name);
                }
            }
            tried.emplace_back(name);
        });

        if (wasTaken) {
            taken.push_back(std::move(tried.back()));
        } else if (isKnown) {
            report.untakenFields.insert(report.untakenFields.end(), tried.begin(), tried.end());
        }
        if ((isKnown && !wasTaken) || !node) {
            report.passedOver.push_back(member.key);
        }
    }

    /// Reads into a copy, so that a value that fails halfway leaves the field as it was.
    template <class T>
    static bool DeserializeField(const SaveNode& node, T& field, std::string_view key, SaveReadReport& report) {
        if (!IsOfKind<T>(node)) {
            return false;
        }

        T value = field;
        std::vector<std::string> misfits;
        std::vector<std::string> repeated;
        try {
            const MisfitsNoted noted(misfits, repeated);
            if constexpr (Detail::Dictionary<T>) {
                DeserializeEntries(node, value, key, report);
            } else if (!DeserializeValue(node, value)) {
                return false;
            }
        } catch (const SaveFormatError&) {
            return false;
        }
        for (const std::string& misfit : misfits) {
            report.passedOver.push_back(fmt::format("{}.{}", key, misfit));
        }
        for (const std::string& again : repeated) {
            report.repeatedKeys.push_back(fmt::format("{}{}", key, again));
        }
        field = std::move(value);
        return true;
    }

    /// Collects, while it lives, the keys of the members deep inside a value that were passed over, and of those
    /// found again after the first, which counts.
    class MisfitsNoted {
    public:
        MisfitsNoted(std::vector<std::string>& misfits, std::vector<std::string>& repeated)
            : _outer(std::exchange(_noted, Noted{&misfits, &repeated})) {}
        ~MisfitsNoted() { _noted = _outer; }
        MisfitsNoted(const MisfitsNoted&) = delete;
        MisfitsNoted& operator=(const MisfitsNoted&) = delete;

        static void Note(std::string_view key) {
            if (_noted.misfits != nullptr) {
                _noted.misfits->emplace_back(key);
            }
        }
        /// `path` is as it follows the value's own key: ".key" or "[\"key\"]".
        static void NoteRepeated(std::string path) {
            if (_noted.repeated != nullptr && std::ranges::find(*_noted.repeated, path) == _noted.repeated->end()) {
                _noted.repeated->push_back(std::move(path));
            }
        }

    private:
        struct Noted {
            std::vector<std::string>* misfits;
            std::vector<std::string>* repeated;
        };
        static inline thread_local Noted _noted{nullptr, nullptr};
        Noted _outer;
    };

    /// Whether the node is of the kind that the writer writes for the type.
    template <class T>
    static bool IsOfKind(const SaveNode& node) {
        using Kind = SaveNode::Kind;
        if constexpr (std::same_as<T, SaveNode>) {
            return true;
        } else if constexpr (std::same_as<T, std::string>) {
            return node.kind == Kind::String;
        } else if constexpr (std::is_enum_v<T> || std::is_arithmetic_v<T> || std::same_as<T, SaveDateTime>) {
            return node.kind != Kind::Array && node.kind != Kind::Object;
        } else if constexpr (Detail::Optional<T>) {
            return IsOfKind<typename T::value_type>(node);
        } else if constexpr (std::ranges::range<T> && !Detail::Dictionary<T>) {
            return node.kind == Kind::Array;
        } else {
            return node.kind == Kind::Object;
        }
    }

    /// Leaves out each entry that does not fit, alone.
    template <class T>
    static void DeserializeEntries(const SaveNode& node, T& dictionary, std::string_view key, SaveReadReport& report) {
        dictionary.clear();
        for (const SaveNode& member : node.children) {
            const std::string entry = fmt::format("{}[\"{}\"]", key, member.key);
            std::vector<std::string> misfits;
            std::vector<std::string> repeated;
            try {
                const MisfitsNoted noted(misfits, repeated);
                const auto entryKey = Require(Engine::ParseText<typename T::key_type>(member.key), member.key, "a key");
                if (dictionary.contains(entryKey)) {
                    if (std::ranges::find(report.repeatedKeys, entry) == report.repeatedKeys.end()) {
                        report.repeatedKeys.push_back(entry);
                    }
                    continue;
                }
                dictionary.emplace(entryKey, DeserializeElement<typename T::mapped_type>(member));
            } catch (const SaveFormatError&) {
                report.passedOver.push_back(entry);
                continue;
            }
            for (const std::string& misfit : misfits) {
                report.passedOver.push_back(fmt::format("{}.{}", entry, misfit));
            }
            for (const std::string& again : repeated) {
                report.repeatedKeys.push_back(fmt::format("{}{}", entry, again));
            }
        }
    }

    /// Nothing when the member's key or value is damaged.
    static std::optional<SaveNode> ParseMember(const SaveNode::Members::Member& member);
    /// An object of the entries of a dictionary's text that parse, each on its own; those that do not are passed
    /// over, and of an entry that breaks inside, what it holds that reads is kept. Nothing when the text is no object
    /// at all.
    static std::optional<SaveNode> ParseEntries(const SaveNode::Members::Member& member, std::string_view name,
                                                SaveReadReport& report);
    /// An object of the members of an object's text that read, at any depth: a member that breaks inside keeps its
    /// own members that read. Nothing when the text is no object.
    static std::optional<SaveNode> ReadableMembers(std::string_view text, int depth);

    /// Says whether the value took the node; if not, it is unchanged.
    template <class T>
    static bool DeserializeValue(const SaveNode& node, T& value) {
        if (node.kind == SaveNode::Kind::Null) {
            return false;
        }

        if constexpr (std::same_as<T, SaveNode>) {
            value = node;
        } else if constexpr (std::same_as<T, std::string>) {
            value = node.text;
        } else if constexpr (std::is_enum_v<T>) {
            value = Require(Engine::ParseText<T>(node.text), node.text, "an enumerator");
        } else if constexpr (std::is_arithmetic_v<T>) {
            return DeserializeToPrimitive(node, value);
        } else if constexpr (std::same_as<T, SaveDateTime>) {
            value = SaveDateTime::FromBinary(Require(Engine::ParseText<std::int64_t>(node.text), node.text, "a date"));
        } else if constexpr (std::same_as<T, Engine::Bounds>) {
            return DeserializeBounds(node, value);
        } else if constexpr (Detail::StoredAsFloats<T>) {
            return DeserializeFloatRecord(node, value);
        } else if constexpr (Detail::Optional<T>) {
            return DeserializeOptional(node, value);
        } else if constexpr (Detail::Dictionary<T>) {
            DeserializeToDictionary(node, value);
        } else if constexpr (std::ranges::range<T>) {
            DeserializeToList(node, value);
        } else {
            return DeserializeObject(node, value);
        }
        return true;
    }

    template <class T>
    static bool DeserializeToPrimitive(const SaveNode& node, T& value) {
        std::optional<T> parsed;
        if constexpr (std::same_as<T, bool>) {
            parsed = node.kind == SaveNode::Kind::Boolean ? std::optional(node.text == "true") : std::nullopt;
        } else if constexpr (std::same_as<T, char>) {
            parsed = node.text.size() == 1 ? std::optional(node.text.front()) : std::nullopt;
        } else if constexpr (std::floating_point<T>) {
            parsed = ParseSavedReal<T>(node.text);
        } else {
            parsed = Engine::Range::WholeIn<T>(node.text);
        }

        value = parsed.value_or(value);
        return parsed.has_value();
    }

    template <class T>
    static bool DeserializeFloatRecord(const SaveNode& node, T& value) {
        if (node.kind != SaveNode::Kind::Object) {
            return false;
        }

        using Layout = Detail::FloatRecord<T>;
        value = Layout::Join(DeserializeFloats(node, std::span(Layout::Keys).first(Layout::Count)));
        return true;
    }

    template <class T>
    static bool DeserializeOptional(const SaveNode& node, std::optional<T>& value) {
        T held = value.value_or(T());
        const bool wasTaken = DeserializeValue(node, held);
        if (wasTaken) {
            value = std::move(held);
        }
        return wasTaken;
    }

    template <class T>
    static void DeserializeToDictionary(const SaveNode& node, T& dictionary) {
        dictionary.clear();
        for (const SaveNode& member : ChildrenOf(node, SaveNode::Kind::Object)) {
            const auto key = Require(Engine::ParseText<typename T::key_type>(member.key), member.key, "a key");
            if (dictionary.contains(key)) {
                MisfitsNoted::NoteRepeated(fmt::format("[\"{}\"]", member.key));
                continue;
            }
            dictionary.emplace(key, DeserializeElement<typename T::mapped_type>(member));
        }
    }

    template <class T>
    static void DeserializeToList(const SaveNode& node, T& list) {
        list.clear();
        for (const SaveNode& element : ChildrenOf(node, SaveNode::Kind::Array)) {
            list.insert(list.end(), DeserializeElement<typename T::value_type>(element));
        }
    }

    template <class T>
    static T DeserializeElement(const SaveNode& node) {
        T element{};
        if (!DeserializeValue(node, element) && !std::same_as<T, SaveNode>) {
            throw SaveFormatError("An element does not fit its list or dictionary.");
        }
        return element;
    }

    /// Fills the record in place. Of several fields with one key, the first that takes the value gets it; of a key
    /// found twice, the first member counts.
    template <class Record>
    static bool DeserializeObject(const SaveNode& node, Record& record) {
        std::vector<std::string_view> keys;
        for (const SaveNode& member : ChildrenOf(node, SaveNode::Kind::Object)) {
            if (std::ranges::find(keys, member.key) != keys.end()) {
                MisfitsNoted::NoteRepeated(fmt::format(".{}", member.key));
                continue;
            }
            keys.push_back(member.key);
            bool isKnown = false;
            bool wasTaken = false;
            ForEachSavedField(record, [&](std::string_view name, auto& field) {
                const bool isKey = SavedKeyOf<Record>(name) == member.key;
                isKnown = isKnown || isKey;
                wasTaken = wasTaken || (isKey && DeserializeValue(member, field));
            });
            if (isKnown && !wasTaken && member.kind != SaveNode::Kind::Null) {
                MisfitsNoted::Note(member.key);
            }
        }
        return node.kind == SaveNode::Kind::Object;
    }

    template <class T>
    static T Require(std::optional<T> value, std::string_view text, std::string_view what) {
        if (!value) {
            Reject(text, what);
        }
        return *value;
    }

    [[noreturn]] static void Reject(std::string_view text, std::string_view what);
    static SaveNode ParseRoot(std::string_view jsonString);
    /// None when the node is of another kind.
    static std::span<const SaveNode> ChildrenOf(const SaveNode& node, SaveNode::Kind kind);
    /// A missing component reads as 0.
    static Engine::Vec4 DeserializeFloats(const SaveNode& node, std::span<const char* const> keys);
    static bool DeserializeBounds(const SaveNode& node, Engine::Bounds& bounds);
};

} // namespace Tovarin::Utility::GenericUtilities
