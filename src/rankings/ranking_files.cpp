// The two ranking files: whole records back to back, no header, at most ten.
//
// A record is serialised field by field, little-endian, so the files are the same on any
// host. Every byte of a record is kept in memory as read and written back as it stands,
// so a load followed by a save changes nothing but a name length that was out of range.

#include "rankings/ranking_files.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "arquivos/arquivos.h"
#include "arquivos/gravacao.h"
#include "rankings/ranking_folder.h"

namespace {

constexpr const char* ArquivoVencedores = NomeVencedores;
constexpr const char* ArquivoPerdedores = NomePerdedores;

constexpr int CapacidadeNome = sizeof(TNome::Chars);
constexpr int PosicaoTempo = 24;
constexpr int PosicaoPecas = 28;
constexpr int TamanhoVencedor = 28;
constexpr int TamanhoPerdedor = 32;

static_assert(CapacidadeNome == 20);
static_assert(sizeof(TWinnerEntry) == TamanhoVencedor && sizeof(TLoserEntry) == TamanhoPerdedor);

// The file layer's failure, with its path and Portuguese reason, as the rankings' error.
template <typename TOperacao>
auto NoArquivo(TOperacao operacao)
{
    try {
        return operacao();
    } catch (const EArquivo& e) {
        throw ERankingIO(e.what());
    }
}

// A length byte above the capacity comes only from a file made elsewhere; cut it so
// that nothing past the name's own bytes is ever read as part of the name.
void LeNome(const unsigned char* registro, TNome& nome)
{
    nome.Length = std::min<std::uint8_t>(registro[0], CapacidadeNome);
    std::memcpy(nome.Chars, registro + 1, CapacidadeNome);
}

void EscreveNome(const TNome& nome, unsigned char* registro)
{
    registro[0] = std::min<std::uint8_t>(nome.Length, CapacidadeNome);
    std::memcpy(registro + 1, nome.Chars, CapacidadeNome);
}

std::int32_t LeInt32(const unsigned char* p)
{
    const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                            std::uint32_t(p[3]) << 24;
    return static_cast<std::int32_t>(v);
}

void EscreveInt32(std::int32_t valor, unsigned char* p)
{
    const auto v = static_cast<std::uint32_t>(valor);
    for (int k = 0; k < 4; ++k)
        p[k] = static_cast<unsigned char>(v >> (8 * k));
}

void LeRegistro(const unsigned char* r, TWinnerEntry& e)
{
    LeNome(r, e.Nome);
    std::memcpy(e.Filler, r + 1 + CapacidadeNome, sizeof(e.Filler));
    e.Tempo = LeInt32(r + PosicaoTempo);
}

void LeRegistro(const unsigned char* r, TLoserEntry& e)
{
    LeNome(r, e.Nome);
    std::memcpy(e.Filler, r + 1 + CapacidadeNome, sizeof(e.Filler));
    e.Tempo = LeInt32(r + PosicaoTempo);
    e.Pecas = r[PosicaoPecas];
    std::memcpy(e.Filler2, r + PosicaoPecas + 1, sizeof(e.Filler2));
}

void EscreveRegistro(const TWinnerEntry& e, unsigned char* r)
{
    EscreveNome(e.Nome, r);
    std::memcpy(r + 1 + CapacidadeNome, e.Filler, sizeof(e.Filler));
    EscreveInt32(e.Tempo, r + PosicaoTempo);
}

void EscreveRegistro(const TLoserEntry& e, unsigned char* r)
{
    EscreveNome(e.Nome, r);
    std::memcpy(r + 1 + CapacidadeNome, e.Filler, sizeof(e.Filler));
    EscreveInt32(e.Tempo, r + PosicaoTempo);
    r[PosicaoPecas] = e.Pecas;
    std::memcpy(r + PosicaoPecas + 1, e.Filler2, sizeof(e.Filler2));
}

template <typename Entrada, std::size_t N>
void CarregaArquivo(const std::string& pasta, const char* nomeArquivo, std::array<Entrada, N>& lugares, std::int8_t& quantos)
{
    constexpr std::size_t tamanhoRegistro = sizeof(Entrada);
    // A link is a name already there: it is not followed to create a file elsewhere, and
    // reading it fails, which the start-up recovery mends by saving over the link.
    const std::vector<std::uint8_t> dados = NoArquivo([&] {
        SemeiaDoPrograma(pasta, nomeArquivo);
        if (!ExisteNaPasta(pasta, nomeArquivo))
            CriaVazio(pasta, nomeArquivo);
        // Bytes past the tenth record are never read.
        return LeInicio(pasta, nomeArquivo, tamanhoRegistro * RankingPlaces);
    });

    quantos = 0;
    while (quantos < RankingPlaces && (quantos + 1) * tamanhoRegistro <= dados.size()) {
        LeRegistro(dados.data() + quantos * tamanhoRegistro, lugares[quantos]);
        ++quantos;
    }
}

template <typename Entrada, std::size_t N>
void SalvaArquivo(const std::string& pasta, const char* nomeArquivo, const std::array<Entrada, N>& lugares,
                  std::int8_t quantos)
{
    constexpr int tamanhoRegistro = sizeof(Entrada);
    const int lugaresUsados = std::clamp<int>(quantos, 0, RankingPlaces);

    std::vector<std::uint8_t> dados(std::size_t(lugaresUsados) * tamanhoRegistro, 0);
    for (int k = 0; k < lugaresUsados; ++k)
        EscreveRegistro(lugares[k], dados.data() + k * tamanhoRegistro);
    // Old table or new one, whole: the file layer replaces the file atomically.
    NoArquivo([&] { GravaArquivo(pasta, nomeArquivo, dados); });
}

}  // namespace

// The folder is decided once for both files: a folder whose permissions change between
// the two would otherwise leave the winners in one folder and the losers in another.
void CarregaRankings()
{
    ZeraRankings();
    const std::string pasta = PastaDosRankings();
    CarregaArquivo(pasta, ArquivoVencedores, RankingTables.Winners, RankingTables.WinnerCount);
    CarregaArquivo(pasta, ArquivoPerdedores, RankingTables.Losers, RankingTables.LoserCount);
}

void SalvaRankings()
{
    const std::string pasta = PastaDosRankings();
    // The winners file is committed before the losers file is touched, so a failure in
    // the first leaves the second as it was.
    SalvaArquivo(pasta, ArquivoVencedores, RankingTables.Winners, RankingTables.WinnerCount);
    SalvaArquivo(pasta, ArquivoPerdedores, RankingTables.Losers, RankingTables.LoserCount);
}
