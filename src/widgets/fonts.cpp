#include "widgets/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>

#include "widgets/font_config.h"

void InstalaSubstitutosDeFontes()
{
    // Liberation Sans keeps Arial's widths, which are close to MS Sans Serif's at small
    // sizes; DejaVu Sans grew out of Bitstream Vera, drawn to Verdana's wide proportions.
    QFont::insertSubstitutions(FonteJanela, {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions(FonteStatus, {"DejaVu Sans", "Liberation Sans"});
    QFont::insertSubstitutions(FonteLetreiro, {"Comic Neue", "DejaVu Sans"});
    QFont::insertSubstitutions(FonteArial, {"Liberation Sans", "DejaVu Sans"});
}

QFont FonteSubstituta(const char* nomeWindows, int pixels)
{
    // Asked for by a name the system lacks, the toolkit would first search every font on
    // the system for the nearest one, and then again for fallback faces: that search is
    // most of what a new font costs at start-up.
    const QString nome = QString::fromLatin1(nomeWindows);
    QFont fonte;
    fonte.setFamilies(QFont::substitutes(nome) << nome);
    fonte.setPixelSize(pixels);
    fonte.setStyleStrategy(QFont::NoFontMerging);
    return fonte;
}

TPreparoFontes::TPreparoFontes(std::function<void()> depois)
    : tarefa_([this, depois = std::move(depois)] {
          CarregaFontesDaJanela();
          liberado_.wait();
          if (aplicacao_)
              QFontDatabase::families();
          if (depois)
              depois();
      })
{
}

TPreparoFontes::~TPreparoFontes()
{
    Espera();
}

void TPreparoFontes::AplicacaoCriada()
{
    if (liberou_)
        return;
    aplicacao_ = true;
    liberou_ = true;
    liberado_.count_down();
}

void TPreparoFontes::Espera()
{
    if (!liberou_) {
        // Without an application object the thread only finishes fontconfig's part.
        liberou_ = true;
        liberado_.count_down();
    }
    if (tarefa_.joinable())
        tarefa_.join();
}
