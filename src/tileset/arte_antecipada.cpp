#include "tileset/arte_antecipada.h"

#include <exception>
#include <utility>

#include "resources/resource_module.h"
#include "tileset/figuras_modulo.h"

namespace {

std::string ComBarra(std::string pasta)
{
    if (!pasta.empty() && pasta.back() != '/')
        pasta += '/';
    return pasta;
}

} // namespace

TArteAntecipada::TArteAntecipada(std::string pasta) : pasta_(ComBarra(std::move(pasta))) {}

TArteAntecipada::~TArteAntecipada()
{
    if (comecou_)
        lida_.wait();
}

void TArteAntecipada::Antecipa()
{
    if (comecou_.exchange(true))
        return;
    if (!pasta_.empty()) {
        try {
            // What the window reads from the module, in its order, from one opening of it.
            TArte arte;
            const TResourceModule modulo = TResourceModule::Abre(pasta_ + ResourceModuleName);
            arte.Barra = BarraNaDensidade(modulo, densidade_);
            arte.Fundo = FundoNaDensidade(modulo, densidade_);
            arte.Pecas.Carrega(modulo, densidade_);   // tiles composed too
            arte_ = std::move(arte);
        } catch (const std::exception&) {
            // The window reads the module again and tells what is wrong.
        }
    }
    lida_.count_down();
}

std::optional<TArte> TArteAntecipada::Toma(const std::string& pasta, int densidade)
{
    if (densidade != densidade_ || ComBarra(pasta) != pasta_)
        return std::nullopt;
    Antecipa();
    lida_.wait();
    return std::exchange(arte_, std::nullopt);
}
