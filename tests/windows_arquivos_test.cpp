// The file layer's Windows half, under Wine here: the program's paths in the system's
// form, names of any text and length, disk files only, links never followed, files that
// other programs hold, and folders that refuse new files.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "arquivos/arquivos.h"
#include "arquivos/gravacao.h"
#include "arquivos/pasta_programa.h"
#include "arquivos/sistema_windows.h"
#include "windows_teste.h"

namespace {

using Relogio = std::chrono::steady_clock;

const std::string Antigos = "os bytes antigos";
const std::vector<std::uint8_t> Novos = {'n', 'o', 'v', 'o', 's'};
const std::string NovosTexto = "novos";

// The error a file call fails with; 0 when it does not.
template <class FChamada>
int ErroDe(FChamada chamada)
{
    try {
        chamada();
        return 0;
    } catch (const EArquivo& e) {
        return e.Erro();
    }
}

template <class FChamada>
std::string MensagemDe(FChamada chamada)
{
    try {
        chamada();
        return {};
    } catch (const EArquivo& e) {
        return e.what();
    }
}

// The program's paths and the system's: absolute ones only, any text, the long form.
TEST(CaminhosWindows, ProgramPathsTakeTheSystemsLongFormAndShowWithBackslashes)
{
    const struct {
        const char* nosso;
        const wchar_t* sistema;
    } casos[] = {
        {"C:/Jogos/Quenzo/", L"\\\\?\\C:\\Jogos\\Quenzo"},
        {"C:/", L"\\\\?\\C:\\"},
        {"c:\\Jogos\\.\\velho\\..\\Quenzo", L"\\\\?\\c:\\Jogos\\Quenzo"},
        {"C:/Jogos//Quenzo/Wrank.txt", L"\\\\?\\C:\\Jogos\\Quenzo\\Wrank.txt"},
        {"//servidor/jogos/Quenzo/", L"\\\\?\\UNC\\servidor\\jogos\\Quenzo"},
        {"//servidor/jogos", L"\\\\?\\UNC\\servidor\\jogos\\"},
        {"C:/Usuários/José/Área de trabalho/", L"C:\\Usu\u00e1rios\\Jos\u00e9\\\u00c1rea de trabalho"},
        {"//./NUL", L"\\\\.\\NUL"},
    };
    for (const auto& c : casos) {
        std::wstring esperado = c.sistema;
        if (esperado.rfind(L"C:\\Usu", 0) == 0)
            esperado = L"\\\\?\\" + esperado;
        EXPECT_TRUE(CaminhoAbsoluto(c.nosso)) << c.nosso;
        EXPECT_EQ(CaminhoDoSistema(c.nosso), esperado) << c.nosso;
    }
    const struct {
        const char* caminho;
        int erro;
    } recusados[] = {
        {"", ERROR_PATH_NOT_FOUND},       {"Jogos/Quenzo/", ERROR_PATH_NOT_FOUND},
        {"/Jogos/", ERROR_PATH_NOT_FOUND}, {"C:Jogos/", ERROR_PATH_NOT_FOUND},
        {"//servidor", ERROR_BAD_PATHNAME}, {"C:/\xff\xfe/", ERROR_NO_UNICODE_TRANSLATION},
    };
    for (const auto& r : recusados)
        EXPECT_EQ(ErroDe([&] { CaminhoDoSistema(r.caminho); }), r.erro) << r.caminho;
    EXPECT_EQ(MensagemDe([] { ExisteNaPasta("", "Wrank.txt"); }),
              "(pasta do programa): o arquivo ou a pasta não existe");

    EXPECT_EQ(CaminhoDoWindows(L"\\\\?\\C:\\Jogos\\Quenzo\\"), "C:/Jogos/Quenzo/");
    EXPECT_EQ(CaminhoDoWindows(L"\\\\?\\UNC\\servidor\\jogos\\Quenzo"), "//servidor/jogos/Quenzo");
    EXPECT_EQ(CaminhoDoWindows(L"C:\\Jos\u00e9"), "C:/José");
    EXPECT_EQ(CaminhoDoWindows(std::wstring(L"C:\\") + wchar_t(0xD800)), std::nullopt) << "a lone surrogate";
    EXPECT_EQ(std::string(EArquivo(ERROR_ACCESS_DENIED, "C:/Jogos/Quenzo/Wrank.txt").what()),
              "C:\\Jogos\\Quenzo\\Wrank.txt: sem permissão de acesso");
}

// The reasons read as on Linux where the failure is the same.
TEST(CaminhosWindows, ReasonsArePortugueseAndReadAsOnLinux)
{
    EXPECT_EQ(MotivoDaFalha(ERROR_ACCESS_DENIED), "sem permissão de acesso");
    EXPECT_EQ(MotivoDaFalha(ERROR_SHARING_VIOLATION), "o arquivo está bloqueado por outro programa");
    EXPECT_EQ(MotivoDaFalha(ERROR_LOCK_VIOLATION), "o arquivo está bloqueado por outro programa");
    EXPECT_EQ(MotivoDaFalha(ERROR_DISK_FULL), "não há espaço livre no disco");
    EXPECT_EQ(MotivoDaFalha(ERROR_FILE_NOT_FOUND), "o arquivo ou a pasta não existe");
    EXPECT_EQ(MotivoDaFalha(ErroEUmaPasta), "é uma pasta, não um arquivo");
    EXPECT_EQ(MotivoDaFalha(ErroNaoRegular), "não é um arquivo comum");
    const DWORD doSistema[] = {ERROR_ACCESS_DENIED,   ERROR_WRITE_PROTECT,        ERROR_DISK_FULL,
                               ERROR_HANDLE_DISK_FULL, ErroCotaDeDisco,            ERROR_FILE_TOO_LARGE,
                               ErroEUmaPasta,          ERROR_FILENAME_EXCED_RANGE, ERROR_INVALID_NAME,
                               ERROR_FILE_NOT_FOUND,   ERROR_PATH_NOT_FOUND,       ERROR_BAD_NETPATH,
                               ERROR_DIRECTORY,        ErroLinkNaoSeguido,         ERROR_BAD_DEV_TYPE,
                               ERROR_CRC,              ERROR_NOT_READY,            ERROR_FILE_EXISTS,
                               ERROR_ALREADY_EXISTS,   ERROR_DIR_NOT_EMPTY,        ERROR_USER_MAPPED_FILE,
                               ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION,      ERROR_NOT_SAME_DEVICE,
                               ERROR_TOO_MANY_OPEN_FILES, ERROR_NOT_ENOUGH_MEMORY, ERROR_NOT_SUPPORTED,
                               ERROR_INVALID_PARAMETER, ERROR_NETNAME_DELETED,     ERROR_INVALID_HANDLE,
                               ERROR_NO_UNICODE_TRANSLATION, ERROR_BUSY,           ERROR_DELETE_PENDING};
    for (const DWORD erro : doSistema) {
        const std::string motivo = MotivoDaFalha(int(erro));
        EXPECT_FALSE(motivo.empty()) << erro;
        EXPECT_EQ(motivo.find("erro do sistema"), std::string::npos) << erro << ": " << motivo;
    }
    EXPECT_EQ(MotivoDaFalha(ERROR_INVALID_PRINTER_NAME),
              "erro do sistema número " + std::to_string(ERROR_INVALID_PRINTER_NAME));
}

class ArquivosWindows : public testing::Test {
protected:
    std::string Em(const std::string& nome) const { return teste.Em(nome); }
    TPastaDeTeste teste;
};

// A folder with accents whose path is longer than MAX_PATH: made, and every operation of
// the layer works there, under the very names given.
TEST_F(ArquivosWindows, AccentedFoldersLongerThanMaxPathHoldEveryOperation)
{
    std::string pasta = Em("Pasta do jogo ção é ü 日本/");
    while (CaminhoDoSistema(pasta).size() <= 2 * MAX_PATH)
        pasta += std::string(100, 'p') + "ã/";
    CriaPastas(pasta);
    EXPECT_NO_THROW(CriaPastas(pasta)) << "the folders already there are kept";
    EXPECT_TRUE(PastaGravavel(pasta));
    EXPECT_FALSE(ExisteNaPasta(pasta, "Wrank.txt"));
    CriaVazio(pasta, "Wrank.txt");
    EXPECT_TRUE(ExisteNaPasta(pasta, "Wrank.txt"));
    EXPECT_TRUE(ArquivoGravavel(pasta, "Wrank.txt"));
    EXPECT_EQ(ErroDe([&] { CriaVazio(pasta, "Wrank.txt"); }), ERROR_FILE_EXISTS);
    GravaArquivo(pasta, "Wrank.txt", Novos);
    GravaArquivo(pasta, "Lrank ç.txt", Novos);
    EXPECT_EQ(LeInicio(pasta, "Wrank.txt", 3), std::vector<std::uint8_t>(Novos.begin(), Novos.begin() + 3));
    EXPECT_EQ(LeInteiro(pasta, "Lrank ç.txt", 100), Novos);
    const TArquivoInteiro mapeado(pasta, "Wrank.txt", 100);
    ASSERT_EQ(mapeado.Tamanho(), Novos.size());
    EXPECT_EQ(std::memcmp(mapeado.Dados(), Novos.data(), Novos.size()), 0);
    EXPECT_EQ(Nomes(pasta), (std::vector<std::string>{"Lrank ç.txt", "Wrank.txt"})) << "no probe or temporary left";
    EXPECT_EQ(Nomes(teste.Pasta()), std::vector<std::string>{"Pasta do jogo ção é ü 日本"});
    if (SobWine()) {
        const std::string unix = CaminhoUnix(pasta + "Lrank ç.txt");
        EXPECT_EQ(RodaUnix({"/bin/sh", "-c", "test \"$(cat \"$1\")\" = novos", "-", unix}), 0) << unix;
    }
}

// The help file and the module may be any disk file, read through a link; a folder, a
// file over the limit, or anything that is no file on a disk is refused, and nothing
// blocks. A device's name inside a folder is only a name there.
TEST_F(ArquivosWindows, ReadersTakeOnlyFilesOnADisk)
{
    Planta(Em("pequeno"), std::string(5000, 'x'));
    Planta(Em("grande"), std::string(70000, 'x'));
    CriaPastas(Em("pasta/"));
    const std::wstring cano = L"\\\\.\\pipe\\quenzo-teste-" + std::to_wstring(::GetCurrentProcessId());
    const TAlca servidor(::CreateNamedPipeW(cano.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr));
    ASSERT_TRUE(servidor);
    // The device namespace is no folder: refused as such, whatever the system answers.
    constexpr int QualquerErro = 1;
    struct TCaso {
        std::string pasta, nome;
        int erro;
    };
    std::vector<TCaso> casos = {
        {teste.Pasta(), "pequeno", 0},
        {teste.Pasta(), "grande", ErroGrandeDemais},
        {teste.Pasta(), "pasta", int(ErroEUmaPasta)},
        {teste.Pasta(), "ausente", ERROR_FILE_NOT_FOUND},
        {teste.Pasta(), "NUL", ERROR_FILE_NOT_FOUND},
        {teste.Pasta(), "CON", ERROR_FILE_NOT_FOUND},
        {"//./", "NUL", QualquerErro},
        {"//./pipe/", Estreito(cano.substr(9)), QualquerErro},
    };
    if (SobWine()) {
        const std::string unix = CaminhoUnix(teste.Pasta());
        ASSERT_EQ(RodaUnix({"/usr/bin/mkfifo", unix + "/fifo"}), 0);
        ASSERT_EQ(RodaUnix({"/bin/ln", "-s", "/dev/zero", unix + "/zero"}), 0);
        casos.push_back({teste.Pasta(), "fifo", ErroNaoRegular});
        casos.push_back({teste.Pasta(), "zero", ErroNaoRegular});
    }
    for (const TCaso& c : casos) {
        const auto confere = [&](int erro, const char* como) {
            if (c.erro == QualquerErro)
                EXPECT_NE(erro, 0) << c.pasta << c.nome << como;
            else
                EXPECT_EQ(erro, c.erro) << c.pasta << c.nome << como;
        };
        confere(ErroDe([&] { LeInteiro(c.pasta, c.nome, 65536); }), "");
        confere(ErroDe([&] { TArquivoInteiro(c.pasta, c.nome, 65536); }), ", mapped");
        if (c.erro != ErroGrandeDemais)
            confere(ErroDe([&] { LeInicio(c.pasta, c.nome, 28); }), ", start");
    }
    EXPECT_EQ(LeInteiro(teste.Pasta(), "pequeno", 65536).size(), 5000u);
}

// How a link comes to be at a name: through the system, or, where Wine's calls make
// none (its CreateSymbolicLinkW answers success and makes nothing, and it has no
// junctions), through Wine's Unix side, which shows a Unix link to a folder as a folder
// that is a reparse point and a Unix link to a file as the file itself.
enum class TLink { ParaArquivo, ParaPasta };

bool FazLink(const std::string& caminho, const std::string& alvo, TLink tipo)
{
    const DWORD opcao = tipo == TLink::ParaPasta ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
    if (::CreateSymbolicLinkW(CaminhoDoSistema(caminho).c_str(), CaminhoDoSistema(alvo).c_str(),
                              opcao | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
        Atributos(caminho) != INVALID_FILE_ATTRIBUTES)
        return true;
    return SobWine() && RodaUnix({"/bin/ln", "-s", CaminhoUnix(alvo), CaminhoUnix(caminho)}) == 0;
}

// Whether the system shows the name as a link on a handle of its own, as Windows does;
// Wine's handles show the folder a Unix link leads to.
bool HandleMostraLink(const std::string& caminho)
{
    const TAlca link(::CreateFileW(CaminhoDoSistema(caminho).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    FILE_ATTRIBUTE_TAG_INFO tipo{};
    return link && ::GetFileInformationByHandleEx(link.H(), FileAttributeTagInfo, &tipo, sizeof tipo) &&
           (tipo.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A link at a ranking file's name, or at its temporary's, is never read or written
// through: a save replaces the link or, where the system will not show the link as
// one, refuses it; what it leads to keeps what it held.
TEST_F(ArquivosWindows, ALinkAtARankingNameIsNeverWrittenThrough)
{
    const struct {
        const char* caso;
        TLink tipo;
        bool noTemporario;
    } casos[] = {
        {"a link to a file at the file's name", TLink::ParaArquivo, false},
        {"a link to a folder at the file's name", TLink::ParaPasta, false},
        {"a link to a file at the temporary's name", TLink::ParaArquivo, true},
        {"a link to a folder at the temporary's name", TLink::ParaPasta, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TPastaDeTeste caso("link");
        const std::string pasta = caso.Em("jogo/");
        CriaPastas(pasta);
        CriaPastas(caso.Em("alvo/"));
        Planta(caso.Em("alvo/arquivo"), Antigos);
        const std::string alvo = c.tipo == TLink::ParaPasta ? caso.Em("alvo/") : caso.Em("alvo/arquivo");
        const std::string link = pasta + (c.noTemporario ? NomeTemporario("Wrank.txt") : "Wrank.txt");
        if (c.noTemporario)
            Planta(pasta + "Wrank.txt", Antigos);
        ASSERT_TRUE(FazLink(link, alvo, c.tipo));
        const DWORD atributos = Atributos(link);
        const bool visivel = atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_REPARSE_POINT);
        RecordProperty(c.tipo == TLink::ParaPasta ? "folder_link_attributes" : "file_link_attributes",
                       std::to_string(atributos));
        if (!c.noTemporario && visivel) {
            EXPECT_EQ(ErroDe([&] { LeInicio(pasta, "Wrank.txt", 28); }), int(ErroLinkNaoSeguido));
        }

        const std::string mensagem = MensagemDe([&] { GravaArquivo(pasta, "Wrank.txt", Novos); });
        EXPECT_EQ(Conteudo(caso.Em("alvo/arquivo")), Antigos) << "written through the link";
        EXPECT_EQ(Nomes(caso.Em("alvo/")), std::vector<std::string>{"arquivo"});
        if (!visivel || HandleMostraLink(link)) {
            EXPECT_EQ(mensagem, "");
            EXPECT_EQ(Conteudo(pasta + "Wrank.txt"), NovosTexto);
            EXPECT_EQ(Atributos(pasta + "Wrank.txt") & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
            EXPECT_EQ(Nomes(pasta), std::vector<std::string>{"Wrank.txt"});
        } else {
            // Wine: a Unix link to a folder, which its calls would remove the folder for.
            const std::string nomeado = CaminhoParaMostrar(link) + ": é um link simbólico, que não é seguido";
            EXPECT_EQ(mensagem.rfind(nomeado, 0), 0u) << mensagem;
            EXPECT_EQ(mensagem.find("Apague") != std::string::npos, c.noTemporario) << mensagem;
            EXPECT_NE(Atributos(link), INVALID_FILE_ATTRIBUTES) << "the link itself stays";
        }
    }
}

// Whatever else stands at the temporary's name is removed and a new file made there; a
// folder there is left, and the message names it and what to do.
TEST_F(ArquivosWindows, NamesAtTheTemporaryAreReplacedButAFolder)
{
    const std::string temporario = Em(NomeTemporario("Wrank.txt"));
    enum TPreparo { Sobra, SomenteLeitura, LinkDuro, Pasta };
    const struct {
        const char* caso;
        TPreparo preparo;
    } casos[] = {
        {"left by a save that was killed", Sobra},
        {"marked read-only", SomenteLeitura},
        {"a hard link to another file", LinkDuro},
        {"a folder", Pasta},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Planta(Em("Wrank.txt"), Antigos);
        Planta(Em("outro"), Antigos);
        switch (c.preparo) {
        case Sobra: Planta(temporario, "metade de uma tab"); break;
        case SomenteLeitura:
            Planta(temporario, "metade");
            ASSERT_TRUE(::SetFileAttributesW(CaminhoDoSistema(temporario).c_str(), FILE_ATTRIBUTE_READONLY));
            break;
        case LinkDuro:
            ASSERT_TRUE(::CreateHardLinkW(CaminhoDoSistema(temporario).c_str(), CaminhoDoSistema(Em("outro")).c_str(), nullptr));
            break;
        case Pasta: CriaPastas(temporario); break;
        }
        const std::string mensagem = MensagemDe([&] { GravaArquivo(teste.Pasta(), "Wrank.txt", Novos); });
        EXPECT_EQ(Conteudo(Em("outro")), Antigos);
        if (c.preparo == Pasta) {
            EXPECT_EQ(mensagem.rfind(CaminhoParaMostrar(temporario) + ": é uma pasta, não um arquivo", 0), 0u) << mensagem;
            EXPECT_NE(mensagem.find("Apague esse item para que " + CaminhoParaMostrar(Em("Wrank.txt"))), std::string::npos)
                << mensagem;
            EXPECT_EQ(Conteudo(Em("Wrank.txt")), Antigos);
            ASSERT_TRUE(::RemoveDirectoryW(CaminhoDoSistema(temporario).c_str()));
        } else {
            EXPECT_EQ(mensagem, "");
            EXPECT_EQ(Conteudo(Em("Wrank.txt")), NovosTexto);
            EXPECT_EQ(Atributos(temporario), INVALID_FILE_ATTRIBUTES);
        }
    }
}

// A program that keeps the file, or the temporary of another save, open without sharing
// it: the save tries again until EsperaPelaTrava is up, then gives up with a message that
// names what was held; held for less, the file is saved.
TEST_F(ArquivosWindows, AFileHeldWithoutSharingIsWaitedForThenNamed)
{
    const struct {
        const char* caso;
        std::string segurado;
        DWORD soltaEm;   // ms after the save starts; 0 for never
    } casos[] = {
        {"the file held", "Wrank.txt", 0},
        {"another save's temporary held", NomeTemporario("Wrank.txt"), 0},
        {"the file let go within the wait", "Wrank.txt", 100},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Planta(Em("Wrank.txt"), Antigos);
        Planta(Em(c.segurado), Antigos);
        // Events of this case's own, so that no child answers for another case's.
        const std::wstring nome = L"quenzo-teste-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + Largo(c.caso);
        const TAlca pronto(::CreateEventW(nullptr, TRUE, FALSE, (nome + L"-pronto").c_str()));
        const TAlca solta(::CreateEventW(nullptr, TRUE, FALSE, (nome + L"-solta").c_str()));
        ASSERT_TRUE(pronto && solta);
        TProcesso dono(EsteProgramaW(), {"--segura", Em(c.segurado), Estreito(nome)});
        ASSERT_TRUE(dono.Iniciado());
        ASSERT_EQ(::WaitForSingleObject(pronto.H(), 20000), WAIT_OBJECT_0);
        std::thread soltador;
        if (c.soltaEm)
            soltador = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(c.soltaEm));
                ::SetEvent(solta.H());
            });
        const auto inicio = Relogio::now();
        const std::string mensagem = MensagemDe([&] { GravaArquivo(teste.Pasta(), "Wrank.txt", Novos); });
        const double segundos = std::chrono::duration<double>(Relogio::now() - inicio).count();
        if (soltador.joinable())
            soltador.join();
        ::SetEvent(solta.H());
        EXPECT_TRUE(dono.Espera(20000).has_value());
        RecordProperty(c.soltaEm ? "seconds_until_saved" : "seconds_until_given_up", std::to_string(segundos));
        if (c.soltaEm) {
            EXPECT_EQ(mensagem, "");
            EXPECT_EQ(Conteudo(Em("Wrank.txt")), NovosTexto);
        } else {
            EXPECT_GE(segundos, 0.8 * std::chrono::duration<double>(EsperaPelaTrava).count()) << "it did not wait";
            EXPECT_LT(segundos, 5.0) << "it waited on";
            const std::string nomeado = CaminhoParaMostrar(Em(c.segurado)) + ": o arquivo está bloqueado por outro programa";
            EXPECT_EQ(mensagem.rfind(nomeado, 0), 0u) << mensagem;
            EXPECT_EQ(Conteudo(Em("Wrank.txt")), Antigos);
        }
        const bool temporarioSegurado = c.segurado != "Wrank.txt";
        EXPECT_EQ(Nomes(teste.Pasta()).size(), temporarioSegurado ? 2u : 1u) << "a temporary of this save was left";
        ::DeleteFileW(CaminhoDoSistema(Em(NomeTemporario("Wrank.txt"))).c_str());
    }
}

// Why no folder can be made here to refuse new files; none when one can, as a Unix folder
// of mode 0555 does under Wine for a user.
const char* SemPastaQueRecusa()
{
    if (!SobWine())
        return "the folder is made read-only through Wine's Unix side";
    if (SuperUsuarioDoUnix())
        return "permissions do not stop the Unix superuser; the suite runs this again as a user";
    return nullptr;
}

// A folder that refuses new files: its writable file is rewritten in place, a leftover
// temporary that cannot be removed notwithstanding, and the folder is not taken for one
// that may be written.
TEST_F(ArquivosWindows, AFolderThatRefusesNewFilesRewritesAWritableFileInPlace)
{
    if (const char* motivo = SemPastaQueRecusa())
        GTEST_SKIP() << motivo;
    for (const bool sobra : {false, true}) {
        SCOPED_TRACE(sobra ? "with a leftover temporary" : "alone");
        TPastaDeTeste caso("somente-leitura");
        Planta(caso.Em("Wrank.txt"), Antigos + Antigos);
        if (sobra)
            Planta(caso.Em(NomeTemporario("Wrank.txt")), "metade");
        ASSERT_EQ(RodaUnix({"/bin/chmod", "0555", CaminhoUnix(caso.Pasta())}), 0);
        EXPECT_FALSE(PastaGravavel(caso.Pasta()));
        EXPECT_TRUE(ArquivoGravavel(caso.Pasta(), "Wrank.txt"));
        EXPECT_EQ(ErroDe([&] { CriaVazio(caso.Pasta(), "Lrank.txt"); }), ERROR_ACCESS_DENIED);
        GravaArquivo(caso.Pasta(), "Wrank.txt", Novos);
        EXPECT_EQ(Conteudo(caso.Em("Wrank.txt")), NovosTexto);
        EXPECT_EQ(Nomes(caso.Pasta()).size(), sobra ? 2u : 1u);
    }
}

// In place, the file is written through its handle: one with a second name (Wrank and
// Lrank one file) would change under that name too, a winners table in the losers file.
// It is left as it is, and the message says why, as on Linux.
TEST_F(ArquivosWindows, AFileWithASecondNameIsNotRewrittenInPlace)
{
    if (const char* motivo = SemPastaQueRecusa())
        GTEST_SKIP() << motivo;
    Planta(Em("Wrank.txt"), Antigos);
    ASSERT_TRUE(::CreateHardLinkW(CaminhoDoSistema(Em("Lrank.txt")).c_str(), CaminhoDoSistema(Em("Wrank.txt")).c_str(),
                                  nullptr));
    ASSERT_EQ(RodaUnix({"/bin/chmod", "0555", CaminhoUnix(teste.Pasta())}), 0);
    EXPECT_EQ(MensagemDe([&] { GravaArquivo(teste.Pasta(), "Wrank.txt", Novos); }),
              CaminhoParaMostrar(Em("Wrank.txt")) +
                  ": o arquivo tem outros nomes (links físicos), que uma gravação no lugar também mudaria");
    EXPECT_EQ(Conteudo(Em("Lrank.txt")), Antigos);
    EXPECT_EQ(Conteudo(Em("Wrank.txt")), Antigos);
}

// In place, a file may be renamed over the name while the save waits for the lock: not
// through the system's calls, which refuse to replace a file that is open, but by a
// program outside their rules: a Unix program under Wine, or one on a share's server. What the save holds is then no longer the file;
// once locked, the handle is checked to be the file under the name still, and the file
// there now is opened and written instead, within the same wait.
TEST_F(ArquivosWindows, AFileRenamedOverWhileTheInPlaceSaveWaitsIsTheOneWritten)
{
    if (const char* motivo = SemPastaQueRecusa())
        GTEST_SKIP() << motivo;
    Planta(Em("Wrank.txt"), Antigos);
    Planta(Em("outro"), "o arquivo que tomou o nome");
    const std::string pasta = CaminhoUnix(teste.Pasta());
    ASSERT_EQ(RodaUnix({"/bin/chmod", "0555", pasta}), 0);
    // Another save's lock, on the byte the saves lock, through a handle of this process:
    // the system's locks are the handle's, not the process's.
    const TAlca outraGravacao(::CreateFileW(CaminhoDoSistema(Em("Wrank.txt")).c_str(), GENERIC_READ | GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
    OVERLAPPED trava{};
    trava.OffsetHigh = 1;
    ASSERT_TRUE(outraGravacao && ::LockFileEx(outraGravacao.H(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                                              1, 0, &trava));
    std::string mensagem = "the save did not end";
    std::thread grava([&] { mensagem = MensagemDe([&] { GravaArquivo(teste.Pasta(), "Wrank.txt", Novos); }); });
    ::Sleep(50);
    const auto inicio = Relogio::now();
    const int renomeou = RodaUnix(
        {"/bin/sh", "-c", "chmod 0755 \"$1\" && mv \"$1/outro\" \"$1/Wrank.txt\" && chmod 0555 \"$1\"", "-", pasta});
    RecordProperty("seconds_to_rename", std::to_string(std::chrono::duration<double>(Relogio::now() - inicio).count()));
    trava = OVERLAPPED{};
    trava.OffsetHigh = 1;
    ::UnlockFileEx(outraGravacao.H(), 0, 1, 0, &trava);
    grava.join();
    ASSERT_EQ(renomeou, 0);
    EXPECT_EQ(mensagem, "");
    EXPECT_EQ(Conteudo(Em("Wrank.txt")), NovosTexto);
}

// A child of the tests: keeps a file open without sharing it until told to let go.
int SeguraArquivo(const std::string& caminho, const std::wstring& nome)
{
    const TAlca arquivo(::CreateFileW(CaminhoDoSistema(caminho).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    const TAlca pronto(::OpenEventW(EVENT_MODIFY_STATE, FALSE, (nome + L"-pronto").c_str()));
    const TAlca solta(::OpenEventW(SYNCHRONIZE, FALSE, (nome + L"-solta").c_str()));
    if (!arquivo || !pronto || !solta)
        return 1;
    ::SetEvent(pronto.H());
    ::WaitForSingleObject(solta.H(), 30000);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::wstring> argumentos = ArgumentosDoProcesso();
    if (argumentos.size() == 4 && argumentos[1] == L"--segura")
        return SeguraArquivo(Estreito(argumentos[2]), argumentos[3]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
