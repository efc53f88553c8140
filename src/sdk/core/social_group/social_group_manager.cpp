/*
 * Guards the group service: requests go to the platform only once it reports itself ready. Calls
 * with a completion pass through CanServe, which answers a refused one at once, while the
 * subscription calls have nothing to answer and are dropped. No request is queued, so a caller
 * refused early has to ask again. Results travel from the platform straight to the caller's
 * completion, and nothing is kept here.
 */
#include "sdk/core/social_group/social_group_manager.h"

#include "sdk/core/sdk_log.h"
#include "sdk/core/settings.h"
#include "sdk/core/utilities/generic_utilities.h"

namespace Tovarin::MarketingSDK::Core::SocialGroup {

// Creates the platform but does not start it; until Initialize has run and the platform reports
// ready, requests are refused. The base is given the moment at which this manager is to be
// initialized.
SocialGroupManager::SocialGroupManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings)
    : ManagerBase(monoHandler, settings, ManagerInitializeTime::InternetConnected),
      _platform(Utilities::GenericUtilities::CreateModulePlatform<SocialGroupPlatformBase>(
          ModuleType::SocialGroup, DummyPlatformTypeName, monoHandler, settings)) {
    SDKLog::Info("Social Group Manager created.", ".ctor");
}

void SocialGroupManager::Initialize(bool dataSharable, bool /*isFirstSession*/, TimePoint /*firstSessionTime*/) {
    SDKLog::Info("Initializing Social Group Manager.", "Initialize");
    // Only the sharing choice is passed on; the session arguments are not used by this module.
    // Returning from here does not mean ready: IsInitialized asks the platform.
    _platform->Initialize(dataSharable);
}

void SocialGroupManager::OnDataSharableChanged(bool dataSharable) {
    ShareIfInitialized(*_platform, dataSharable);
}

// Tests readiness and, when it fails, also completes the request, so a caller that gets false must
// simply return; completing again would answer twice. The template is defined in this source file,
// so its callers have to stay here too.
template <class Result>
bool SocialGroupManager::CanServe(const Completion<Result>& onComplete) const {
    const bool isReady = IsInitialized();
    if (!isReady) {
        Refuse(onComplete);
    }
    return isReady;
}

// Completes with a member record, not a Group; GetGroup is the call for the group's own record.
void SocialGroupManager::CreateGroup(const Completion<GroupUser>& onComplete) {
    if (CanServe(onComplete)) {
        _platform->CreateGroup(onComplete);
    }
}

void SocialGroupManager::DeleteGroup(const Completion<Group>& onComplete) {
    if (CanServe(onComplete)) {
        _platform->DeleteGroup(onComplete);
    }
}

void SocialGroupManager::GetGroup(const Completion<Group>& onComplete) {
    if (CanServe(onComplete)) {
        _platform->GetGroup(onComplete);
    }
}

void SocialGroupManager::GetGroupUser(const Completion<GroupUser>& onComplete) {
    if (CanServe(onComplete)) {
        _platform->GetGroupUser(onComplete);
    }
}

void SocialGroupManager::GetGroupUsers(const Completion<std::vector<GroupUser>>& onComplete) {
    if (CanServe(onComplete)) {
        _platform->GetGroupUsers(onComplete);
    }
}

void SocialGroupManager::SetGroupManager(const std::string& userId, const Completion<GroupUser>& onComplete) {
    if (CanServe(onComplete)) {
        _platform->SetGroupManager(userId, onComplete);
    }
}

// Takes a group id where the neighbouring calls take a user id. Both are plain strings, so the
// compiler will not notice a mix-up.
void SocialGroupManager::JoinGroupUser(const std::string& groupId, const Completion<GroupUser>& onComplete) {
    if (CanServe(onComplete)) {
        _platform->JoinGroupUser(groupId, onComplete);
    }
}

void SocialGroupManager::LeaveGroupUser(const Completion<GroupUser>& onComplete) {
    if (CanServe(onComplete)) {
        _platform->LeaveGroupUser(onComplete);
    }
}

void SocialGroupManager::DeleteGroupUser(const std::string& userId, const Completion<GroupUser>& onComplete) {
    if (CanServe(onComplete)) {
        _platform->DeleteGroupUser(userId, onComplete);
    }
}

// The role is passed on unchecked and is not compared with the member's present one; the same
// holds for DowngradeGroupUser.
void SocialGroupManager::UpgradeGroupUser(const std::string& userId, int role,
                                          const Completion<GroupUser>& onComplete) {
    if (CanServe(onComplete)) {
        _platform->UpgradeGroupUser(userId, role, onComplete);
    }
}

void SocialGroupManager::DowngradeGroupUser(const std::string& userId, int role,
                                            const Completion<GroupUser>& onComplete) {
    if (CanServe(onComplete)) {
        _platform->DowngradeGroupUser(userId, role, onComplete);
    }
}

void SocialGroupManager::GetGroupMessages(const Completion<std::vector<GroupMessage>>& onComplete) {
    if (CanServe(onComplete)) {
        _platform->GetGroupMessages(onComplete);
    }
}

void SocialGroupManager::SendCustomGroupMessage(const std::string& message, const std::string& messageType,
                                                const std::string& messageContent,
                                                const Completion<GroupMessage>& onComplete) {
    if (CanServe(onComplete)) {
        _platform->SendGroupMessage(message, messageType, messageContent, onComplete);
    }
}

void SocialGroupManager::SendTextGroupMessage(const std::string& message, const Completion<GroupMessage>& onComplete) {
    // Goes through the custom call, which makes the readiness check, so none is needed here. "hi"
    // reaches the platform as message "hi", type "default" and content "group_chat".
    SendCustomGroupMessage(message, "default", "group_chat", onComplete);
}

void SocialGroupManager::SubscribeGroupMessages(const std::function<void(const GroupMessage&)>& onMessage) {
    // There is no completion to refuse, so an early call leaves no trace; the caller must
    // subscribe again once IsInitialized is true.
    if (IsInitialized()) {
        _platform->SubscribeGroupMessages(onMessage);
    }
}

void SocialGroupManager::PauseSubscriptionGroupMessages() {
    if (IsInitialized()) {
        _platform->PauseSubscriptionGroupMessages();
    }
}

void SocialGroupManager::UnsubscribeGroupMessages() {
    // Before the platform is ready no subscription can have been made through this manager, so
    // skipping the call loses nothing.
    if (IsInitialized()) {
        _platform->UnsubscribeGroupMessages();
    }
}

} // namespace Tovarin::MarketingSDK::Core::SocialGroup
