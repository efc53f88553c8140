#include "engine/core/reflection.h"

#include <algorithm>
#include <cctype>

namespace Engine {
namespace {

constexpr char ElementSeparator = ',';

template <class T>
constexpr bool IsVectorPointer = false;
template <class T>
constexpr bool IsVectorPointer<std::vector<T>*> = true;

struct TextWriter {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const Field::Enum& field) const {
        return NameOf(field.enumerators, field.get(field.variable));
    }

    template <class T>
    std::string operator()(T* variable) const {
        return ToText(*variable);
    }

    template <class T>
    std::string operator()(std::vector<T>* elements) const {
        std::string text;
        for (std::size_t index = 0; index < elements->size(); ++index) {
            if (index > 0) {
                text += ElementSeparator;
            }
            text += ToText<T>((*elements)[index]);
        }
        return text;
    }
};

struct TextParser {
    std::string_view text;

    bool operator()(std::monostate) const { return false; }

    bool operator()(const Field::Enum& field) const {
        std::optional<std::int64_t> value = ParseText<int>(text);
        if (!value) {
            value = ValueOf(field.enumerators, TrimSpace(text), LetterCase::Ignore);
        }
        if (value) {
            field.set(field.variable, *value);
        }
        return value.has_value();
    }

    template <class T>
    bool operator()(T* variable) const {
        std::optional<T> value = ParseText<T>(text);
        if (value) {
            *variable = std::move(*value);
        }
        return value.has_value();
    }

    template <class T>
    bool operator()(std::vector<T>* variable) const {
        std::vector<T> elements;
        for (const std::string_view piece : SplitText(text, ElementSeparator)) {
            std::optional<T> element = ParseText<T>(piece);
            if (!element) {
                return false;
            }
            elements.push_back(std::move(*element));
        }
        *variable = std::move(elements);
        return true;
    }
};

} // namespace

bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right,
                              [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

std::string_view TrimSpace(std::string_view text) {
    constexpr std::string_view Space = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(Space);
    if (first == std::string_view::npos) {
        return text.substr(0, 0);
    }
    return text.substr(first, text.find_last_not_of(Space) - first + 1);
}

std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0; !text.empty() && start <= text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string NameOf(std::span<const Enumerator> enumerators, std::int64_t value) {
    const auto found = std::ranges::find(enumerators, value, &Enumerator::value);
    return found != enumerators.end() ? std::string(found->name) : std::to_string(value);
}

std::optional<std::int64_t> ValueOf(std::span<const Enumerator> enumerators, std::string_view name,
                                    LetterCase letters) {
    for (const Enumerator& enumerator : enumerators) {
        if (letters == LetterCase::Exact ? enumerator.name == name : EqualsIgnoringCase(enumerator.name, name)) {
            return enumerator.value;
        }
    }
    return std::nullopt;
}

std::string JoinNames(std::span<const Enumerator> enumerators) {
    std::string names;
    for (const Enumerator& enumerator : enumerators) {
        names += names.empty() ? "" : ", ";
        names += enumerator.name;
    }
    return names;
}

bool Field::IsArray() const {
    return std::visit([]<class T>(const T&) { return IsVectorPointer<T>; }, _target);
}

std::string Field::ToText() const {
    return std::visit(TextWriter(), _target);
}

bool Field::Parse(std::string_view text) const {
    return std::visit(TextParser{text}, _target);
}

} // namespace Engine
