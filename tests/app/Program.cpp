/*
 * Runs the built binary through the shell in a temporary folder that lives as long as the object.
 * Output goes to two files there, which are read back once the command ends and overwritten by the
 * next run.
 */
#include "tests/app/Program.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/TestSupport.h"

namespace test {

namespace fs = std::filesystem;

Program::Program() : dir_(MakeTempDir("program")) {}

Program::~Program() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string Program::Path(const std::string& name) const {
    return (fs::path(dir_) / name).string();
}

std::string Program::Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Program::Fixture(const std::string& relativePath) {
    return std::string(FW_SOURCE_DIR) + "/tests/fixtures/app/" + relativePath;
}

ProgramResult Program::Run(const std::string& arguments, const std::string& environment) const {
    const std::string command = "cd '" + dir_ + "' && " + environment + " '" FW_BINARY "' " + arguments +
                                " >'" + Path("stdout") + "' 2>'" + Path("stderr") + "'";
    const int status = std::system(command.c_str());
    ProgramResult result;
    // A shell ended by signal 11 gives 139, so a crash never looks like an ordinary small exit
    // code.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = Read("stdout");
    result.err = Read("stderr");
    return result;
}

}  // namespace test
