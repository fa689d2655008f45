// The Windows half of the file layer. A name is looked at before it is opened, so that a
// folder or a link is refused at once, and the opened handle is checked again, since the
// name may change in between: only a file on a disk is kept, never a pipe, a console or
// another device. No open can block here, as no file is opened for overlapped work and a
// pipe without a free end answers at once. Readers share the file for reading, writing
// and deleting, so that they never stop a save of another copy of the program, which
// replaces the file whole.

#include "arquivos/arquivos.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "arquivos/gravacao.h"
#include "arquivos/sistema_windows.h"

namespace {

constexpr DWORD PartilhaTudo = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The largest piece one read call is given.
constexpr std::size_t PedacoDaLeitura = 1u << 30;
// Names tried for the probe of a folder: a name is lost only to another process probing
// at the same moment.
constexpr int NomesDaSonda = 16;

[[noreturn]] void Falha(DWORD erro, const std::string& pasta, const std::string& nome)
{
    throw EArquivo(int(erro), CaminhoNaPasta(pasta, nome));
}

bool Ausente(DWORD erro)
{
    return erro == ERROR_FILE_NOT_FOUND || erro == ERROR_PATH_NOT_FOUND;
}

// Opens a file of the folder to be read and keeps it only when it is a file on a disk.
TAlca AbreRegular(const std::string& pasta, const std::string& nome, bool segueLink)
{
    const std::wstring caminho = ArquivoDoSistema(pasta, nome);
    const DWORD atributos = ::GetFileAttributesW(caminho.c_str());
    if (atributos == INVALID_FILE_ATTRIBUTES) {
        if (const DWORD erro = ::GetLastError(); !SemAtributos(erro))
            Falha(erro, pasta, nome);
    } else if ((atributos & FILE_ATTRIBUTE_REPARSE_POINT) && !segueLink) {
        Falha(ErroLinkNaoSeguido, pasta, nome);
    } else if (atributos & FILE_ATTRIBUTE_DIRECTORY) {
        Falha(ErroEUmaPasta, pasta, nome);
    }
    // A save holds the file it has just renamed into place, shared with no one, until it
    // closes it: that moment is waited for, as a save waits for what others hold.
    const auto limite = std::chrono::steady_clock::now() + EsperaPelaTrava;
    TAlca arquivo;
    for (;;) {
        arquivo = TAlca(::CreateFileW(caminho.c_str(), GENERIC_READ, PartilhaTudo, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | (segueLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr));
        if (arquivo)
            break;
        const DWORD erro = ::GetLastError();
        if (!(erro == ERROR_SHARING_VIOLATION && EsperaMais(limite)))
            Falha(erro, pasta, nome);
    }
    if (::GetFileType(arquivo.H()) != FILE_TYPE_DISK)
        Falha(DWORD(ErroNaoRegular), pasta, nome);
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(arquivo.H(), &info))
        Falha(::GetLastError(), pasta, nome);
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        Falha(ErroEUmaPasta, pasta, nome);
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && !segueLink)
        Falha(ErroLinkNaoSeguido, pasta, nome);
    return arquivo;
}

std::vector<std::uint8_t> LeAte(const TAlca& arquivo, std::size_t limite, const std::string& pasta,
                                const std::string& nome)
{
    std::vector<std::uint8_t> bytes(limite);
    std::size_t lidos = 0;
    while (lidos < limite) {
        DWORD n = 0;
        const DWORD pedaco = DWORD(std::min(limite - lidos, PedacoDaLeitura));
        if (!::ReadFile(arquivo.H(), bytes.data() + lidos, pedaco, &n, nullptr))
            Falha(::GetLastError(), pasta, nome);
        if (n == 0)
            break;
        lidos += n;
    }
    bytes.resize(lidos);
    return bytes;
}

// A regular file opened to be read whole, reached through a link or not, its size found
// within the limit before anything is read.
TAlca AbreInteiro(const std::string& pasta, const std::string& nome, std::size_t limite, std::size_t& tamanho)
{
    TAlca arquivo = AbreRegular(pasta, nome, true);
    LARGE_INTEGER tamanhoNoDisco;
    if (!::GetFileSizeEx(arquivo.H(), &tamanhoNoDisco))
        Falha(::GetLastError(), pasta, nome);
    if (tamanhoNoDisco.QuadPart < 0 || std::uint64_t(tamanhoNoDisco.QuadPart) > limite)
        Falha(DWORD(ErroGrandeDemais), pasta, nome);
    tamanho = std::size_t(tamanhoNoDisco.QuadPart);
    return arquivo;
}

std::vector<std::uint8_t> LeTodo(const TAlca& arquivo, std::size_t tamanho, std::size_t limite,
                                 const std::string& pasta, const std::string& nome)
{
    // One byte more than the size found, so a file that grew meanwhile is seen.
    std::vector<std::uint8_t> bytes = LeAte(arquivo, tamanho + 1, pasta, nome);
    if (bytes.size() > limite)
        Falha(DWORD(ErroGrandeDemais), pasta, nome);
    return bytes;
}

// Where the names after the root of a path in the system's form begin: after \\?\X:\,
// after \\?\UNC\server\share\, or after the first name of another namespace.
std::size_t InicioDosNomes(const std::wstring& caminho)
{
    std::size_t inicio = 4;
    int partes = 1;
    if (caminho.compare(0, 8, L"\\\\?\\UNC\\") == 0) {
        inicio = 8;
        partes = 2;
    }
    for (int parte = 0; parte < partes && inicio < caminho.size(); ++parte) {
        const std::size_t fim = caminho.find(L'\\', inicio);
        inicio = fim == std::wstring::npos ? caminho.size() : fim + 1;
    }
    return inicio;
}

} // namespace

