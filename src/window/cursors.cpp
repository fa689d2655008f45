/*
 * Keeps one process-wide set of cursors and runs one-off work on a widget's first event of a given
 * type. Until Carrega runs, the set holds the toolkit's standard shapes. Loading replaces the
 * others at once but only discards the hand, which Mao builds when next asked.
 */
#include "window/cursors.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QWidget>
#include <utility>

#include "app_art.h"

namespace {

// A child of the widget it watches, so it goes with the widget if the event never comes.
class TNaPrimeiraVez : public QObject {
public:
    TNaPrimeiraVez(QWidget& alvo, QEvent::Type tipo, std::function<void()> trabalho)
        : QObject(&alvo), tipo_(tipo), trabalho_(std::move(trabalho))
    {
        alvo.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == parent() && evento->type() == tipo_ && trabalho_) {
            objeto->removeEventFilter(this);
            // Emptied before the call, so a matching event arriving while the work runs cannot
            // start it again.
            std::exchange(trabalho_, {})();
            deleteLater();
        }
        // Never consumes the event, so the widget still handles it.
        return false;
    }

private:
    QEvent::Type tipo_;
    std::function<void()> trabalho_;
};

// The side of the program's own cursors at 1x.
constexpr int LadoCursor = 32;

// A white arrow with a black edge, its tip at (0, 0), drawn at the density as the cursors
// of the program's resources are: a picture of the screen's own pixels.
QCursor SetaNaDensidade(int densidade)
{
    QImage figura(LadoCursor * densidade, LadoCursor * densidade, QImage::Format_ARGB32_Premultiplied);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    // The points below stay in 1x units: at density 2, x = 13 lands on pixel 26 of 64.
    p.scale(densidade, densidade);
    QPolygonF seta;
    seta << QPointF(0.5, 0.5) << QPointF(0.5, 17.5) << QPointF(4.5, 13.5) << QPointF(7.5, 20.5) << QPointF(10.5, 19.5)
         << QPointF(7.5, 12.5) << QPointF(13, 12.5);
    p.setBrush(Qt::white);
    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolygon(seta);
    p.end();
    return QCursor(QPixmap::fromImage(figura), 0, 0);
}

} // namespace

TCursores& Cursores()
{
    static TCursores cursores;
    return cursores;
}

const QCursor& TCursores::Mao()
{
    if (!mao_)
        mao_ = densidade_ > 0 ? CursorHand(densidade_) : QCursor(Qt::PointingHandCursor);
    return *mao_;
}

void TCursores::Carrega(int densidade)
{
    densidade_ = densidade;
    techno_ = CursorTechno(densidade);
    espere_ = CursorEspere(densidade);
    seta_ = densidade > 1 ? SetaNaDensidade(densidade) : QCursor(Qt::ArrowCursor);
    // Ends any reference Mao returned earlier; the next call rebuilds the hand at the new density.
    mao_.reset();
}

void CarregaCursores(int densidade)
{
    Cursores().Carrega(densidade);
}

void NaPrimeiraVez(QWidget& alvo, QEvent::Type tipo, std::function<void()> trabalho)
{
    new TNaPrimeiraVez(alvo, tipo, std::move(trabalho));
}
