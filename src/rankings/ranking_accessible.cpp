/*
 * Builds the tree a screen reader walks in the ranking window: the window, its tables and button,
 * and under each table one item per place. The toolkit asks the factory for the interfaces of the
 * window and its tables; the places have no widget of their own, so each table's interface creates
 * and registers them itself. Names, rectangles and focus are read from the live widgets at each
 * call, and a place reaches them through its table.
 */
#include "rankings/ranking_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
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
    QAccessible::State state() const override;

private:
    // Not owned. The table deletes its places in its destructor, so the pointer holds for the
    // place's whole life.
    TTabelaAcessivel* tabela_;
    int linha_;
};

// One table, named by its heading: the list the keyboard walks, whose focused item is its
// current place.
class TTabelaAcessivel : public QAccessibleWidget {
public:
    explicit TTabelaAcessivel(TTabelaRanking* tabela) : QAccessibleWidget(tabela, QAccessible::List)
    {
        // Every place gets an item, filled or not, so the child count never changes. Registering
        // hands the item to the toolkit's cache, and only its id is kept here.
        for (int linha = 0; linha < RankingPlaces; ++linha)
            lugares_[std::size_t(linha)] = QAccessible::registerAccessibleInterface(new TLugarAcessivel(this, linha));
    }
    ~TTabelaAcessivel() override
    {
        // Left in the cache, the items would keep pointing at a table that is gone.
        for (QAccessible::Id id : lugares_)
            QAccessible::deleteAccessibleInterface(id);
    }

    TTabelaRanking* Tabela() const { return static_cast<TTabelaRanking*>(widget()); }
    // Unchecked cast: the table widget must be a direct child of the ranking window.
    TFRanking* Janela() const { return static_cast<TFRanking*>(Tabela()->parentWidget()); }

    QAccessibleInterface* child(int i) const override
    {
        return i >= 0 && i < RankingPlaces ? QAccessible::accessibleInterface(lugares_[std::size_t(i)]) : nullptr;
    }
    int childCount() const override { return RankingPlaces; }
    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        for (int i = 0; i < RankingPlaces; ++i)
            if (child(i) == filho)
                return i;
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        // A current line outside the places also gives null, through the range check in child().
        return Tabela()->hasFocus() ? child(Tabela()->Linha()) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? Janela()->TituloTabela(Tabela()->Tabela()) : QString();
    }
    QRect rect() const override { return Janela()->RetanguloTabela(Tabela()->Tabela()); }

private:
    std::array<QAccessible::Id, RankingPlaces> lugares_{};
};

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
    // Once the table's widget is gone there is no window to ask, so validity is tested before
    // going through it.
    if (t != QAccessible::Name || !tabela_->isValid())
        return {};
    return tabela_->Janela()->LinhaFalada(tabela_->Tabela()->Tabela(), linha_);
}

QRect TLugarAcessivel::rect() const
{
    return tabela_->isValid() ? tabela_->Janela()->RetanguloLinha(tabela_->Tabela()->Tabela(), linha_) : QRect();
}

QAccessible::State TLugarAcessivel::state() const
{
    QAccessible::State estado;
    estado.focusable = true;
    // The same condition as the table's focusChild(), so the two agree on which place has the
    // focus.
    estado.focused = tabela_->isValid() && tabela_->Tabela()->hasFocus() && tabela_->Tabela()->Linha() == linha_;
    return estado;
}

// The window: the two tables, then its button.
class TRankingAcessivel : public QAccessibleWidget {
public:
    explicit TRankingAcessivel(TFRanking* janela) : QAccessibleWidget(janela, QAccessible::Dialog) {}
    TFRanking* Janela() const { return static_cast<TFRanking*>(widget()); }
    int childCount() const override { return Tabelas + 1; }
    QAccessibleInterface* child(int i) const override
    {
        // Indexes 0 and 1 are the tables and 2 is the button, which makes the count of 3.
        if (i >= 0 && i < Tabelas)
            return QAccessible::queryAccessibleInterface(Janela()->Tabela(i));
        if (i == Tabelas)
            return QAccessible::queryAccessibleInterface(Janela()->BotaoOk());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == filho)
                return i;
        return -1;
    }
};

// The class name passed in is ignored and the object's type decides. Null leaves other objects,
// such as the button, to the toolkit's other factories.
QAccessibleInterface* Fabrica(const QString&, QObject* objeto)
{
    if (auto* janela = qobject_cast<TFRanking*>(objeto))
        return new TRankingAcessivel(janela);
    // No meta object of its own: known by its parent, the window, and its type.
    if (auto* tabela = dynamic_cast<TTabelaRanking*>(objeto))
        return new TTabelaAcessivel(tabela);
    return nullptr;
}

}  // namespace

void InstalaRankingAcessivel()
{
    static bool instalada = false;
    if (!instalada) {
        QAccessible::installFactory(Fabrica);
        instalada = true;
    }
}