bool ExisteNaPasta(const std::string& pasta, const std::string& nome)
{
    const std::wstring caminho = ArquivoDoSistema(pasta, nome);
    if (::GetFileAttributesW(caminho.c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    const DWORD erro = ::GetLastError();
    if (SemAtributos(erro))
        return true;
    if (!Ausente(erro))
        Falha(erro, pasta, nome);
    return false;
}

void CriaVazio(const std::string& pasta, const std::string& nome)
{
    const std::wstring caminho = ArquivoDoSistema(pasta, nome);
    const TAlca arquivo(::CreateFileW(caminho.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!arquivo)
        Falha(::GetLastError(), pasta, nome);
}

// A move without MOVEFILE_REPLACE_EXISTING never takes a name that is already there.
bool RenomeiaSemSubstituir(const std::string& pasta, const std::string& nome, const std::string& novo)
{
    const std::wstring de = ArquivoDoSistema(pasta, nome);
    const std::wstring para = CaminhoDoSistema(CaminhoNaPasta(pasta, novo));
    if (::MoveFileExW(de.c_str(), para.c_str(), 0))
        return true;
    const DWORD erro = ::GetLastError();
    if (erro == ERROR_ALREADY_EXISTS || erro == ERROR_FILE_EXISTS)
        return false;
    Falha(erro, pasta, nome);
}

std::vector<std::uint8_t> LeInicio(const std::string& pasta, const std::string& nome, std::size_t limite)
{
    return LeAte(AbreRegular(pasta, nome, false), limite, pasta, nome);
}

std::vector<std::uint8_t> LeInteiro(const std::string& pasta, const std::string& nome, std::size_t limite)
{
    std::size_t tamanho = 0;
    const TAlca arquivo = AbreInteiro(pasta, nome, limite, tamanho);
    return LeTodo(arquivo, tamanho, limite, pasta, nome);
}

// The view keeps the file's section alive after both handles are closed. A file mapped
// cannot be cut short by anyone while the view lasts.
TArquivoInteiro::TArquivoInteiro(const std::string& pasta, const std::string& nome, std::size_t limite)
{
    std::size_t tamanho = 0;
    const TAlca arquivo = AbreInteiro(pasta, nome, limite, tamanho);
    if (tamanho > 0) {
        const TAlca secao(::CreateFileMappingW(arquivo.H(), nullptr, PAGE_READONLY, 0, 0, nullptr));
        if (secao)
            if (const void* vista = ::MapViewOfFile(secao.H(), FILE_MAP_READ, 0, 0, tamanho)) {
                mapa_ = static_cast<const std::uint8_t*>(vista);
                tamanhoMapa_ = tamanho;
                return;
            }
    }
    lidos_ = LeTodo(arquivo, tamanho, limite, pasta, nome);
}

void TArquivoInteiro::Desmapeia(const std::uint8_t* mapa, std::size_t)
{
    ::UnmapViewOfFile(mapa);
}

void CriaPastas(const std::string& pasta)
{
    const std::wstring caminho = CaminhoDoSistema(pasta);
    // Each folder from the root down, so that a folder already there (the system may
    // answer that it is not allowed to make one that exists) is told apart from one that
    // cannot be made.
    for (std::size_t fim = InicioDosNomes(caminho); fim < caminho.size();) {
        fim = caminho.find(L'\\', fim + 1);
        if (fim == std::wstring::npos)
            fim = caminho.size();
        const std::wstring parcial = caminho.substr(0, fim);
        if (::CreateDirectoryW(parcial.c_str(), nullptr))
            continue;
        const DWORD erro = ::GetLastError();
        const DWORD atributos = ::GetFileAttributesW(parcial.c_str());
        if (atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        const std::string mostrado = CaminhoDoWindows(parcial).value_or(pasta);
        throw EArquivo(int(atributos != INVALID_FILE_ATTRIBUTES ? ERROR_DIRECTORY : erro), mostrado);
    }
}

// Whether the folder lets a file be made there is decided by rules no attribute shows
// (a folder's permissions, those it inherits, the player's groups): a file of a name of
// its own is made there and removed again, by the system itself when it is closed, even
// if this process ends first.
bool PastaGravavel(const std::string& pasta)
{
    try {
        PastaDoSistema(pasta);
        const std::string prefixo = "quenzo-" + std::to_string(::GetCurrentProcessId()) + "-";
        for (int k = 0; k < NomesDaSonda; ++k) {
            const std::wstring sonda = CaminhoDoSistema(CaminhoNaPasta(pasta, prefixo + std::to_string(k) + ".sonda"));
            const TAlca arquivo(::CreateFileW(sonda.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                              FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE,
                                              nullptr));
            if (arquivo)
                return true;
            const DWORD erro = ::GetLastError();
            if (erro != ERROR_FILE_EXISTS && erro != ERROR_ALREADY_EXISTS)
                return false;
        }
        return false;
    } catch (const EArquivo&) {
        return false;
    }
}

bool ArquivoGravavel(const std::string& pasta, const std::string& nome)
{
    try {
        const std::wstring caminho = ArquivoDoSistema(pasta, nome);
        const DWORD atributos = ::GetFileAttributesW(caminho.c_str());
        constexpr DWORD NaoGravavel = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY;
        if (atributos == INVALID_FILE_ATTRIBUTES || (atributos & NaoGravavel))
            return false;
        // Opened for writing, which changes nothing, since permissions decide.
        const TAlca arquivo(::CreateFileW(caminho.c_str(), GENERIC_WRITE, PartilhaTudo, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!arquivo)
            return ::GetLastError() == ERROR_SHARING_VIOLATION;
        return ::GetFileType(arquivo.H()) == FILE_TYPE_DISK;
    } catch (const EArquivo&) {
        return false;
    }
}
