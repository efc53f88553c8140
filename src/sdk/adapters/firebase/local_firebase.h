#pragma once

#include "sdk/adapters/common/services_config.h"
#include "sdk/adapters/firebase/firebase_client.h"

namespace Tovarin::MarketingSDK::FirebaseCore {

/// A stand-in for the Firebase library. Analytics go to a journal. Remote values come from remote_config.json, or from
/// the "remoteConfigUrl" of endpoints.json, and those that were activated are kept for the next launch. Push messages
/// are the JSON files of the folder services/inbox.
std::shared_ptr<FirebaseClient> MakeLocalFirebase(const Adapters::ServicesConfig::Firebase& config);

} // namespace Tovarin::MarketingSDK::FirebaseCore
