// Command benchmark: starts the program on an X server (Xvfb), sends it input through
// XTEST as a player would, and reads back for every command the CPU time the program
// spent on it (all threads, from /proc) and the time from the input to the last pixel of
// its answer (DAMAGE on the window). Then it starts many new games and reports threads
// and resident memory against the start.
//
//   play_probe --program PROG [--reps N] [--new-games M] [--first-keys K] [--scale S] [--cores LIST] [--x-cores LIST]
//   play_probe --callgrind DIR --program PROG [--scale S] [--cores LIST] [--x-cores LIST]
//
// The program has an X server and a session bus of its own and runs on the cores given (as
// taskset takes them), the server on the X cores; --scale S runs it with QT_SCALE_FACTOR=S.
// A press and its release go 80 ms apart, as a person's do; the time to the pixels counts
// from the input that makes the command (a key's press, a click's release), the CPU from the
// press. The first pause is shown apart from the rest: it may load what the later ones find
// ready. So is the first key of a process, which K fresh starts measure (each its own X
// server), a different key each time, beside the same key pressed again; and apart, the
// first key on a server that has had none from XTEST's keyboard, for which the server
// announces a new keyboard.
//
// A pair is taken by keys: F5 shows a free pair and goes to one of its tiles, C goes to a
// tile of the same face, Space selects it, C goes to its partner and Space takes the pair;
// Ctrl+Z puts it back for the next round.
//
// The game is first made unranked (a hint), so the clock's tick never falls into a
// measure; a new game starts the clock again, but the next command comes long before its
// first tick.
//
// With --callgrind the program runs once under callgrind, counting nothing until it has
// settled and had its hint, and then the instructions of each command alone: the first
// pause, a resume, a later pause and its resume, a shuffle and, last, a new game, which
// starts the clock again; the load of the machine does not move them.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <cstdio>
#include <utility>

#include "../probe_common.h"

