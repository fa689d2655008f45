/*
 * Builds the about dialog from child widgets at fixed pixel positions, paints a tiled picture
 * behind them and runs the dialog from MostraSobre. Small helpers set font, colour and place for
 * each label, frame and link, most of them centred on one middle line. The constructor creates the
 * children in an order that fixes both stacking and Tab order, and calls FormCreate last to put
 * the version text in place. The OK button's click is the shared way out, for the mouse and for
 * Esc alike.
 */
#include "about/sobre.h"

#include "about/internet_label.h"
#include "app_art.h"
#include "dialogs/dialogs.h"
#include "dialogs/titulo.h"
#include "rules/hooks.h"
#include "widgets/densidade.h"
#include "widgets/fonts.h"
#include "widgets/tiling.h"

#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <memory>
#include <utility>

// Set by MostraSobre for as long as its dialog exists and null again afterwards; it does not own
// the dialog.
TFSobre* FSobre = nullptr;

namespace {

constexpr int CentroX = LarguraSobre / 2;
const QColor Azul(0, 0, 255);
const QColor AzulMarinho(0, 0, 128);
const QColor Branco(255, 255, 255);

const char* const Credito = "Equipe Quenzo";
// The constructor pairs these with four labels and four tops by index, so the three lists must
// change length together.
const char* const Agradecidos[] = {"Ana Beatriz Lemos", "Carlos Vidal", "Marina Okada", "Tiago Fontes"};

// Sizes are in pixels, not points, because the tops and heights of the layout are fixed pixel
// numbers too.
QFont Fonte(const char* familia, int pixels, bool negrito = false, bool italico = false, bool sublinhado = false)
{
    QFont f{QString::fromLatin1(familia)};
    f.setPixelSize(pixels);
    f.setBold(negrito);
    f.setItalic(italico);
    f.setUnderline(sublinhado);
    return f;
}

void Cor(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    w->setPalette(p);
}

// A label sized to its text, centred on the window's middle line, with its top at top.
QLabel* Rotulo(QWidget* pai, const QString& texto, const QFont& fonte, const QColor& cor, int topo)
{
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setFont(fonte);
    Cor(rotulo, cor);
    // The size comes from text and font, so both must be set before this, and the centring below
    // needs the resulting width: a label 101 wide starts 50 left of CentroX.
    rotulo->adjustSize();
    rotulo->move(CentroX - rotulo->width() / 2, topo);
    return rotulo;
}

// A label across the window's whole width, its text centred in the band.
QLabel* Faixa(QWidget* pai, const QString& texto, const QFont& fonte, const QColor& cor, int topo, int altura)
{
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setFont(fonte);
    Cor(rotulo, cor);
    rotulo->setAlignment(Qt::AlignCenter);
    // The band does not depend on the text, so a text set later stays centred without a new move;
    // FormCreate relies on this for Label4.
    rotulo->setGeometry(0, topo, LarguraSobre, altura);
    return rotulo;
}

// The box grows downwards from topo: Bevel1 covers 200 to 305 and holds the thanks, Bevel2 covers
// 321 to 386 and holds the links.
QFrame* Caixa(QWidget* pai, QFrame::Shadow sombra, int topo, int largura, int altura)
{
    auto* caixa = new QFrame(pai);
    caixa->setFrameShape(QFrame::Panel);
    caixa->setFrameShadow(sombra);
    caixa->setLineWidth(1);
    caixa->setGeometry(CentroX - largura / 2, topo, largura, altura);
    return caixa;
}

TInternetLabel* Link(QWidget* pai, const QString& texto, const QString& link, int topo)
{
    auto* rotulo = new TInternetLabel(pai);
    rotulo->setText(texto);
    rotulo->SetLink(link);
    rotulo->SetLinkHint(true);
    rotulo->SetVisited(false);
    rotulo->SetVisitedColor(QColor(128, 0, 128));
    rotulo->SetNotVisitedColor(QColor(0, 0, 255));
    rotulo->SetOverColor(QColor(255, 0, 0));
    // Underlined from the start, so the label's changeEvent finds nothing to add and does not set
    // the font a second time.
    rotulo->setFont(Fonte(FonteJanela, 13, true, false, true));
    rotulo->adjustSize();
    rotulo->move(CentroX - rotulo->width() / 2, topo);
    return rotulo;
}

} // namespace

