// Start-up benchmark: starts programs on an X server (Xvfb) and reads back from the server
// when each one's main window is mapped and when its content has settled, with the peak
// resident memory at that moment. Programs alternate round by round, so both see the same
// machine state; medians and the ratios to the first program's baseline are printed.
//
//   startup_probe --rounds N --baseline PROG --program PROG
//   startup_probe --idle SECONDS --program PROG
//
// "Settled" is the time of the last damage to the window before a quiet spell: the window
// has painted everything it paints at start-up. The quiet spell is shorter than Quenzo's
// half-second clock tick, so the tick does not count as start-up.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto QuietSpell = std::chrono::milliseconds(300);
constexpr auto GiveUp = std::chrono::seconds(20);
constexpr int MinWindowSide = 200;   // Qt also maps small helper windows; the main one is larger

struct TRun {
    double MappedMs = 0;
    double SettledMs = 0;
    long PeakKb = 0;
};

// Windows come and go while we look at them (Qt maps and drops helper windows, and the
// program's own window dies with it), so a request about one that is gone is no fault.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

long ProcStatusKb(pid_t pid, const char* key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

// CPU time of every thread of the process, in nanoseconds as the scheduler counts it: the
// clock ticks of /proc/<pid>/stat are too coarse for the idle figure.
double CpuSeconds(pid_t pid)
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

long WindowPid(Display* dpy, Window w)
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

bool WaitForEvent(Display* dpy, Clock::time_point deadline)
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

pid_t Start(const std::string& program)
{
    pid_t pid = fork();
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

struct TWatch {
    Display* Dpy;
    int DamageEvent;
    pid_t Pid = 0;
    Clock::time_point Start{};
    Window Main = 0;
    Damage Dmg = 0;
    Clock::time_point Mapped{}, LastDamage{};
};

// Waits for the program's main window to be mapped, then for the end of its first burst of
// drawing. Returns false when it never gets there.
bool WatchStartUp(TWatch& w)
{
    Display* dpy = w.Dpy;
    auto deadline = w.Start + GiveUp;
    while (!w.Main) {
        if (!WaitForEvent(dpy, deadline))
            return false;
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type != MapNotify)
            continue;
        XWindowAttributes attrs;
        if (!XGetWindowAttributes(dpy, ev.xmap.window, &attrs) || attrs.width < MinWindowSide)
            continue;
        if (WindowPid(dpy, ev.xmap.window) != w.Pid)
            continue;
        w.Main = ev.xmap.window;
        w.Mapped = Clock::now();
    }
    w.Dmg = XDamageCreate(dpy, w.Main, XDamageReportRawRectangles);
    w.LastDamage = w.Mapped;
    while (Clock::now() - w.LastDamage < QuietSpell) {
        if (!WaitForEvent(dpy, w.LastDamage + QuietSpell))
            break;
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == w.DamageEvent + XDamageNotify)
            w.LastDamage = Clock::now();
    }
    return true;
}

