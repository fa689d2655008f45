// The main window's clock and pause.

#include "window/main_window.h"

#include <QAction>
#include <QTimer>

#include "board/quadro.h"
#include "rules/clock.h"
#include "window/commands.h"
#include "window/pause_cover.h"

void TFTabuleiro::CriaRelogio()
{
    Contador = new QTimer(this);
    Contador->setInterval(IntervaloContador);
    QObject::connect(Contador, &QTimer::timeout, this, [this] { ContadorTimer(); });

    Panel1 = new TCapaPausa(Quadro, QRect(0, AlturaBarraControle, LarguraCliente, TopoStatus - AlturaBarraControle));
}

void TFTabuleiro::ContadorTimer()
{
    // At 60:59 the tick changes nothing: the panel already shows that time.
    if (AvancaRelogio())
        Paineis[PainelTempo]->setText(QString::fromStdString(GameState.TimeText.str()));
}

void TFTabuleiro::AoHabilitarContador(bool habilitado)
{
    // Switching on restarts the interval, also for a timer that is running: the clock of
    // a new game then counts from the new game, not from the last tick of the old one.
    if (habilitado)
        Contador->start();
    else
        Contador->stop();
}

void TFTabuleiro::AoAlternarPausa()
{
    // The rules have toggled Paused already; the game runs now exactly when it is false.
    const bool rodando = !GameState.Paused;
    Pausa1->setChecked(GameState.Paused);
    Desordenar1->setEnabled(rodando);
    Desfazer1->setEnabled(rodando && GameState.Moves > 0);
    Dica1->setEnabled(rodando);
    Panel1->setVisible(GameState.Paused);
    if (GameState.Paused)
        Panel1->raise();
    if (!GameState.Unranked)
        AoHabilitarContador(rodando);
}