namespace {

using namespace probe;

// The answer to one input is over once the window has had no damage for this long.
constexpr auto QuietSpell = std::chrono::milliseconds(60);
constexpr auto GiveUp = std::chrono::seconds(20);
// Between a press and its release, as a person presses a key or a button.
constexpr auto TempoPressionado = std::chrono::milliseconds(80);

// Where the board lies in the window, in logical pixels: the menu bar is the rest of the
// window's height.
constexpr int ClientHeight = 490;
// The top tile (slot 143), always free, and a tile of the top row of layer 0 with tiles on
// both sides, never free: a click there takes the selection away. Both points lie more
// than the double-click distance apart, so quick clicks are never taken for one.
constexpr int TopTileX = 288 + 26, TopTileY = 209 + 25;
constexpr int HeldTileX = 244 + 26, HeldTileY = 58 + 25;

struct TProgram {
    Display* Dpy = nullptr;
    TServidorX X;
    int Escala = 0;
    std::string NucleosX;
    bool TecladoUsado = true;   // XTEST's keyboard has typed before the program starts
    int DamageEvent = 0;
    pid_t Pid = 0;
    Window Main = 0;
    int MenuHeight = 0;
    int RootX = 0, RootY = 0;
    std::string Nucleos;
    TBarramento Barramento;
};

struct TSample {
    double CpuMs;
    double LatencyMs;   // input sent to the last damage of the answer; < 0 without damage
};

void Drain(Display* dpy)
{
    XSync(dpy, False);
    while (XPending(dpy)) {
        XEvent ev;
        XNextEvent(dpy, &ev);
    }
}

// Waits for the end of the current burst of damage; returns the time of its last damage,
// or the start when none came.
Clock::time_point QuietAfter(TProgram& p, Clock::time_point since, Clock::duration quiet)
{
    Clock::time_point last = since;
    bool any = false;
    for (;;) {
        const auto deadline = (any ? last : since) + quiet;
        if (!WaitForEvent(p.Dpy, deadline))
            break;
        XEvent ev;
        XNextEvent(p.Dpy, &ev);
        if (ev.type == p.DamageEvent + XDamageNotify) {
            last = Clock::now();
            any = true;
        }
    }
    return any ? last : since;
}

// Damage that comes while an input is still being sent belongs to its answer.
struct TEntrada {
    Clock::time_point Disparo;   // when the input that makes the command was sent
    Clock::time_point UltimoDano;
    bool Danificou = false;
};

void EsperaPressionado(TProgram& p, TEntrada& in)
{
    const auto end = Clock::now() + TempoPressionado;
    while (WaitForEvent(p.Dpy, end)) {
        XEvent ev;
        XNextEvent(p.Dpy, &ev);
        if (ev.type == p.DamageEvent + XDamageNotify) {
            in.UltimoDano = Clock::now();
            in.Danificou = true;
        }
    }
}

// Returns when the key is released; the command runs on the press. fast leaves no time
// between press and release, for the many new games of the memory count.
TEntrada Key(TProgram& p, KeySym sym, bool fast = false)
{
    const KeyCode code = XKeysymToKeycode(p.Dpy, sym);
    TEntrada in;
    XTestFakeKeyEvent(p.Dpy, code, True, CurrentTime);
    XFlush(p.Dpy);
    in.Disparo = Clock::now();
    if (!fast)
        EsperaPressionado(p, in);
    XTestFakeKeyEvent(p.Dpy, code, False, CurrentTime);
    XFlush(p.Dpy);
    return in;
}

// The key with Control held, as Ctrl+Z is typed.
TEntrada KeyComControl(TProgram& p, KeySym sym)
{
    const KeyCode control = XKeysymToKeycode(p.Dpy, XK_Control_L);
    XTestFakeKeyEvent(p.Dpy, control, True, CurrentTime);
    TEntrada in = Key(p, sym);
    XTestFakeKeyEvent(p.Dpy, control, False, CurrentTime);
    XFlush(p.Dpy);
    return in;
}

// A click is made on the release.
TEntrada Click(TProgram& p, int x, int y)
{
    TEntrada in;
    const int escala = std::max(1, p.Escala);
    XTestFakeMotionEvent(p.Dpy, -1, p.RootX + x * escala, p.RootY + p.MenuHeight + y * escala, CurrentTime);
    XTestFakeButtonEvent(p.Dpy, 1, True, CurrentTime);
    XFlush(p.Dpy);
    EsperaPressionado(p, in);
    XTestFakeButtonEvent(p.Dpy, 1, False, CurrentTime);
    XFlush(p.Dpy);
    in.Disparo = Clock::now();
    in.Danificou = false;   // what the press drew is not the click's answer
    return in;
}

template <typename Input>
TSample Measure(TProgram& p, Input input)
{
    Drain(p.Dpy);
    const double cpu0 = CpuSeconds(p.Pid);
    const TEntrada in = input();
    const auto after = Clock::now();
    const auto last = QuietAfter(p, after, QuietSpell);
    const double cpu1 = CpuSeconds(p.Pid);
    double latency = -1;
    if (last != after)
        latency = Ms(last - in.Disparo);
    else if (in.Danificou)
        latency = Ms(in.UltimoDano - in.Disparo);
    return {1000 * (cpu1 - cpu0), latency};
}

struct TSeries {
    const char* Name;
    std::vector<TSample> Samples;
};

void Print(const TSeries& s)
{
    std::vector<double> cpu, latency;
    int silent = 0;
    for (const TSample& x : s.Samples) {
        cpu.push_back(x.CpuMs);
        if (x.LatencyMs < 0)
            ++silent;
        else
            latency.push_back(x.LatencyMs);
    }
    std::printf("%-22s %4zu  cpu ms median %6.3f  p90 %6.3f  mean %6.3f | input to pixels ms median %6.2f  p90 %6.2f  "
                "worst %6.2f%s\n",
                s.Name, s.Samples.size(), Median(cpu), Quantile(cpu, 0.9),
                cpu.empty() ? 0.0 : [&] { double t = 0; for (double c : cpu) t += c; return t / double(cpu.size()); }(),
                Median(latency), Quantile(latency, 0.9), latency.empty() ? 0.0 : *std::max_element(latency.begin(), latency.end()),
                silent ? "  (some inputs drew nothing)" : "");
}

void PrintProcess(const char* when, pid_t pid)
{
    std::printf("%-28s threads %3ld  RSS %7ld KiB  peak %7ld KiB\n", when, ProcStatusKb(pid, "Threads:"),
                ProcStatusKb(pid, "VmRSS:"), ProcStatusKb(pid, "VmHWM:"));
}

// Stops the program, its bus and its X server.
void Fecha(TProgram& p)
{
    if (p.Pid > 0)
        Stop(p.Pid);
    p.Pid = 0;
    p.Barramento.Para();
    p.X.Para();
    p.Dpy = nullptr;
}

// Starts the program under the command given (none, or valgrind's) with a bus of its own,
// waits for its main window and its first quiet spell (shorter than the clock's second,
// which ticks until the hint), and gives the window the keyboard. False, the program
// stopped, when no window came by the deadline.
bool Abre(TProgram& p, const std::string& program, std::vector<std::string> prefixo, Clock::duration prazo)
{
    int damageError = 0, xtest = 0, major = 1, minor = 1;
    if (!p.X.Inicia(p.NucleosX) || !XDamageQueryExtension(p.X.Dpy, &p.DamageEvent, &damageError) ||
        !XTestQueryExtension(p.X.Dpy, &xtest, &xtest, &major, &minor)) {
        std::fprintf(stderr, "no X server with DAMAGE and XTEST could be started (Xvfb)\n");
        p.X.Para();
        return false;
    }
    p.Dpy = p.X.Dpy;
    if (p.TecladoUsado) {
        // The server's keyboard is XTEST's from here on, as a desktop's is the one typed on.
        const KeyCode shift = XKeysymToKeycode(p.Dpy, XK_Shift_L);
        XTestFakeKeyEvent(p.Dpy, shift, True, CurrentTime);
        XTestFakeKeyEvent(p.Dpy, shift, False, CurrentTime);
    }
    XDamageQueryVersion(p.Dpy, &major, &minor);
    XSync(p.Dpy, True);
    p.Barramento.Inicia(p.Nucleos);
    p.Pid = Start(program, {p.Nucleos, p.Barramento.Endereco, std::move(prefixo), p.X.Nome, p.Escala});
    p.Main = WaitForMainWindow(p.Dpy, p.Pid, Clock::now() + prazo);
    if (!p.Main) {
        std::fprintf(stderr, "%s: no window\n", program.c_str());
        Fecha(p);
        return false;
    }
    XDamageCreate(p.Dpy, p.Main, XDamageReportRawRectangles);
    QuietAfter(p, Clock::now(), std::chrono::milliseconds(500));
    XWindowAttributes attrs;
    XGetWindowAttributes(p.Dpy, p.Main, &attrs);
    p.MenuHeight = attrs.height - ClientHeight * std::max(1, p.Escala);
    Window child;
    XTranslateCoordinates(p.Dpy, p.Main, DefaultRootWindow(p.Dpy), 0, 0, &p.RootX, &p.RootY, &child);
    XSetInputFocus(p.Dpy, p.Main, RevertToParent, CurrentTime);
    XSync(p.Dpy, False);
    usleep(200 * 1000);
    return true;
}

// The first key of each of n fresh processes, a different key each time, and the same key
// pressed once more: what a process pays once, on its first key, is the difference. Each
// start is made twice. Once on a server whose keyboard has typed before, as a desktop's
// has when a program starts: a lone Shift goes first. Once on a server that has had no key
// from XTEST's keyboard: its first key switches the server's keyboard from the core
// device to XTEST's, which tells every program of a new keyboard, and the toolkit reads
// the keyboard map again (as after any switch of keyboards).
int PrimeirasTeclas(TProgram& p, const std::string& program, int n)
{
    const KeySym teclas[] = {XK_F5, XK_Right, XK_Tab, XK_Home};
    TSeries usado{"first key of a process", {}}, trocado{"first key, new keyboard", {}},
        segunda{"the same key again", {}};
    for (int i = 0; i < 2 * n; ++i) {
        p.TecladoUsado = i % 2 == 0;
        if (!Abre(p, program, {}, GiveUp))
            return 1;
        const KeySym tecla = teclas[i / 2 % 4];
        (p.TecladoUsado ? usado : trocado).Samples.push_back(Measure(p, [&] { return Key(p, tecla); }));
        if (p.TecladoUsado)
            segunda.Samples.push_back(Measure(p, [&] { return Key(p, tecla); }));
        Fecha(p);
    }
    p.TecladoUsado = true;
    std::printf("%d fresh starts of each kind, each its own X server, keys F5, Right, Tab and Home in turn (first "
                "key: target <= 1.0 ms p90; a new keyboard: the server's first key from XTEST)\n", n);
    Print(usado);
    Print(segunda);
    Print(trocado);
    return 0;
}

int Run(TProgram& p, const std::string& program, int reps, int newGames)
{
    if (!Abre(p, program, {}, GiveUp))
        return 1;
    PrintProcess("at start", p.Pid);

    Measure(p, [&] { return Key(p, XK_F5); });   // unranked: the clock stops for good
    TSeries select{"click (select)", {}}, clear{"click (not free)", {}}, f3{"F3 shuffle", {}},
        f5{"F5 hint", {}}, par{"pair taken (Space)", {}}, desfaz{"Ctrl+Z undo", {}},
        f4first{"F4 first pause", {}}, f4on{"F4 pause, later", {}}, f4off{"F4 resume", {}}, f2{"F2 new game", {}};
    for (int i = 0; i < reps; ++i) {
        select.Samples.push_back(Measure(p, [&] { return Click(p, TopTileX, TopTileY); }));
        clear.Samples.push_back(Measure(p, [&] { return Click(p, HeldTileX, HeldTileY); }));
    }
    for (int i = 0; i < reps; ++i)
        f3.Samples.push_back(Measure(p, [&] { return Key(p, XK_F3); }));
    for (int i = 0; i < reps; ++i) {
        f5.Samples.push_back(Measure(p, [&] { return Key(p, XK_F5); }));
        Measure(p, [&] { return Key(p, XK_c); });
        Measure(p, [&] { return Key(p, XK_space); });
        Measure(p, [&] { return Key(p, XK_c); });
        par.Samples.push_back(Measure(p, [&] { return Key(p, XK_space); }));
        desfaz.Samples.push_back(Measure(p, [&] { return KeyComControl(p, XK_z); }));
    }
    for (int i = 0; i < reps; ++i) {
        (i == 0 ? f4first : f4on).Samples.push_back(Measure(p, [&] { return Key(p, XK_F4); }));
        f4off.Samples.push_back(Measure(p, [&] { return Key(p, XK_F4); }));
    }
    for (int i = 0; i < reps; ++i)
        f2.Samples.push_back(Measure(p, [&] { return Key(p, XK_F2); }));
    std::printf("%d repetitions each (cpu: the whole program, ended threads included, from the input to %lld ms "
                "after its last damage)\n",
                reps, (long long)QuietSpell.count());
    for (const TSeries* s : {&select, &clear, &f3, &f5, &par, &desfaz, &f4first, &f4on, &f4off, &f2})
        Print(*s);

    PrintProcess("after the measures", p.Pid);
    const long rssBefore = ProcStatusKb(p.Pid, "VmRSS:");
    for (int i = 0; i < newGames; ++i) {
        Drain(p.Dpy);
        const auto t0 = Clock::now();
        Key(p, XK_F2, true);
        QuietAfter(p, t0, std::chrono::milliseconds(5));
    }
    QuietAfter(p, Clock::now(), std::chrono::milliseconds(200));
    char when[64];
    std::snprintf(when, sizeof when, "after %d more new games", newGames);
    PrintProcess(when, p.Pid);
    std::printf("RSS change over those new games: %+ld KiB (target within 100 kB)\n",
                ProcStatusKb(p.Pid, "VmRSS:") - rssBefore);
    Fecha(p);
    return 0;
}

// Runs callgrind_control with these arguments for the program and waits for it.
bool ControlaCallgrind(pid_t pid, const char* acao)
{
    const std::string alvo = std::to_string(pid);
    const pid_t filho = fork();
    if (filho == 0) {
        const int nulo = open("/dev/null", O_WRONLY);
        if (nulo >= 0) {
            dup2(nulo, STDOUT_FILENO);
            dup2(nulo, STDERR_FILENO);
        }
        execlp("callgrind_control", "callgrind_control", acao, alvo.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int estado = 0;
    return filho > 0 && waitpid(filho, &estado, 0) == filho && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

int MedeComCallgrind(TProgram& p, const std::string& program, const std::string& dir)
{
    // Under callgrind everything is some fifty times slower; the quiet spell must still be
    // shorter than the clock's second, which a new game starts again.
    constexpr auto Silencio = std::chrono::milliseconds(900);
    const std::string out = dir + "/callgrind.play";
    if (!Abre(p, program, {"valgrind", "--tool=callgrind", "--quiet", "--instr-atstart=no", "--callgrind-out-file=" + out},
              std::chrono::seconds(240)))
        return 1;
    const auto Comando = [&](KeySym tecla) {
        Drain(p.Dpy);
        Key(p, tecla);
        QuietAfter(p, Clock::now(), Silencio);
    };
    Comando(XK_F5);   // unranked, as in the timed measures
    const struct { const char* Nome; KeySym Tecla; } comandos[] = {
        {"first pause", XK_F4}, {"resume", XK_F4}, {"later pause", XK_F4}, {"resume", XK_F4},
        {"F3 shuffle", XK_F3}, {"F2 new game", XK_F2},
    };
    bool certo = ControlaCallgrind(p.Pid, "--instr=on") && ControlaCallgrind(p.Pid, "--zero");
    std::printf("instructions of each command (callgrind, one run):");
    int dump = 0;
    for (const auto& c : comandos) {
        Comando(c.Tecla);
        certo = certo && ControlaCallgrind(p.Pid, "--dump");
        const double n = certo ? InstrucoesDoCallgrind(out + "." + std::to_string(++dump)) : -1;
        std::printf("  %s %.2f M", c.Nome, n / 1e6);
        certo = certo && n >= 0;
    }
    std::printf("  (first pause: target <= 1.5 M)\n");
    Fecha(p);
    if (!certo)
        std::fprintf(stderr, "callgrind gave no counts\n");
    return certo ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    int reps = 40, newGames = 2000, primeiras = 0;
    std::string program, callgrind;
    TProgram p;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--reps") reps = std::atoi(argv[i + 1]);
        else if (key == "--new-games") newGames = std::atoi(argv[i + 1]);
        else if (key == "--first-keys") primeiras = std::atoi(argv[i + 1]);
        else if (key == "--program") program = argv[i + 1];
        else if (key == "--cores") p.Nucleos = argv[i + 1];
        else if (key == "--x-cores") p.NucleosX = argv[i + 1];
        else if (key == "--scale") p.Escala = std::atoi(argv[i + 1]);
        else if (key == "--callgrind") callgrind = argv[i + 1];
    }
    if (program.empty()) {
        std::fprintf(stderr, "usage: %s --program PROG [--reps N] [--new-games M] [--first-keys K] [--scale S] "
                             "[--cores LIST] [--x-cores LIST]\n", argv[0]);
        return 2;
    }
    XSetErrorHandler(IgnoreXError);
    if (!callgrind.empty())
        return MedeComCallgrind(p, program, callgrind);
    if (primeiras > 0 && PrimeirasTeclas(p, program, primeiras) != 0)
        return 1;
    return Run(p, program, reps, newGames);
}
