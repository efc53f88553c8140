/*
 * Defines the records of groups, members and messages, and the interface that a group service
 * implements. SocialGroupManager holds one implementation, calls Initialize on it, and from then
 * on consults its readiness before passing on requests. Answers come back through completions,
 * while incoming chat messages arrive through the subscribed callback.
 */
#pragma once

#include "sdk/core/platform_base.h"

namespace Tovarin::MarketingSDK::Core::SocialGroup {

// The records carry the back end's own field names.

struct GroupUser {
    std::string user_id;
    std::string group_id;
    // Starts at 0, so a record that was never filled has a defined role, yet one that cannot be
    // told from a real role of 0.
    int role = 0;
    std::string status;
};

// Describes the group itself and holds no member list; members are fetched separately with
// GetGroupUsers.
struct Group {
    std::string group_id;
    std::string owner;
    std::string status;
    // 64 bits wide, so the value is not cut short; 0 is also what an unfilled record holds.
    std::int64_t created_at = 0;
};

// Names both its sender and its group, so a listener can place a message without a further
// request.
struct GroupMessage {
    std::string msg_id;
    std::string user_id;
    std::string group_id;
    std::string message;
    std::string message_type;
    std::string message_content;
    std::int64_t created_at = 0;
    std::int64_t expired_at = 0;
};

/// The contract of a service for player groups and their chat.
class SocialGroupPlatformBase : public AnnouncingPlatformBase {
public:
    using Factory = PlatformFactory<SocialGroupPlatformBase>;
    using AnnouncingPlatformBase::AnnouncingPlatformBase;

    // May be asked for before initialization, since the manager does not check readiness for it.
    virtual std::string GroupId() const = 0;
    virtual void SetGroupId(const std::string& groupId) = 0;
    virtual void Initialize(bool dataSharable) = 0;
    virtual void DataSharableChanged(bool dataSharable) = 0;
    // Can arrive before Initialize, as can OnDestroy, so neither may rely on what Initialize sets
    // up.
    virtual void OnApplicationFocus(bool hasFocus) = 0;
    virtual void OnDestroy() = 0;

    // The manager keeps no copy of a completion it passes on, so an implementation has to call it
    // on failure as well, or the caller waits for ever.
    virtual void CreateGroup(const Completion<GroupUser>& onComplete) = 0;
    virtual void DeleteGroup(const Completion<Group>& onComplete) = 0;
    virtual void GetGroupUser(const Completion<GroupUser>& onComplete) = 0;
    virtual void GetGroupUsers(const Completion<std::vector<GroupUser>>& onComplete) = 0;
    virtual void GetGroup(const Completion<Group>& onComplete) = 0;

    virtual void SetGroupManager(const std::string& userId, const Completion<GroupUser>& onComplete) = 0;
    virtual void JoinGroupUser(const std::string& groupId, const Completion<GroupUser>& onComplete) = 0;
    virtual void LeaveGroupUser(const Completion<GroupUser>& onComplete) = 0;
    virtual void DeleteGroupUser(const std::string& userId, const Completion<GroupUser>& onComplete) = 0;
    virtual void UpgradeGroupUser(const std::string& userId, int role, const Completion<GroupUser>& onComplete) = 0;
    virtual void DowngradeGroupUser(const std::string& userId, int role, const Completion<GroupUser>& onComplete) = 0;

    virtual void SubscribeGroupMessages(const std::function<void(const GroupMessage&)>& onMessage) = 0;
    virtual void PauseSubscriptionGroupMessages() = 0;
    virtual void UnsubscribeGroupMessages() = 0;
    virtual void GetGroupMessages(const Completion<std::vector<GroupMessage>>& onComplete) = 0;
    // Serves plain and custom messages alike; the manager fills in fixed type and content strings
    // for plain text.
    virtual void SendGroupMessage(const std::string& message, const std::string& messageType,
                                  const std::string& messageContent, const Completion<GroupMessage>& onComplete) = 0;
};

} // namespace Tovarin::MarketingSDK::Core::SocialGroup
