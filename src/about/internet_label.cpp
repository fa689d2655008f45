#include "about/internet_label.h"

#include "app_art.h"
#include "dialogs/dialogs.h"
#include "dialogs/titulo.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPalette>

TAbreLink& AbreLink()
{
    static TAbreLink abridor = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return abridor;
}

TInternetLabel::TInternetLabel(QWidget* parent)
    : QLabel(parent)
{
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
