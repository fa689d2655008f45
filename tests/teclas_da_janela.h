#pragma once
// The board window on a fixed deal, played by keys and read as a screen reader reads it:
// the fixture of the board's focus and accessible tests and of the window's keys, whose
// suite spans their files.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "arquivo_da_construcao.h"
#include "board/board_cursor.h"
#include "board/board_keys.h"
#include "board/board_view.h"
#include "board/peca_acessivel.h"
#include "board/quadro.h"
#include "board/tile_names.h"
#include "como_o_programa.h"
#include "dialogs/dialogs.h"
#include "rankings/ranking_tables.h"
#include "rules/free_tiles.h"
#include "rules/game_state.h"
#include "rules/hooks.h"
#include "rules/layout.h"
#include "rules/play.h"
#include "rules/random.h"
#include "rules/tiles.h"
#include "window/main_window.h"

constexpr unsigned Semente = 20240611u;

class WindowKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        PreparaComoOPrograma();
        ASSERT_TRUE(QFile::copy(ArquivoDaConstrucao("QUENZO_VARDELO_DLL", QUENZO_VARDELO_DLL), pasta.path() + "/Vardelo.dll"));
        Dialogos().Mensagem = [](QWidget*, const QString&, const QString&) {};
        Abre();
    }

    void TearDown() override
    {
        janela.reset();
        Dialogos() = TDialogos{};
        UsaRandomSource({});
        Hooks = TWindowHooks{};
    }

    // A fresh window on the same deal every time.
    void Abre()
    {
        janela.reset();
        ZeraGameState();
        ZeraRankings();
        Hooks = TWindowHooks{};
        auto gerador = std::make_shared<std::mt19937>(Semente);
        UsaRandomSource({[] {}, [gerador](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*gerador); }});
        janela = std::make_unique<TFTabuleiro>(pasta.path() + "/");
        ASSERT_TRUE(janela->Iniciado());
        janela->Contador->blockSignals(true);
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }

    // A key as the window system delivers it: to whatever has the focus.
    void Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
    {
        QTest::keyClick(janela->windowHandle(), tecla, modificadores);
    }
    void ClicaPeca(TSlotIndex s)
    {
        const QPoint ponto = janela->Quadro->mapTo(janela.get(), PosicaoPeca(s) + QPoint(LarguraPeca / 2, AlturaPeca / 2));
        QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {}, ponto);
    }
    // Tab until the cursor is on slot s (a free tile).
    void TabAte(TSlotIndex s)
    {
        for (int k = 0; k <= SlotCount && (janela->Teclado->Cursor() != s || !janela->Teclado->MarcaVisivel()); ++k)
            Tecla(Qt::Key_Tab);
        ASSERT_EQ(janela->Teclado->Cursor(), s);
    }

    // The first free matching pair in slot order, both on the bottom layer when asked.
    static std::pair<TSlotIndex, TSlotIndex> ParLivre(bool soNaBase = false)
    {
        for (int i = 0; i < SlotCount; ++i)
            for (int j = i + 1; j < SlotCount; ++j)
                if (PecaLivre(TSlotIndex(i)) && PecaLivre(TSlotIndex(j)) &&
                    Combinam(TSlotIndex(i), TSlotIndex(j), GameState.Faces) &&
                    (!soNaBase || (BoardLayout.Layer[i] == 0 && BoardLayout.Layer[j] == 0)))
                    return {TSlotIndex(i), TSlotIndex(j)};
        return {NoSlot, NoSlot};
    }

    // Every call of the rules into the window, in order, from now on.
    void GravaGanchos()
    {
        chamadas.clear();
        auto grava = [this](std::string chamada) { chamadas.push_back(std::move(chamada)); };
        auto embrulha = [&](auto& gancho, const char* nome) {
            auto original = gancho;
            gancho = [grava, original, nome](auto... argumentos) {
                std::string chamada = nome;
                ((chamada += " " + std::to_string(int(argumentos))), ...);
                grava(chamada);
                if (original)
                    original(argumentos...);
            };
        };
        embrulha(Hooks.MudaEstado, "MudaEstado");
        embrulha(Hooks.DesenhaPeca, "DesenhaPeca");
        embrulha(Hooks.HabilitaContador, "HabilitaContador");
        embrulha(Hooks.HabilitaDesfazer, "HabilitaDesfazer");
        auto semArgumentos = [&](std::function<void()>& gancho, const char* nome) {
            auto original = gancho;
            gancho = [grava, original, nome] {
                grava(nome);
                if (original)
                    original();
            };
        };
        semArgumentos(Hooks.MostrarStatus, "MostrarStatus");
        semArgumentos(Hooks.AlternaPausa, "AlternaPausa");
        semArgumentos(Hooks.VerificaFim, "VerificaFim");
    }

    // The board's own child of that role: the list of tiles, the notice.
    QAccessibleInterface* FilhoDoQuadro(QAccessible::Role papel) const
    {
        QAccessibleInterface* quadro = QAccessible::queryAccessibleInterface(janela->Quadro);
        for (int i = 0; quadro && i < quadro->childCount(); ++i)
            if (quadro->child(i)->role() == papel)
                return quadro->child(i);
        return nullptr;
    }
    QAccessibleInterface* Lista() const { return FilhoDoQuadro(QAccessible::List); }
    // A reader's action on a tile: the click, told as the keys tell it.
    void ImgPecasNoTeclado(TSlotIndex s)
    {
        QAccessibleInterface* lista = Lista();
        for (int i = 0; i < lista->childCount(); ++i)
            if (static_cast<TPecaAcessivel*>(lista->child(i))->Slot() == s)
                lista->child(i)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();   // the press runs after the call
    }
    QAccessibleInterface* Aviso() const { return FilhoDoQuadro(QAccessible::Notification); }

    QTemporaryDir pasta;
    std::unique_ptr<TFTabuleiro> janela;
    std::vector<std::string> chamadas;
};
