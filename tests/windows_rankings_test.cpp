// The ranking folder's Windows half, under Wine here: the files beside the program while
// its folder takes them, %APPDATA%\Quenzo\ when it does not, folders of any text and
// length, the program's own folder, and saves killed halfway.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "arquivos/arquivos.h"
#include "arquivos/pasta_programa.h"
#include "arquivos/sistema_windows.h"
#include "ranking_saver_tables.h"
#include "rankings/ranking_files.h"
#include "rankings/ranking_folder.h"
#include "rankings/ranking_tables.h"
#include "rules/game_state.h"
#include "windows_teste.h"

namespace {

// Records a game could have left, each of its own: a name of k letters, a time and
// (for the losers) the tiles left.
std::string Registros(int tamanho, int quantos, char letra)
{
    std::string bytes;
    for (int k = 0; k < quantos; ++k) {
        std::string registro(std::size_t(tamanho), '\0');
        registro[0] = char(k);
        for (int c = 1; c <= k; ++c)
            registro[std::size_t(c)] = letra;
        registro[24] = char(100 + k);
        if (tamanho == 32)
            registro[28] = char(10 + k);
        bytes += registro;
    }
    return bytes;
}

// An environment variable of this process set, or removed for nullptr, for a scope.
class TVariavelW {
public:
    TVariavelW(const wchar_t* nome, const std::optional<std::string>& valor) : nome_(nome)
    {
        wchar_t antes[32768];
        const DWORD n = ::GetEnvironmentVariableW(nome, antes, 32768);
        if (n > 0 && n < 32768)
            antes_ = std::wstring(antes, n);
        ::SetEnvironmentVariableW(nome, valor ? Largo(*valor).c_str() : nullptr);
    }
    ~TVariavelW() { ::SetEnvironmentVariableW(nome_, antes_ ? antes_->c_str() : nullptr); }
    TVariavelW(const TVariavelW&) = delete;
    TVariavelW& operator=(const TVariavelW&) = delete;

private:
    const wchar_t* nome_;
    std::optional<std::wstring> antes_;
};

class RankingsWindows : public testing::Test {
protected:
    void SetUp() override
    {
        GameState.BasePath = programa.Pasta();
        ZeraRankings();
    }
    void TearDown() override { GameState.BasePath.clear(); }

    std::string NoPrograma(const char* nome) const { return programa.Em(nome); }

