#pragma once

#include <string>

namespace Testing {

/// A notifications.bin of `count` valid entries, each with an id, due one every 37 s from tomorrow on: about a third of
/// them fall into the shipped quiet hours.
std::string PendingNotificationList(int count);

} // namespace Testing
