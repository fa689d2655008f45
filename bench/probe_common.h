#pragma once
// What the benchmark probes share: reading a process's figures from /proc, starting and
// stopping a program, finding its main window on the X server, and simple statistics.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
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

// CPU time of the whole process, in seconds: every thread, those that have ended too, from
// the scheduler's own count in nanoseconds (the process's CPU clock). Summing the threads
// listed in /proc misses one that has ended, and the clock ticks of /proc/<pid>/stat are
// too coarse for one command.
inline double CpuSeconds(pid_t pid)
{
    clockid_t relogio;
    timespec t{};
    if (clock_getcpuclockid(pid, &relogio) != 0 || clock_gettime(relogio, &t) != 0)
        return 0;
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A list of cores as taskset takes it ("3", "2,3", "4-7"); empty leaves the mask alone.
inline void FixaNosNucleos(const std::string& lista)
{
    if (lista.empty())
        return;
    cpu_set_t cores;
    CPU_ZERO(&cores);
    size_t at = 0;
    while (at < lista.size()) {
        size_t fim = lista.find(',', at);
        if (fim == std::string::npos)
            fim = lista.size();
        const std::string parte = lista.substr(at, fim - at);
        const size_t traco = parte.find('-');
        const int de = std::atoi(parte.c_str());
        const int ate = traco == std::string::npos ? de : std::atoi(parte.c_str() + traco + 1);
        for (int c = de; c <= ate; ++c)
            CPU_SET(c, &cores);
        at = fim + 1;
    }
    sched_setaffinity(0, sizeof cores, &cores);
}

// What a child started here first writes to fd: read until a new line comes (the bytes
// after it in the same read kept too), the pipe ends, or maximo bytes are in.
inline std::string PrimeiraLinha(int fd, std::size_t maximo)
{
    std::string texto(maximo, '\0');
    std::size_t total = 0;
    ssize_t n;
    while (total < maximo && (n = read(fd, texto.data() + total, maximo - total)) > 0) {
        total += std::size_t(n);
        if (std::memchr(texto.data(), '\n', total))
            break;
    }
    texto.resize(total);
    return texto;
}

// A session bus of the program's own, as a desktop gives it: without one, the toolkit's
// accessibility bridge has one launched, and the program's figures would include that.
// Empty address when dbus-daemon cannot be started; the program then runs without a bus.
struct TBarramento {
    pid_t Pid = 0;
    std::string Endereco;

    void Inicia(const std::string& cores)
    {
        int canal[2];
        if (pipe(canal) != 0)
            return;
        Pid = fork();
        if (Pid == 0) {
            close(canal[0]);
            FixaNosNucleos(cores);
            // Its notes (a limit it may not raise as root, say) are not the figures.
            if (int nada = open("/dev/null", O_WRONLY); nada >= 0)
                dup2(nada, 2);
            const std::string fd = "--print-address=" + std::to_string(canal[1]);
            execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", fd.c_str(),
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(canal[1]);
        Endereco = PrimeiraLinha(canal[0], 511);
        close(canal[0]);
        while (!Endereco.empty() && (Endereco.back() == '\n' || Endereco.back() == ' '))
            Endereco.pop_back();
    }

    void Para()
    {
        if (Pid > 0) {
            kill(Pid, SIGTERM);
            waitpid(Pid, nullptr, 0);
        }
        Pid = 0;
        Endereco.clear();
    }
};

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

// An X server of one program's own (Xvfb, its display number chosen by the server itself),
// so that no program finds what an earlier one left on the server: atoms, fonts, a
// keyboard map asked for already. Null display when Xvfb cannot be started.
struct TServidorX {
    pid_t Pid = 0;
    Display* Dpy = nullptr;
    std::string Nome;   // ":N", for the program's DISPLAY

    bool Inicia(const std::string& cores)
    {
        int canal[2];
        if (pipe(canal) != 0)
            return false;
        Pid = fork();
        if (Pid == 0) {
            close(canal[0]);
            FixaNosNucleos(cores);
            if (int nada = open("/dev/null", O_WRONLY); nada >= 0) {
                dup2(nada, 1);
                dup2(nada, 2);
            }
            const std::string fd = std::to_string(canal[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(canal[1]);
        const std::string texto = PrimeiraLinha(canal[0], 31);
        close(canal[0]);
        if (texto.empty()) {
            Para();
            return false;
        }
        Nome = ":" + std::to_string(std::atoi(texto.c_str()));
        Dpy = XOpenDisplay(Nome.c_str());
        if (!Dpy) {
            Para();
            return false;
        }
        XSelectInput(Dpy, DefaultRootWindow(Dpy), SubstructureNotifyMask);
        return true;
    }

    void Para()
    {
        if (Dpy)
            XCloseDisplay(Dpy);
        Dpy = nullptr;
        if (Pid > 0) {
            kill(Pid, SIGTERM);
            waitpid(Pid, nullptr, 0);
        }
        Pid = 0;
        Nome.clear();
    }
};

// How a program is started: on which cores, with which session bus and X server, at which
// scale (QT_SCALE_FACTOR, none for 0), and under which command (valgrind's, say) when one
// is given.
struct TPartida {
    std::string Nucleos;
    std::string Barramento;
    std::vector<std::string> Prefixo;
    std::string Tela;
    int Escala = 0;
};

inline pid_t Start(const std::string& program, const TPartida& como = {})
{
    pid_t pid = fork();
    if (pid == 0) {
        FixaNosNucleos(como.Nucleos);
        if (!como.Barramento.empty())
            setenv("DBUS_SESSION_BUS_ADDRESS", como.Barramento.c_str(), 1);
        if (!como.Tela.empty())
            setenv("DISPLAY", como.Tela.c_str(), 1);
        if (como.Escala > 0)
            setenv("QT_SCALE_FACTOR", std::to_string(como.Escala).c_str(), 1);
        std::vector<char*> args;
        for (const std::string& a : como.Prefixo)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(const_cast<char*>(program.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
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
// The instructions of a callgrind output file (its summary line), or -1.
inline double InstrucoesDoCallgrind(const std::string& file)
{
    std::ifstream in(file);
    std::string line;
    double totals = -1;
    while (std::getline(in, line)) {
        if (line.rfind("summary:", 0) == 0)
            return std::atof(line.c_str() + 8);
        if (line.rfind("totals:", 0) == 0)
            totals = std::atof(line.c_str() + 7);
    }
    return totals;
}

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
