/*
 * Keeps a map from each key to the cause last told, guarded by the instance's own lock. Instances
 * also enter themselves in a shared list while they live, which is how ResetAll reaches them.
 */
#include "engine/core/tell_once.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

// Never destroyed: an instance may outlive every other static, in an object that a static holds.
std::mutex& InstancesLock() {
    static auto* lock = new std::mutex();
    return *lock;
}

std::vector<TellOnce*>& Instances() {
    static auto* instances = new std::vector<TellOnce*>();
    return *instances;
}

} // namespace

TellOnce::TellOnce() {
    const std::scoped_lock guard(InstancesLock());
    Instances().push_back(this);
}

TellOnce::~TellOnce() {
    const std::scoped_lock guard(InstancesLock());
    std::erase(Instances(), this);
}

void TellOnce::ResetAll() {
    // Held throughout, so no instance can finish its destructor while being reset. Locks are taken
    // in the order list, then instance; taking them the other way round elsewhere could deadlock.
    const std::scoped_lock guard(InstancesLock());
    for (TellOnce* instance : Instances()) {
        instance->Reset();
    }
}

bool TellOnce::First(std::string_view key) {
    const std::scoped_lock guard(_lock);
    return _told.emplace(key, std::string()).second;
}

bool TellOnce::Changed(std::string_view key, std::string_view cause) {
    const std::scoped_lock guard(_lock);
    // For one key, the causes "full", "full", "denied" return true, false, true: emplace leaves a
    // known entry untouched, and only a different cause replaces it.
    const auto [told, isNew] = _told.emplace(key, cause);
    if (isNew) {
        return true;
    }
    if (told->second == cause) {
        return false;
    }
    told->second = cause;
    return true;
}

bool TellOnce::Forget(std::string_view key) {
    const std::scoped_lock guard(_lock);
    const auto told = _told.find(key);
    if (told == _told.end()) {
        return false;
    }
    _told.erase(told);
    return true;
}

void TellOnce::Reset() {
    const std::scoped_lock guard(_lock);
    _told.clear();
}

} // namespace Engine
