// A program to be killed: ventrix_sender DATA_FOLDER ENDPOINTS_JSON FIRST END
// It raises tutorial events with the steps from FIRST up to END, prints each step once the end of its frame has written
// it, and ends when the cache is empty.

#include "ventrix/support/headless_client.h"

#include <iostream>
#include <thread>

namespace {

constexpr int EventsInAFrame = 25;
constexpr std::size_t MaxWaitingFiles = 8;

/// Waiting for the upload puts the kills into the middle of it, instead of into the reading of an ever longer backlog.
int EventsToRaise() {
    return Engine::FileSystem::List(Testing::CacheFolder()).size() < MaxWaitingFiles ? EventsInAFrame : 0;
}

} // namespace

int main(int argumentCount, char** arguments) {
    if (argumentCount != 5) {
        return EXIT_FAILURE;
    }

    Testing::HeadlessClient client(arguments[1], arguments[2]);
    int step = std::stoi(arguments[3]);
    const int end = std::stoi(arguments[4]);

    while (step < end || !Testing::IsCacheEmpty()) {
        const int frameStart = step;
        for (const int frameEnd = std::min(step + EventsToRaise(), end); step < frameEnd; ++step) {
            if (!Testing::Ventrix::SendTutorialEvent(step, "step", "soak")) {
                return EXIT_FAILURE;
            }
        }
        client.RunFrame();
        if (Testing::Ventrix::HasUnwrittenEvents()) {
            return EXIT_FAILURE;
        }
        for (int written = frameStart; written < step; ++written) {
            std::cout << written << std::endl;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return EXIT_SUCCESS;
}
