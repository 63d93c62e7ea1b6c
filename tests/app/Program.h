// Runs the built fernwhist program as a user would, in a folder of its own, and collects what it printed.
#pragma once

#include <string>

namespace test {

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class Program {
  public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Runs `fernwhist <arguments>` (a shell-quoted line) in the folder, with `environment` ("NAME=value
    /// ...") added to the program's environment.
    ProgramResult Run(const std::string& arguments, const std::string& environment = {}) const;
    /// A path below the folder.
    std::string Path(const std::string& name) const;
    std::string Read(const std::string& name) const;

    /// A file of the test fixtures below tests/fixtures/app/.
    static std::string Fixture(const std::string& relativePath);

  private:
    std::string dir_;
};

}  // namespace test
