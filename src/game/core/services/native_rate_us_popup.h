#pragma once

namespace Jestrum {

/// Asks for the store's review prompt, once for each install.
class NativeRateUsPopup {
public:
    static bool IsShown();
    static void SetIsShown(bool isShown);

    static bool CanShow(int level);
    static void Show(int level);
};

} // namespace Jestrum
