#include "window/clock.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QMouseEvent>
#include <QTimer>

#include "window/board_view.h"
#include "window/board_widget.h"
#include "window/commands.h"
#include "window/fonts.h"
#include "window/main_window.h"

std::string TextoTempo(int minutos, int segundos)
{
    auto doisDigitos = [](int valor) {
        std::string texto = std::to_string(valor).substr(0, 2);
        return valor < 10 ? "0" + texto : texto;
    };
    return doisDigitos(minutos) + ":" + doisDigitos(segundos);
}

bool AvancaRelogio()
{
    TGameState& g = GameState;
    if (g.Minutes >= MinutosMaximos && g.Seconds >= SegundosMaximos)
        return false;
    g.HalfTicks = std::int8_t(g.HalfTicks + 1);
    if (g.HalfTicks >= MeiosPorSegundo) {
        g.HalfTicks = 0;
        g.Seconds = std::int8_t(g.Seconds + 1);
    }
    if (g.Seconds >= 60) {
        g.Seconds = 0;
        g.Minutes = std::int8_t(g.Minutes + 1);
    }
    g.TimeText = TextoTempo(g.Minutes, g.Seconds);
    return true;
}

TCapaPausa::TCapaPausa(QWidget* parent) : QLabel(QString::fromUtf8(TextoPausa), parent)
{
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setFont(FonteSubstituta(FonteJanela, AlturaFontePausa));
    QPalette cores = palette();
    cores.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(cores);
}

void TCapaPausa::mousePressEvent(QMouseEvent* event)
{
    pressionada_ = event->button() == Qt::LeftButton;
}

void TCapaPausa::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clique = pressionada_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressionada_ = false;
    if (clique)
        QApplication::beep();
}

void TCapaPausa::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double click is no click: one beep for the double click.
    pressionada_ = false;
}

void TFTabuleiro::CriaRelogio()
{
    Contador = new QTimer(this);
    Contador->setInterval(IntervaloContador);
    QObject::connect(Contador, &QTimer::timeout, this, [this] { ContadorTimer(); });

    Panel1 = new TCapaPausa(Quadro);
    Panel1->setGeometry(0, AlturaBarraControle, LarguraCliente, TopoStatus - AlturaBarraControle);
    Panel1->hide();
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
