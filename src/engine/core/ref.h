#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace Engine {

namespace Detail {

/// The record that outlives a tracked object for as long as anything refers to it.
struct Life {
    int holders = 1;
    bool isAlive = true;
};

inline Life* Hold(Life* life) {
    if (life != nullptr) {
        ++life->holders;
    }
    return life;
}

void Release(Life* life);
[[noreturn]] void ThrowEmptyRef();

} // namespace Detail

/// Base of everything that a `Ref` can point to and that can listen to an `Event`. Main thread only.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked();

    /// False once destroyed. The scene keeps the memory of a destroyed object until the frame ends.
    bool IsAlive() const { return _life->isAlive; }

protected:
    /// Makes every reference read as empty ahead of the destructor.
    void Expire() { _life->isAlive = false; }

private:
    template <class>
    friend class Ref;

    Detail::Life* _life = new Detail::Life;
};

/// A reference that does not own its target and reads as empty once the target is destroyed. Dereferencing an empty
/// one raises an `Error`. A field of this type needs only a forward declaration of `T`. Main thread only.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _life(target ? Detail::Hold(static_cast<Tracked*>(target)->_life) : nullptr) {}
    Ref(T& target) : Ref(&target) {}

    template <class Derived>
        requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
    Ref(const Ref<Derived>& other) : _target(other.Get()), _life(Detail::Hold(other._life)) {}

    Ref(const Ref& other) : _target(other._target), _life(Detail::Hold(other._life)) {}
    Ref(Ref&& other) noexcept
        : _target(std::exchange(other._target, nullptr)), _life(std::exchange(other._life, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(_target, other._target);
        std::swap(_life, other._life);
        return *this;
    }
    ~Ref() {
        if (_life != nullptr) {
            Detail::Release(_life);
        }
    }

    /// The target, or null when there is none or it has been destroyed.
    T* Get() const { return _life != nullptr && _life->isAlive ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    /// Tells a reference whose target has been destroyed from one that never had any.
    bool HasLostTarget() const { return _life != nullptr && !_life->isAlive; }

    T* operator->() const {
        T* target = Get();
        if (target == nullptr) {
            Detail::ThrowEmptyRef();
        }
        return target;
    }
    T& operator*() const { return *operator->(); }

    /// The same target as a `Derived`; empty when it is not one.
    template <class Derived>
    Ref<Derived> As() const {
        return dynamic_cast<Derived*>(Get());
    }

    /// All empty references are equal.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class>
    friend class Ref;

    T* _target = nullptr;
    Detail::Life* _life = nullptr;
};

} // namespace Engine
