/*
 * Runs a program as a child process through fork and execv, with its standard output and error
 * sent to files in a folder the Child owns. Those files can be read while the child runs; wait()
 * polls until the end, then turns the raw wait status and both files into an Ended. A pid_ above
 * zero means a child not yet reaped, and signals are sent only while that holds.
 */
#include "tests/shell/program_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace shell {

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "mpg-shell-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do.
    fs::remove_all(path_, ec);
}

Child::Child(const Launch& l) {
    std::vector<std::string> argv{l.program};
    argv.insert(argv.end(), l.args.begin(), l.args.end());
    const std::string out = io_ / "stdout", err = io_ / "stderr";
    pid_ = fork();
    if (pid_ == 0) {
        if (!l.cwd.empty() && chdir(l.cwd.c_str()) != 0) _exit(126);
        for (auto& [k, v] : l.env) {
            if (v) setenv(k.c_str(), v->c_str(), 1);
            else unsetenv(k.c_str());
        }
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int n = open("/dev/null", O_RDONLY);
        if (o < 0 || e < 0 || n < 0) _exit(126);
        dup2(n, 0);
        dup2(o, 1);
        dup2(e, 2);
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        execv(cargv[0], cargv.data());
        // Reached only when execv fails. _exit skips the exit handlers and unflushed stream
        // buffers copied from the parent.
        _exit(127);
    }
    if (pid_ < 0) ADD_FAILURE() << "cannot start " << l.program;
}

Child::~Child() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void Child::signal(int sig) const {
    if (pid_ > 0) kill(pid_, sig);
}

std::string Child::out() const { return readFile(io_ / "stdout"); }
std::string Child::err() const { return readFile(io_ / "stderr"); }

bool Child::running() {
    // Once the child is reaped the system may reuse its number, so pid_ drops to -1 and later
    // signals do nothing.
    if (pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == pid_) pid_ = -1;
    return pid_ > 0;
}

Ended Child::wait(double guardSeconds) {
    Ended r;
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(guardSeconds);
    while (running()) {
        if (std::chrono::steady_clock::now() > until) {
            ADD_FAILURE() << "the program did not end within " << guardSeconds << " s";
            kill(pid_, SIGKILL);
            waitpid(pid_, &status_, 0);
            pid_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A child ended by signal 15 gives signalled and 15; one that exits with status 2 gives not
    // signalled and 2.
    r.signalled = WIFSIGNALED(status_);
    r.code = r.signalled ? WTERMSIG(status_) : WEXITSTATUS(status_);
    r.out = out();
    r.err = err();
    return r;
}

Ended run(const Launch& l, double guardSeconds) { return Child(l).wait(guardSeconds); }

std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, so callers can poll for one.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace shell
