#pragma once

#include "engine/application.h"
#include "engine/platform/crypto.h"
#include "engine/platform/json.h"
#include "engine/platform/stored_settings.h"
#include "sdk/support/sdk_test.h"
#include "ventrix/support/headless_client.h"

namespace Testing {

using Engine::Json;

inline std::string CacheLine(std::string_view text) {
    return Engine::Crypto::Encrypt(text, Engine::Config::Text("storage.json", "storagePassPhrase")) + "\n";
}

/// The SDK with the client as its only module. Unless a test says otherwise, it has no address to send to.
class VentrixTest : public SdkTest {
protected:
    VentrixTest() {
        // The tests of a wrong clock leave the calendar days off.
        Engine::Calendar::Simulate(std::nullopt);
        PrepareVentrix();
        SelectModule(Sdk::ModuleType::Analytic, Tovarin::Ventrix::ModuleBundle, "Ventrix");
    }

    /// What the cache files hold once the frame's store has ended, oldest first, read without the client's help.
    static std::vector<Json> CachedEvents() {
        EndStore();
        return EventsOnTheDisk();
    }

    /// The end of a store, as a frame's end, a focus loss, a pause or the quit make it: the settings, then what
    /// follows them.
    static void EndStore() {
        Engine::StoredSettings::FlushIfChanged();
        Engine::Application::OnStored.Raise();
    }

    /// What the cache files hold now, oldest first.
    static std::vector<Json> EventsOnTheDisk() {
        const std::string passPhrase = Engine::Config::Text("storage.json", "storagePassPhrase");
        const std::set<Engine::Path> files(std::filesystem::directory_iterator(CacheFolder()), {});

        std::vector<Json> events;
        for (const Engine::Path& file : files) {
            const std::string text = Engine::FileSystem::Read(file).value_or("");
            for (const std::string_view line : Engine::SplitText(text, '\n')) {
                if (!line.empty()) {
                    const std::string_view cipherText = line.substr(line.starts_with('\xEF') ? 3 : 0);
                    events.push_back(Json::parse(Engine::Crypto::Decrypt(cipherText, passPhrase).value()));
                }
            }
        }
        return events;
    }

    static std::vector<Json> Named(std::string_view name, std::vector<Json> events = CachedEvents()) {
        std::erase_if(events, [name](const Json& event) { return event["event_name"] != name; });
        return events;
    }

    int CountLines(std::string_view part) {
        return static_cast<int>(std::ranges::count_if(
            LogLines(), [part](const std::string& line) { return line.find(part) != std::string::npos; }));
    }
};

} // namespace Testing
