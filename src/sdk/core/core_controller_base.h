#pragma once

#include "engine/core/ref.h"

namespace Tovarin::MarketingSDK::Core {

enum class InitializeStatus { None, InitializeWorking, Initialized };

/// A helper that gets no start and no relays, such as the start-up that several platforms of one service share.
class CoreControllerBase : public Engine::Tracked {};

} // namespace Tovarin::MarketingSDK::Core
