#include "about/sobre.h"

#include "about/internet_label.h"
#include "app_art.h"
#include "dialogs/dialogs.h"
#include "dialogs/titulo.h"
#include "rules/hooks.h"
#include "widgets/tiling.h"

#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <memory>

TFSobre* FSobre = nullptr;

namespace {

constexpr int CentreX = SobreWidth / 2;
const QColor Blue(0, 0, 255);
const QColor Navy(0, 0, 128);
const QColor White(255, 255, 255);

const char* const Credito = "Equipe Quenzo";
const char* const Agradecidos[] = {"Ana Beatriz Lemos", "Carlos Vidal", "Marina Okada", "Tiago Fontes"};

QFont Fonte(const char* family, int pixels, bool bold = false, bool italic = false, bool underline = false)
{
    QFont f{QString::fromLatin1(family)};
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

void Cor(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

// A label sized to its text, centred on the window's middle line, with its top at top.
QLabel* Rotulo(QWidget* parent, const QString& text, const QFont& font, const QColor& colour, int top)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    Cor(label, colour);
    label->adjustSize();
    label->move(CentreX - label->width() / 2, top);
    return label;
}

// A label across the window's whole width, its text centred in the band.
QLabel* Faixa(QWidget* parent, const QString& text, const QFont& font, const QColor& colour, int top, int height)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    Cor(label, colour);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, top, SobreWidth, height);
    return label;
}

QFrame* Caixa(QWidget* parent, QFrame::Shadow shadow, int top, int width, int height)
{
    auto* bevel = new QFrame(parent);
    bevel->setFrameShape(QFrame::Panel);
    bevel->setFrameShadow(shadow);
    bevel->setLineWidth(1);
    bevel->setGeometry(CentreX - width / 2, top, width, height);
    return bevel;
}

TInternetLabel* Link(QWidget* parent, const QString& text, const QString& link, int top)
{
    auto* label = new TInternetLabel(parent);
    label->setText(text);
    label->SetLink(link);
    label->SetLinkHint(true);
    label->SetVisited(false);
    label->SetVisitedColor(QColor(128, 0, 128));
    label->SetNotVisitedColor(QColor(0, 0, 255));
    label->SetOverColor(QColor(255, 0, 0));
    label->setFont(Fonte("MS Sans Serif", 13, true, false, true));
    label->adjustSize();
    label->move(CentreX - label->width() / 2, top);
    return label;
}

} // namespace

TFSobre::TFSobre(QWidget* owner, const QImage& picture)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , picture_(picture)
{
    setWindowTitle(QStringLiteral("Sobre"));
    setFixedSize(SobreWidth, SobreHeight);
    setSizeGripEnabled(false);
    QPalette p = palette();
    p.setColor(QPalette::Window, White);
    setPalette(p);
    setAutoFillBackground(true);

    // Boxes first, so the labels inside them lie above them.
    Bevel1 = Caixa(this, QFrame::Raised, 200, 177, 105);
    Bevel2 = Caixa(this, QFrame::Sunken, 321, 169, 65);

    Label1 = Faixa(this, QString::fromLatin1(NomePrograma), Fonte("Comic Sans MS", 64), Blue, 0, 90);
    Label4 = Faixa(this, QStringLiteral("."), Fonte("Comic Sans MS", 32), Blue, 90, 45);
    Label2 = Rotulo(this, QStringLiteral("by"), Fonte("MS Sans Serif", 19), Navy, 137);
    Label3 = Rotulo(this, QString::fromUtf8(Credito), Fonte("MS Sans Serif", 19), Blue, 160);
    Label5 = Rotulo(this, QStringLiteral("Thanx to"), Fonte("Arial", 16, true, true, true), Navy, 208);
    QLabel** names[] = {&Label6, &Label7, &Label8, &Label9};
    const int tops[] = {232, 248, 264, 280};
    for (int i = 0; i < 4; ++i)
        *names[i] = Rotulo(this, QString::fromUtf8(Agradecidos[i]), Fonte("MS Sans Serif", 11), Navy, tops[i]);

    InternetLabel1 = Link(this, QString::fromLatin1(EmailSobre), QStringLiteral("mailto:") + EmailSobre, 334);
    InternetLabel2 = Link(this, QString::fromLatin1(SiteSobre), QString::fromLatin1(SiteSobre), 358);

    constexpr int ButtonWidth = 75;
    constexpr int ButtonHeight = 25;
    constexpr int GlyphSize = 18;
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    QIcon glyph;
    glyph.addPixmap(QPixmap::fromImage(FiguraApp(QStringLiteral(":/icons/ok.argb"))), QIcon::Normal);
    glyph.addPixmap(QPixmap::fromImage(FiguraApp(QStringLiteral(":/icons/ok_disabled.argb"))), QIcon::Disabled);
    BitBtn1->setIcon(glyph);
    BitBtn1->setIconSize(QSize(GlyphSize, GlyphSize));
    BitBtn1->setGeometry(CentreX - ButtonWidth / 2, 399, ButtonWidth, ButtonHeight);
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
    if (picture_.isNull() || picture_.width() < 1 || picture_.height() < 1)
        return;
    // The outer size bounds the tiling, so the client area is covered whatever the frame;
    // what falls outside is clipped.
    const QSize outer = frameGeometry().size().expandedTo(size());
    if (tiled_.size() != outer)
        tiled_ = QPixmap::fromImage(Ladrilha(picture_, outer));
    QPainter painter(this);
    painter.drawPixmap(0, 0, tiled_);
}

void TFSobre::keyPressEvent(QKeyEvent* event)
{
    // OK is also the cancel button: Esc presses it, and the window closes with OK.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        BitBtn1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MostraSobre(QWidget* owner, const QImage& picture)
{
    auto sobre = std::make_unique<TFSobre>(owner, picture);
    FSobre = sobre.get();
    PausaDurante([&sobre] {
        ExecutaDialogo(*sobre);
        FSobre = nullptr;
        sobre.reset();
    });
}
