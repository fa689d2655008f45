// Saving a file on Windows: the atomic replace, and the in-place rewrite for a folder
// that refuses new files.
//
// The temporary is always a new file, made with CREATE_NEW and shared with no one, so no
// other process can open it while it is written; whatever stands at its name (a leftover
// of a save that was killed, or a name put there) is replaced first, never written
// through. It is renamed over the file through its own handle, so it stays ours until it
// is the file: no moment lets another process take the name in between. The rename
// replaces a link to a file at the file's name, never what the link leads to; a link to
// a folder, which nothing can be renamed over, is removed just before.
//
// No save waits on anything another process controls for longer than EsperaPelaTrava: a
// file another program keeps open without sharing, another save's temporary and a lock
// are tried again every few milliseconds until then, and every loop over names has a
// small fixed bound.

#include "arquivos/gravacao.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "arquivos/arquivos.h"
#include "arquivos/sistema_windows.h"

namespace {

using Relogio = std::chrono::steady_clock;

constexpr DWORD PartilhaTudo = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Rounds at the temporary: each either makes the file or replaces what stands there, and
// is lost only when another copy of the program takes the name meanwhile.
constexpr int VoltasNoTemporario = 64;
// Rounds of the in-place rewrite's open: each is lost only when another file is renamed
// over the name while the lock is waited for.
constexpr int VoltasNoLugar = 64;
// The byte the in-place rewrite locks, far past any file of ours: the system's locks
// stop reads as well as writes of the bytes they hold, and readers must never be stopped.
constexpr ULONGLONG PosicaoDaTrava = 1ull << 32;
// The largest piece one write call is given.
constexpr std::size_t PedacoDaEscrita = 1u << 30;

// What another process holds for now: a file open without sharing, a lock, a name that
// is being removed.
bool Ocupado(DWORD erro)
{
    return erro == ERROR_SHARING_VIOLATION || erro == ERROR_LOCK_VIOLATION || erro == ERROR_BUSY ||
           erro == ERROR_DELETE_PENDING;
}

bool PastaRecusa(DWORD erro)
{
    return erro == ERROR_ACCESS_DENIED || erro == ERROR_WRITE_PROTECT || erro == ERROR_PRIVILEGE_NOT_HELD;
}

OVERLAPPED Posicao(ULONGLONG posicao)
{
    OVERLAPPED o{};
    o.Offset = DWORD(posicao);
    o.OffsetHigh = DWORD(posicao >> 32);
    return o;
}

// Writes all of bytes from offset 0. Returns 0 or the error code.
DWORD EscreveDoInicio(HANDLE arquivo, const std::vector<std::uint8_t>& bytes)
{
    std::size_t escritos = 0;
    while (escritos < bytes.size()) {
        OVERLAPPED onde = Posicao(escritos);
        DWORD n = 0;
        const DWORD pedaco = DWORD(std::min(bytes.size() - escritos, PedacoDaEscrita));
        if (!::WriteFile(arquivo, bytes.data() + escritos, pedaco, &n, &onde))
            return ::GetLastError();
        escritos += n;
    }
    return 0;
}

// A full or failing disk may report itself only when the data reaches it.
DWORD NoDisco(HANDLE arquivo)
{
    return ::FlushFileBuffers(arquivo) ? 0 : ::GetLastError();
}

DWORD Apaga(HANDLE arquivo)
{
    FILE_DISPOSITION_INFO apaga{TRUE};
    return ::SetFileInformationByHandle(arquivo, FileDispositionInfo, &apaga, sizeof apaga) ? 0 : ::GetLastError();
}

// Removes a link to a folder through a handle of the link, and only when that handle
// shows a link: Wine names a Unix link to a folder so, then gives handles of the folder
// it leads to, which would be removed in its place.
DWORD RemoveLinkDePasta(const std::wstring& caminho)
{
    const TAlca link(::CreateFileW(caminho.c_str(), DELETE, PartilhaTudo, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!link)
        return ::GetLastError();
    FILE_ATTRIBUTE_TAG_INFO tipo{};
    if (!::GetFileInformationByHandleEx(link.H(), FileAttributeTagInfo, &tipo, sizeof tipo))
        return ::GetLastError();
    if (!(tipo.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return ErroLinkNaoSeguido;
    return Apaga(link.H());
}

// Whether another process keeps the file open without letting it be replaced.
bool Segurado(const std::wstring& caminho)
{
    const TAlca arquivo(::CreateFileW(caminho.c_str(), DELETE, PartilhaTudo, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return !arquivo && ::GetLastError() == ERROR_SHARING_VIOLATION;
}

bool Renomeia(HANDLE arquivo, const std::wstring& destino)
{
    const std::size_t tamanho = offsetof(FILE_RENAME_INFO, FileName) + (destino.size() + 1) * sizeof(wchar_t);
    // The name runs on past the one character the record declares, in the block's room.
    std::vector<std::byte> bloco(tamanho);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(bloco.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = DWORD(destino.size() * sizeof(wchar_t));
    std::memcpy(bloco.data() + offsetof(FILE_RENAME_INFO, FileName), destino.data(), destino.size() * sizeof(wchar_t));
    return ::SetFileInformationByHandle(arquivo, FileRenameInfo, info, DWORD(tamanho));
}

// Empties a name that is no folder: a new file of ours, which the system removes when its
// handle closes (or the process ends), is renamed over it, since a rename replaces the
// name itself on every system, a link included; a removal by the name would reach what
// a link leads to where the system shows the link as that file (Wine does so for a Unix
// link to a file). The name for the new file is free but for another save doing the same.
DWORD Desocupa(const std::wstring& caminho, const std::wstring& vaga, DWORD atributos)
{
    const TAlca novo(::CreateFileW(vaga.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (!novo) {
        const DWORD erro = ::GetLastError();
        return erro == ERROR_FILE_EXISTS || erro == ERROR_ALREADY_EXISTS ? DWORD(ERROR_SHARING_VIOLATION) : erro;
    }
    if (Renomeia(novo.H(), caminho))
        return 0;
    DWORD erro = ::GetLastError();
    // A file marked read-only is replaced only without its mark.
    if (erro == ERROR_ACCESS_DENIED && (atributos & FILE_ATTRIBUTE_READONLY) &&
        ::SetFileAttributesW(caminho.c_str(), atributos & ~DWORD(FILE_ATTRIBUTE_READONLY))) {
        if (Renomeia(novo.H(), caminho))
            return 0;
        erro = ::GetLastError();
    }
    if (erro == ERROR_ACCESS_DENIED && Segurado(caminho))
        erro = ERROR_SHARING_VIOLATION;
    return erro;
}

// What went wrong on the way of the atomic replace, and whether the name at the
// temporary is at fault (then the message names the temporary, not the file).
struct TFalha {
    DWORD Erro = 0;
    bool NoTemporario = false;
};

// The temporary, new and ours alone. What stands at its name is replaced first; a folder
// there is left. A name that is taken again and again after the first rounds is another
// process's (another save's, or one the system keeps for a process that has it open):
// it is waited for, as a file another process holds, within the save's time.
TFalha AbreTemporario(const std::wstring& temporario, const std::wstring& vaga, Relogio::time_point limite,
                      TAlca& arquivo)
{
    DWORD ultimo = ERROR_BUSY;
    for (int volta = 0; volta < VoltasNoTemporario; ++volta) {
        if (volta >= 2 && !EsperaMais(limite))
            break;
        TAlca novo(::CreateFileW(temporario.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (novo) {
            if (::GetFileType(novo.H()) != FILE_TYPE_DISK)
                return {DWORD(ErroNaoRegular), true};
            arquivo = std::move(novo);
            return {};
        }
        const DWORD erro = ::GetLastError();
        const DWORD atributos = ::GetFileAttributesW(temporario.c_str());
        DWORD falha = 0;
        if (atributos == INVALID_FILE_ATTRIBUTES) {
            falha = ::GetLastError();
            if (erro != ERROR_FILE_EXISTS && erro != ERROR_ALREADY_EXISTS)
                return {erro, false};   // nothing there: the folder refuses the new file
        } else if ((atributos & FILE_ATTRIBUTE_DIRECTORY) && !(atributos & FILE_ATTRIBUTE_REPARSE_POINT)) {
            return {ErroEUmaPasta, true};
        } else {
            falha = (atributos & FILE_ATTRIBUTE_DIRECTORY) ? RemoveLinkDePasta(temporario)
                                                           : Desocupa(temporario, vaga, atributos);
        }
        if (falha == 0 || falha == ERROR_FILE_NOT_FOUND)
            ultimo = ERROR_SHARING_VIOLATION;   // gone, or emptied: the next round takes it
        else if (Ocupado(falha))
            ultimo = falha;
        else
            return {falha, true};
    }
    return {ultimo, true};
}

// The temporary written, put on the disk and renamed over the file; on a failure it is
// removed again when its handle closes.
TFalha Substitui(HANDLE arquivo, const std::wstring& destino, DWORD antigo, const std::vector<std::uint8_t>& bytes,
                 Relogio::time_point limite)
{
    auto desiste = [arquivo](DWORD erro) {
        (void)Apaga(arquivo);   // else the next save removes it
        return TFalha{erro, false};
    };
    if (DWORD erro = EscreveDoInicio(arquivo, bytes); erro || (erro = NoDisco(arquivo)))
        return desiste(erro);
    // Nothing is renamed over a folder: a link to one goes first.
    if (antigo != INVALID_FILE_ATTRIBUTES && (antigo & FILE_ATTRIBUTE_DIRECTORY))
        if (const DWORD erro = RemoveLinkDePasta(destino))
            return desiste(erro);
    while (!Renomeia(arquivo, destino)) {
        DWORD erro = ::GetLastError();
        // The system answers so for a file another program keeps open as well as for
        // permissions, and a program that only reads the file lets it go at once, often
        // before it could be asked: the rename is tried again for the whole wait, and
        // taken as the folder's refusal (which rewrites the file in place, under the
        // readers' eyes) only when it still fails at the end.
        if (erro == ERROR_ACCESS_DENIED && EsperaMais(limite))
            continue;
        if (erro == ERROR_ACCESS_DENIED && Segurado(destino))
            erro = ERROR_SHARING_VIOLATION;
        if (!(Ocupado(erro) && EsperaMais(limite)))
            return desiste(erro);
    }
    // The rename itself on the disk too; a failure here loses nothing already written.
    (void)::FlushFileBuffers(arquivo);
    return {};
}

// The file at the name, open for the rewrite; a file another program keeps open without
// sharing it is waited for.
TAlca AbreParaGravar(const std::wstring& sistema, const std::string& caminho, Relogio::time_point limite)
{
    for (;;) {
        TAlca arquivo(::CreateFileW(sistema.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (arquivo)
            return arquivo;
        const DWORD erro = ::GetLastError();
        if (!(Ocupado(erro) && EsperaMais(limite)))
            throw EArquivo(int(erro), caminho);
    }
}

BY_HANDLE_FILE_INFORMATION Descricao(HANDLE arquivo, const std::string& caminho)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(arquivo, &info))
        throw EArquivo(int(::GetLastError()), caminho);
    return info;
}

// What is under the name now, opened for its attributes alone, which no sharing refuses;
// false when the name is gone.
bool DescricaoDoNome(const std::wstring& sistema, const std::string& caminho, BY_HANDLE_FILE_INFORMATION& info)
{
    const TAlca nomeado(::CreateFileW(sistema.c_str(), FILE_READ_ATTRIBUTES, PartilhaTudo, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!nomeado) {
        const DWORD erro = ::GetLastError();
        if (erro == ERROR_FILE_NOT_FOUND)
            return false;
        throw EArquivo(int(erro), caminho);
    }
    info = Descricao(nomeado.H(), caminho);
    return true;
}

bool MesmoArquivo(const BY_HANDLE_FILE_INFORMATION& um, const BY_HANDLE_FILE_INFORMATION& outro)
{
    return um.dwVolumeSerialNumber == outro.dwVolumeSerialNumber && um.nFileIndexHigh == outro.nFileIndexHigh &&
           um.nFileIndexLow == outro.nFileIndexLow;
}

// The lock of the in-place rewrite, waited for while another save holds it.
void Trava(HANDLE arquivo, const std::string& caminho, Relogio::time_point limite)
{
    OVERLAPPED trava = Posicao(PosicaoDaTrava);
    while (!::LockFileEx(arquivo, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &trava)) {
        const DWORD erro = ::GetLastError();
        if (!(Ocupado(erro) && EsperaMais(limite)))
            throw EArquivo(int(erro), caminho);
        trava = Posicao(PosicaoDaTrava);
    }
}

// The file under the name once the lock is held, open and locked. While the lock is
// waited for, another file may be renamed over the name: not through the system's calls,
// which refuse to replace a file that is open, but by a program outside their rules (a
// Unix one under Wine, one on a share's server). So the handle is checked, once locked,
// to be the file under the name still (the same volume and file index), and the file
// there now is opened again, within the same wait. A file with other names (hard links)
// is left as it is, as writing it would change what those names hold too.
TAlca AbreNoLugar(const std::wstring& sistema, const std::string& caminho, Relogio::time_point limite)
{
    for (int volta = 0; volta < VoltasNoLugar; ++volta) {
        TAlca arquivo = AbreParaGravar(sistema, caminho, limite);
        if (::GetFileType(arquivo.H()) != FILE_TYPE_DISK)
            throw EArquivo(ErroNaoRegular, caminho);
        BY_HANDLE_FILE_INFORMATION info = Descricao(arquivo.H(), caminho);
        if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            throw EArquivo(int(ErroLinkNaoSeguido), caminho);
        if (info.nNumberOfLinks > 1)
            throw EArquivo(ErroOutrosNomes, caminho);
        Trava(arquivo.H(), caminho, limite);
        BY_HANDLE_FILE_INFORMATION nomeado;
        const bool nomeadoAinda = DescricaoDoNome(sistema, caminho, nomeado);
        info = Descricao(arquivo.H(), caminho);   // a name may have been added meanwhile
        if (nomeadoAinda && MesmoArquivo(info, nomeado)) {
            if (info.nNumberOfLinks > 1)
                throw EArquivo(ErroOutrosNomes, caminho);
            return arquivo;
        }
        if (Relogio::now() >= limite)
            break;
    }
    throw EArquivo(ERROR_BUSY, caminho);
}

// The file rewritten where it is, under a lock, so that two such saves never mix their
// tables: one write of the whole content at offset 0, then the cut to its length, the
// slow part of a write (the file's times and the journal) done first by writing back a
// byte that is already there, so that the two calls come as close together as they can.
void GravaNoLugar(const std::wstring& sistema, const std::string& caminho, const std::vector<std::uint8_t>& bytes,
                  Relogio::time_point limite)
{
    const TAlca arquivo = AbreNoLugar(sistema, caminho, limite);
    LARGE_INTEGER tamanho;
    if (!::GetFileSizeEx(arquivo.H(), &tamanho))
        throw EArquivo(int(::GetLastError()), caminho);
    if (std::uint64_t(tamanho.QuadPart) > bytes.size()) {
        std::uint8_t primeiro = 0;
        DWORD n = 0;
        OVERLAPPED inicio = Posicao(0);
        if (!::ReadFile(arquivo.H(), &primeiro, 1, &n, &inicio) || n != 1)
            throw EArquivo(int(::GetLastError()), caminho);
        if (const DWORD erro = EscreveDoInicio(arquivo.H(), {primeiro}))
            throw EArquivo(int(erro), caminho);
    }
    if (const DWORD erro = EscreveDoInicio(arquivo.H(), bytes))
        throw EArquivo(int(erro), caminho);
    FILE_END_OF_FILE_INFO fim{};
    fim.EndOfFile.QuadPart = LONGLONG(bytes.size());
    if (!::SetFileInformationByHandle(arquivo.H(), FileEndOfFileInfo, &fim, sizeof fim))
        throw EArquivo(int(::GetLastError()), caminho);
    if (const DWORD erro = NoDisco(arquivo.H()))
        throw EArquivo(int(erro), caminho);
}

} // namespace

void GravaArquivo(const std::string& pasta, const std::string& nome, const std::vector<std::uint8_t>& bytes)
{
    const Relogio::time_point limite = Relogio::now() + EsperaPelaTrava;
    const std::string caminho = CaminhoNaPasta(pasta, nome);
    const std::wstring destino = ArquivoDoSistema(pasta, nome);
    // What stands at the name: nothing, a file, a folder (refused before anything is
    // made), or another kind of name, which the rename replaces. A name whose attributes
    // the system cannot give (a pipe, say) is one of the last.
    const DWORD antigo = ::GetFileAttributesW(destino.c_str());
    if (antigo == INVALID_FILE_ATTRIBUTES && ::GetLastError() == ERROR_PATH_NOT_FOUND)
        throw EArquivo(ERROR_PATH_NOT_FOUND, caminho);
    if (antigo != INVALID_FILE_ATTRIBUTES && (antigo & FILE_ATTRIBUTE_DIRECTORY) &&
        !(antigo & FILE_ATTRIBUTE_REPARSE_POINT))
        throw EArquivo(int(ErroEUmaPasta), caminho);
    const bool regular =
        antigo != INVALID_FILE_ATTRIBUTES && !(antigo & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));

    const std::string temporario = CaminhoNaPasta(pasta, NomeTemporario(nome));
    TAlca arquivo;
    TFalha falha = AbreTemporario(CaminhoDoSistema(temporario), CaminhoDoSistema(temporario + ".vaga"), limite, arquivo);
    if (arquivo) {
        falha = Substitui(arquivo.H(), destino, antigo, bytes, limite);
        if (!falha.Erro)
            return;
    }
    // A folder that refuses a new file, a removal or the rename may still let its file be
    // rewritten in place.
    if (regular && PastaRecusa(falha.Erro)) {
        try {
            GravaNoLugar(destino, caminho, bytes, limite);
            return;
        } catch (const EArquivo&) {
            if (!falha.NoTemporario)
                throw;
        }
    }
    if (falha.NoTemporario)
        throw FalhaNoTemporario(int(falha.Erro), pasta, nome);
    throw EArquivo(int(falha.Erro), caminho);
}
