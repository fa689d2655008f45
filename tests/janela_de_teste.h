#pragma once
// The board window started as the program's entry starts it, from a program folder that
// holds the given resource module, on the offscreen platform and shown. Messages are
// collected instead of waiting for a person; the clock is held so that no real tick
// reaches a test.

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "como_o_programa.h"
#include "dialogs/dialogs.h"
#include "dialogs/titulo.h"
#include "rankings/ranking_tables.h"
#include "rules/game_state.h"
#include "rules/hooks.h"
#include "widgets/fonts.h"
#include "window/main_window.h"

class TJanelaDeTeste : public testing::Test {
protected:
    void Inicia(const QString& modulo)
    {
        ASSERT_TRUE(pasta.isValid());
        ZeraGameState();
        ZeraRankings();
        Hooks = TWindowHooks{};
        PreparaComoOPrograma();
        Dialogos().Mensagem = [this](QWidget*, const QString&, const QString& texto) { mensagens.append(texto); };
        ASSERT_TRUE(QFile::copy(modulo, pasta.filePath(QStringLiteral("Vardelo.dll"))));
        janela = std::make_unique<TFTabuleiro>(pasta.path() + QLatin1Char('/'));
        ASSERT_TRUE(janela->Iniciado()) << mensagens.join(QLatin1Char('\n')).toStdString();
        janela->Contador->blockSignals(true);
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }
    void TearDown() override
    {
        janela.reset();
        Dialogos() = TDialogos{};
        Hooks = TWindowHooks{};
    }

    QTemporaryDir pasta;
    QStringList mensagens;
    std::unique_ptr<TFTabuleiro> janela;
};
