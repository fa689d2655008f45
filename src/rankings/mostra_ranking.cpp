#include "rankings/mostra_ranking.h"

#include <memory>

#include "dialogs/dialogs.h"
#include "rankings/ranking_accessible.h"
#include "rankings/ranking_window.h"
#include "rules/hooks.h"

TFRanking* FRanking = nullptr;

void MostraRanking()
{
    InstalaRankingAcessivel();
    PreparaDialogos();
    PausaDurante([] {
        // Released once the current message has been handled, also if showing it throws.
        std::unique_ptr<TFRanking, void (*)(TFRanking*)> janela(new TFRanking(nullptr), [](TFRanking* w) {
            FRanking = nullptr;
            w->deleteLater();
        });
        FRanking = janela.get();
        ExecutaDialogo(*janela);
    });
}
