#pragma once
// The board window started as the program's entry starts it, with a fixed deal: the
// fixture of the window's, the board's and the help's tests, whose suite spans their
// files. Messages are collected with their captions; the clock moves only tick by tick.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "arquivo_da_construcao.h"
#include "board/board_view.h"
#include "board/quadro.h"
#include "como_o_programa.h"
#include "dialogs/dialogs.h"
#include "rankings/ranking_tables.h"
#include "rules/free_tiles.h"
#include "rules/game_state.h"
#include "rules/hooks.h"
#include "rules/random.h"
#include "rules/tiles.h"
#include "window/main_window.h"

struct TMensagem {
    QString Titulo;
    QString Texto;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ZeraGameState();
        ZeraRankings();
        Hooks = TWindowHooks{};
        PreparaComoOPrograma();
        // A fixed generator: the same deal in every run.
        auto gerador = std::make_shared<std::mt19937>(20240611u);
        UsaRandomSource({[] {}, [gerador](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*gerador); }});
        Dialogos().Mensagem = [this](QWidget*, const QString& titulo, const QString& texto) {
            mensagens.push_back({titulo, texto});
            if (aoMostrarMensagem)
                aoMostrarMensagem();
        };
    }

    void TearDown() override
    {
        janela.reset();
        Dialogos() = TDialogos{};
        UsaRandomSource({});
        Hooks = TWindowHooks{};
    }

    QString Programa() const { return pasta.path() + QLatin1Char('/'); }

    void CopiaModulo()
    {
        ASSERT_TRUE(QFile::copy(ArquivoDaConstrucao("QUENZO_VARDELO_DLL", QUENZO_VARDELO_DLL), Programa() + "Vardelo.dll"));
    }
    void CopiaAjuda()
    {
        ASSERT_TRUE(QFile::copy(ArquivoDaConstrucao("QUENZO_HELP_FILE", QUENZO_HELP_FILE), Programa() + "quenzo.HLP"));
    }

    void Inicia(TArteAntecipada* arteAntecipada = nullptr)
    {
        janela = std::make_unique<TFTabuleiro>(Programa(), arteAntecipada);
        // The tests drive the clock tick by tick. A real tick, which a slow run (under the
        // memory checker) can let in whenever events are handled, would be one too many.
        if (janela->Contador)
            janela->Contador->blockSignals(true);
    }

    // A game running with the program's files in place, the window shown.
    void IniciaJogo()
    {
        CopiaModulo();
        CopiaAjuda();
        Inicia();
        ASSERT_TRUE(janela->Iniciado());
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }

    // A click as the window system delivers it, to whatever lies at that point of the
    // client area.
    void Clica(QPoint ondeNoQuadro)
    {
        const QPoint ondeNaJanela = janela->Quadro->mapTo(janela.get(), ondeNoQuadro);
        QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {}, ondeNaJanela);
    }
    void ClicaPeca(TSlotIndex s) { Clica(PosicaoPeca(s) + QPoint(LarguraPeca / 2 + 3, AlturaPeca / 2 - 3)); }

    QString Painel(int i) const { return janela->Paineis[std::size_t(i)]->text(); }

    // A free pair on the board, slot order.
    std::pair<TSlotIndex, TSlotIndex> ParLivre() const
    {
        for (int i = 0; i < SlotCount; ++i)
            for (int j = i + 1; j < SlotCount; ++j)
                if (PecaLivre(TSlotIndex(i)) && PecaLivre(TSlotIndex(j)) && Combinam(TSlotIndex(i), TSlotIndex(j), GameState.Faces))
                    return {TSlotIndex(i), TSlotIndex(j)};
        return {NoSlot, NoSlot};
    }

    void Tiques(int n)
    {
        for (int i = 0; i < n; ++i)
            janela->ContadorTimer();
    }

    QTemporaryDir pasta;
    std::unique_ptr<TFTabuleiro> janela;
    std::vector<TMensagem> mensagens;
    std::function<void()> aoMostrarMensagem;
};
