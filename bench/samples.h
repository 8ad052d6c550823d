// Samples for the benchmarks: each in a process of its own (nothing of an
// earlier sample is warm in it but the files, and the driver's shader cache
// unless it is switched off), and their median.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <type_traits>
#include <vector>

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// Runs f in a forked child, which leaves at once after (tearing a program down is
// no part of what is measured), and hands back what f returned; when the
// child could not be made or sent nothing whole: a default T.
template <class F, class T = std::invoke_result_t<F>>
T inFreshProcess(F f) {
    static_assert(std::is_trivially_copyable_v<T>);
    T out{};
    int fds[2];
    if (pipe(fds) != 0) return out;
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return out;
    }
    if (pid == 0) {
        close(fds[0]);
        const T r = f();
        _exit(write(fds[1], &r, sizeof r) == ssize_t(sizeof r) ? 0 : 1);
    }
    close(fds[1]);
    if (read(fds[0], &out, sizeof out) != ssize_t(sizeof out)) out = T{};
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
}
