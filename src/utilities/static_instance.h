#pragma once

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene.h"

namespace Korvath::Utilities {

/// Base of a component whose one object is reached from anywhere. The object created last is the instance.
/// A subclass with an `OnCreate` of its own calls this one first.
template <class T>
class StaticInstance : public Engine::Component {
public:
    /// Searches the scene only if nothing has been looked for or created yet; empty once the instance is destroyed.
    static Engine::Ref<T> Instance() {
        if (!IsInstanceSet()) {
            Adopt(Engine::Scene::FindFirst<T>());
        }
        return _instance;
    }

    static void SetInstance(Engine::Ref<T> instance) { _instance = std::move(instance); }

protected:
    void OnCreate() override { Adopt(static_cast<T*>(this)); }

    /// It stays set for as long as the engine runs, whatever becomes of the object.
    static bool IsInstanceSet() { return _setInWorld == Engine::Scene::WorldNumber(); }

private:
    static void Adopt(Engine::Ref<T> instance) {
        _instance = std::move(instance);
        _setInWorld = Engine::Scene::WorldNumber();
    }

    static inline Engine::Ref<T> _instance;
    static inline int _setInWorld = -1;
};

/// A `StaticInstance` whose first object stays the instance; a later one loses its component.
template <class T>
class Singleton : public StaticInstance<T> {
protected:
    void OnCreate() override {
        if (!this->IsInstanceSet()) {
            StaticInstance<T>::OnCreate();
        } else if (this->Instance().Get() != this) {
            Engine::Log::Warning("There is more than one object for the singleton class: {0}. Destroying this. This "
                                 "may break references to this instance.",
                                 Engine::FullTypeName(typeid(*this)));
            Engine::Destroy(Engine::Ref<Engine::Component>(this));
        }
    }
};

/// A `Singleton` whose object survives scene loads. A later object survives too, and is left alone.
template <class T>
class PersistentSingleton : public Singleton<T> {
protected:
    void OnCreate() override {
        if (!this->IsInstanceSet()) {
            Singleton<T>::OnCreate();
        }
        Engine::Scene::KeepAcrossLoads(*this->Object());
    }
};

} // namespace Korvath::Utilities
