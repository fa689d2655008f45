#include "rules/free_tiles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "rules/hooks.h"
#include "rules/layout.h"
#include "rules/random.h"
#include "rules/selection.h"
#include "rules/tiles.h"

namespace {

// For each slot, the slots that would cover it or hold it on the left or on the right
// while they are on the board. Only the layout decides who they are; whether they count
// is read from GameState.States at every call.
struct TListaRelacoes {
    std::array<std::uint16_t, SlotCount + 1> Inicio{};
    std::vector<TSlotIndex> Pecas;
};

struct TRelacoesPecas {
    TListaRelacoes Cobrem, PelaEsquerda, PelaDireita;
    bool Pronto = false;
};

TRelacoesPecas Relacoes;

const TRelacoesPecas& Vizinhos()
{
    if (!Relacoes.Pronto)
        PreparaVizinhos();
    return Relacoes;
}

bool AlgumaNoTabuleiro(const TListaRelacoes& lista, TSlotIndex s)
{
    for (int k = lista.Inicio[s]; k < lista.Inicio[s + 1]; ++k)
        if (GameState.States[lista.Pecas[k]] != ssRemoved)
            return true;
    return false;
}

// The one walk over the available pairs, shared by the count and the hint so that both
// number the pairs in the same order: ascending i, then ascending j, the match tested
// before PecaLivre (j). The match is Combinam's, read from the group faces worked out
// once per walk instead of twice per candidate. The visitor returns false to end the walk.
template <typename Visita>
void PercorrePares(const TFaceArray& faces, Visita visita)
{
    TFaceArray grupos;
    for (int s = 0; s < SlotCount; ++s)
        grupos[s] = FaceDoGrupo(faces[s]);
    for (int i = 0; i < SlotCount - 1; ++i) {
        const auto a = static_cast<TSlotIndex>(i);
        if (!PecaLivre(a))
            continue;
        const TTileFace grupo = grupos[i];
        for (int j = i + 1; j < SlotCount; ++j) {
            const auto b = static_cast<TSlotIndex>(j);
            if (grupos[j] == grupo && PecaLivre(b))
                if (!visita(a, b))
                    return;
        }
    }
}

}

bool SobrepoeX(TSlotIndex a, TSlotIndex b)
{
    return BoardLayout.X[b] - 1 < BoardLayout.X[a] && BoardLayout.X[a] < BoardLayout.X[b] + 1;
}

bool SobrepoeY(TSlotIndex a, TSlotIndex b)
{
    return BoardLayout.Y[b] - 1 < BoardLayout.Y[a] && BoardLayout.Y[a] < BoardLayout.Y[b] + 1;
}

bool Acima(TSlotIndex a, TSlotIndex b)
{
    return BoardLayout.Layer[a] > BoardLayout.Layer[b];
}

bool AEsquerda(TSlotIndex a, TSlotIndex b)
{
    return BoardLayout.X[a] == BoardLayout.X[b] - 1;
}

bool ADireita(TSlotIndex a, TSlotIndex b)
{
    return BoardLayout.X[a] == BoardLayout.X[b] + 1;
}

bool MesmaCamada(TSlotIndex a, TSlotIndex b)
{
    return BoardLayout.Layer[a] == BoardLayout.Layer[b];
}

namespace {

// Slots as bits, in slot order.
using TSlots = std::array<std::uint64_t, (SlotCount + 63) / 64>;
constexpr int LinhasInteiras = 32;

void Inclui(TSlots& slots, int s)
{
    slots[std::size_t(s / 64)] |= std::uint64_t(1) << (s % 64);
}

// The whole row a slot's row lies in; -1 past the table of rows.
int LinhaInteira(float y)
{
    return y >= 0 && y < float(LinhasInteiras) ? int(y) : -1;
}

// The slots of each whole row; nothing when a row lies past the table.
std::optional<std::array<TSlots, LinhasInteiras>> SlotsPorLinha()
{
    std::array<TSlots, LinhasInteiras> porLinha{};
    for (int k = 0; k < SlotCount; ++k) {
        const int linha = LinhaInteira(BoardLayout.Y[k]);
        if (linha < 0)
            return std::nullopt;
        Inclui(porLinha[std::size_t(linha)], k);
    }
    return porLinha;
}

} // namespace

