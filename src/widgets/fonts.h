#pragma once
// The window descriptions ask for Windows fonts by name. Linux has none of them, so there
// each name gets a metric-alike substitute that the project installs, and the texts fit
// the panels and buttons they were laid out for; Windows has them all.

#include <QFont>
#include <functional>
#include <latch>
#include <thread>

// Registers the substitutes (none on Windows); call once after the application object exists.
void InstalaSubstitutosDeFontes();

// The font for a Windows name at a pixel height, asked for by its installed substitutes
// first, the Windows name last. The window's texts are all Latin, which each substitute
// holds itself, so it asks for no fallback faces either.
QFont FonteSubstituta(const char* nomeWindows, int pixels);

// The Windows fonts the windows are described with, each named once for every window.
inline constexpr const char* FonteJanela = "MS Sans Serif";   // menus, buttons, labels
inline constexpr const char* FonteStatus = "Verdana";         // the status bar
inline constexpr const char* FonteLetreiro = "Comic Sans MS"; // the about window's title
inline constexpr const char* FonteArial = "Arial";

// Makes the font list on a second thread while the toolkit connects to the display and
// the window is built. On Linux fontconfig first reads the board window's configuration
// and caches (it needs no application object; see font_config.h), then the toolkit lists
// its fonts (it does). Together they are the largest single piece of start-up, and the
// rest of it does not depend on them: the toolkit's own font calls wait on its lock until
// the list is done.
class TPreparoFontes {
public:
    // depois, when given, is other start-up work the window does not need at once, done on
    // the same thread after the list: a thread of its own would cost its start, a heap of
    // its own, and flushes on the other threads' cores while it maps and unmaps memory.
    explicit TPreparoFontes(std::function<void()> depois = {});
    ~TPreparoFontes();
    TPreparoFontes(const TPreparoFontes&) = delete;
    TPreparoFontes& operator=(const TPreparoFontes&) = delete;

    // The application object exists: the toolkit's list may be made now.
    void AplicacaoCriada();
    // Waits for the thread; call before the application object goes away.
    void Espera();

private:
    std::latch liberado_{1};
    bool aplicacao_ = false;
    bool liberou_ = false;
    std::thread tarefa_;
};
