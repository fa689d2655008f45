#pragma once
// What a screen reader reads of the ranking window, apart from its widgets: the window
// implements it, and the accessible side (ranking_accessible.h) knows the window only
// through it.

#include <QRect>
#include <QString>

class QWidget;

class TRankingLegivel {
public:
    virtual ~TRankingLegivel() = default;

    // tabela 0 is the winners, 1 the losers; linha counts from 0.
    virtual QString TituloTabela(int tabela) const = 0;
    virtual QString LinhaFalada(int tabela, int linha) const = 0;
    virtual QRect RetanguloTabela(int tabela) const = 0;
    virtual QRect RetanguloLinha(int tabela, int linha) const = 0;
    virtual QWidget* BotaoOk() const = 0;
};
