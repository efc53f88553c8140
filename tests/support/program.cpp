/*
 * Starts a child process whose output goes to a file in a temporary folder or, when talking by
 * line, to a socket that the test reads. The process id is kept until the child has been waited
 * for and is 0 from then on, so that no signal goes to an id that the system may have reused.
 */
#include "support/program.h"

#include "engine/core/log.h"
#include "engine/platform/paths.h"

#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Testing {
namespace {

/// A program that a signal ended answers 128 plus the signal's number, as in a shell.
int ExitCodeOf(int status) {
    // SIGKILL, number 9, gives 137.
    constexpr int SignalBase = 128;
    return WIFEXITED(status) ? WEXITSTATUS(status) : SignalBase + WTERMSIG(status);
}

} // namespace

Program::Program(const std::vector<std::string>& command, Talk talk) {
    std::vector<char*> arguments;
    for (const std::string& word : command) {
        arguments.push_back(const_cast<char*>(word.c_str()));
    }
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (_folder / "output").c_str(), O_WRONLY | O_CREAT,
                                     S_IRWXU);
    // The actions run in this order in the child. Error output is tied to the file here, so it
    // stays there when standard output moves to the socket below.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    int ends[2] = {-1, -1};
    // Both ends close when the child starts its program, but the copies made by dup2 stay open.
    if (talk == Talk::ByLine && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0) {
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    }
    _socket = ends[0];

    const int error = posix_spawnp(&_process, arguments.front(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the test held this end too, ReadLine would never see the end of the output.
    close(ends[1]);
    if (error != 0) {
        // The destructor does not run when the constructor throws.
        close(_socket);
        throw Engine::Error("Cannot start {}.", command.front());
    }
}

Program::~Program() {
    // SIGKILL also ends a program that is stopped, so the wait cannot hang on one.
    Signal(SIGKILL);
    Wait();
    close(_socket);
}

std::string Program::Built(const std::string& name) {
    return Engine::Paths::ProgramFolder() / name;
}

void Program::Signal(int signal) const {
    if (_process != 0) {
        kill(_process, signal);
    }
}

bool Program::Stop() {
    if (_process == 0) {
        return false;
    }
    Signal(SIGSTOP);
    // The stop is told once every thread has stopped; an end first is taken as Wait takes it.
    int status = 0;
    if (waitpid(_process, &status, WUNTRACED) != _process) {
        return false;
    }
    if (WIFSTOPPED(status)) {
        return true;
    }
    // This waitpid has already collected the end, so Wait must only return the stored code.
    _process = 0;
    _exitCode = ExitCodeOf(status);
    return false;
}

int Program::Wait() {
    int status = 0;
    // The id is cleared first, so a second call returns the same code without waiting.
    if (_process != 0 && waitpid(std::exchange(_process, 0), &status, 0) > 0) {
        _exitCode = ExitCodeOf(status);
    }
    return _exitCode;
}

std::string Program::Output() const {
    return Engine::FileSystem::Read(_folder / "output").value_or("");
}

std::optional<std::string> Program::ReadLine() const {
    std::string line;
    // Reads single bytes so as to take nothing past the newline. A last line without one is
    // dropped.
    for (char letter = 0; read(_socket, &letter, 1) == 1; line += letter) {
        if (letter == '\n') {
            return line;
        }
    }
    return std::nullopt;
}

} // namespace Testing
