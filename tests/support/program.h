#pragma once

#include "support/temp_folder.h"

#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

/// Another program, running beside the test with its output collected. It is killed if it outlives this object.
class Program {
public:
    enum class Talk {
        /// It runs unattended.
        None,
        /// Its standard output is kept for `ReadLine`, and its input stays open for as long as the test lives.
        ByLine,
    };

    /// The command is a program, by path or on the search path, and its arguments.
    explicit Program(const std::vector<std::string>& command, Talk talk = Talk::None);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    /// One of the project's own programs, which are built beside the tests.
    static std::string Built(const std::string& name);

    void Signal(int signal) const;
    /// Stops it where it is, every thread of it, and returns once all have stopped, so that nothing it does can change
    /// what it left until it goes on or is killed. Says whether it stopped: it may have ended first.
    bool Stop();
    /// Lets a program that was stopped go on.
    void Resume() const { Signal(SIGCONT); }
    /// The process's id, to look at it from outside.
    int Id() const { return _process; }
    /// Waits for the end. A program that a signal ended answers 128 plus the signal's number, as in a shell.
    int Wait();
    /// Both output streams so far, but for what `ReadLine` takes.
    std::string Output() const;
    /// Waits for the next line. Nothing once the program has ended and all its whole lines have been read.
    std::optional<std::string> ReadLine() const;

private:
    TempFolder _folder;
    int _process = 0;
    int _exitCode = 0;
    int _socket = -1;
};

} // namespace Testing
