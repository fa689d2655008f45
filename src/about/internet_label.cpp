#include "about/internet_label.h"

#include "app_art.h"
#include "dialogs/dialogs.h"
#include "dialogs/titulo.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPalette>

TAbreLink& AbreLink()
{
    static TAbreLink abridor = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return abridor;
}

namespace {

// A link as a reader meets it: its text, the role of a link and one action, the press.
class TLinkAcessivel : public QAccessibleWidget {
public:
    explicit TLinkAcessivel(TInternetLabel* rotulo) : QAccessibleWidget(rotulo, QAccessible::Link) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<TInternetLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& acao) override
    {
        if (acao == pressAction())
            QMetaObject::invokeMethod(widget(), [rotulo = static_cast<TInternetLabel*>(widget())] { rotulo->Clica(); },
                                      Qt::QueuedConnection);
    }
};

QAccessibleInterface* FabricaLink(const QString&, QObject* objeto)
{
    if (auto* rotulo = qobject_cast<TInternetLabel*>(objeto))
        return new TLinkAcessivel(rotulo);
    return nullptr;
}

} // namespace

TInternetLabel::TInternetLabel(QWidget* parent)
    : QLabel(parent)
{
    static const bool fabrica = (QAccessible::installFactory(FabricaLink), true);
    (void)fabrica;
    setTextFormat(Qt::PlainText);
    setCursor(CursorHand());
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    AplicaCor();
}

void TInternetLabel::SetVisited(bool visitado)
{
    visited_ = visitado;
    AplicaCor();
}

void TInternetLabel::SetVisitedColor(const QColor& c)
{
    visitedColor_ = c;
    AplicaCor();
}

void TInternetLabel::SetNotVisitedColor(const QColor& c)
{
    notVisitedColor_ = c;
    AplicaCor();
}

void TInternetLabel::SetOverColor(const QColor& c)
{
    overColor_ = c;
    AplicaCor();
}

QColor TInternetLabel::CorAtual() const
{
    if (sobOMouse_)
        return overColor_;
    return visited_ ? visitedColor_ : notVisitedColor_;
}

void TInternetLabel::AplicaCor()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, CorAtual());
    setPalette(p);
}

void TInternetLabel::enterEvent(QEnterEvent* event)
{
    sobOMouse_ = true;
    AplicaCor();
    QLabel::enterEvent(event);
}

void TInternetLabel::leaveEvent(QEvent* event)
{
    sobOMouse_ = false;
    AplicaCor();
    QLabel::leaveEvent(event);
}

void TInternetLabel::mousePressEvent(QMouseEvent* event)
{
    clique_.Pressiona(*event);
    QLabel::mousePressEvent(event);
}

void TInternetLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clicou = clique_.Solta(*event, rect().contains(event->position().toPoint()));
    QLabel::mouseReleaseEvent(event);
    if (clicou)
        Clica();
}

void TInternetLabel::mouseDoubleClickEvent(QMouseEvent*)
{
    // The toolkit would take the second press of a double click for a press of its own and
    // open the link again.
    clique_.DuploClique();
}

void TInternetLabel::changeEvent(QEvent* event)
{
    // A font given later (the about window sets each label's font) keeps the underline.
    if (event->type() == QEvent::FontChange && !font().underline()) {
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
    }
    QLabel::changeEvent(event);
}

QString TextoLinkNaoAberto(const QString& link)
{
    const QString email = QStringLiteral("mailto:");
    if (link.startsWith(email, Qt::CaseInsensitive))
        return QStringLiteral("Não foi possível abrir um programa de e-mail neste computador.\n"
                              "Escreva para %1.").arg(link.mid(email.size()));
    return QStringLiteral("Não foi possível abrir um navegador neste computador.\n"
                          "O endereço é %1.").arg(link);
}

void TInternetLabel::keyPressEvent(QKeyEvent* event)
{
    const int tecla = event->key();
    if ((tecla == Qt::Key_Space || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        Clica();
        return;
    }
    QLabel::keyPressEvent(event);
}


void TInternetLabel::Clica()
{
    // The desktop's answer is the only news of the link being opened. When nothing can
    // open it the label stays not visited, and the player is told, with the address to
    // use by hand: otherwise the click would seem lost.
    if (link_.isEmpty() || !AbreLink())
        return;
    if (AbreLink()(QUrl(link_, QUrl::StrictMode)))
        SetVisited(true);
    else
        MostraMensagem(window(), TituloAplicacao(), TextoLinkNaoAberto(link_));
}
