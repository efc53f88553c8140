/*
 * Declares the manager that owns one social group platform and stands between it and the game. Its
 * life runs from construction, through Initialize, to OnDestroy, and its state is the platform's
 * own: readiness and group id are asked for at each call. Requests return nothing directly and
 * report through their completion.
 */
#pragma once

#include "sdk/core/manager_base.h"
#include "sdk/core/social_group/social_group_platform_base.h"

namespace Tovarin::MarketingSDK::Core::SocialGroup {

/// The way to player groups. Until the platform is ready every request completes with false, and subscribing does
/// nothing.
class SocialGroupManager : public ManagerBase {
public:
    // Handed to the platform's creation as text, so the compiler cannot check that it matches a
    // type.
    static constexpr const char* DummyPlatformTypeName =
        "Tovarin.MarketingSDK.Dummy.SocialGroup.DummySocialGroupPlatform";

    SocialGroupManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings);

    // Starts the platform; the requests below are refused until it reports ready.
    void Initialize(bool dataSharable, bool isFirstSession, TimePoint firstSessionTime) override;
    void OnDataSharableChanged(bool dataSharable) override;
    // Forwarded without a readiness check, as is OnDestroy, so a platform must cope with both even
    // when it has not been initialized.
    void OnApplicationFocus(bool hasFocus) override { _platform->OnApplicationFocus(hasFocus); }
    void OnDestroy() override { _platform->OnDestroy(); }

    // Not cached, so the answer can change between two calls.
    bool IsInitialized() const { return _platform->IsInitialized(); }
    // Not guarded by readiness either; what it returns early on is up to the platform.
    std::string GroupId() const { return _platform->GroupId(); }

    void CreateGroup(const Completion<GroupUser>& onComplete);
    void DeleteGroup(const Completion<Group>& onComplete);
    void GetGroup(const Completion<Group>& onComplete);

    void GetGroupUser(const Completion<GroupUser>& onComplete);
    void GetGroupUsers(const Completion<std::vector<GroupUser>>& onComplete);
    void SetGroupManager(const std::string& userId, const Completion<GroupUser>& onComplete);
    void JoinGroupUser(const std::string& groupId, const Completion<GroupUser>& onComplete);
    void LeaveGroupUser(const Completion<GroupUser>& onComplete);
    void DeleteGroupUser(const std::string& userId, const Completion<GroupUser>& onComplete);
    void UpgradeGroupUser(const std::string& userId, int role, const Completion<GroupUser>& onComplete);
    void DowngradeGroupUser(const std::string& userId, int role, const Completion<GroupUser>& onComplete);

    void GetGroupMessages(const Completion<std::vector<GroupMessage>>& onComplete);
    void SendTextGroupMessage(const std::string& message, const Completion<GroupMessage>& onComplete);
    // The three strings go to the platform in this same order, and swapping them would still
    // compile.
    void SendCustomGroupMessage(const std::string& message, const std::string& messageType,
                                const std::string& messageContent, const Completion<GroupMessage>& onComplete);
    void SubscribeGroupMessages(const std::function<void(const GroupMessage&)>& onMessage);
    void PauseSubscriptionGroupMessages();
    void UnsubscribeGroupMessages();

private:
    /// Fails the request when it cannot.
    template <class Result>
    bool CanServe(const Completion<Result>& onComplete) const;

    // Sole owner, set in the constructor and used without a null test, so it must hold a platform
    // for the manager's whole life.
    std::unique_ptr<SocialGroupPlatformBase> _platform;
};

} // namespace Tovarin::MarketingSDK::Core::SocialGroup
