#pragma once
// What the benchmark probes share: reading a process's figures from /proc, starting and
// stopping a program, finding its main window on the X server, and simple statistics.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace probe {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Windows come and go while we look at them (Qt maps and drops helper windows, and the
// program's own window dies with it), so a request about one that is gone is no fault.
inline int IgnoreXError(Display*, XErrorEvent*) { return 0; }

inline long ProcStatusKb(pid_t pid, const char* key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

// CPU time of every thread of the process, in seconds, from the scheduler's own count in
// nanoseconds: the clock ticks of /proc/<pid>/stat are too coarse for one command.
inline double CpuSeconds(pid_t pid)
{
    namespace fs = std::filesystem;
    double total = 0;
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long runNs = 0;
        if (in >> runNs)
            total += double(runNs) / 1e9;
    }
    return total;
}

inline long WindowPid(Display* dpy, Window w)
{
    static Atom netWmPid = XInternAtom(dpy, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success
        && data && count == 1)
        pid = long(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

// Waits until an event is queued or the deadline passes.
inline bool WaitForEvent(Display* dpy, Clock::time_point deadline)
{
    while (!XPending(dpy)) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
        poll(&fd, 1, int(std::min<long long>(left, 50)));
    }
    return true;
}

inline pid_t Start(const std::string& program)
{
    pid_t pid = fork();
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

inline void Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Qt also maps small helper windows; the main one is larger.
constexpr int MinWindowSide = 200;

// The program's main window once it is mapped (the root must be watched for
// SubstructureNotify before the program starts), or 0 at the deadline.
inline Window WaitForMainWindow(Display* dpy, pid_t pid, Clock::time_point deadline)
{
    for (;;) {
        if (!WaitForEvent(dpy, deadline))
            return 0;
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type != MapNotify)
            continue;
        XWindowAttributes attrs;
        if (!XGetWindowAttributes(dpy, ev.xmap.window, &attrs) || attrs.width < MinWindowSide)
            continue;
        if (WindowPid(dpy, ev.xmap.window) == pid)
            return ev.xmap.window;
    }
}

// The value at fraction q (0 to 1) of the sorted values, interpolated between neighbours.
inline double Quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const size_t lo = size_t(std::floor(at));
    const size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

inline double Median(const std::vector<double>& v) { return Quantile(v, 0.5); }

} // namespace probe
