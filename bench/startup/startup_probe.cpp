// Start-up benchmark: starts programs on an X server (Xvfb) and reads back from the server
// when each one's main window is mapped and when its content has settled, with the peak
// resident memory at that moment. Programs alternate round by round, so both see the same
// machine state; medians and the ratios to the first program's baseline are printed.
//
//   startup_probe --rounds N --baseline PROG --program PROG [--scale S] [--cores LIST] [--x-cores LIST]
//   startup_probe --idle SECONDS --program PROG [--scale S] [--cores LIST] [--x-cores LIST]
//   startup_probe --callgrind DIR --baseline PROG --program PROG [--scale S] [--cores LIST] [--x-cores LIST]
//
// Every start gets an X server and a session bus of its own, the server on the X cores and
// the program on its cores (as taskset takes them), and --scale S runs both programs with
// QT_SCALE_FACTOR=S, as a screen of S device pixels per logical pixel asks for. The CPU
// figure is the whole process's, threads that have ended included.
// With --callgrind each program runs once under callgrind and the instructions it ran up
// to the end of the quiet spell after settling are printed: the figure that does not move
// with the load of the machine.
//
// "Settled" is the time of the last damage to the window before a quiet spell: the window
// has painted everything it paints at start-up. The quiet spell is shorter than Quenzo's
// half-second clock tick, so the tick does not count as start-up.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <cstdio>

#include "../probe_common.h"

namespace {

using namespace probe;

constexpr auto QuietSpell = std::chrono::milliseconds(300);
constexpr auto GiveUp = std::chrono::seconds(20);
// Under callgrind everything is some fifty times slower; the quiet spell must still be
// shorter than the clock's tick.
constexpr auto SilencioCallgrind = std::chrono::milliseconds(450);
constexpr auto DesistenciaCallgrind = std::chrono::seconds(240);

std::string Nucleos;    // where the programs run
std::string NucleosX;   // where their X servers run
int Escala = 0;         // QT_SCALE_FACTOR, none for 0

// A fresh X server and session bus for one start.
struct TSessao {
    TServidorX X;
    TBarramento Bus;
    int DamageEvent = 0;

    bool Abre()
    {
        int erro = 0;
        if (!X.Inicia(NucleosX) || !XDamageQueryExtension(X.Dpy, &DamageEvent, &erro)) {
            std::fprintf(stderr, "no X server with DAMAGE could be started (Xvfb)\n");
            X.Para();
            return false;
        }
        int major = 1, minor = 1;
        XDamageQueryVersion(X.Dpy, &major, &minor);
        Bus.Inicia(Nucleos);
        XSync(X.Dpy, True);
        return true;
    }
    TPartida Partida(std::vector<std::string> prefixo = {}) const
    {
        return {Nucleos, Bus.Endereco, std::move(prefixo), X.Nome, Escala};
    }
    void Fecha()
    {
        Bus.Para();
        X.Para();
    }
};

struct TRun {
    double MappedMs = 0;
    double SettledMs = 0;
    double CpuMs = 0;   // all threads, from exec to the end of the quiet spell after settling
    long PeakKb = 0;
};

struct TWatch {
    Display* Dpy;
    int DamageEvent;
    pid_t Pid = 0;
    Clock::time_point Start{};
    Window Main = 0;
    Damage Dmg = 0;
    Clock::time_point Mapped{}, LastDamage{};
    Clock::duration Quiet = QuietSpell;
    Clock::duration Limit = GiveUp;
};

// Waits for the program's main window to be mapped, then for the end of its first burst of
// drawing. Returns false when it never gets there.
bool WatchStartUp(TWatch& w)
{
    Display* dpy = w.Dpy;
    w.Main = WaitForMainWindow(dpy, w.Pid, w.Start + w.Limit);
    if (!w.Main)
        return false;
    w.Mapped = Clock::now();
    w.Dmg = XDamageCreate(dpy, w.Main, XDamageReportRawRectangles);
    w.LastDamage = w.Mapped;
    while (Clock::now() - w.LastDamage < w.Quiet) {
        if (!WaitForEvent(dpy, w.LastDamage + w.Quiet))
            break;
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == w.DamageEvent + XDamageNotify)
            w.LastDamage = Clock::now();
    }
    return true;
}

