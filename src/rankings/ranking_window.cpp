// The ranking window. Its layout is fixed: every label sits at a pixel position of the
// 430 x 493 client area.

#include "rankings/ranking_window.h"

#include <QAccessible>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <exception>

#include "dialogs/dialogs.h"
#include "dialogs/titulo.h"
#include "rankings/ranking_files.h"
#include "rankings/ranking_tables.h"
#include "rankings/ranking_texts.h"
#include "widgets/fonts.h"

namespace {

// Builds a fixed dialog of labels for both rankings, fills them from RankingTables and saves the
// tables when it closes. The constructor creates every label before MostraRank writes into them.
// Winners and losers share the name and time arrays, winners first and losers ten places later,
// while the tile labels exist for losers alone. The spoken rows and their rectangles are read back
// from the labels, so they follow what is displayed. OK and reject both go through accept to done,
// where the save happens.
constexpr int LarguraCliente = 430;
constexpr int AlturaCliente = 493;
const QColor CorFundo(176, 176, 255);
constexpr int PixelsFonte = 11;
constexpr int PixelsTitulo = 32;

constexpr int EsquerdaVencedores = 8;
constexpr int EsquerdaPerdedores = 257;
constexpr int TopoTitulo = 16;
constexpr int TopoPrimeiraLinha = 64;
constexpr int DeslocamentoSegundaLinha = 16;
// Ten rows fit above the button: the last starts at 64 + 40 * 9 = 424, its second line at 440, and
// the button at 460.
constexpr int PassoLinhas = 40;
constexpr int RecuoNome = 24;
constexpr int DireitaTempoVencedor = 168;
constexpr int DireitaTempoPerdedor = 417;
constexpr int EsquerdaPecas = 280;
constexpr int Linhas = RankingPlaces;

constexpr int EsquerdaBotao = 174;
constexpr int TopoBotao = 460;
constexpr int LarguraBotao = 83;
constexpr int AlturaBotao = 25;

int TopoDaLinha(int linha)
{
    return TopoPrimeiraLinha + PassoLinhas * linha;
}

// A right-aligned label keeps its right edge whatever its text.
void PoeADireita(QLabel* rotulo, const QString& texto, int direita, int topo)
{
    rotulo->setText(texto);
    // The size must follow the new text before the move, because the left edge is worked out from
    // the width: a 30-pixel time ending at 168 starts at 138.
    rotulo->adjustSize();
    rotulo->move(direita - rotulo->width(), topo);
}

}  // namespace