void PreparaVizinhos()
{
    // One walk over the pairs whose rows may overlap fills the three lists, each in slot
    // order: every relation asks for rows that overlap, that is less than one row apart, so
    // a slot meets only the slots of its own whole row and of the rows beside it, in slot
    // order as the bits come; every slot, when a row lies past the table.
    TListaRelacoes* const listas[] = {&Relacoes.Cobrem, &Relacoes.PelaEsquerda, &Relacoes.PelaDireita};
    for (TListaRelacoes* lista : listas)
        lista->Pecas.clear();
    const std::optional<std::array<TSlots, LinhasInteiras>> porLinha = SlotsPorLinha();
    TSlots todas{};
    for (int j = 0; j < SlotCount; ++j)
        Inclui(todas, j);
    for (int k = 0; k < SlotCount; ++k) {
        const auto s = static_cast<TSlotIndex>(k);
        for (TListaRelacoes* lista : listas)
            lista->Inicio[k] = static_cast<std::uint16_t>(lista->Pecas.size());
        TSlots podem = todas;
        if (porLinha) {
            podem = {};
            const int linha = LinhaInteira(BoardLayout.Y[k]);
            for (int vizinha = std::max(0, linha - 1); vizinha <= std::min(LinhasInteiras - 1, linha + 1); ++vizinha)
                for (std::size_t w = 0; w < podem.size(); ++w)
                    podem[w] |= (*porLinha)[std::size_t(vizinha)][w];
        }
        for (std::size_t w = 0; w < podem.size(); ++w)
            for (std::uint64_t bits = podem[w]; bits != 0; bits &= bits - 1) {
                const auto i = static_cast<TSlotIndex>(w * 64 + std::size_t(std::countr_zero(bits)));
                if (i == s || !SobrepoeY(i, s))
                    continue;
                if (SobrepoeX(i, s) && Acima(i, s))
                    Relacoes.Cobrem.Pecas.push_back(i);
                if (MesmaCamada(i, s) && AEsquerda(i, s))
                    Relacoes.PelaEsquerda.Pecas.push_back(i);
                if (MesmaCamada(i, s) && ADireita(i, s))
                    Relacoes.PelaDireita.Pecas.push_back(i);
            }
    }
    for (TListaRelacoes* lista : listas)
        lista->Inicio[SlotCount] = static_cast<std::uint16_t>(lista->Pecas.size());
    Relacoes.Pronto = true;
}

// Covered by any tile above that overlaps it, or held on both sides on its own layer;
// a tile held on one side only may still slide out.
bool PecaLivre(TSlotIndex s)
{
    if (GameState.States[s] == ssRemoved)
        return false;
    const TRelacoesPecas& r = Vizinhos();
    if (AlgumaNoTabuleiro(r.Cobrem, s))
        return false;
    return !(AlgumaNoTabuleiro(r.PelaEsquerda, s) && AlgumaNoTabuleiro(r.PelaDireita, s));
}

std::uint8_t ContaJogadas(bool hint, const TFaceArray& faces)
{
    int conta = 0;
    PercorrePares(faces, [&conta](TSlotIndex, TSlotIndex) {
        ++conta;
        return true;
    });

    if (hint && conta > 0) {
        Randomize();
        const int alvo = Random(conta) + 1;
        int numero = 0;
        // Marking changes no slot's freedom (only ssRemoved counts), so the walk may stop
        // at the target: the pairs after it would mark nothing.
        PercorrePares(faces, [&numero, alvo](TSlotIndex i, TSlotIndex j) {
            if (++numero != alvo)
                return true;
            LimpaSelecao();
            MudaEstado(i, ssHinted);
            MudaEstado(j, ssHinted);
            return false;
        });
    }
    return static_cast<std::uint8_t>(conta);
}

void Dica1Click()
{
    ParaRelogio();
    ContaJogadas(true, GameState.Faces);
}