TRun MeasureOnce(const std::string& program)
{
    TSessao sessao;
    TRun run;
    run.MappedMs = run.SettledMs = -1;
    if (!sessao.Abre())
        return run;
    TWatch w{sessao.X.Dpy, sessao.DamageEvent};
    w.Start = Clock::now();
    w.Pid = Start(program, sessao.Partida());
    if (WatchStartUp(w)) {
        run.MappedMs = Ms(w.Mapped - w.Start);
        run.SettledMs = Ms(w.LastDamage - w.Start);
        run.CpuMs = 1000 * CpuSeconds(w.Pid);
        run.PeakKb = ProcStatusKb(w.Pid, "VmHWM:");
    } else {
        std::fprintf(stderr, "%s: no window within %lld s\n", program.c_str(),
                     (long long)std::chrono::duration_cast<std::chrono::seconds>(GiveUp).count());
    }
    if (w.Dmg)
        XDamageDestroy(w.Dpy, w.Dmg);
    Stop(w.Pid);
    sessao.Fecha();
    return run;
}

// One start under callgrind, stopped once settled: callgrind writes its counts as the
// program ends.
double InstrucoesAteAssentar(const std::string& program, const std::string& dir, const char* name)
{
    const std::string out = dir + "/callgrind." + name + "." + std::to_string(std::max(1, Escala)) + "x";
    TSessao sessao;
    if (!sessao.Abre())
        return -1;
    TWatch w{sessao.X.Dpy, sessao.DamageEvent};
    w.Quiet = SilencioCallgrind;
    w.Limit = DesistenciaCallgrind;
    w.Start = Clock::now();
    w.Pid = Start(program, sessao.Partida({"valgrind", "--tool=callgrind", "--quiet", "--callgrind-out-file=" + out}));
    const bool settled = WatchStartUp(w);
    if (w.Dmg)
        XDamageDestroy(w.Dpy, w.Dmg);
    Stop(w.Pid);
    sessao.Fecha();
    return settled ? InstrucoesDoCallgrind(out) : -1;
}

int MedeComCallgrind(const std::string& dir, const std::string& baseline, const std::string& program)
{
    const double base = InstrucoesAteAssentar(baseline, dir, "baseline");
    const double prog = InstrucoesAteAssentar(program, dir, "quenzo");
    if (base <= 0 || prog <= 0) {
        std::fprintf(stderr, "callgrind gave no counts\n");
        return 1;
    }
    std::printf("start-up instructions to settled at %dx (callgrind, one run each): baseline %.1f M, quenzo %.1f M "
                "(target %s), ratio %.3f\n",
                std::max(1, Escala), base / 1e6, prog / 1e6, Escala > 1 ? "<= the baseline's" : "<= 60 M", prog / base);
    return 0;
}

struct TSeries {
    std::vector<double> Mapped, Settled, Cpu, PeakKb;
    void Add(const TRun& r)
    {
        Mapped.push_back(r.MappedMs);
        Settled.push_back(r.SettledMs);
        Cpu.push_back(r.CpuMs);
        PeakKb.push_back(double(r.PeakKb));
    }
};

// The median of the per-round ratios with its quartiles: both programs of a round saw the
// same machine, so the ratio's spread says how far one run's figure can be trusted.
void PrintRatio(const char* name, const std::vector<double>& program, const std::vector<double>& baseline,
                const char* target)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < program.size(); ++i)
        ratios.push_back(program[i] / baseline[i]);
    std::printf("  %-8s quenzo/baseline: median %.3f, quartiles %.3f .. %.3f%s\n", name, Median(ratios),
                Quantile(ratios, 0.25), Quantile(ratios, 0.75), target);
}

