#pragma once
// The ranking window: both tables side by side, ten rows each. The game is paused while
// it is open, and closing it writes both ranking files.

#include <QDialog>
#include <QRect>
#include <QString>
#include <array>

#include "rankings/ranking_legivel.h"

class QLabel;
class QPushButton;

class TFRanking : public QDialog, public TRankingLegivel {
    Q_OBJECT
public:
    explicit TFRanking(QWidget* parent = nullptr);

    void MostraRank();

    QString TituloTabela(int tabela) const override;
    QString LinhaFalada(int tabela, int linha) const override;
    QRect RetanguloTabela(int tabela) const override;
    QRect RetanguloLinha(int tabela, int linha) const override;
    QWidget* BotaoOk() const override;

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
    QPushButton* Button1 = nullptr;
    bool Salvou = false;
};

// The window while it is shown, otherwise null.
extern TFRanking* FRanking;

// Pauses the game, shows the window modally, releases it and toggles the pause back, so
// the game is running afterwards.
void MostraRanking();
