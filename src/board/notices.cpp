/*
 * Builds the Portuguese sentences spoken after a command, from slot indices and the global
 * GameState. No text is kept: each call reads the faces, counts, flags and clock as they stand at
 * that moment, so the state must be changed before the sentence is asked for. The pair counts come
 * from ContaJogadas, and the end notice and the status sentence both speak the time through
 * TempoFalado.
 */
#include "board/notices.h"

#include "board/tile_names.h"
#include "rules/free_tiles.h"

namespace {

constexpr int SegundosPorMinuto = 60;

QString Nome(TSlotIndex s)
{
    return NomePeca(GameState.Faces[s]);
}

// "1 par", "12 pares": the number first, as a reader says it.
QString Quantos(int n, const char* um, const char* varios)
{
    // Only 1 takes the singular: 0 gives "0 pares". The words go through fromUtf8 because some
    // carry accents.
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? um : varios));
}

QString ParesPossiveis()
{
    return Quantos(ContaJogadas(false, GameState.Faces), "par possível", "pares possíveis");
}

}  // namespace

// A pair of one face is named once; two seasons or two flowers by both names.
QString AvisoParRemovido(TSlotIndex a, TSlotIndex b)
{
    if (Nome(a) == Nome(b))
        return QStringLiteral("Par removido, ") + Nome(a);
    // The arg call with both names fills the two markers in one pass.
    return QStringLiteral("Par removido, %1 e %2").arg(Nome(a), Nome(b));
}

QString AvisoDica(TSlotIndex a, TSlotIndex b)
{
    if (Nome(a) == Nome(b))
        return QStringLiteral("Dica, %1 na %2 e na %3").arg(Nome(a), LugarPeca(a), LugarPeca(b));
    return QStringLiteral("Dica, %1 na %2 e %3 na %4").arg(Nome(a), LugarPeca(a), Nome(b), LugarPeca(b));
}

QString AvisoDesfeito(TSlotIndex a, TSlotIndex b)
{
    if (Nome(a) == Nome(b))
        return QStringLiteral("Desfeito, ") + Nome(a);
    return QStringLiteral("Desfeito, %1 e %2").arg(Nome(a), Nome(b));
}

QString AvisoNovoJogo()
{
    return QStringLiteral("Novo jogo, ") + ParesPossiveis();
}

QString AvisoDesordenadas()
{
    return QStringLiteral("Peças desordenadas, ") + ParesPossiveis();
}

QString AvisoPausa()
{
    // Tells the state already reached, so Paused must hold its new value by now.
    return GameState.Paused ? QStringLiteral("Jogo parado") : QStringLiteral("Jogo retomado");
}

QString AvisoFim()
{
    // Tested before Unranked, so a lost game out of the ranking still tells how many tiles are
    // left.
    if (GameState.Remaining > 0)
        return QStringLiteral("Sem jogadas, restam ") + Quantos(GameState.Remaining, "peça", "peças");
    // A game out of the ranking has a clock stopped at the first hint, shuffle or undo: its
    // time says nothing about the game.
    if (GameState.Unranked)
        return QStringLiteral("Você venceu fora do ranking");
    return QStringLiteral("Você venceu em ") + TempoFalado(GameState.Minutes * SegundosPorMinuto + GameState.Seconds);
}

QString AvisoPresa(bool desfezSelecao)
{
    return desfezSelecao ? QStringLiteral("Peça presa, seleção desfeita") : QStringLiteral("Peça presa");
}

QString FraseSituacao()
{
    return QStringLiteral("%1, %2, %3")
        .arg(Quantos(ContaJogadas(false, GameState.Faces), "par", "pares"),
             Quantos(GameState.Remaining, "peça", "peças"), RelogioFalado());
}

QString TempoFalado(int segundos)
{
    // 125 gives 2 and 5, "2 minutos e 5 segundos"; 120 leaves no remainder, so the seconds are
    // dropped; 45 has no minutes, so only the seconds are spoken.
    const int minutos = segundos / SegundosPorMinuto;
    const int resto = segundos % SegundosPorMinuto;
    const QString textoSegundos = Quantos(resto, "segundo", "segundos");
    if (minutos == 0)
        return textoSegundos;
    const QString textoMinutos = Quantos(minutos, "minuto", "minutos");
    return resto == 0 ? textoMinutos : textoMinutos + QStringLiteral(" e ") + textoSegundos;
}

QString RelogioFalado()
{
    if (GameState.Unranked)
        return QStringLiteral("fora do ranking");
    return TempoFalado(GameState.Minutes * SegundosPorMinuto + GameState.Seconds);
}
