#include "widgets/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include "widgets/font_config.h"

QFont FonteSubstituta(const char* nomeWindows, int pixels)
{
    // Asked for by a name the system lacks, the toolkit would first search every font on
    // the system for the nearest one, and then again for fallback faces: that search is
    // most of what a new font costs at start-up. Where the system has the Windows fonts
    // there are no substitutes, and the name alone is asked for.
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
