#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Testing {

/// Another program, whose output can be read line by line. It does not outlive this object.
class ChildProcess {
public:
    explicit ChildProcess(std::vector<std::string> command) {
        std::vector<char*> arguments;
        for (std::string& word : command) {
            arguments.push_back(word.data());
        }
        arguments.push_back(nullptr);

        int ends[2] = {-1, -1};
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
        ::posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        const int error = ::posix_spawnp(&_id, arguments[0], &actions, nullptr, arguments.data(), environ);
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);

        _output = ends[0];
        if (error != 0) {
            ::close(_output);
            throw std::runtime_error("Cannot start " + command.front());
        }
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    ~ChildProcess() {
        Kill();
        Wait();
        ::close(_output);
    }

    /// Nothing once the program has ended and all its whole lines have been read.
    std::optional<std::string> ReadLine() const {
        std::string line;
        for (char letter = 0; ::read(_output, &letter, 1) == 1; line += letter) {
            if (letter == '\n') {
                return line;
            }
        }
        return std::nullopt;
    }

    /// Gives it no chance to tidy up.
    void Kill() const {
        if (!_status) {
            ::kill(_id, SIGKILL);
        }
    }

    /// As a shell reports it: the exit code, or 128 and the signal's number.
    int Wait() {
        if (int status = 0; !_status && ::waitpid(_id, &status, 0) == _id) {
            _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return _status.value_or(-1);
    }

private:
    pid_t _id = 0;
    int _output = -1;
    std::optional<int> _status;
};

} // namespace Testing