TRun MeasureOnce(Display* dpy, int damageEvent, const std::string& program)
{
    XSync(dpy, True);
    TWatch w{dpy, damageEvent};
    w.Start = Clock::now();
    w.Pid = Start(program);
    TRun run;
    if (WatchStartUp(w)) {
        run.MappedMs = Ms(w.Mapped - w.Start);
        run.SettledMs = Ms(w.LastDamage - w.Start);
        run.PeakKb = ProcStatusKb(w.Pid, "VmHWM:");
    } else {
        std::fprintf(stderr, "%s: no window within %lld s\n", program.c_str(),
                     (long long)std::chrono::duration_cast<std::chrono::seconds>(GiveUp).count());
        run.MappedMs = run.SettledMs = -1;
    }
    if (w.Dmg)
        XDamageDestroy(dpy, w.Dmg);
    Stop(w.Pid);
    return run;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

struct TSeries {
    std::vector<double> Mapped, Settled, PeakKb;
    void Add(const TRun& r)
    {
        Mapped.push_back(r.MappedMs);
        Settled.push_back(r.SettledMs);
        PeakKb.push_back(double(r.PeakKb));
    }
};

int Compare(Display* dpy, int damageEvent, int rounds, const std::string& baseline, const std::string& program)
{
    TSeries base, prog;
    for (int round = 0; round < rounds; ++round) {
        // Alternate which program goes first, so neither always inherits a warm cache.
        bool baseFirst = round % 2 == 0;
        TRun a = MeasureOnce(dpy, damageEvent, baseFirst ? baseline : program);
        TRun b = MeasureOnce(dpy, damageEvent, baseFirst ? program : baseline);
        const TRun& rb = baseFirst ? a : b;
        const TRun& rp = baseFirst ? b : a;
        if (rb.SettledMs < 0 || rp.SettledMs < 0)
            return 1;
        base.Add(rb);
        prog.Add(rp);
        std::printf("round %2d  baseline mapped %7.1f ms settled %7.1f ms peak %6ld KiB | "
                    "quenzo mapped %7.1f ms settled %7.1f ms peak %6ld KiB\n",
                    round + 1, rb.MappedMs, rb.SettledMs, rb.PeakKb, rp.MappedMs, rp.SettledMs, rp.PeakKb);
    }
    double bm = Median(base.Mapped), bs = Median(base.Settled), bk = Median(base.PeakKb);
    double pm = Median(prog.Mapped), ps = Median(prog.Settled), pk = Median(prog.PeakKb);
    std::printf("\nmedians over %d rounds\n", rounds);
    std::printf("  baseline: mapped %7.1f ms  settled %7.1f ms  peak RSS %7.0f KiB\n", bm, bs, bk);
    std::printf("  quenzo:   mapped %7.1f ms  settled %7.1f ms  peak RSS %7.0f KiB\n", pm, ps, pk);
    std::printf("  ratio quenzo/baseline: mapped %.3f  settled %.3f (target <= 1.10)  peak RSS %.3f (target <= 1.15)\n",
                pm / bm, ps / bs, pk / bk);
    return 0;
}

int Idle(Display* dpy, int damageEvent, int seconds, const std::string& program)
{
    XSync(dpy, True);
    TWatch w{dpy, damageEvent};
    w.Start = Clock::now();
    w.Pid = Start(program);
    if (!WatchStartUp(w)) {
        Stop(w.Pid);
        return 1;
    }
    // Let the first clock tick pass, then watch a running game.
    usleep(700 * 1000);
    XDamageSubtract(dpy, w.Dmg, None, None);
    XSync(dpy, False);
    while (XPending(dpy)) {
        XEvent ev;
        XNextEvent(dpy, &ev);
    }
    double cpu0 = CpuSeconds(w.Pid);
    auto t0 = Clock::now();
    auto end = t0 + std::chrono::seconds(seconds);
    int events = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    while (WaitForEvent(dpy, end)) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type != damageEvent + XDamageNotify)
            continue;
        auto* d = reinterpret_cast<XDamageNotifyEvent*>(&ev);
        ++events;
        x0 = std::min<int>(x0, d->area.x);
        y0 = std::min<int>(y0, d->area.y);
        x1 = std::max<int>(x1, d->area.x + d->area.width);
        y1 = std::max<int>(y1, d->area.y + d->area.height);
    }
    double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    double cpu = CpuSeconds(w.Pid) - cpu0;
    std::printf("idle over %.1f s: CPU %.3f s = %.3f %% of one core (target <= 0.1 %%)\n", wall, cpu, 100 * cpu / wall);
    if (events)
        std::printf("  %d damage rectangles, all within x %d..%d, y %d..%d of the window\n", events, x0, x1, y0, y1);
    else
        std::printf("  no damage\n");
    XDamageDestroy(dpy, w.Dmg);
    Stop(w.Pid);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 10, idle = 0;
    std::string baseline, program;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--rounds") rounds = std::atoi(argv[i + 1]);
        else if (key == "--idle") idle = std::atoi(argv[i + 1]);
        else if (key == "--baseline") baseline = argv[i + 1];
        else if (key == "--program") program = argv[i + 1];
    }
    if (program.empty() || (!idle && baseline.empty())) {
        std::fprintf(stderr, "usage: %s --rounds N --baseline PROG --program PROG | --idle S --program PROG\n", argv[0]);
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "cannot open display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXError);
    int major = 1, minor = 1;
    XDamageQueryVersion(dpy, &major, &minor);
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    return idle ? Idle(dpy, damageEvent, idle, program) : Compare(dpy, damageEvent, rounds, baseline, program);
}
