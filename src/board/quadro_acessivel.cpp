#include "board/quadro_acessivel.h"

#include "board/aviso_acessivel.h"
#include "board/board_cursor.h"
#include "board/board_keys.h"
#include "board/leitor_de_tela.h"
#include "board/lista_pecas.h"
#include "board/peca_acessivel.h"
#include "board/teclado_atual.h"

namespace {

// Up to this many changed tiles are told one by one.
constexpr std::size_t PecasUmaAUma = 4;

TQuadroAcessivel* QuadroAcessivel(QWidget& quadro)
{
    return dynamic_cast<TQuadroAcessivel*>(QAccessible::queryAccessibleInterface(&quadro));
}

// Someone listens: a reader through the toolkit's bridge, or a test.
bool Ouvido()
{
    return QAccessible::isActive() || EnvioAcessivel();
}

void Envia(QAccessibleInterface* interface, QAccessible::Event tipo)
{
    if (!interface)
        return;
    if (EnvioAcessivel()) {
        EnvioAcessivel()(interface, tipo);
        return;
    }
    QAccessibleEvent evento(interface, tipo);
    QAccessible::updateAccessibility(&evento);
}

} // namespace

// A filler, which Orca names without a role: "Tabuleiro", not "Tabuleiro painel", each time
// the board takes the focus back.
TQuadroAcessivel::TQuadroAcessivel(QWidget* quadro) : QAccessibleWidget(quadro, QAccessible::Client, QStringLiteral("Tabuleiro"))
{
    lista_ = QAccessible::registerAccessibleInterface(new TListaPecas(quadro));
    aviso_ = QAccessible::registerAccessibleInterface(new TAvisoAcessivel(quadro, false));
    for (QAccessible::Id& eco : ecos_)
        eco = QAccessible::registerAccessibleInterface(new TAvisoAcessivel(quadro, true));
}

TQuadroAcessivel::~TQuadroAcessivel()
{
    QAccessible::deleteAccessibleInterface(lista_);
    QAccessible::deleteAccessibleInterface(aviso_);
    for (QAccessible::Id eco : ecos_)
        QAccessible::deleteAccessibleInterface(eco);
}

QAccessibleInterface* TQuadroAcessivel::ProximoEco()
{
    static_cast<TAvisoAcessivel*>(QAccessible::accessibleInterface(ecos_[eco_]))->Focado(false);
    eco_ = 1 - eco_;
    auto* eco = static_cast<TAvisoAcessivel*>(QAccessible::accessibleInterface(ecos_[eco_]));
    eco->Focado(true);
    return eco;
}

TListaPecas* TQuadroAcessivel::Lista() const
{
    return static_cast<TListaPecas*>(QAccessible::accessibleInterface(lista_));
}

QAccessibleInterface* TQuadroAcessivel::Aviso() const
{
    return QAccessible::accessibleInterface(aviso_);
}

int TQuadroAcessivel::childCount() const
{
    return QAccessibleWidget::childCount() + 2;
}

QAccessibleInterface* TQuadroAcessivel::child(int i) const
{
    const int proprios = QAccessibleWidget::childCount();
    if (i < proprios)
        return QAccessibleWidget::child(i);
    if (i == proprios)
        return Lista();
    return i == proprios + 1 ? Aviso() : nullptr;
}

int TQuadroAcessivel::indexOfChild(const QAccessibleInterface* filho) const
{
    const int proprios = QAccessibleWidget::childCount();
    if (filho == Lista())
        return proprios;
    if (filho == Aviso())
        return proprios + 1;
    return QAccessibleWidget::indexOfChild(filho);
}

QAccessibleInterface* TQuadroAcessivel::focusChild() const
{
    if (widget()->hasFocus() && TecladoAtual() && PecaVisivel(TecladoAtual()->Cursor()))
        return Lista()->Peca(TecladoAtual()->Cursor());
    return QAccessibleWidget::focusChild();
}

TEnvioAcessivel& EnvioAcessivel()
{
    static TEnvioAcessivel envio;
    return envio;
}

void AcessivelCursorMudou(QWidget& quadro)
{
    if (!Ouvido() || !quadro.hasFocus())
        return;
    TQuadroAcessivel* acessivel = QuadroAcessivel(quadro);
    if (acessivel && TecladoAtual() && PecaVisivel(TecladoAtual()->Cursor()))
        Envia(acessivel->Lista()->Peca(TecladoAtual()->Cursor()), QAccessible::Focus);
}

void AcessivelPecasMudaram(QWidget& quadro, const std::vector<TSlotIndex>& mudadas)
{
    if (!Ouvido())
        return;
    TQuadroAcessivel* acessivel = QuadroAcessivel(quadro);
    if (!acessivel)
        return;
    // A pair, a selection, a hint: each tile on its own. A new deal or a shuffle changes
    // most of the board: one event for the whole list, or a reader would be flooded with
    // hundreds and drop what comes after them.
    // The toolkit's bridge passes no model reset on, so the one event is a change of the
    // list's children, which has a reader read the list afresh.
    if (mudadas.size() > PecasUmaAUma) {
        if (QAccessibleInterface* primeira = acessivel->Lista()->child(0))
            Envia(primeira, QAccessible::ObjectCreated);
        return;
    }
    for (TSlotIndex slot : mudadas) {
        TPecaAcessivel* peca = acessivel->Lista()->Peca(slot);
        Envia(peca, GameState.States[slot] == ssRemoved ? QAccessible::ObjectHide : QAccessible::ObjectShow);
        Envia(peca, QAccessible::DescriptionChanged);
        Envia(peca, QAccessible::Selection);
    }
}

// Orca has queued its echo of the key by now, and would speak a notification after it: the
// next key, pressed as soon as a player knows what to do, stops it all before the outcome
// is heard. Moved onto a descendant of the tile it stands on, it stops the echo and speaks
// the notice at once, and the tile afterwards. Every reader also gets the notification's
// new name, which Orca leaves alone as it stands elsewhere.
void AcessivelAvisou(QWidget& quadro)
{
    if (!Ouvido())
        return;
    TQuadroAcessivel* acessivel = QuadroAcessivel(quadro);
    if (!acessivel)
        return;
    Envia(acessivel->Aviso(), QAccessible::NameChanged);
    const TTecladoTabuleiro* teclado = TecladoAtual();
    QAccessibleInterface* focada = quadro.hasFocus() && teclado && PecaVisivel(teclado->Cursor())
                                       ? acessivel->Lista()->Peca(teclado->Cursor())
                                       : nullptr;
    if (focada && !EnvioAcessivel() && MudaDescendenteAtivo(focada, acessivel->ProximoEco()))
        return;
    Envia(acessivel->Aviso(), QAccessible::ObjectShow);
}
