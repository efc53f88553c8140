#pragma once

#include "engine/core/log.h"
#include "sdk/core/common_types.h"

#include <memory>

namespace Tovarin::MarketingSDK::Core::Android {

class AndroidObject;
using ObjectHandle = std::shared_ptr<AndroidObject>;

/// An argument or result of a call across the bridge; std::monostate is null.
using Value = std::variant<std::monostate, bool, int, std::int64_t, float, std::string, ObjectHandle>;
using Arguments = std::vector<Value>;

class ClassNotFoundError : public Engine::Error {
public:
    explicit ClassNotFoundError(std::string_view className) : Error("No class {}", className) {}
};

/// An object or class of the device platform, whose methods and fields are reached by name. A missing member, or a
/// result of another type than was asked for, throws an Engine::Error.
class AndroidObject {
public:
    using Method = std::function<Value(const Arguments&)>;

    /// A member is a method, or a value that stands for a field or for a method that always answers the same.
    using Members = std::map<std::string, std::variant<Value, Method>, std::less<>>;

    explicit AndroidObject(Members members) : _members(std::move(members)) {}

    Value Call(std::string_view method, const Arguments& arguments = {}) const;

    /// A null result reads as T's empty value.
    template <class T>
    T Call(std::string_view method, const Arguments& arguments = {}) const {
        const Value result = Call(method, arguments);
        if (std::holds_alternative<std::monostate>(result)) {
            return T{};
        }
        if (!std::holds_alternative<T>(result)) {
            throw Engine::Error("{} answered a value of another type", method);
        }
        return std::get<T>(result);
    }

    template <class T>
    T Get(std::string_view field) const {
        return Call<T>(field);
    }

private:
    Members _members;
};

ObjectHandle MakeObject(AndroidObject::Members members);

/// The SDK's way to the classes of a phone. On the desktop they are stand-ins that answer with the machine's own facts;
/// a port to a phone, or a test, defines its own over them. Main thread only.
namespace Bridge {

inline constexpr const char* PlayerClassName = "com.tovarin.engine.Player";
inline constexpr const char* BuildClassName = "android.os.Build";
inline constexpr const char* VersionClassName = "android.os.Build$VERSION";
inline constexpr const char* LocaleClassName = "java.util.Locale";
inline constexpr const char* AdvertisingIdClassName = "com.google.android.gms.ads.identifier.AdvertisingIdClient";
inline constexpr const char* NotificationManagerClassName = "androidx.core.app.NotificationManagerCompat";
inline constexpr const char* SecureStorageClassName = "com.tovarin.plugin.securestorage.SecureStorageManager";
inline constexpr const char* BackupClassName = "com.tovarin.plugin.backup.BackupManager";

/// Throws a ClassNotFoundError.
ObjectHandle FindClass(std::string_view className);
/// An empty handle takes the class away.
void DefineClass(const std::string& className, ObjectHandle definition);
/// Takes back every class defined since, leaving the desktop's own, as a new process has them.
void ForgetDefinedClasses();

/// The current activity's application context.
ObjectHandle ApplicationContext();

} // namespace Bridge

} // namespace Tovarin::MarketingSDK::Core::Android
