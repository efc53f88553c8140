/*
 * Turns remote fields into the forms a service takes as defaults, and turns list texts back into
 * fields. Each conversion visits the field's variable, and overloads pick the treatment by type.
 * The base class also holds the field list and reports a finished fetch to its listeners.
 */
#include "sdk/core/remote_config/remote_config_platform_base.h"

#include "sdk/core/remote_config/remote_config_definitions.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/utilities/generic_utilities.h"

namespace Tovarin::MarketingSDK::Core::RemoteConfig {
namespace {

constexpr char Separator = RemoteConfigPlatformBase::ArraySeparatorChar;

template <class T>
std::string WriteElement(const T& element) {
    if constexpr (std::same_as<T, bool>) {
        return element ? "1" : "0";
    } else {
        return std::string(Engine::TrimSpace(Engine::ToText(element)));
    }
}

template <class T>
std::optional<T> ReadElement(std::string_view text) {
    if constexpr (std::same_as<T, std::string>) {
        return std::string(Engine::TrimSpace(text));
    } else if constexpr (std::same_as<T, bool>) {
        // A boolean is read as a whole number: "1" is true, "0" and "2" are false, and a text that
        // does not parse as a number gives no value.
        const std::optional<int> number = ReadElement<int>(text);
        return number ? std::optional(*number == 1) : std::nullopt;
    } else {
        return Engine::ParseText<T>(Utilities::GenericUtilities::RemoveWhitespace(text));
    }
}

struct ArrayWriter {
    // Catches each kind of variable that is not a list; the overload below is more specialised and
    // wins for vectors.
    std::string operator()(const auto&) const { return {}; }

    template <class T>
    std::string operator()(std::vector<T>* const& array) const {
        StringList elements;
        for (const auto& element : *array) {
            // T is named explicitly because the elements of a vector<bool> are proxy objects,
            // which must become bool before WriteElement can choose its "1" or "0" branch.
            elements.push_back(WriteElement<T>(element));
        }
        return fmt::format("{}", fmt::join(elements, std::string(1, Separator)));
    }
};

struct ArrayParser {
    std::string_view text;

    bool operator()(const auto&) const { return false; }

    template <class T>
    bool operator()(std::vector<T>* const& array) const {
        // Elements are gathered aside and moved into the field only when all have parsed. With
        // integers, "3_x_5" fails at "x" and leaves the field as it was.
        std::vector<T> elements;
        for (const std::string_view piece : Engine::SplitText(text, Separator)) {
            const std::optional<T> element = ReadElement<T>(piece);
            if (!element) {
                return false;
            }
            elements.push_back(*element);
        }
        *array = std::move(elements);
        return true;
    }
};

struct DefaultValue {
    AnyValue operator()(std::monostate) const { return {}; }
    AnyValue operator()(const Engine::Field::Enum& field) const { return field.get(field.variable); }
    AnyValue operator()(bool* value) const { return *value ? 1 : 0; }
    AnyValue operator()(float* value) const { return Engine::ToText(*value); }
    // Takes the remaining pointers, such as int and std::string; the bool, float and vector
    // overloads are preferred for theirs.
    AnyValue operator()(auto* value) const { return *value; }

    template <class T>
    AnyValue operator()(std::vector<T>* array) const {
        return ArrayWriter()(array);
    }
};

} // namespace

// The field list is copied here, so a class registered after construction is not in it.
RemoteConfigPlatformBase::RemoteConfigPlatformBase(const Engine::Ref<Engine::Component>& monoHandler,
                                                   Core::Settings& settings)
    : AnnouncingPlatformBase(monoHandler, settings), _fields(RemoteConfigDefinitions::Fields()),
      _appOpenTime(Engine::Time::RealNow()) {}

AnyMap RemoteConfigPlatformBase::GetDefaultValuesDictionary(const std::vector<Engine::Field>& fields) {
    AnyMap defaults;
    for (const Engine::Field& field : fields) {
        // try_emplace leaves an existing entry alone, which is why the first of two equal names
        // counts.
        if (!defaults.try_emplace(field.Name(), std::visit(DefaultValue(), field.Variable())).second) {
            SDKLog::Error("Remote config has duplicate field named -> " + field.Name(), "GetDefaultValuesDictionary");
        }
    }
    return defaults;
}

std::string RemoteConfigPlatformBase::GetArrayDefaultData(const Engine::Field& field) {
    return std::visit(ArrayWriter(), field.Variable());
}

bool RemoteConfigPlatformBase::ParseArrayData(const Engine::Field& field, std::string_view text) {
    return std::visit(ArrayParser{text}, field.Variable());
}

void RemoteConfigPlatformBase::RemoteFetched() {
    // Set before the event, because listeners may check IsRemoteFetched. If the platform was built
    // at 10.0 and the fetch ends at 12.5, they are told 2.5.
    _isRemoteFetched = true;
    OnRemoteFetched.Raise(!_isLoadingCompleted, static_cast<float>(Engine::Time::RealNow() - _appOpenTime));
}

} // namespace Tovarin::MarketingSDK::Core::RemoteConfig
