#pragma once

#include <string>
#include <string_view>

/// What the SDK shows of a text that may hold a secret: every line of its log, and every line of the admin panel.
namespace Tovarin::MarketingSDK::Core::SDKLog {

/// What stands in place of a secret.
inline constexpr std::string_view Masked = "***";

/// Whether a key names a token, a secret, a user id or an advertising id. Letter case, "_" and "-" do not count.
bool IsSecretKey(std::string_view key);
/// A URL, body or message fit to be shown: every UUID is masked, and so is the value of every query or JSON key that
/// names a secret.
std::string Mask(std::string_view text);
/// The same for a value whose key is known.
std::string MaskValue(std::string_view key, std::string_view value);

} // namespace Tovarin::MarketingSDK::Core::SDKLog