int Compare(int rounds, const std::string& baseline, const std::string& program)
{
    TSeries base, prog;
    for (int round = 0; round < rounds; ++round) {
        // Alternate which program goes first, so neither always inherits a warm cache.
        bool baseFirst = round % 2 == 0;
        TRun a = MeasureOnce(baseFirst ? baseline : program);
        TRun b = MeasureOnce(baseFirst ? program : baseline);
        const TRun& rb = baseFirst ? a : b;
        const TRun& rp = baseFirst ? b : a;
        if (rb.SettledMs < 0 || rp.SettledMs < 0)
            return 1;
        base.Add(rb);
        prog.Add(rp);
        std::printf("round %2d  baseline mapped %6.1f settled %6.1f cpu %5.1f ms peak %6ld KiB | "
                    "quenzo mapped %6.1f settled %6.1f cpu %5.1f ms peak %6ld KiB\n",
                    round + 1, rb.MappedMs, rb.SettledMs, rb.CpuMs, rb.PeakKb, rp.MappedMs, rp.SettledMs, rp.CpuMs,
                    rp.PeakKb);
    }
    std::printf("\nmedians over %d rounds at %dx, a fresh X server and session bus for every start (cpu: the whole "
                "process, ended threads included, exec to settled and %lld ms quiet)\n", rounds, std::max(1, Escala),
                (long long)QuietSpell.count());
    std::printf("  baseline: mapped %6.1f ms  settled %6.1f ms  cpu %5.1f ms  peak RSS %7.0f KiB\n", Median(base.Mapped),
                Median(base.Settled), Median(base.Cpu), Median(base.PeakKb));
    std::printf("  quenzo:   mapped %6.1f ms  settled %6.1f ms  cpu %5.1f ms  peak RSS %7.0f KiB\n", Median(prog.Mapped),
                Median(prog.Settled), Median(prog.Cpu), Median(prog.PeakKb));
    PrintRatio("mapped", prog.Mapped, base.Mapped, "");
    PrintRatio("settled", prog.Settled, base.Settled, " (target <= 0.90)");
    PrintRatio("cpu", prog.Cpu, base.Cpu, " (target <= 0.95)");
    PrintRatio("peak RSS", prog.PeakKb, base.PeakKb, " (target <= 1.03)");
    return 0;
}

int Idle(int seconds, const std::string& program)
{
    TSessao sessao;
    if (!sessao.Abre())
        return 1;
    Display* dpy = sessao.X.Dpy;
    const int damageEvent = sessao.DamageEvent;
    TWatch w{dpy, damageEvent};
    w.Start = Clock::now();
    w.Pid = Start(program, sessao.Partida());
    if (!WatchStartUp(w)) {
        Stop(w.Pid);
        sessao.Fecha();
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
    sessao.Fecha();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 10, idle = 0;
    std::string baseline, program, callgrind;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--rounds") rounds = std::atoi(argv[i + 1]);
        else if (key == "--idle") idle = std::atoi(argv[i + 1]);
        else if (key == "--baseline") baseline = argv[i + 1];
        else if (key == "--program") program = argv[i + 1];
        else if (key == "--cores") Nucleos = argv[i + 1];
        else if (key == "--callgrind") callgrind = argv[i + 1];
        else if (key == "--x-cores") NucleosX = argv[i + 1];
        else if (key == "--scale") Escala = std::atoi(argv[i + 1]);
    }
    if (program.empty() || (!idle && baseline.empty())) {
        std::fprintf(stderr,
                     "usage: %s --rounds N --baseline PROG --program PROG | --idle S --program PROG | "
                     "--callgrind DIR --baseline PROG --program PROG, each with [--scale S] [--cores LIST] "
                     "[--x-cores LIST]\n",
                     argv[0]);
        return 2;
    }
    XSetErrorHandler(IgnoreXError);
    if (!callgrind.empty())
        return MedeComCallgrind(callgrind, baseline, program);
    return idle ? Idle(idle, program) : Compare(rounds, baseline, program);
}