TFRanking::TFRanking(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FRanking"));
    setWindowTitle(QStringLiteral("Ranking"));
    setFixedSize(LarguraCliente, AlturaCliente);

    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CorFundo);
    setPalette(paleta);
    setAutoFillBackground(true);
    QFont fonte(QString::fromLatin1(FonteJanela));
    fonte.setPixelSize(PixelsFonte);
    setFont(fonte);

    QFont fonteTitulo = fonte;
    fonteTitulo.setPixelSize(PixelsTitulo);
    Titulos[0] = NovoRotulo(QStringLiteral("Label1"), QStringLiteral("Vencedores"), EsquerdaVencedores, TopoTitulo);
    Titulos[1] = NovoRotulo(QStringLiteral("Label2"), QStringLiteral("Perdedores"), EsquerdaPerdedores, TopoTitulo);
    for (QLabel* titulo : Titulos) {
        titulo->setFont(fonteTitulo);
        titulo->adjustSize();
    }

    // The rank numbers are Label3 to Label12 (winners) and Label13 to Label22 (losers).
    for (int linha = 0; linha < Linhas; ++linha) {
        const QString numero = QString::number(linha + 1);
        const int topo = TopoDaLinha(linha);
        NovoRotulo(QStringLiteral("Label%1").arg(3 + linha), numero, EsquerdaVencedores, topo);
        NovoRotulo(QStringLiteral("Label%1").arg(3 + Linhas + linha), numero, EsquerdaPerdedores, topo);
        Nome[linha] = NovoRotulo(QStringLiteral("Nome%1").arg(linha + 1), QStringLiteral("Nome"),
                               EsquerdaVencedores + RecuoNome, topo);
        Nome[Linhas + linha] = NovoRotulo(QStringLiteral("Nome%1").arg(Linhas + linha + 1), QStringLiteral("Nome"),
                                      EsquerdaPerdedores + RecuoNome, topo);
        Tempo[linha] = NovoRotulo(QStringLiteral("Tempo%1").arg(linha + 1), QString(), 0, 0);
        Tempo[Linhas + linha] = NovoRotulo(QStringLiteral("Tempo%1").arg(Linhas + linha + 1), QString(), 0, 0);
        PoeADireita(Tempo[linha], QStringLiteral("Tempo"), DireitaTempoVencedor, topo + DeslocamentoSegundaLinha);
        PoeADireita(Tempo[Linhas + linha], QStringLiteral("Tempo"), DireitaTempoPerdedor, topo + DeslocamentoSegundaLinha);
        Peca[linha] = NovoRotulo(QStringLiteral("Peca%1").arg(linha + 1), QStringLiteral("Pecas"), EsquerdaPecas,
                               topo + DeslocamentoSegundaLinha);
    }

    // Tab goes from OK to the winners, the losers and back to OK.
    for (int tabela = 0; tabela < 2; ++tabela) {
        Tabelas[tabela] = new TTabelaRanking(this, tabela);
        Tabelas[tabela]->setGeometry(RetanguloTabela(tabela).translated(-mapToGlobal(QPoint(0, 0))));
    }

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(EsquerdaBotao, TopoBotao, LarguraBotao, AlturaBotao);
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    Button1->setFocus();
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    MostraRank();
}

// Names come from files and from the player: plain text, never markup.
QLabel* TFRanking::NovoRotulo(const QString& nome, const QString& texto, int esquerda, int topo)
{
    auto* rotulo = new QLabel(texto, this);
    rotulo->setObjectName(nome);
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->move(esquerda, topo);
    rotulo->adjustSize();
    return rotulo;
}

// All ten rows of both tables, whatever the counts: a free place shows its default entry.
void TFRanking::MostraRank()
{
    for (int linha = 0; linha < Linhas; ++linha) {
        const TWinnerEntry& vencedor = RankingTables.Winners[linha];
        const TLoserEntry& perdedor = RankingTables.Losers[linha];
        const int topo = TopoDaLinha(linha) + DeslocamentoSegundaLinha;
        Nome[linha]->setText(TextoDeNome(vencedor.Nome));
        // No layout manages these labels, so each must be resized by hand after its text changes;
        // RetanguloLinha also relies on this geometry.
        Nome[linha]->adjustSize();
        Nome[Linhas + linha]->setText(TextoDeNome(perdedor.Nome));
        Nome[Linhas + linha]->adjustSize();
        PoeADireita(Tempo[linha], FormataTempo(vencedor.Tempo), DireitaTempoVencedor, topo);
        PoeADireita(Tempo[Linhas + linha], FormataTempo(perdedor.Tempo), DireitaTempoPerdedor, topo);
        Peca[linha]->setText(QString::number(perdedor.Pecas));
        Peca[linha]->adjustSize();
    }
}

QString TFRanking::TituloTabela(int tabela) const
{
    return Titulos[tabela]->text();
}

