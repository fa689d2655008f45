#pragma once
// The program's one look on every desktop: the toolkit's Fusion style, the one the
// window's fixed layout was measured with.

#include <QProxyStyle>

// Fusion, without the picture of a menu bar's extension button. The board window's menu
// bar always has room for its two menus, so the button never shows, yet the toolkit would
// decode its picture for every menu bar it makes, at start-up. A menu bar's title that
// has the keys is lit, as every desktop lights it.
class TEstiloPrograma : public QProxyStyle {
public:
    TEstiloPrograma();
    QIcon standardIcon(StandardPixmap icone, const QStyleOption* opcao = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement elemento, const QStyleOption* opcao, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// Makes it the application's style; call once the application object exists.
void InstalaEstiloPrograma();
