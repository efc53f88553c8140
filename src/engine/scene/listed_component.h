#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace Engine {

/// Base of a kind of component that the engine must find without walking the scene: `class Light : public
/// ListedComponent<Light>`. A subclass that overrides `OnEnable` or `OnDisable` calls the base.
template <class Kind>
class ListedComponent : public Component {
public:
    /// Those that are switched on, in the order in which that happened. Switching one changes the list.
    static const std::vector<Kind*>& All() { return _switchedOn; }
    /// The one that was switched on last; null without any.
    static Kind* Newest() { return _switchedOn.empty() ? nullptr : _switchedOn.back(); }

protected:
    void OnEnable() override { _switchedOn.push_back(static_cast<Kind*>(this)); }
    void OnDisable() override { std::erase(_switchedOn, this); }

private:
    static inline std::vector<Kind*> _switchedOn;
};

} // namespace Engine
