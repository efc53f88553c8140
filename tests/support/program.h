#pragma once

#include "support/temp_folder.h"

#include <string>
#include <vector>

namespace Testing {

/// Another program, running beside the test with its output collected. It is killed if it outlives this object.
class Program {
public:
    /// The command is a program, by path or on the search path, and its arguments.
    explicit Program(const std::vector<std::string>& command);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    /// One of the project's own programs, which are built beside the tests.
    static std::string Built(const std::string& name);

    void Signal(int signal) const;
    /// Waits for the end. A program that a signal ended answers 128 plus the signal's number, as in a shell.
    int Wait();
    /// Both output streams so far.
    std::string Output() const;

private:
    TempFolder _folder;
    int _process = 0;
    int _exitCode = 0;
};

} // namespace Testing
