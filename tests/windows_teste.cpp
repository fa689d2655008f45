/*
 * Gives tests their temporary folders, raw file access and child processes, going straight to the
 * Win32 API for file contents, attributes and listings. Paths arrive as UTF-8 in the program's
 * form and pass through CaminhoDoSistema or Largo before reaching a wide call. Under Wine,
 * RodaUnix starts a shell through TProcesso and polls with Conteudo for the file holding its exit
 * status; the folder's destructor and the superuser check are built on it. Function-local statics
 * hold what is worked out once per process, and atomic counters keep generated names apart.
 */
#include "windows_teste.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "arquivos/arquivos.h"

// After the system's main header, which it takes for granted.
#include <shellapi.h>

namespace {

std::wstring Citado(const std::wstring& argumento)
{
    // The system's rule: backslashes are plain except before a quote, where they double.
    std::wstring citado = L"\"";
    // Backslashes seen but not yet written; how many to write depends on the character that
    // follows them.
    std::size_t barras = 0;
    for (const wchar_t c : argumento) {
        if (c == L'\\') {
            ++barras;
            continue;
        }
        // Before a quote, one backslash becomes 1 * 2 + 1 = 3: two stand for the original and the
        // third escapes the quote. Before any other character the count is written unchanged.
        citado.append(c == L'"' ? barras * 2 + 1 : barras, L'\\');
        barras = 0;
        citado += c;
    }
    // Trailing backslashes meet the closing quote, so they double without the extra one: an
    // argument ending in one backslash ends in two, and the quote still closes it.
    citado.append(barras * 2, L'\\');
    return citado + L'"';
}

// Removes a folder and what it holds without following links: a link to a folder is
// removed itself, as the system does for a folder that is a link.
void ApagaDoWindows(const std::wstring& pasta)
{
    WIN32_FIND_DATAW item;
    const HANDLE busca = ::FindFirstFileW((pasta + L"\\*").c_str(), &item);
    if (busca != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring nome = item.cFileName;
            if (nome == L"." || nome == L"..")
                continue;
            // Attributes are reset first because a read-only entry refuses deletion. The branches
            // below use the attributes the search returned, so the reset does not affect them.
            const std::wstring caminho = pasta + L'\\' + nome;
            ::SetFileAttributesW(caminho.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (!(item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                ::DeleteFileW(caminho.c_str());
            else if (item.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
                ::RemoveDirectoryW(caminho.c_str());
            else
                ApagaDoWindows(caminho);
        } while (::FindNextFileW(busca, &item));
        ::FindClose(busca);
    }
    ::RemoveDirectoryW(pasta.c_str());
}

} // namespace

std::wstring Largo(const std::string& texto)
{
    // One wide unit per byte is always enough, since UTF-8 never takes fewer bytes than UTF-16
    // takes units. Empty text makes the call return 0 and gives an empty result.
    std::wstring largo(texto.size(), L'\0');
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, texto.data(), int(texto.size()), largo.data(), int(largo.size()));
    largo.resize(std::size_t(std::max(n, 0)));
    return largo;
}

std::string Estreito(const std::wstring& texto)
{
    // A single UTF-16 unit needs at most 3 bytes, and a surrogate pair needs 4 for its two units,
    // so three per unit cannot overflow.
    std::string estreito(texto.size() * 3, '\0');
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, texto.data(), int(texto.size()), estreito.data(),
                                        int(estreito.size()), nullptr, nullptr);
    estreito.resize(std::size_t(std::max(n, 0)));
    return estreito;
}

TPastaDeTeste::TPastaDeTeste(const std::string& nome)
{
    static std::atomic<int> contador{0};
    wchar_t temporaria[MAX_PATH + 1];
    // On success this is the length without the terminator; a larger value is the buffer size that
    // would have been needed.
    const DWORD n = ::GetTempPathW(MAX_PATH + 1, temporaria);
    if (n == 0 || n > MAX_PATH)
        throw std::runtime_error("no temporary folder");
    const std::string base = CaminhoDoWindows(std::wstring(temporaria, n)).value();
    // The process id separates test programs running at the same time, and the counter separates
    // folders of the same name within one of them.
    pasta_ = CaminhoNaPasta(base, nome + "-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                      std::to_string(contador++)) + '/';
    CriaPastas(pasta_);
}

TPastaDeTeste::~TPastaDeTeste()
{
    // The Unix side goes first: chmod restores the owner's access to folders a test has locked,
    // which rm needs to empty them. If that fails, the Windows removal below is still tried.
    if (SobWine()) {
        const std::string unix = CaminhoUnix(pasta_);
        if (!unix.empty() && RodaUnix({"/bin/sh", "-c", "chmod -R u+rwx \"$1\"; rm -rf \"$1\"", "-", unix}) == 0)
            return;
    }
    ApagaDoWindows(CaminhoDoSistema(pasta_));
}

bool SobWine()
{
    static const bool wine = ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

bool SuperUsuarioDoUnix()
{
    // Off Wine the && stops before RodaUnix, so no shell is started.
    static const bool raiz = SobWine() && RodaUnix({"/bin/sh", "-c", "test \"$(id -u)\" -eq 0"}) == 0;
    return raiz;
}

std::string CaminhoUnix(const std::string& caminho)
{
    using TConversao = char* (*)(const wchar_t*);
    static const auto converte = reinterpret_cast<TConversao>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!converte)
        return {};
    std::string windows = CaminhoParaMostrar(caminho);
    char* unix = converte(Largo(windows).c_str());
    if (!unix)
        return {};
    std::string resultado = unix;
    ::HeapFree(::GetProcessHeap(), 0, unix);
    return resultado;
}

// Wine starts a Unix program with no process handle to wait on: the program is run by a
// shell that then leaves its exit status in a file, which is waited for.
int RodaUnix(const std::vector<std::string>& argumentos)
{
    static std::atomic<int> contador{0};
    static const std::string temporaria = [] {
        wchar_t pasta[MAX_PATH + 1];
        const DWORD n = ::GetTempPathW(MAX_PATH + 1, pasta);
        return CaminhoDoWindows(std::wstring(pasta, n)).value();
    }();
    const std::string marca = CaminhoNaPasta(temporaria, "quenzo-unix-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                                             std::to_string(contador++));
    // The lone "-" fills $0, so $1 is the marker's path and shift leaves just the program and its
    // arguments. The status is written under another name and then renamed, so the polling loop
    // cannot read a half-written marker.
    std::vector<std::string> linha = {"-c", "m=$1; shift; \"$@\"; echo $? > \"$m.novo\"; mv \"$m.novo\" \"$m\"", "-",
                                      CaminhoUnix(temporaria) + CaminhoNaPasta("", marca.substr(temporaria.size()))};
    linha.insert(linha.end(), argumentos.begin(), argumentos.end());
    // The temporary is destroyed as soon as the condition is evaluated, so this depends on its
    // having no process handle: with one, the destructor would end the shell still running.
    if (!TProcesso(L"Z:\\bin\\sh", linha).Iniciado())
        return -1;
    // 3000 turns of 10 ms give the program about 30 seconds before -1 is returned.
    for (int espera = 0; espera < 3000; ++espera) {
        if (const std::optional<std::string> codigo = Conteudo(marca)) {
            ::DeleteFileW(CaminhoDoSistema(marca).c_str());
            return std::atoi(codigo->c_str());
        }
        ::Sleep(10);
    }
    return -1;
}

void Planta(const std::string& caminho, const std::string& bytes)
{
    const TAlca arquivo(::CreateFileW(CaminhoDoSistema(caminho).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD n = 0;
    if (!arquivo || !::WriteFile(arquivo.H(), bytes.data(), DWORD(bytes.size()), &n, nullptr) || n != bytes.size())
        throw std::runtime_error("could not plant " + caminho);
}

std::optional<std::string> Conteudo(const std::string& caminho)
{
    const TAlca arquivo(::CreateFileW(CaminhoDoSistema(caminho).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!arquivo)
        return std::nullopt;
    std::string bytes;
    char bloco[4096];
    DWORD n = 0;
    // End of file is a successful read of zero bytes, hence the test on n.
    while (::ReadFile(arquivo.H(), bloco, sizeof bloco, &n, nullptr) && n > 0)
        bytes.append(bloco, n);
    return bytes;
}

DWORD Atributos(const std::string& caminho)
{
    return ::GetFileAttributesW(CaminhoDoSistema(caminho).c_str());
}

std::vector<std::string> Nomes(const std::string& pasta)
{
    std::vector<std::string> nomes;
    WIN32_FIND_DATAW item;
    // A folder that cannot be searched gives an empty list, the same as an empty folder.
    const HANDLE busca = ::FindFirstFileW((CaminhoDoSistema(pasta) + L"\\*").c_str(), &item);
    if (busca == INVALID_HANDLE_VALUE)
        return nomes;
    do {
        const std::wstring nome = item.cFileName;
        if (nome != L"." && nome != L"..")
            nomes.push_back(Estreito(nome));
    } while (::FindNextFileW(busca, &item));
    ::FindClose(busca);
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

std::vector<std::wstring> ArgumentosDoProcesso()
{
    int n = 0;
    wchar_t** argumentos = ::CommandLineToArgvW(::GetCommandLineW(), &n);
    std::vector<std::wstring> lista(argumentos, argumentos + std::max(n, 0));
    ::LocalFree(argumentos);
    return lista;
}

std::wstring EsteProgramaW()
{
    std::wstring caminho(1 << 15, L'\0');
    caminho.resize(::GetModuleFileNameW(nullptr, caminho.data(), DWORD(caminho.size())));
    return caminho;
}

TProcesso::TProcesso(const std::wstring& programa, const std::vector<std::string>& argumentos)
{
    // The program's path also goes first on the command line, because the child takes its first
    // argument as its own name. CreateProcessW may write to this buffer, so it must be modifiable.
    std::wstring linha = Citado(programa);
    for (const std::string& argumento : argumentos)
        linha += L' ' + Citado(Largo(argumento));
    STARTUPINFOW inicio{};
    inicio.cb = sizeof inicio;
    PROCESS_INFORMATION info{};
    if (::CreateProcessW(programa.c_str(), linha.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &inicio, &info)) {
        // Recorded apart from the handle, which may be null even though the start succeeded.
        iniciado_ = true;
        if (info.hThread)
            ::CloseHandle(info.hThread);
        processo_ = TAlca(info.hProcess);
    }
}

TProcesso::~TProcesso()
{
    // Tests whether there is an exit code, not its value: a program that ended with 0 is left
    // alone.
    if (processo_ && !Espera(0))
        Mata();
}

std::optional<DWORD> TProcesso::Espera(DWORD milissegundos)
{
    if (!processo_ || ::WaitForSingleObject(processo_.H(), milissegundos) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD codigo = 0;
    ::GetExitCodeProcess(processo_.H(), &codigo);
    return codigo;
}

void TProcesso::Mata()
{
    // Termination is only requested by the first call below; the wait makes sure the process has
    // ended before returning.
    if (!processo_)
        return;
    ::TerminateProcess(processo_.H(), 99);
    ::WaitForSingleObject(processo_.H(), INFINITE);
}