TFSobre::TFSobre(QWidget* dono, const QImage& figura)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , figura_(figura)
{
    setWindowTitle(QStringLiteral("Sobre"));
    setFixedSize(LarguraSobre, AlturaSobre);
    setSizeGripEnabled(false);
    QPalette p = palette();
    // White is what shows wherever the picture does not cover, and everywhere when paintEvent gets
    // an empty picture.
    p.setColor(QPalette::Window, Branco);
    setPalette(p);
    setAutoFillBackground(true);

    // Boxes first, so the labels inside them lie above them.
    Bevel1 = Caixa(this, QFrame::Raised, 200, 177, 105);
    Bevel2 = Caixa(this, QFrame::Sunken, 321, 169, 65);

    Label1 = Faixa(this, QString::fromLatin1(NomePrograma), Fonte(FonteLetreiro, 64), Azul, 0, 90);
    // The dot only holds the place until FormCreate sets the version.
    Label4 = Faixa(this, QStringLiteral("."), Fonte(FonteLetreiro, 32), Azul, 90, 45);
    Label2 = Rotulo(this, QStringLiteral("by"), Fonte(FonteJanela, 19), AzulMarinho, 137);
    Label3 = Rotulo(this, QString::fromUtf8(Credito), Fonte(FonteJanela, 19), Azul, 160);
    Label5 = Rotulo(this, QStringLiteral("Thanx to"), Fonte(FonteArial, 16, true, true, true), AzulMarinho, 208);
    QLabel** nomes[] = {&Label6, &Label7, &Label8, &Label9};
    const int topos[] = {232, 248, 264, 280};
    for (int i = 0; i < 4; ++i)
        *nomes[i] = Rotulo(this, QString::fromUtf8(Agradecidos[i]), Fonte(FonteJanela, 11), AzulMarinho, topos[i]);

    // The mailto: prefix goes into the link but not the visible text; TextoLinkNaoAberto also uses
    // it to choose the e-mail message.
    InternetLabel1 = Link(this, QString::fromLatin1(EmailSobre), QStringLiteral("mailto:") + EmailSobre, 334);
    InternetLabel2 = Link(this, QString::fromLatin1(SiteSobre), QString::fromLatin1(SiteSobre), 358);

    // Tab reaches every text, for a reader, in the order they are read: the title with the
    // version, the credit, the thanks with every name, the two links, then OK. Nothing
    // changes for the eye.
    QStringList agradecidos;
    for (const char* nome : Agradecidos)
        agradecidos << QString::fromUtf8(nome);
    // The last name is taken off so that it can follow "e" instead of a comma: A, B, C, D reads
    // "A, B, C e D". The list must not be empty here.
    const QString ultimo = agradecidos.takeLast();
    // The version is asked of TextoVersao because Label4 still holds its dot at this point.
    const std::pair<QLabel*, QString> lidos[] = {
        {Label1, QStringLiteral("%1 versão %2").arg(Label1->text(), TextoVersao().trimmed())},
        {Label3, QStringLiteral("%1 %2").arg(Label2->text(), Label3->text())},
        {Label5, QStringLiteral("%1 %2 e %3").arg(Label5->text(), agradecidos.join(QStringLiteral(", ")), ultimo)},
        {InternetLabel1, InternetLabel1->text()},
        {InternetLabel2, InternetLabel2->text()},
    };
    // Qt's Tab order follows the order of creation, so moving a label's construction above would
    // change the reading order.
    for (const auto& [rotulo, nome] : lidos) {
        rotulo->setFocusPolicy(Qt::TabFocus);
        rotulo->setAccessibleName(nome);
    }

    constexpr int LarguraBotao = 75;
    constexpr int AlturaBotao = 25;
    constexpr int TamanhoGlifo = 18;
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    const int densidade = DensidadePara(devicePixelRatioF());
    QIcon glifo;
    glifo.addPixmap(QPixmap::fromImage(FiguraApp(QStringLiteral(":/icons/ok.argb"), densidade)), QIcon::Normal);
    glifo.addPixmap(QPixmap::fromImage(FiguraApp(QStringLiteral(":/icons/ok_disabled.argb"), densidade)),
                    QIcon::Disabled);
    BitBtn1->setIcon(glifo);
    BitBtn1->setIconSize(QSize(TamanhoGlifo, TamanhoGlifo));
    BitBtn1->setGeometry(CentroX - LarguraBotao / 2, 399, LarguraBotao, AlturaBotao);
    // Enter on a plain label reaches the dialog and presses this default button; on a link, the
    // link takes the key itself.
    BitBtn1->setDefault(true);
    BitBtn1->setFocus();
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    FormCreate();
}

void TFSobre::FormCreate()
{
    Label4->setText(TextoVersao());
}

void TFSobre::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // An empty picture would never advance the loops below.
    if (figura_.isNull() || figura_.width() < 1 || figura_.height() < 1)
        return;
    // The outer size bounds the tiling, so the client area is covered whatever the frame;
    // what falls outside is clipped.
    const QSize externo = frameGeometry().size().expandedTo(size());
    // The tiled pixmap is kept between paints and redone only when the size differs. Sizes are
    // compared in logical pixels: at a ratio of 2, a pixmap of 800 x 600 pixels counts as 400 x
    // 300.
    if (ladrilhado_.deviceIndependentSize() != QSizeF(externo))
        ladrilhado_ = LadrilhaLogico(figura_, externo);
    QPainter pintor(this);
    pintor.drawPixmap(0, 0, ladrilhado_);
}

void TFSobre::keyPressEvent(QKeyEvent* event)
{
    // OK is also the cancel button: Esc presses it, and the window closes with OK.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The click leads to accept, whereas QDialog's own handling of Esc would reject; hence the
        // return before the base class sees the key.
        BitBtn1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MostraSobre(QWidget* dono, const QImage& figura)
{
    PreparaDialogos();
    auto sobre = std::make_unique<TFSobre>(dono, figura);
    FSobre = sobre.get();
    // The lambda holds sobre by reference, so it has to run before this function returns.
    PausaDurante([&sobre] {
        ExecutaDialogo(*sobre);
        // Cleared before the reset, so FSobre does not point to a destroyed dialog, even while the
        // destructor runs.
        FSobre = nullptr;
        sobre.reset();
    });
}
