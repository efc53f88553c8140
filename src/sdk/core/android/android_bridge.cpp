#include "sdk/core/android/android_bridge.h"

#include "sdk/core/android/desktop_classes.h"

namespace Tovarin::MarketingSDK::Core::Android {
namespace {

ClassTable& Classes() {
    static ClassTable classes = MakeDesktopClasses();
    return classes;
}

} // namespace

Value AndroidObject::Call(std::string_view method, const Arguments& arguments) const {
    const auto member = _members.find(method);
    if (member == _members.end()) {
        throw Engine::Error("No member {}", method);
    }

    const Method* body = std::get_if<Method>(&member->second);
    return body != nullptr ? (*body)(arguments) : std::get<Value>(member->second);
}

ObjectHandle MakeObject(AndroidObject::Members members) {
    return std::make_shared<AndroidObject>(std::move(members));
}

ObjectHandle Bridge::FindClass(std::string_view className) {
    const auto found = Classes().find(className);
    if (found == Classes().end() || !found->second) {
        throw ClassNotFoundError(className);
    }
    return found->second;
}

void Bridge::DefineClass(const std::string& className, ObjectHandle definition) {
    Classes()[className] = std::move(definition);
}

void Bridge::ForgetDefinedClasses() {
    Classes() = MakeDesktopClasses();
}

ObjectHandle Bridge::ApplicationContext() {
    const auto activity = FindClass(PlayerClassName)->Get<ObjectHandle>("currentActivity");
    auto context = activity ? activity->Call<ObjectHandle>("getApplicationContext") : nullptr;
    if (!context) {
        throw Engine::Error("There is no application context");
    }
    return context;
}

} // namespace Tovarin::MarketingSDK::Core::Android
