// The part of the file layer both systems share: paths, messages and their reasons, and
// the life of a whole file held in memory.

#include "arquivos/arquivos.h"

#include <mutex>
#include <set>
#include <utility>

#include "arquivos/motivos.h"

namespace {

// Guards the set that PastasSeguras returns by bare reference, so that function may only be called
// with this lock held, as both of its callers do.
std::mutex TravaDasSeguras;
std::set<std::string>& PastasSeguras()
{
    // Built on the first call, so a folder can be registered even while other static objects are
    // still being constructed.
    static std::set<std::string> pastas;
    return pastas;
}

// Far more kept files than anyone leaves; past them the folder is left as it is.
constexpr int NomesAParte = 100;

// A null result means there is no fixed text, and MotivoDaFalha then falls back to the number.
// With no default case, a compiler can warn when a new TMotivo value lacks its text.
const char* TextoDoMotivo(TMotivo motivo)
{
    switch (motivo) {
    case TMotivo::SemPermissao: return "sem permissão de acesso";
    case TMotivo::SomenteLeitura: return "o sistema de arquivos é somente para leitura";
    case TMotivo::DiscoCheio: return "não há espaço livre no disco";
    case TMotivo::CotaExcedida: return "a cota de disco foi excedida";
    case TMotivo::GrandeDemais: return "o arquivo é grande demais";
    case TMotivo::EUmaPasta: return "é uma pasta, não um arquivo";
    case TMotivo::NaoRegular: return "não é um arquivo comum";
    case TMotivo::NomeLongo: return "o nome é longo demais";
    case TMotivo::NomeInvalido: return "o nome não é aceito pelo sistema";
    case TMotivo::NaoExiste: return "o arquivo ou a pasta não existe";
    case TMotivo::CaminhoDeRedeAusente: return "o caminho de rede não foi encontrado";
    case TMotivo::NomeNaoEPasta: return "um dos nomes do caminho não é uma pasta";
    case TMotivo::Link: return "é um link simbólico, que não é seguido";
    case TMotivo::NaoUsavel: return "não é um arquivo que o jogo possa usar";
    case TMotivo::ErroNoDisco: return "erro de leitura ou gravação no disco";
    case TMotivo::UnidadeNaoPronta: return "a unidade não está pronta";
    case TMotivo::JaExiste: return "já existe um item com esse nome";
    case TMotivo::CaminhoInseguro: return "outros usuários podem mudar o caminho até a pasta";
    case TMotivo::OutrosNomes: return "o arquivo tem outros nomes (links físicos), que uma gravação no lugar também mudaria";
    case TMotivo::PastaNaoVazia: return "a pasta não está vazia";
    case TMotivo::EmUso: return "o arquivo está em uso";
    case TMotivo::Bloqueado: return "o arquivo está bloqueado por outro programa";
    case TMotivo::OutroSistemaDeArquivos: return "o arquivo está em outro sistema de arquivos";
    case TMotivo::ItensDemais: return "a pasta tem itens demais";
    case TMotivo::Interrompida: return "a operação foi interrompida";
    case TMotivo::AbertosDemais: return "há arquivos abertos demais";
    case TMotivo::SemMemoria: return "não há memória suficiente";
    case TMotivo::NaoPermitida: return "o sistema de arquivos não permite esta operação";
    case TMotivo::ForaDaRede: return "o arquivo não está mais disponível na rede";
    case TMotivo::ErroInterno: return "erro interno ao usar o arquivo";
    case TMotivo::DoSistema: break;
    }
    return nullptr;
}

} // namespace

std::string CaminhoNaPasta(const std::string& pasta, const std::string& nome)
{
    // An empty folder gives the bare name; "/a" and "/a/" with "b" both give "/a/b".
    return pasta.empty() || pasta.back() == '/' ? pasta + nome : pasta + '/' + nome;
}

