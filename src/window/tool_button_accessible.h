#pragma once
// A tool bar button as a screen reader meets it. Its press is a click that runs once the
// reader's call has returned, as a tile's press does: the command may open a modal window
// (the rankings, the about window), whose loop would hold the reader's call, and the
// reader with it, until the window closed.

#include <QAccessibleWidget>

class QToolButton;

class TBotaoBarraAcessivel : public QAccessibleWidget {
public:
    explicit TBotaoBarraAcessivel(QToolButton* botao);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& acao) override;

private:
    QToolButton* Botao() const;
};

// Makes every tool bar button of the program read through TBotaoBarraAcessivel; once is
// enough, and it must come before a reader first asks for a button.
void InstalaBotaoBarraAcessivel();
