#pragma once

namespace Tovarin::Ventrix {

/// The module's name in the catalogue and in the selection.
inline constexpr const char* ModuleBundle = "com.tovarin.marketingsdk.ventrixmodule";

/// Adds the client's two platforms to the platform registry.
void RegisterVentrixModule();

} // namespace Tovarin::Ventrix
