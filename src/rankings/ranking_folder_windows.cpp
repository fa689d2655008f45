// The player's folder for the rankings on Windows: %APPDATA%\Quenzo\, in the roaming
// application data the system keeps for each player, made when missing. The variable is
// read first, as programs that keep their data there do, so that the data can be moved;
// without it the system names the folder. The system keeps that folder private to its
// player, so it is only checked to be a folder and not a link, which would lead the
// rankings somewhere else.

#include "rankings/ranking_folder_sistema.h"

#include <shlobj.h>

#include "arquivos/arquivos.h"
#include "arquivos/sistema_windows.h"

namespace {

std::optional<std::string> Absoluta(std::optional<std::string> pasta)
{
    if (!pasta || !CaminhoAbsoluto(*pasta))
        return std::nullopt;
    if (pasta->back() != '/')
        *pasta += '/';
    return pasta;
}

std::optional<std::string> DaVariavel()
{
    const DWORD tamanho = ::GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (tamanho == 0)
        return std::nullopt;
    std::wstring valor(tamanho, L'\0');
    const DWORD n = ::GetEnvironmentVariableW(L"APPDATA", valor.data(), tamanho);
    if (n == 0 || n >= tamanho)
        return std::nullopt;
    valor.resize(n);
    return Absoluta(CaminhoDoWindows(valor));
}

std::optional<std::string> DoSistema()
{
    PWSTR caminho = nullptr;
    std::optional<std::string> pasta;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &caminho)))
        pasta = Absoluta(CaminhoDoWindows(caminho));
    ::CoTaskMemFree(caminho);
    return pasta;
}

} // namespace

std::optional<std::string> PastaDosDadosDoJogador()
{
    std::optional<std::string> dados = DaVariavel();
    if (!dados)
        dados = DoSistema();
    if (!dados)
        return std::nullopt;
    return *dados + "Quenzo/";
}

std::string MotivoParaRecusar(const std::string& pasta)
{
    try {
        CriaPastas(pasta);
        const DWORD atributos = ::GetFileAttributesW(CaminhoDoSistema(pasta).c_str());
        if (atributos == INVALID_FILE_ATTRIBUTES)
            throw EArquivo(int(::GetLastError()), pasta);
        if (!(atributos & FILE_ATTRIBUTE_DIRECTORY))
            return "não é uma pasta";
        if (atributos & FILE_ATTRIBUTE_REPARSE_POINT)
            return "é um link para outro lugar";
        return {};
    } catch (const EArquivo& e) {
        if (e.Erro() == ERROR_DIRECTORY || e.Erro() == ERROR_ALREADY_EXISTS || e.Erro() == ERROR_FILE_EXISTS)
            return "não é uma pasta";
        return MotivoDaFalha(e.Erro());
    }
}
