#pragma once
// What the Windows halves of the file layer and of the rooms above it reach their files
// through: handles, and paths in the system's own form.
//
// The program's paths are UTF-8 with '/' between names (C:/Jogos/Quenzo/Wrank.txt); the
// system takes UTF-16 with backslashes, and with the \\?\ prefix (\\?\UNC\ for a share)
// a path of any length and any name: without it a path stops at MAX_PATH characters and
// names like CON or NUL are devices in every folder.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <windows.h>

// Codes of the system's that MinGW's headers leave unnamed.
inline constexpr DWORD ErroEUmaPasta = 336;        // ERROR_DIRECTORY_NOT_SUPPORTED
inline constexpr DWORD ErroLinkNaoSeguido = 681;   // ERROR_STOPPED_ON_SYMLINK
inline constexpr DWORD ErroCotaDeDisco = 1295;     // ERROR_DISK_QUOTA_EXCEEDED

// An open handle, closed with its owner. The system answers a failed open with either
// of two values, so both count as no handle.
class TAlca {
public:
    TAlca() = default;
    explicit TAlca(HANDLE h) : h_(h) {}
    TAlca(TAlca&& outra) noexcept : h_(outra.h_) { outra.h_ = nullptr; }
    TAlca& operator=(TAlca&& outra) noexcept;
    TAlca(const TAlca&) = delete;
    TAlca& operator=(const TAlca&) = delete;
    ~TAlca();
    HANDLE H() const { return h_; }
    explicit operator bool() const { return h_ && h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_ = nullptr;
};

// The path in the system's form: "." and ".." among the names resolved first, as the
// system does for a path without the prefix, and no separator at the end but a root's.
// A path already in the system's namespaces (//?/..., //./...) is only turned to
// backslashes. Throws EArquivo for a path that is not absolute or not valid UTF-8.
std::wstring CaminhoDoSistema(const std::string& caminho);

// Whether the system answered a name's attributes so because the name is there but is no
// file it can describe: a pipe or a device (Wine answers so for a FIFO too).
inline bool SemAtributos(DWORD erro)
{
    return erro == ERROR_INVALID_PARAMETER || erro == ERROR_BAD_DEV_TYPE;
}

// The program's form of a path the system gave: UTF-8, '/' between names, without the
// prefix; none when it is not valid text.
std::optional<std::string> CaminhoDoWindows(std::wstring_view caminho);

// The folder in the system's form, once it is known to be a folder: its absence, or a
// file in its place, is told as the folder's. Throws EArquivo.
std::wstring PastaDoSistema(const std::string& pasta);

// A file of that folder in the system's form, the folder checked as above.
std::wstring ArquivoDoSistema(const std::string& pasta, const std::string& nome);

// Makes the folder given by its absolute path (of any length), and each missing folder
// above it, one folder at a time; folders already there are kept as they are. Each takes
// the permissions its parent passes on. (On Linux the player's folder is made by the
// safe walk of AbrePastaSegura instead.) Throws EArquivo.
void CriaPastas(const std::string& pasta);

// One more short wait for what another process holds; false once the time given is up.
// The system's own sleep: the thread library's, which waits on an event of its own, was
// seen under Wine to come back at once, which made the wait no wait.
bool EsperaMais(std::chrono::steady_clock::time_point limite);
