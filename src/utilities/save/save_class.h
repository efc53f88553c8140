#pragma once

// Heavy to compile: only the code that registers save classes needs it.

#include "engine/core/range.h"
#include "engine/core/type_name.h"
#include "utilities/save/save_manager.h"
#include "utilities/save/save_system_deserializer.h"
#include "utilities/save/save_system_serializer.h"

namespace Tovarin::Utility::GenericUtilities {

/// Adds a save class to the save system, with the present values of its fields as their defaults.
template <class T>
void RegisterSaveClass() {
    const auto captureValues = [] {
        std::vector<SaveClassType::FieldValue> values;
        T holder;
        ForEachSavedField(holder, [&](std::string_view name, auto& field) {
            values.push_back(
                {std::string(name), [&field, value = field] { field = value; }, IsPublicSavedField<T>(name)});
        });
        return values;
    };
    static_assert(std::is_empty_v<T>, "The fields of a save class are static.");

    SaveManager::Register({.type = typeid(T),
                           .fullName = Engine::FullTypeName(typeid(T)),
                           .customKeyName = std::string(T::SaveDefinition.CustomKeyName()),
                           .serialize = &SaveSystemSerializer::SerializeType<T>,
                           .deserialize =
                               [](std::string_view text, const std::function<std::optional<std::string>()>& lastGood) {
                                   T holder = SaveSystemDeserializer::DeserializeForCache<T>();
                                   return SaveSystemDeserializer::DeserializeFieldsOr(text, lastGood, holder);
                               },
                           // What a class loaded is held to the ranges written beside its fields.
                           .onLoaded =
                               [] {
                                   if constexpr (Engine::Range::Ranged<T>) {
                                       Engine::Range::HoldStaticFields<T>(Engine::FullTypeName(typeid(T)),
                                                                          "the stored save");
                                   }
                                   // A class's own settling of what it loaded, as a value that moved from another.
                                   if constexpr (requires { T::OnLoaded(); }) {
                                       T::OnLoaded();
                                   }
                               },
                           .captureValues = captureValues,
                           .defaults = captureValues()});
}

} // namespace Tovarin::Utility::GenericUtilities
