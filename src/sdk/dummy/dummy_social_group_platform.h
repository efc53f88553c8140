/*
 * Offers the social group calls without any group behind them: requests hand their completion to
 * Core::Refuse, and subscriptions are ignored. The group id is the only state, and it is a plain
 * stored text with no tie to the requests. Setting it neither joins nor creates a group, and the
 * requests are refused whether it is set or not.
 */
#pragma once

#include "sdk/core/social_group/social_group_platform_base.h"

namespace Tovarin::MarketingSDK::Dummy::SocialGroup {

/// Is ready at once, and refuses every request.
class DummySocialGroupPlatform : public Core::SocialGroup::SocialGroupPlatformBase {
public:
    using SocialGroupPlatformBase::SocialGroupPlatformBase;

    using Group = Core::SocialGroup::Group;
    using GroupMessage = Core::SocialGroup::GroupMessage;
    using GroupUser = Core::SocialGroup::GroupUser;

    std::string GroupId() const override { return _groupId; }
    // Takes any text, the empty one included, without a check.
    void SetGroupId(const std::string& groupId) override { _groupId = groupId; }
    void Initialize(bool) override { InitializeFinished(); }
    void DataSharableChanged(bool) override {}
    void OnApplicationFocus(bool) override {}
    void OnDestroy() override {}
    // The callback is not kept, so it is never called, and pausing or unsubscribing has nothing to
    // undo.
    void SubscribeGroupMessages(const std::function<void(const GroupMessage&)>&) override {}
    void PauseSubscriptionGroupMessages() override {}
    void UnsubscribeGroupMessages() override {}

    void CreateGroup(const Core::Completion<GroupUser>& onComplete) override { Core::Refuse(onComplete); }
    void DeleteGroup(const Core::Completion<Group>& onComplete) override { Core::Refuse(onComplete); }
    void GetGroup(const Core::Completion<Group>& onComplete) override { Core::Refuse(onComplete); }
    void GetGroupUser(const Core::Completion<GroupUser>& onComplete) override { Core::Refuse(onComplete); }
    // Goes through the refusal instead of handing over an empty list, which would read as a group
    // without users.
    void GetGroupUsers(const Core::Completion<std::vector<GroupUser>>& onComplete) override {
        Core::Refuse(onComplete);
    }
    void SetGroupManager(const std::string&, const Core::Completion<GroupUser>& onComplete) override {
        Core::Refuse(onComplete);
    }
    void JoinGroupUser(const std::string&, const Core::Completion<GroupUser>& onComplete) override {
        Core::Refuse(onComplete);
    }
    // The stored group id stays as it was, so GroupId gives the same answer afterwards.
    void LeaveGroupUser(const Core::Completion<GroupUser>& onComplete) override { Core::Refuse(onComplete); }
    void DeleteGroupUser(const std::string&, const Core::Completion<GroupUser>& onComplete) override {
        Core::Refuse(onComplete);
    }
    // Neither the user nor the number is checked, so no value is out of range here.
    void UpgradeGroupUser(const std::string&, int, const Core::Completion<GroupUser>& onComplete) override {
        Core::Refuse(onComplete);
    }
    void DowngradeGroupUser(const std::string&, int, const Core::Completion<GroupUser>& onComplete) override {
        Core::Refuse(onComplete);
    }
    void GetGroupMessages(const Core::Completion<std::vector<GroupMessage>>& onComplete) override {
        Core::Refuse(onComplete);
    }
    // The texts are dropped, not queued, so a caller that wants to try again must keep them.
    void SendGroupMessage(const std::string&, const std::string&, const std::string&,
                          const Core::Completion<GroupMessage>& onComplete) override {
        Core::Refuse(onComplete);
    }

private:
    // Empty until SetGroupId is called, which is the only place that writes it.
    std::string _groupId;
};

} // namespace Tovarin::MarketingSDK::Dummy::SocialGroup
