#include "board/quadro.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "board/board_view.h"
#include "board/imagem_peca.h"
#include "board/pintura_direta.h"

namespace {

// Up to this many changed rectangles are repainted each on its own; past it (a new game,
// a shuffle) the toolkit's union of ever more rectangles costs more than repainting the
// one rectangle around them all.
constexpr int RetangulosSeparados = 8;

} // namespace

TQuadro::TQuadro(QWidget* parent) : QWidget(parent)
{
    // Every pixel is painted here: nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    pecas_.reserve(SlotCount);
}

TQuadro::~TQuadro() = default;

TImagemPeca& TQuadro::CriaPeca(QPoint lugar)
{
    pecas_.push_back(std::make_unique<TImagemPeca>([this](const QRect& r) { MarcaAlterado(r); }, TSlotIndex(pecas_.size()), lugar));
    MarcaAlterado(pecas_.back()->Retangulo());
    return *pecas_.back();
}

const TImagemPeca* TQuadro::PecaEm(QPoint ponto) const
{
    // A later tile lies in front of every earlier one, see-through pixels included.
    for (auto it = pecas_.rbegin(); it != pecas_.rend(); ++it)
        if ((*it)->Visivel() && (*it)->Retangulo().contains(ponto))
            return it->get();
    return nullptr;
}

void TQuadro::MarcaAlterado(const QRect& retangulo)
{
    const QRect antes = alterado_;
    alterado_ |= retangulo;
    if (++alteracoes_ <= RetangulosSeparados)
        update(retangulo);
    else if (alteracoes_ == RetangulosSeparados + 1 || alterado_ != antes)
        update(alterado_);   // what it holds already is asked for
}

void TQuadro::paintEvent(QPaintEvent* event)
{
    alterado_ = QRect();
    alteracoes_ = 0;

    QPainter painter(this);
    if (AoPintarFundo)
        AoPintarFundo(painter, event->rect());
    else
        painter.fillRect(event->rect(), QColor(CorJanela));
    // In slot order: a later tile over an earlier one.
    const QRegion& regiao = event->region();
    const QRect limites = event->rect();
    const TPinturaDireta direta(painter, regiao);
    for (const auto& peca : pecas_) {
        const QRect r = peca->Retangulo();
        if (!peca->Visivel() || !limites.intersects(r) || !regiao.intersects(r))
            continue;
        const TFiguraPeca* figura = peca->Pintura();
        if (figura && !direta.Copia(*figura, r.topLeft()))
            painter.drawImage(r.topLeft(), figura->Imagem());
    }
    if (AoPintarPorCima)
        AoPintarPorCima(painter);
}

void TQuadro::mousePressEvent(QMouseEvent* event)
{
    clique_.Pressiona(*event);
    pressionada_ = PecaEm(event->position().toPoint());
}

void TQuadro::mouseReleaseEvent(QMouseEvent* event)
{
    // The place of a click is the tile pressed on.
    const TImagemPeca* peca = pressionada_;
    pressionada_ = nullptr;
    if (!clique_.Solta(*event, peca && peca->Visivel() && peca->Retangulo().contains(event->position().toPoint())))
        return;
    if (AoClicarPeca)
        AoClicarPeca(*pecas_[peca->Slot()]);
}

void TQuadro::mouseDoubleClickEvent(QMouseEvent*)
{
    clique_.DuploClique();
    pressionada_ = nullptr;
}
