// After every click on a tile: has the game ended, and does the result earn a place?

#include "rankings/end_of_game.h"

#include <QApplication>
#include <optional>

#include "dialogs/dialogs.h"
#include "dialogs/titulo.h"
#include "rankings/mostra_ranking.h"
#include "rankings/ranking_order.h"
#include "rankings/ranking_tables.h"
#include "rankings/ranking_texts.h"
#include "rules/free_tiles.h"
#include "rules/game_state.h"
#include "rules/hooks.h"

namespace {

constexpr int SegundosPorMinuto = 60;
const char* const TituloPedido = "Novo recorde!!";
const char* const TextoPedido = "Digite seu nome para ser lembrado pela humanidade";
const char* const VenceuSemLugar = "Parabéns, você venceu, mas não conseguiu entrar no ranking!\nTente novamente!!";
const char* const PerdeuSemLugar = "Cara, você é muito ruim... Já perdeu...";

// Only whole seconds count; the half second in progress is dropped.
std::int32_t TempoDoJogo()
{
    return std::int32_t(GameState.Minutes) * SegundosPorMinuto + GameState.Seconds;
}

std::optional<QString> PedeNome()
{
    // A tab or a line break would split the name's row in the ranking window.
    return PedeTexto(QApplication::activeWindow(), QString::fromUtf8(TituloPedido),
                     QString::fromUtf8(TextoPedido), SemControles);
}

}  // namespace

namespace FimDeJogo {

void VerificaFim()
{
    if (ContaJogadas(false, GameState.Faces) > 0)
        return;
    const bool venceu = GameState.Remaining == 0;
    // Also every later click on a finished game ends here: the first end set the flag.
    if (GameState.Unranked)
        return;
    ParaRelogio();

    const std::int32_t tempo = TempoDoJogo();
    const int i = venceu ? PosicaoVencedor(tempo) : PosicaoPerdedor(GameState.Remaining, tempo);
    const int quantos = venceu ? RankingTables.WinnerCount : RankingTables.LoserCount;
    if (GanhaLugar(i, quantos)) {
        if (venceu)
            EntraVencedor();
        else
            EntraPerdedor();
        return;
    }
    MostraMensagem(QApplication::activeWindow(), TituloAplicacao(),
                   QString::fromUtf8(venceu ? VenceuSemLugar : PerdeuSemLugar));
}

// Cancel answers with the prompt's empty starting value: the entry is still made.
void EntraVencedor()
{
    TWinnerEntry entrada;
    entrada.Nome = NomeDeTexto(PedeNome().value_or(QString()));
    entrada.Tempo = TempoDoJogo();
    InsereVencedor(PosicaoVencedor(entrada.Tempo) + 1, entrada);
    MostraRanking();
}

// Here Cancel makes no entry, but the player still gets to see the rankings.
void EntraPerdedor()
{
    if (const std::optional<QString> resposta = PedeNome()) {
        TLoserEntry entrada;
        entrada.Nome = NomeDeTexto(*resposta);
        entrada.Tempo = TempoDoJogo();
        entrada.Pecas = GameState.Remaining;
        InserePerdedor(PosicaoPerdedor(entrada.Pecas, entrada.Tempo) + 1, entrada);
    }
    MostraRanking();
}

}  // namespace FimDeJogo

void InstalaVerificaFim()
{
    Hooks.VerificaFim = FimDeJogo::VerificaFim;
}
