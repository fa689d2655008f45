#include "rules/free_tiles.h"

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
struct TRelationList {
    std::array<std::uint16_t, SlotCount + 1> Start{};
    std::vector<TSlotIndex> Slots;
};

struct TSlotRelations {
    TRelationList Cover, Left, Right;
    bool Ready = false;
};

TSlotRelations Relations;

template <typename Predicate>
void Build(TRelationList& list, Predicate related)
{
    list.Slots.clear();
    for (int s = 0; s < SlotCount; ++s) {
        list.Start[s] = static_cast<std::uint16_t>(list.Slots.size());
        for (int i = 0; i < SlotCount; ++i)
            if (i != s && related(static_cast<TSlotIndex>(i), static_cast<TSlotIndex>(s)))
                list.Slots.push_back(static_cast<TSlotIndex>(i));
    }
    list.Start[SlotCount] = static_cast<std::uint16_t>(list.Slots.size());
}

const TSlotRelations& Vizinhos()
{
    if (!Relations.Ready)
        PreparaVizinhos();
    return Relations;
}

bool AnyOnBoard(const TRelationList& list, TSlotIndex s)
{
    for (int k = list.Start[s]; k < list.Start[s + 1]; ++k)
        if (GameState.States[list.Slots[k]] != ssRemoved)
            return true;
    return false;
}

// The one walk over the available pairs, shared by the count and the hint so that both
// number the pairs in the same order: ascending i, then ascending j, the match tested
// before PecaLivre (j). The match is Combinam's, read from the group faces worked out
// once per walk instead of twice per candidate. The visitor returns false to end the walk.
template <typename Visit>
void PercorrePares(const TFaceArray& faces, Visit visit)
{
    TFaceArray groups;
    for (int s = 0; s < SlotCount; ++s)
        groups[s] = FaceDoGrupo(faces[s]);
    for (int i = 0; i < SlotCount - 1; ++i) {
        const auto a = static_cast<TSlotIndex>(i);
        if (!PecaLivre(a))
            continue;
        const TTileFace group = groups[i];
        for (int j = i + 1; j < SlotCount; ++j) {
            const auto b = static_cast<TSlotIndex>(j);
            if (groups[j] == group && PecaLivre(b))
                if (!visit(a, b))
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

void PreparaVizinhos()
{
    Build(Relations.Cover, [](TSlotIndex i, TSlotIndex s) { return SobrepoeX(i, s) && SobrepoeY(i, s) && Acima(i, s); });
    Build(Relations.Left, [](TSlotIndex i, TSlotIndex s) { return AEsquerda(i, s) && MesmaCamada(i, s) && SobrepoeY(i, s); });
    Build(Relations.Right, [](TSlotIndex i, TSlotIndex s) { return ADireita(i, s) && MesmaCamada(i, s) && SobrepoeY(i, s); });
    Relations.Ready = true;
}

// Covered by any tile above that overlaps it, or held on both sides on its own layer;
// a tile held on one side only may still slide out.
bool PecaLivre(TSlotIndex s)
{
    if (GameState.States[s] == ssRemoved)
        return false;
    const TSlotRelations& r = Vizinhos();
    if (AnyOnBoard(r.Cover, s))
        return false;
    return !(AnyOnBoard(r.Left, s) && AnyOnBoard(r.Right, s));
}

std::uint8_t ContaJogadas(bool hint, const TFaceArray& faces)
{
    int count = 0;
    PercorrePares(faces, [&count](TSlotIndex, TSlotIndex) {
        ++count;
        return true;
    });

    if (hint && count > 0) {
        Randomize();
        const int target = Random(count) + 1;
        int number = 0;
        // Marking changes no slot's freedom (only ssRemoved counts), so the walk may stop
        // at the target: the pairs after it would mark nothing.
        PercorrePares(faces, [&number, target](TSlotIndex i, TSlotIndex j) {
            if (++number != target)
                return true;
            LimpaSelecao();
            MudaEstado(i, ssHinted);
            MudaEstado(j, ssHinted);
            return false;
        });
    }
    return static_cast<std::uint8_t>(count);
}

void Dica1Click()
{
    ParaRelogio();
    ContaJogadas(true, GameState.Faces);
}
