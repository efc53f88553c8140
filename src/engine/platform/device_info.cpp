/*
 * Gathers the machine's maker, model and locale once, on first request, and hands out the same
 * changeable object from then on.
 */
#include "engine/platform/device_info.h"

#include <SDL.h>

#include <fstream>
#include <string_view>

namespace Engine {
namespace {

std::string FirmwareText(const std::string& name) {
    std::string text;
    // A file that cannot be opened leaves the text empty, just as a blank first line does.
    std::getline(std::ifstream("/sys/class/dmi/id/" + name), text);
    return text.empty() ? "Unknown" : text;
}

void ReadLocale(DeviceInfo& device) {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    const char* language = locales != nullptr ? locales->language : nullptr;
    // The "C" and "POSIX" locales name no real language, so the defaults stay.
    if (language != nullptr && std::string_view(language) != "C" && std::string_view(language) != "POSIX") {
        device.language = language;
        device.country = locales->country != nullptr ? locales->country : "";
    }
    // Freed last, since language points into it.
    SDL_free(locales);
}

DeviceInfo Detect() {
    DeviceInfo device;
    device.manufacturer = FirmwareText("sys_vendor");
    device.model = FirmwareText("product_name");
    ReadLocale(device);
    return device;
}

} // namespace

DeviceInfo& DeviceInfo::Current() {
    static DeviceInfo device = Detect();
    return device;
}

} // namespace Engine
