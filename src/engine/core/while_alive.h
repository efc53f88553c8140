#pragma once

#include "engine/core/ref.h"

#include <utility>

/// A completion that does nothing once its owner is gone. Whatever is asked of a service (an ad, a notice, a dialog)
/// can outlast the object that asked, and its answer must then fall on nobody.
namespace Engine {

/// Wraps `callback` so that it runs only while `owner` is alive; the owner is not kept alive by it.
template <class Callback>
auto WhileAlive(Ref<Tracked> owner, Callback callback) {
    return [owner = std::move(owner), callback = std::move(callback)](auto... results) {
        if (owner) {
            callback(results...);
        }
    };
}

} // namespace Engine