void ExigeCaminhoSeguro(const std::string& pasta)
{
    const std::lock_guard<std::mutex> trava(TravaDasSeguras);
    // Folders are kept as exact text and never removed: registering "/a/" does not cover "/a", so
    // later uses must spell the path the same way.
    PastasSeguras().insert(pasta);
}

bool CaminhoSeguroExigido(const std::string& pasta)
{
    const std::lock_guard<std::mutex> trava(TravaDasSeguras);
    return PastasSeguras().count(pasta) != 0;
}

std::string GuardaAParte(const std::string& pasta, const std::string& nome, const std::string& novo)
{
    for (int k = 0; k < NomesAParte; ++k) {
        const std::string livre = k == 0 ? novo : novo + '.' + std::to_string(k);
        // The rename itself finds out whether the name is taken, leaving no gap between a check
        // and the move. False moves on to the next name, while any other failure throws out of the
        // loop.
        if (RenomeiaSemSubstituir(pasta, nome, livre))
            return livre;
    }
    // Reached once `novo` and `novo`.1 to `novo`.99 are all taken; the error names the wanted
    // path, not the file that stayed where it was.
    throw EArquivo(ErroJaExiste, CaminhoNaPasta(pasta, novo));
}

// The whole message is built here, before erro_ is set: on Linux, ErroJaExiste for "/a/b" without
// advice reads "/a/b: já existe um item com esse nome".
EArquivo::EArquivo(int erro, const std::string& caminho, const std::string& conselho)
    : std::runtime_error(CaminhoParaMostrar(caminho) + ": " + MotivoDaFalha(erro) +
                         (conselho.empty() ? "" : ". " + conselho)),
      erro_(erro)
{
}

std::string MotivoDaFalha(int erro)
{
    // Stays DoSistema for zero or an unknown negative number, which therefore ends as the numbered
    // text; only positive numbers reach MotivoDoSistema.
    TMotivo motivo = TMotivo::DoSistema;
    if (erro == ErroNaoRegular)
        motivo = TMotivo::NaoRegular;
    else if (erro == ErroGrandeDemais)
        motivo = TMotivo::GrandeDemais;
    else if (erro == ErroJaExiste)
        motivo = TMotivo::JaExiste;
    else if (erro == ErroOutrosNomes)
        motivo = TMotivo::OutrosNomes;
    else if (erro == ErroCaminhoInseguro)
        motivo = TMotivo::CaminhoInseguro;
    else if (erro > 0)
        motivo = MotivoDoSistema(erro);
    if (const char* texto = TextoDoMotivo(motivo))
        return texto;
    return "erro do sistema número " + std::to_string(erro);
}

// mapa_ stays null, which is how Dados and Tamanho know to answer from the vector.
TArquivoInteiro::TArquivoInteiro(std::vector<std::uint8_t> bytes) : lidos_(std::move(bytes)) {}

// The source's pointer is set to null as it is taken, so exactly one object unmaps the pages.
TArquivoInteiro::TArquivoInteiro(TArquivoInteiro&& outro) noexcept
    : mapa_(std::exchange(outro.mapa_, nullptr)), tamanhoMapa_(std::exchange(outro.tamanhoMapa_, 0)),
      lidos_(std::move(outro.lidos_))
{
}

TArquivoInteiro& TArquivoInteiro::operator=(TArquivoInteiro&& outro) noexcept
{
    // Without this test, assigning an object to itself would unmap its pages and then keep the
    // stale pointer.
    if (this != &outro) {
        // The old mapping is released first, since these two fields are its only record and are
        // overwritten next.
        if (mapa_)
            Desmapeia(mapa_, tamanhoMapa_);
        mapa_ = std::exchange(outro.mapa_, nullptr);
        tamanhoMapa_ = std::exchange(outro.tamanhoMapa_, 0);
        lidos_ = std::move(outro.lidos_);
    }
    return *this;
}

TArquivoInteiro::~TArquivoInteiro()
{
    // Null after a move or when the bytes were read instead of mapped; the vector frees itself.
    if (mapa_)
        Desmapeia(mapa_, tamanhoMapa_);
}
