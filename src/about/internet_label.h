#pragma once
// A label that is a hyperlink: underlined, in one colour before it has been opened, another
// once it has, and a third while the mouse is over it. A click hands the link to the
// desktop; only a link the desktop reports as opened counts as visited.

#include <QColor>
#include <QLabel>
#include <QString>
#include <QUrl>
#include <functional>

#include "widgets/click.h"

// How links are opened: the desktop's default handler unless something else is put here
// (tests do, so that no browser or mail program is ever started). True when opened.
using TAbreLink = std::function<bool(const QUrl&)>;
TAbreLink& AbreLink();

// What the player is told when a link could not be opened: the address, to use by hand.
QString TextoLinkNaoAberto(const QString& link);

// Tab reaches it when it is given a focus policy (the about window does); a screen reader
// then meets a link, named by its text, whose press opens it.
class TInternetLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Link READ Link WRITE SetLink)
    Q_PROPERTY(bool LinkHint READ LinkHint WRITE SetLinkHint)
    Q_PROPERTY(bool Visited READ Visited WRITE SetVisited)
    Q_PROPERTY(QColor VisitedColor READ VisitedColor WRITE SetVisitedColor)
    Q_PROPERTY(QColor NotVisitedColor READ NotVisitedColor WRITE SetNotVisitedColor)
    Q_PROPERTY(QColor OverColor READ OverColor WRITE SetOverColor)

public:
    explicit TInternetLabel(QWidget* parent = nullptr);

    QString Link() const { return link_; }
    void SetLink(const QString& link) { link_ = link; }
    bool LinkHint() const { return linkHint_; }
    void SetLinkHint(bool ligado) { linkHint_ = ligado; }
    bool Visited() const { return visited_; }
    void SetVisited(bool visitado);
    QColor VisitedColor() const { return visitedColor_; }
    void SetVisitedColor(const QColor& c);
    QColor NotVisitedColor() const { return notVisitedColor_; }
    void SetNotVisitedColor(const QColor& c);
    QColor OverColor() const { return overColor_; }
    void SetOverColor(const QColor& c);

    // The hint text: the link itself while LinkHint is set. The program shows no hints,
    // so it is never put up as a tool tip.
    QString Hint() const { return linkHint_ ? link_ : QString(); }
    // The colour the text is drawn in now.
    QColor CorAtual() const;
    // Opens the link, as a click does: the mouse, Space or Enter while it has the focus, a
    // screen reader's press.
    void Clica();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AplicaCor();

    QString link_;
    bool linkHint_ = false;
    bool visited_ = false;
    bool sobOMouse_ = false;
    TClique clique_;
    QColor visitedColor_{128, 0, 128};
    QColor notVisitedColor_{0, 0, 255};
    QColor overColor_{255, 0, 0};
};
