/*
 * Marks a dying target's shared record dead before dropping its hold; whoever drops the last hold
 * deletes the record.
 */
#include "engine/core/ref.h"

#include "engine/core/log.h"

namespace Engine {

void Detail::Release(Life* life) {
    if (--life->holders == 0) {
        delete life;
    }
}

void Detail::ThrowEmptyRef() {
    throw Error("A reference was used that is empty or whose target has been destroyed.");
}

Tracked::~Tracked() {
    Expire();
    Detail::Release(_life);
}

} // namespace Engine
