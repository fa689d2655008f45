#include "about/internet_label.h"

#include "app_art.h"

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

void TInternetLabel::Clica()
{
    // The desktop's answer is the only news of the link being opened; when nothing can
    // open it the label stays as it was and nothing is reported.
    if (link_.isEmpty() || !AbreLink())
        return;
    if (AbreLink()(QUrl(link_, QUrl::StrictMode)))
        SetVisited(true);
}
