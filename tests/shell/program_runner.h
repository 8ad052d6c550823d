// Starting the game's program as a child process: arguments, environment,
// working folder, standard output and error kept, and its end awaited.
#pragma once
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace shell {

struct Launch {
    std::vector<std::string> args;                       // after the program's name
    std::string program = MPG_PROGRAM;
    std::string cwd = {};                                 // empty: this process's
    std::map<std::string, std::optional<std::string>> env = {};  // set, or removed when empty
};

struct Ended {
    bool signalled = false;
    int code = -1;  // the exit status, or the signal's number when signalled
    std::string out, err;
};

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class Child {
public:
    explicit Child(const Launch& l);
    ~Child();  // a child still running is killed
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    pid_t pid() const { return pid_; }
    void signal(int sig) const;
    bool running();
    // What it has written so far.
    std::string out() const;
    std::string err() const;
    // Waits until the child ends; after `guardSeconds` it is killed and the
    // test fails, so a program that never stops cannot hang the suite.
    Ended wait(double guardSeconds = 120);

private:
    pid_t pid_ = -1;
    int status_ = 0;
    TempDir io_;
};

// Starts the program and waits for its end.
Ended run(const Launch& l, double guardSeconds = 120);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

}  // namespace shell