    TPastaDeTeste programa{"programa"};
    TPastaDeTeste casa{"casa"};
    TVariavelW appData{L"APPDATA", CaminhoParaMostrar(casa.Em("dados"))};
    const std::string jogador = casa.Em("dados/Quenzo/");
};

TEST_F(RankingsWindows, AWritableProgramFolderKeepsTheRankingsBesideTheProgram)
{
    CarregaRankings();
    EXPECT_EQ(Conteudo(NoPrograma("Wrank.txt")), "");
    EXPECT_EQ(Conteudo(NoPrograma("Lrank.txt")), "");
    RankingTables.WinnerCount = 2;
    SalvaRankings();
    EXPECT_EQ(PastaDosRankings(), programa.Pasta());
    EXPECT_EQ(Conteudo(NoPrograma("Wrank.txt"))->size(), 56u);
    EXPECT_EQ(Nomes(programa.Pasta()), (std::vector<std::string>{"Lrank.txt", "Wrank.txt"})) << "a probe was left";
    EXPECT_EQ(Nomes(casa.Pasta()), std::vector<std::string>{}) << "the player's folder was made";
}

// A program folder whose name needs more than one code page and whose path is longer
// than MAX_PATH: the tables go there and come back whole, and a failure names the file
// as Windows shows it.
TEST_F(RankingsWindows, AnAccentedProgramFolderPastMaxPathKeepsItsRankings)
{
    std::string pasta = programa.Em("Jogos ção/Mahjong 日本 é/");
    while (CaminhoDoSistema(pasta).size() <= MAX_PATH + 100)
        pasta += std::string(90, 'q') + "ü/";
    CriaPastas(pasta);
    GameState.BasePath = pasta;
    TabelasDaSemente(2);
    const TLoserEntry quarto = RankingTables.Losers[3];
    SalvaRankings();
    ZeraRankings();
    CarregaRankings();
    EXPECT_EQ(RankingTables.WinnerCount, 10);
    EXPECT_EQ(RankingTables.LoserCount, 4);
    EXPECT_EQ(std::memcmp(&RankingTables.Losers[3], &quarto, sizeof quarto), 0);
    EXPECT_EQ(Conteudo(pasta + "Wrank.txt")->size(), 280u);

    ASSERT_TRUE(::DeleteFileW(CaminhoDoSistema(pasta + "Lrank.txt").c_str()));
    CriaPastas(pasta + "Lrank.txt");
    try {
        CarregaRankings();
        ADD_FAILURE() << "no error raised";
    } catch (const ERankingIO& e) {
        EXPECT_EQ(std::string(e.what()), CaminhoParaMostrar(pasta) + "Lrank.txt: é uma pasta, não um arquivo");
    }
}

// As on Linux: a program folder that refuses new files still keeps the rankings when
// both files may be written, in place; with either read-only the program is taken for
// one installed where the player may not write, and the player's own copies, started
// from the program's, live in %APPDATA%\Quenzo\. Without such a folder the save fails
// there and says why.
TEST_F(RankingsWindows, AReadOnlyProgramFolderKeepsTheRankingsInAppDataQuenzo)
{
    if (!SobWine())
        GTEST_SKIP() << "the folder is made read-only through Wine's Unix side";
    if (SuperUsuarioDoUnix())
        GTEST_SKIP() << "permissions do not stop the Unix superuser; the suite runs this again as a user";
    const std::string vencedores = Registros(28, 3, 'v');
    const std::string perdedores = Registros(32, 2, 'p');
    enum TDestino { NoPrograma, NosDados, Falha };
    const struct {
        const char* caso;
        bool vencedoresGravavel, perdedoresGravavel, comPastaDeDados;
        TDestino onde;
    } casos[] = {
        {"both files writable", true, true, true, NoPrograma},
        {"winners read-only", false, true, true, NosDados},
        {"both read-only", false, false, true, NosDados},
        {"both read-only, no data folder", false, false, false, Falha},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TPastaDeTeste instalado("instalado");
        TPastaDeTeste outraCasa("casa");
        Planta(outraCasa.Em("arquivo"), "");
        const std::string dados = c.comPastaDeDados ? outraCasa.Em("dados") : outraCasa.Em("arquivo/dados");
        const TVariavelW variavel(L"APPDATA", CaminhoParaMostrar(dados));
        GameState.BasePath = instalado.Pasta();
        Planta(instalado.Em("Wrank.txt"), vencedores);
        Planta(instalado.Em("Lrank.txt"), perdedores);
        const std::string unix = CaminhoUnix(instalado.Pasta());
        ASSERT_EQ(RodaUnix({"/bin/chmod", c.vencedoresGravavel ? "0644" : "0444", unix + "/Wrank.txt"}), 0);
        ASSERT_EQ(RodaUnix({"/bin/chmod", c.perdedoresGravavel ? "0644" : "0444", unix + "/Lrank.txt"}), 0);
        ASSERT_EQ(RodaUnix({"/bin/chmod", "0555", unix}), 0);

        CarregaRankings();
        EXPECT_EQ(RankingTables.WinnerCount, 3);
        RankingTables.WinnerCount = 1;
        RankingTables.Losers[0].Pecas = 77;
        std::string salvos = perdedores;
        salvos[28] = char(77);
        if (c.onde == Falha) {
            try {
                SalvaRankings();
                ADD_FAILURE() << "no error raised";
            } catch (const ERankingIO& e) {
                EXPECT_NE(std::string(e.what()).find("Wrank.txt: sem permissão"), std::string::npos) << e.what();
            }
        } else {
            EXPECT_NO_THROW(SalvaRankings());
        }
        const bool noPrograma = c.onde == NoPrograma;
        EXPECT_EQ(Conteudo(instalado.Em("Wrank.txt")), noPrograma ? vencedores.substr(0, 28) : vencedores);
        EXPECT_EQ(Conteudo(instalado.Em("Lrank.txt")), noPrograma ? salvos : perdedores);
        EXPECT_EQ(Nomes(instalado.Pasta()).size(), 2u);
        const std::string quenzo = dados + "/Quenzo/";
        if (c.onde == NosDados) {
            EXPECT_EQ(PastaDosRankings(), quenzo);
            EXPECT_EQ(Conteudo(quenzo + "Wrank.txt"), vencedores.substr(0, 28));
            EXPECT_EQ(Conteudo(quenzo + "Lrank.txt"), salvos);
        } else {
            EXPECT_EQ(Atributos(quenzo), INVALID_FILE_ATTRIBUTES) << "the player's folder was made";
        }
    }
}

// %APPDATA%\Quenzo\ is made when missing and used only while it is a folder and not a
// link; without %APPDATA% the system names the folder, and one that is not absolute is
// never taken relative to anything. A refusal says why, with the folder as Windows
// shows it.
TEST_F(RankingsWindows, AppDataQuenzoIsUsedOnlyWhenItIsAFolderAndNotALink)
{
    enum TPreparo { Nada, Arquivo, ArquivoAcima, Link, Relativa, SemVariavel };
    const struct {
        const char* caso;
        TPreparo preparo;
        const char* motivo;   // nullptr: used
    } casos[] = {
        {"missing", Nada, nullptr},
        {"a file", Arquivo, "não é uma pasta"},
        {"below a file", ArquivoAcima, "não é uma pasta"},
        {"a link to another folder", Link, "é um link para outro lugar"},
        {"APPDATA not absolute", Relativa, nullptr},
        {"APPDATA unset", SemVariavel, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TPastaDeTeste base("appdata");
        std::optional<std::string> appdata = base.Em("Roaming ç");
        std::string esperada = *appdata + "/Quenzo/";
        switch (c.preparo) {
        case Nada: break;
        case Arquivo:
            CriaPastas(*appdata);
            Planta(esperada.substr(0, esperada.size() - 1), "");
            break;
        case ArquivoAcima:
            Planta(*appdata, "");
            break;
        case Link:
            if (!SobWine()) {
                GTEST_SKIP() << "the link is made through Wine's Unix side";
            }
            CriaPastas(*appdata);
            CriaPastas(base.Em("outra/"));
            ASSERT_EQ(RodaUnix({"/bin/ln", "-s", CaminhoUnix(base.Em("outra")), CaminhoUnix(*appdata) + "/Quenzo"}), 0);
            break;
        case Relativa: appdata = "Roaming"; break;
        case SemVariavel: appdata.reset(); break;
        }
        const TVariavelW variavel(L"APPDATA", appdata ? std::optional(CaminhoParaMostrar(*appdata)) : std::nullopt);
        std::string motivo;
        const std::optional<std::string> pasta = PastaDoJogador(&motivo);
        if (c.preparo == Relativa || c.preparo == SemVariavel) {
            // The system's answer; Wine's own follows the variable, and is then none.
            if (pasta) {
                EXPECT_TRUE(CaminhoAbsoluto(*pasta)) << *pasta;
                EXPECT_EQ(pasta->substr(pasta->size() - 8), "/Quenzo/") << *pasta;
            }
            EXPECT_EQ(Atributos(programa.Em("Roaming")), INVALID_FILE_ATTRIBUTES);
        } else if (!c.motivo) {
            EXPECT_EQ(pasta, esperada);
            EXPECT_EQ(motivo, "");
            EXPECT_NE(Atributos(esperada) & FILE_ATTRIBUTE_DIRECTORY, 0u);
        } else {
            EXPECT_EQ(pasta, std::nullopt);
            EXPECT_EQ(motivo, "a pasta " + CaminhoParaMostrar(esperada) + " não é usada para os rankings porque " + c.motivo);
        }
    }
}

// The program's folder is where the running program lies, whatever its name.
TEST_F(RankingsWindows, TheProgramFolderIsWhereTheProgramLies)
{
    const std::optional<std::string> propria = PastaDoPrograma();
    ASSERT_TRUE(propria.has_value());
    EXPECT_EQ(*propria + "windows_rankings_test.exe", CaminhoDoWindows(EsteProgramaW()));

    const std::string pasta = programa.Em("Programas ção 日本/");
    CriaPastas(pasta);
    const std::wstring copia = CaminhoDoSistema(pasta + "windows_rankings_test.exe");
    ASSERT_TRUE(::CopyFileW(CaminhoDoSistema(CaminhoDoWindows(EsteProgramaW()).value()).c_str(), copia.c_str(), FALSE));
    TProcesso filho(copia.substr(4), {"--pasta-do-programa", programa.Em("resposta")});
    ASSERT_TRUE(filho.Iniciado());
    EXPECT_EQ(filho.Espera(30000), 0u);
    EXPECT_EQ(Conteudo(programa.Em("resposta")), pasta);
}

// A saver killed at any moment, as a crash or the task manager would end it, leaves
// each file one whole table, the one before or the one it was writing; what it leaves
// behind is taken care of by the next save. The layer's readers meanwhile see whole
// tables, never a failure.
TEST_F(RankingsWindows, ASaveKilledHalfwayLeavesEachFileOneWholeTable)
{
    std::string tabelas[2][2];   // [seed - 1][winners, losers]
    for (int semente = 1; semente <= 2; ++semente) {
        TabelasDaSemente(semente);
        SalvaRankings();
        tabelas[semente - 1][0] = Conteudo(NoPrograma("Wrank.txt")).value();
        tabelas[semente - 1][1] = Conteudo(NoPrograma("Lrank.txt")).value();
    }
    const auto inteira = [&](const std::optional<std::string>& lido, int arquivo) {
        return lido == tabelas[0][arquivo] || lido == tabelas[1][arquivo];
    };
    const std::string salvador = CaminhoDoWindows(EsteProgramaW()).value();
    const std::wstring programaSalvador =
        CaminhoDoSistema(salvador.substr(0, salvador.rfind('/') + 1) + "ranking_saver.exe").substr(4);
    std::mt19937 sorteio(20240611);
    constexpr int Rodadas = 12;
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        SCOPED_TRACE("round " + std::to_string(rodada));
        const std::optional<std::string> antes = Conteudo(NoPrograma("Wrank.txt"));
        TProcesso filho(programaSalvador, {programa.Pasta(), "1", "0", "alternate"});
        ASSERT_TRUE(filho.Iniciado());
        // Until the saver is in its loop, its file changing under the readers' eyes.
        bool mudou = false;
        for (int espera = 0; espera < 20000 && !mudou; ++espera) {
            const std::vector<std::uint8_t> bytes = LeInteiro(programa.Pasta(), "Wrank.txt", 1024);
            const std::optional<std::string> lido = std::string(bytes.begin(), bytes.end());
            ASSERT_TRUE(inteira(lido, 0)) << "a reader saw " << lido->size() << " bytes";
            mudou = lido != antes;
            ASSERT_FALSE(filho.Espera(0).has_value()) << "the saver ended";
            if (!mudou)
                ::Sleep(1);
        }
        ASSERT_TRUE(mudou) << "the saver never saved";
        ::Sleep(DWORD(sorteio() % 20));
        filho.Mata();
        EXPECT_TRUE(inteira(Conteudo(NoPrograma("Wrank.txt")), 0));
        EXPECT_TRUE(inteira(Conteudo(NoPrograma("Lrank.txt")), 1));
    }
    TabelasDaSemente(1);
    SalvaRankings();
    EXPECT_EQ(Conteudo(NoPrograma("Wrank.txt")), tabelas[0][0]);
    EXPECT_EQ(Nomes(programa.Pasta()), (std::vector<std::string>{"Lrank.txt", "Wrank.txt"}));
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::wstring> argumentos = ArgumentosDoProcesso();
    if (argumentos.size() == 3 && argumentos[1] == L"--pasta-do-programa") {
        Planta(Estreito(argumentos[2]), PastaDoPrograma().value_or("<nenhuma>"));
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
