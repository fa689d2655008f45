#pragma once
// The ranking window: both tables side by side, ten rows each. The game is paused while
// it is open (mostra_ranking.h shows it), and closing it writes both ranking files.

#include <QDialog>
#include <QWidget>
#include <QRect>
#include <QString>
#include <array>

class QLabel;
class QPushButton;
class TFRanking;

// One table as the keyboard walks it: a widget over the table's rows with no look of its
// own, which Tab reaches and whose current place the arrows, Home and End move, so that a
// screen reader follows the places one at a time (ranking_accessible.h reads it).
class TTabelaRanking : public QWidget {
public:
    TTabelaRanking(TFRanking* janela, int tabela);
    int Tabela() const { return tabela_; }
    int Linha() const { return linha_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void VaiPara(int linha);
    void DizLinha();

    int tabela_;
    int linha_ = 0;
};

class TFRanking : public QDialog {
    Q_OBJECT
public:
    explicit TFRanking(QWidget* parent = nullptr);

    void MostraRank();

    // What a screen reader reads (ranking_accessible.h): tabela 0 is the winners, 1 the
    // losers; linha counts from 0.
    QString TituloTabela(int tabela) const;
    QString LinhaFalada(int tabela, int linha) const;
    QRect RetanguloTabela(int tabela) const;
    QRect RetanguloLinha(int tabela, int linha) const;
    QPushButton* BotaoOk() const { return Button1; }
    TTabelaRanking* Tabela(int tabela) const { return Tabelas[tabela]; }

    // Escape gives the same result as the OK button, as the button is also the cancel one.
    void reject() override;
    // Every way of closing ends here, so the files are written exactly once per showing.
    void done(int resultado) override;

private:
    QLabel* NovoRotulo(const QString& nome, const QString& texto, int esquerda, int topo);

    std::array<QLabel*, 20> Nome{};
    std::array<QLabel*, 20> Tempo{};
    std::array<QLabel*, 10> Peca{};
    QLabel* Titulos[2]{};
    TTabelaRanking* Tabelas[2]{};
    QPushButton* Button1 = nullptr;
    bool Salvou = false;
};
