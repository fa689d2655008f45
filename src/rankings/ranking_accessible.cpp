/*
 * Describes the ranking window to screen readers as a tree: the window holds two lists and its
 * button, and a list holds one item for each place. Building the window's interface registers the
 * tables, and each table registers its rows; destroying it takes them down the same way. Tables
 * and rows have no widget behind them, so they ask TFRanking for their texts and rectangles at
 * each query. InstalaRankingAcessivel must run before the window is first queried, or Qt makes its
 * standard interface for it.
 */
#include "rankings/ranking_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QPushButton>
#include <array>

#include "rankings/ranking_tables.h"
#include "rankings/ranking_window.h"
#include "widgets/folha_acessivel.h"

namespace {

constexpr int Tabelas = 2;

class TTabelaAcessivel;

// One place of a table: its whole row in one name.
class TLugarAcessivel : public TFolhaAcessivel {
public:
    TLugarAcessivel(TTabelaAcessivel* tabela, int linha) : tabela_(tabela), linha_(linha) {}
    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override { return {}; }

private:
    // Not owned: the table deletes its rows in its destructor, so the pointer holds for as long as
    // the row exists.
    TTabelaAcessivel* tabela_;
    int linha_;
};

// One table, named by its heading.
class TTabelaAcessivel : public QAccessibleInterface {
public:
    TTabelaAcessivel(TFRanking* janela, int tabela) : janela_(janela), tabela_(tabela)
    {
        // Registering hands the row to Qt, which keeps it under the id returned. The table stores
        // only ids and turns them back into interfaces in child().
        for (int linha = 0; linha < RankingPlaces; ++linha)
            lugares_[std::size_t(linha)] = QAccessible::registerAccessibleInterface(new TLugarAcessivel(this, linha));
    }
    ~TTabelaAcessivel() override
    {
        // The rows belong to no QObject whose end would remove them, so they have to be deleted
        // here by id.
        for (QAccessible::Id id : lugares_)
            QAccessible::deleteAccessibleInterface(id);
    }

    TFRanking* Janela() const { return janela_; }
    int Tabela() const { return tabela_; }

    // Qt may still hold this interface when the window is gone. The guarded pointer then makes it
    // invalid, and texts and rectangles come back empty.
    bool isValid() const override { return !janela_.isNull(); }
    // A table is only painted, not a QObject of its own, which is why window() and parent() are
    // answered through janela_.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return janela_ ? janela_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(janela_.data()); }
    QAccessibleInterface* child(int i) const override
    {
        return i >= 0 && i < RankingPlaces ? QAccessible::accessibleInterface(lugares_[std::size_t(i)]) : nullptr;
    }
    int childCount() const override { return RankingPlaces; }
    // Comparing pointers works because Qt returns the same registered interface for an id each
    // time; -1 means that the interface is none of the rows.
    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        for (int i = 0; i < RankingPlaces; ++i)
            if (child(i) == filho)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && janela_ ? janela_->TituloTabela(tabela_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return janela_ ? janela_->RetanguloTabela(tabela_) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<TFRanking> janela_;
    int tabela_;
    std::array<QAccessible::Id, RankingPlaces> lugares_{};
};

// A row is valid for as long as its table is, and so for as long as the window exists.
bool TLugarAcessivel::isValid() const
{
    return tabela_->isValid();
}

QWindow* TLugarAcessivel::window() const
{
    return tabela_->window();
}

QAccessibleInterface* TLugarAcessivel::parent() const
{
    return tabela_;
}

QString TLugarAcessivel::text(QAccessible::Text t) const
{
    TFRanking* janela = tabela_->Janela();
    return t == QAccessible::Name && janela ? janela->LinhaFalada(tabela_->Tabela(), linha_) : QString();
}

QRect TLugarAcessivel::rect() const
{
    TFRanking* janela = tabela_->Janela();
    return janela ? janela->RetanguloLinha(tabela_->Tabela(), linha_) : QRect();
}

// The window: the two tables, then its button.
class TRankingAcessivel : public QAccessibleWidget {
public:
    explicit TRankingAcessivel(TFRanking* janela) : QAccessibleWidget(janela, QAccessible::Dialog)
    {
        for (int t = 0; t < Tabelas; ++t)
            tabelas_[std::size_t(t)] = QAccessible::registerAccessibleInterface(new TTabelaAcessivel(janela, t));
    }
    ~TRankingAcessivel() override
    {
        for (QAccessible::Id id : tabelas_)
            QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return Tabelas + 1; }
    // Indices 0 and 1 are the tables and 2 is the button. The button's interface comes from Qt's
    // query on the widget, so it is neither registered nor deleted here.
    QAccessibleInterface* child(int i) const override
    {
        if (i >= 0 && i < Tabelas)
            return QAccessible::accessibleInterface(tabelas_[std::size_t(i)]);
        if (i == Tabelas)
            return QAccessible::queryAccessibleInterface(static_cast<TFRanking*>(widget())->BotaoOk());
        return nullptr;
    }
    // The base class looks among child widgets and would not find the tables. This search goes
    // through child(), so the two cannot disagree on the order.
    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == filho)
                return i;
        return -1;
    }

private:
    std::array<QAccessible::Id, Tabelas> tabelas_{};
};

// The cast gives null for any other object, or for none, and the null result leaves that object to
// Qt's other factories.
QAccessibleInterface* Fabrica(const QString&, QObject* objeto)
{
    if (auto* janela = qobject_cast<TFRanking*>(objeto))
        return new TRankingAcessivel(janela);
    return nullptr;
}

}  // namespace

void InstalaRankingAcessivel()
{
    // MostraRanking calls this at each showing; only the first call installs the factory.
    static bool instalada = false;
    if (!instalada) {
        QAccessible::installFactory(Fabrica);
        instalada = true;
    }
}