// "primeiro lugar, Ana, 12 minutos e 25 segundos" for a winner, "primeiro lugar, Ana, 84
// peças, 12 minutos e 25 segundos" for a loser, "segundo lugar, vazio" for a place no game
// has taken: no digits joined by a colon nor dashes, which a reader spells out.
QString TFRanking::LinhaFalada(int tabela, int linha) const
{
    const int i = tabela * Linhas + linha;
    const int ocupados = tabela == 0 ? RankingTables.WinnerCount : RankingTables.LoserCount;
    QString texto = LugarPorExtenso(linha + 1) + QStringLiteral(", ");
    if (linha >= ocupados)
        return texto + QStringLiteral("vazio");
    texto += Nome[std::size_t(i)]->text();
    if (tabela == 1) {
        const int pecas = RankingTables.Losers[std::size_t(linha)].Pecas;
        texto += QStringLiteral(", %1 %2").arg(pecas).arg(pecas == 1 ? QStringLiteral("peça") : QStringLiteral("peças"));
    }
    const std::int32_t tempo = tabela == 0 ? RankingTables.Winners[std::size_t(linha)].Tempo
                                           : RankingTables.Losers[std::size_t(linha)].Tempo;
    return texto + QStringLiteral(", ") + TempoPorExtenso(tempo);
}

QRect TFRanking::RetanguloTabela(int tabela) const
{
    // Starts as a null rectangle, which a union ignores, so the result covers just the ten rows
    // and leaves out the title and rank numbers.
    QRect area;
    for (int linha = 0; linha < Linhas; ++linha)
        area |= RetanguloLinha(tabela, linha);
    return area;
}

QRect TFRanking::RetanguloLinha(int tabela, int linha) const
{
    const int i = tabela * Linhas + linha;
    QRect area = Nome[std::size_t(i)]->geometry() | Tempo[std::size_t(i)]->geometry();
    if (tabela == 1)
        area |= Peca[std::size_t(linha)]->geometry();
    // The labels are direct children, so their geometry is relative to the window; the shift turns
    // it into screen coordinates.
    return area.translated(mapToGlobal(QPoint(0, 0)));
}

TTabelaRanking::TTabelaRanking(TFRanking* janela, int tabela) : QWidget(janela), tabela_(tabela)
{
    setFocusPolicy(Qt::TabFocus);
    // It only takes keys: the labels under it keep the mouse and the look.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TTabelaRanking::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // The arrows go round, so that every press reaches a place a reader says.
    case Qt::Key_Up: VaiPara((linha_ + Linhas - 1) % Linhas); break;
    case Qt::Key_Down: VaiPara((linha_ + 1) % Linhas); break;
    case Qt::Key_Home:
    case Qt::Key_PageUp: VaiPara(0); break;
    case Qt::Key_End:
    case Qt::Key_PageDown: VaiPara(Linhas - 1); break;
    default: QWidget::keyPressEvent(event); return;
    }
}

// After the toolkit has told the reader that the table took the focus, which it does once
// this handler has returned: told before, the place would be covered by the table.
void TTabelaRanking::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            DizLinha();
    });
}

void TTabelaRanking::VaiPara(int linha)
{
    linha_ = linha;
    DizLinha();
}

// The toolkit tells the reader that the table took the focus; the place that has it inside
// the table is ours to tell.
void TTabelaRanking::DizLinha()
{
    QAccessibleInterface* tabela = QAccessible::queryAccessibleInterface(this);
    if (!QAccessible::isActive() || !tabela || !tabela->child(linha_))
        return;
    QAccessibleEvent foco(tabela->child(linha_), QAccessible::Focus);
    QAccessible::updateAccessibility(&foco);
}

void TFRanking::reject()
{
    // Escape and the title bar's close button arrive here, and so end with the same Accepted
    // result as OK.
    accept();
}

// A failed save is shown with its reason and the window closes all the same: the tables
// stay in memory, so a later close can still write them, and the player is never held
// in a window whose files cannot be written.
void TFRanking::done(int resultado)
{
    if (!Salvou) {
        // Set before the attempt, so this window tries to save at most once, even if the save
        // fails or done is called again.
        Salvou = true;
        try {
            // A failure on the winners file throws before the losers file is tried, so one message
            // covers the whole save.
            SalvaRankings();
        } catch (const std::exception& e) {
            MostraMensagem(this, TituloAplicacao(), QString::fromUtf8(e.what()));
        }
    }
    QDialog::done(resultado);
}
