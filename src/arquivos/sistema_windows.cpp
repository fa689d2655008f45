// Handles and the system's form of the program's paths, for the Windows halves.

#include "arquivos/sistema_windows.h"

#include <vector>

#include "arquivos/arquivos.h"

namespace {

// The longest path the system takes, in UTF-16 units.
constexpr std::size_t MaiorCaminho = 32767;
constexpr DWORD IntervaloDaEspera = 10;   // ms

bool Separador(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

// UTF-8 to UTF-16 in two calls, the first only to measure. Bytes that are not valid UTF-8 throw
// instead of being replaced, which would name another file.
std::wstring Largo(const std::string& caminho)
{
    // The conversion fails on a length of zero, so an empty path would otherwise be thrown as bad
    // text.
    if (caminho.empty())
        return {};
    const int tamanho = int(caminho.size());
    const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, caminho.data(), tamanho, nullptr, 0);
    if (n <= 0)
        throw EArquivo(ERROR_NO_UNICODE_TRANSLATION, caminho);
    std::wstring largo(std::size_t(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, caminho.data(), tamanho, largo.data(), n);
    return largo;
}

// Where the names after the root begin: after X:, or after \\server\share.
std::size_t FimDaRaiz(const std::wstring& caminho, const std::string& original)
{
    // For \\srv\dados\x the scan starts at 2, stops at 5, steps over that separator and stops at
    // 11, the end of the share. With \\srv alone the second part is empty and it throws.
    if (!Separador(caminho[0]))
        return 2;
    std::size_t fim = 2;
    for (int parte = 0; parte < 2; ++parte) {
        const std::size_t inicio = fim;
        while (fim < caminho.size() && !Separador(caminho[fim]))
            ++fim;
        if (fim == inicio)
            throw EArquivo(ERROR_BAD_PATHNAME, original);
        if (parte == 0 && fim < caminho.size())
            ++fim;
    }
    return fim;
}

} // namespace

TAlca& TAlca::operator=(TAlca&& outra) noexcept
{
    // Without this test a move onto itself would close the handle and then lose it.
    if (this != &outra) {
        if (*this)
            ::CloseHandle(h_);
        h_ = outra.h_;
        outra.h_ = nullptr;
    }
    return *this;
}

TAlca::~TAlca()
{
    if (*this)
        ::CloseHandle(h_);
}

bool CaminhoAbsoluto(const std::string& caminho)
{
    const auto separador = [](char c) { return c == '/' || c == '\\'; };
    // The separator after the colon is required because C:x is relative to the current folder of
    // that drive.
    if (caminho.size() >= 3 && caminho[1] == ':' && separador(caminho[2]))
        return (caminho[0] >= 'A' && caminho[0] <= 'Z') || (caminho[0] >= 'a' && caminho[0] <= 'z');
    return caminho.size() >= 2 && separador(caminho[0]) && separador(caminho[1]);
}

std::string CaminhoParaMostrar(const std::string& caminho)
{
    std::string mostrado = caminho;
    for (char& c : mostrado)
        if (c == '/')
            c = '\\';
    return mostrado;
}

std::wstring CaminhoDoSistema(const std::string& caminho)
{
    if (!CaminhoAbsoluto(caminho))
        throw EArquivo(ERROR_PATH_NOT_FOUND, caminho.empty() ? std::string("(pasta do programa)") : caminho);
    // The system reads the path up to its first NUL, so one inside would silently name a
    // different, shorter path.
    if (caminho.find('\0') != std::string::npos)
        throw EArquivo(ERROR_INVALID_NAME, caminho);
    std::wstring largo = Largo(caminho);
    for (wchar_t& c : largo)
        if (c == L'/')
            c = L'\\';

    std::wstring sistema;
    if (largo.size() >= 4 && largo[0] == L'\\' && (largo[2] == L'?' || largo[2] == L'.') && largo[3] == L'\\') {
        sistema = largo;
    } else {
        const std::size_t raiz = FimDaRaiz(largo, caminho);
        // The share form drops its two leading backslashes: \\srv\dados becomes \\?\UNC\srv\dados.
        sistema = Separador(largo[0]) ? L"\\\\?\\UNC\\" + largo.substr(2, raiz - 2) : L"\\\\?\\" + largo.substr(0, raiz);
        // These views point into largo, which must stay unchanged until the names are joined
        // below.
        std::vector<std::wstring_view> nomes;
        const std::wstring_view resto = std::wstring_view(largo).substr(raiz);
        for (std::size_t inicio = 0; inicio < resto.size();) {
            std::size_t fim = resto.find(L'\\', inicio);
            if (fim == std::wstring_view::npos)
                fim = resto.size();
            const std::wstring_view nome = resto.substr(inicio, fim - inicio);
            // A ".." with no name left to drop is ignored, so it cannot climb above the root:
            // C:/../a/./b//c gives \\?\C:\a\b\c.
            if (nome == L"..") {
                if (!nomes.empty())
                    nomes.pop_back();
            } else if (!nome.empty() && nome != L".") {
                nomes.push_back(nome);
            }
            inicio = fim + 1;
        }
        for (const std::wstring_view nome : nomes)
            (sistema += L'\\') += nome;
        // A bare \\?\C: names the volume itself; the backslash makes it the root folder.
        if (nomes.empty())
            sistema += L'\\';
    }
    // Measured on the finished form, so the added prefix counts towards the limit.
    if (sistema.size() > MaiorCaminho)
        throw EArquivo(ERROR_FILENAME_EXCED_RANGE, caminho);
    return sistema;
}

// The prefix goes only where a plain drive or share path remains. Others, such as
// \\?\Volume{...}\, keep it as //?/, which CaminhoAbsoluto accepts and CaminhoDoSistema turns
// back.
std::optional<std::string> CaminhoDoWindows(std::wstring_view caminho)
{
    std::wstring limpo;
    if (caminho.substr(0, 8) == L"\\\\?\\UNC\\")
        limpo = L"\\\\" + std::wstring(caminho.substr(8));
    else if (caminho.substr(0, 4) == L"\\\\?\\" && caminho.size() >= 6 && caminho[5] == L':')
        limpo = caminho.substr(4);
    else
        limpo = caminho;
    for (wchar_t& c : limpo)
        if (c == L'\\')
            c = L'/';
    if (limpo.empty())
        return std::string();
    const int tamanho = int(limpo.size());
    // Windows names may hold half a surrogate pair, which has no UTF-8 form; the flag makes that
    // fail here rather than be replaced.
    const int n = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, limpo.data(), tamanho, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return std::nullopt;
    std::string texto(std::size_t(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, limpo.data(), tamanho, texto.data(), n, nullptr, nullptr);
    return texto;
}

std::wstring PastaDoSistema(const std::string& pasta)
{
    std::wstring caminho = CaminhoDoSistema(pasta);
    const DWORD atributos = ::GetFileAttributesW(caminho.c_str());
    if (atributos == INVALID_FILE_ATTRIBUTES)
        throw EArquivo(int(::GetLastError()), pasta);
    // The attributes call succeeded, so there is no last error to pass on and the code is supplied
    // here.
    if (!(atributos & FILE_ATTRIBUTE_DIRECTORY))
        throw EArquivo(ERROR_DIRECTORY, pasta);
    return caminho;
}

std::wstring ArquivoDoSistema(const std::string& pasta, const std::string& nome)
{
    // Called only for its throw: a missing folder is blamed on the folder, not on the file in it.
    PastaDoSistema(pasta);
    return CaminhoDoSistema(CaminhoNaPasta(pasta, nome));
}

bool EsperaMais(std::chrono::steady_clock::time_point limite)
{
    // The limit is tested before the sleep, so a wait may end slightly past it, and a limit
    // already reached returns at once without sleeping.
    if (std::chrono::steady_clock::now() >= limite)
        return false;
    ::Sleep(IntervaloDaEspera);
    return true;
}
