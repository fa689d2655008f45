#include "window/cursors.h"

#include <QWidget>
#include <utility>

#include "app_art.h"

namespace {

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
            std::exchange(trabalho_, {})();
            deleteLater();
        }
        return false;
    }

private:
    QEvent::Type tipo_;
    std::function<void()> trabalho_;
};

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
