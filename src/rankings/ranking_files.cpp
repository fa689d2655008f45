// The two ranking files: whole records back to back, no header, at most ten.
//
// A record is serialised field by field, little-endian, so the files are the same on any
// host. Every byte of a record is kept in memory as read and written back as it stands,
// so a load followed by a save changes nothing. A file the program could not have
// written fails the load as damaged, and the start-up recovery keeps it aside.

#include "rankings/ranking_files.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "arquivos/arquivos.h"
#include "arquivos/gravacao.h"
#include "rankings/ranking_folder.h"
#include "rules/clock.h"
#include "rules/game_state.h"

namespace {

constexpr const char* ArquivoVencedores = NomeVencedores;
constexpr const char* ArquivoPerdedores = NomePerdedores;

constexpr int CapacidadeNome = sizeof(TNome::Chars);
constexpr int PosicaoTempo = 24;
constexpr int PosicaoPecas = 28;
constexpr int TamanhoVencedor = 28;
constexpr int TamanhoPerdedor = 32;

// The longest time the clock counts, and the tiles a lost game may leave: at least one
// pair, at most the whole board.
constexpr std::int32_t TempoMaximo = MinutosMaximos * 60 + SegundosMaximos;
constexpr int PecasMinimas = 2;
constexpr int PecasMaximas = SlotCount;

constexpr const char* SufixoDanificado = ".danificado";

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

// Whether the program could have written the record: the fields a reader takes meaning
// from in range. One that is not comes from a damaged file or one made elsewhere.
bool Plausivel(const unsigned char* r, bool perdedor)
{
    const std::int32_t tempo = LeInt32(r + PosicaoTempo);
    if (r[0] > CapacidadeNome || tempo < 0 || tempo > TempoMaximo)
        return false;
    return !perdedor || (r[PosicaoPecas] >= PecasMinimas && r[PosicaoPecas] <= PecasMaximas);
}

// Loads the file into the table; false when it is damaged (the table may then be partly
// filled).
template <typename Entrada, std::size_t N>
bool CarregaArquivo(const std::string& pasta, const char* nomeArquivo, std::array<Entrada, N>& lugares, std::int8_t& quantos)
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

    // Past the tenth record nothing was read, so a piece there is not seen.
    bool intacto = dados.size() % tamanhoRegistro == 0;
    quantos = 0;
    while (quantos < RankingPlaces && (quantos + 1) * tamanhoRegistro <= dados.size()) {
        const unsigned char* registro = dados.data() + quantos * tamanhoRegistro;
        intacto = intacto && Plausivel(registro, tamanhoRegistro == TamanhoPerdedor);
        LeRegistro(registro, lugares[quantos]);
        ++quantos;
    }
    return intacto;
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

// Both files, each looked at even when the other is damaged.
void CarregaDaPasta(const std::string& pasta)
{
    std::vector<std::string> danificados;
    if (!CarregaArquivo(pasta, ArquivoVencedores, RankingTables.Winners, RankingTables.WinnerCount))
        danificados.push_back(ArquivoVencedores);
    try {
        if (!CarregaArquivo(pasta, ArquivoPerdedores, RankingTables.Losers, RankingTables.LoserCount))
            danificados.push_back(ArquivoPerdedores);
    } catch (const ERankingIO&) {
        // The recovery's save rewrites both files: a damaged winners file is kept first.
        if (danificados.empty())
            throw;
    }
    if (!danificados.empty())
        throw ERankingDanificado(pasta, std::move(danificados));
}

// A failure in the program folder, taken because the player's data folder was refused,
// also tells which folder was refused and why: the file's own reason alone ("sem
// permissão") would not tell the player where the rankings should have gone.
template <typename TOperacao>
void NaPasta(const std::string& pasta, TOperacao operacao)
{
    try {
        operacao();
    } catch (const ERankingDanificado&) {
        throw;
    } catch (const ERankingIO& e) {
        const std::string recusa = RecusaDaPastaDoJogador(pasta);
        if (recusa.empty())
            throw;
        throw ERankingIO(std::string(e.what()) + ". " + recusa);
    }
}

}  // namespace

// The folder is decided once for both files: a folder whose permissions change between
// the two would otherwise leave the winners in one folder and the losers in another.
void CarregaRankings()
{
    ZeraRankings();
    const std::string pasta = PastaDosRankings();
    NaPasta(pasta, [&] { CarregaDaPasta(pasta); });
}

void SalvaRankings()
{
    const std::string pasta = PastaDosRankings();
    // The winners file is committed before the losers file is touched, so a failure in
    // the first leaves the second as it was.
    NaPasta(pasta, [&] {
        SalvaArquivo(pasta, ArquivoVencedores, RankingTables.Winners, RankingTables.WinnerCount);
        SalvaArquivo(pasta, ArquivoPerdedores, RankingTables.Losers, RankingTables.LoserCount);
    });
}

ERankingDanificado::ERankingDanificado(const std::string& pasta, std::vector<std::string> nomes)
    : ERankingIO(CaminhoParaMostrar(CaminhoNaPasta(pasta, nomes.front())) + ": o arquivo está danificado"),
      pasta_(pasta), nomes_(std::move(nomes))
{
}

std::string GuardaDanificados(const ERankingDanificado& falha)
{
    std::string texto;
    for (const std::string& nome : falha.Nomes()) {
        const std::string caminho = CaminhoParaMostrar(CaminhoNaPasta(falha.Pasta(), nome));
        if (!texto.empty())
            texto += '\n';
        try {
            const std::string guardado = GuardaAParte(falha.Pasta(), nome, nome + SufixoDanificado);
            texto += "O arquivo " + caminho + " estava danificado e foi guardado como " +
                     CaminhoParaMostrar(CaminhoNaPasta(falha.Pasta(), guardado)) + ".";
        } catch (const EArquivo& e) {
            texto += "O arquivo " + caminho + " está danificado e não pôde ser guardado à parte: " + e.what();
        }
    }
    return texto;
}

