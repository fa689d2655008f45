// The ranking window. Its layout is fixed: every label sits at a pixel position of the
// 430 x 493 client area.

#include "rankings/ranking_window.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <exception>
#include <memory>

#include "dialogs/dialogs.h"
#include "dialogs/titulo.h"
#include "rankings/end_of_game.h"
#include "rankings/ranking_tables.h"
#include "rankings/ranking_texts.h"
#include "rules/hooks.h"

TFRanking* FRanking = nullptr;

namespace {

constexpr int ClientWidth = 430;
constexpr int ClientHeight = 493;
const QColor Background(176, 176, 255);
const char* const FontName = "MS Sans Serif";
constexpr int FontPixels = 11;
constexpr int TitlePixels = 32;

constexpr int WinnersLeft = 8;
constexpr int LosersLeft = 257;
constexpr int TitleTop = 16;
constexpr int FirstRowTop = 64;
constexpr int SecondLineOffset = 16;
constexpr int RowPitch = 40;
constexpr int NameIndent = 24;
constexpr int WinnerTimeRight = 168;
constexpr int LoserTimeRight = 417;
constexpr int TilesLeft = 280;
constexpr int Rows = RankingPlaces;

constexpr int ButtonLeft = 174;
constexpr int ButtonTop = 460;
constexpr int ButtonWidth = 83;
constexpr int ButtonHeight = 25;

int TopoDaLinha(int row)
{
    return FirstRowTop + RowPitch * row;
}

// A right-aligned label keeps its right edge whatever its text.
void PoeADireita(QLabel* label, const QString& text, int right, int top)
{
    label->setText(text);
    label->adjustSize();
    label->move(right - label->width(), top);
}

}  // namespace

TFRanking::TFRanking(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FRanking"));
    setWindowTitle(QStringLiteral("Ranking"));
    setFixedSize(ClientWidth, ClientHeight);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, Background);
    setPalette(pal);
    setAutoFillBackground(true);
    QFont font(QString::fromLatin1(FontName));
    font.setPixelSize(FontPixels);
    setFont(font);

    QFont titleFont = font;
    titleFont.setPixelSize(TitlePixels);
    for (QLabel* title : {NovoRotulo(QStringLiteral("Label1"), QStringLiteral("Vencedores"), WinnersLeft, TitleTop),
                          NovoRotulo(QStringLiteral("Label2"), QStringLiteral("Perdedores"), LosersLeft, TitleTop)}) {
        title->setFont(titleFont);
        title->adjustSize();
    }

    // The rank numbers are Label3 to Label12 (winners) and Label13 to Label22 (losers).
    for (int row = 0; row < Rows; ++row) {
        const QString number = QString::number(row + 1);
        const int top = TopoDaLinha(row);
        NovoRotulo(QStringLiteral("Label%1").arg(3 + row), number, WinnersLeft, top);
        NovoRotulo(QStringLiteral("Label%1").arg(3 + Rows + row), number, LosersLeft, top);
        Nome[row] = NovoRotulo(QStringLiteral("Nome%1").arg(row + 1), QStringLiteral("Nome"),
                               WinnersLeft + NameIndent, top);
        Nome[Rows + row] = NovoRotulo(QStringLiteral("Nome%1").arg(Rows + row + 1), QStringLiteral("Nome"),
                                      LosersLeft + NameIndent, top);
        Tempo[row] = NovoRotulo(QStringLiteral("Tempo%1").arg(row + 1), QString(), 0, 0);
        Tempo[Rows + row] = NovoRotulo(QStringLiteral("Tempo%1").arg(Rows + row + 1), QString(), 0, 0);
        PoeADireita(Tempo[row], QStringLiteral("Tempo"), WinnerTimeRight, top + SecondLineOffset);
        PoeADireita(Tempo[Rows + row], QStringLiteral("Tempo"), LoserTimeRight, top + SecondLineOffset);
        Peca[row] = NovoRotulo(QStringLiteral("Peca%1").arg(row + 1), QStringLiteral("Pecas"), TilesLeft,
                               top + SecondLineOffset);
    }

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(ButtonLeft, ButtonTop, ButtonWidth, ButtonHeight);
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    Button1->setFocus();
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    MostraRank();
}

// Names come from files and from the player: plain text, never markup.
QLabel* TFRanking::NovoRotulo(const QString& name, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// All ten rows of both tables, whatever the counts: a free place shows its default entry.
void TFRanking::MostraRank()
{
    for (int row = 0; row < Rows; ++row) {
        const TWinnerEntry& winner = RankingTables.Winners[row];
        const TLoserEntry& loser = RankingTables.Losers[row];
        const int top = TopoDaLinha(row) + SecondLineOffset;
        Nome[row]->setText(TextoDeNome(winner.Nome));
        Nome[row]->adjustSize();
        Nome[Rows + row]->setText(TextoDeNome(loser.Nome));
        Nome[Rows + row]->adjustSize();
        PoeADireita(Tempo[row], FormataTempo(winner.Tempo), WinnerTimeRight, top);
        PoeADireita(Tempo[Rows + row], FormataTempo(loser.Tempo), LoserTimeRight, top);
        Peca[row]->setText(QString::number(loser.Pecas));
        Peca[row]->adjustSize();
    }
}

void TFRanking::reject()
{
    accept();
}

// A failed save is shown with its reason and the window closes all the same: the tables
// stay in memory, so a later close can still write them, and the player is never held
// in a window whose files cannot be written.
void TFRanking::done(int result)
{
    if (!Salvou) {
        Salvou = true;
        try {
            SalvaRankings();
        } catch (const std::exception& e) {
            MostraMensagem(this, TituloAplicacao(), QString::fromUtf8(e.what()));
        }
    }
    QDialog::done(result);
}

void MostraRanking()
{
    PausaDurante([] {
        // Released once the current message has been handled, also if showing it throws.
        std::unique_ptr<TFRanking, void (*)(TFRanking*)> window(new TFRanking(nullptr), [](TFRanking* w) {
            FRanking = nullptr;
            w->deleteLater();
        });
        FRanking = window.get();
        ExecutaDialogo(*window);
    });
}
