// The reasons of the Windows error codes (GetLastError) the file calls can give.

#include "arquivos/motivos.h"

#include "arquivos/sistema_windows.h"

// A lookup on the code it is handed, without asking GetLastError again, so the caller must have
// saved the code before another call could replace it. Not each code comes from a failed call:
// CaminhoDoSistema and PastaDoSistema also throw EArquivo with ERROR_ values they pick themselves,
// and those need a case here to read as a reason.
TMotivo MotivoDoSistema(int erro)
{
    switch (erro) {
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_ACCESS:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_CANNOT_MAKE:
        return TMotivo::SemPermissao;
    case ERROR_WRITE_PROTECT:
        return TMotivo::SomenteLeitura;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return TMotivo::DiscoCheio;
    case ErroCotaDeDisco:
        return TMotivo::CotaExcedida;
    case ERROR_FILE_TOO_LARGE:
    case ERROR_ARITHMETIC_OVERFLOW:
        return TMotivo::GrandeDemais;
    case ErroEUmaPasta:
        return TMotivo::EUmaPasta;
    case ERROR_FILENAME_EXCED_RANGE:
    // Despite its name, the system uses this code for a file name that is too long.
    case ERROR_BUFFER_OVERFLOW:
        return TMotivo::NomeLongo;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    // Largo throws this code when a path is not valid UTF-8, so bad bytes in a name read as an
    // invalid name.
    case ERROR_NO_UNICODE_TRANSLATION:
        return TMotivo::NomeInvalido;
    case ERROR_FILE_NOT_FOUND:
    // CaminhoDoSistema throws this code for a path that is not absolute, so a relative path reads
    // as one that does not exist.
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return TMotivo::NaoExiste;
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return TMotivo::CaminhoDeRedeAusente;
    case ERROR_DIRECTORY:
        return TMotivo::NomeNaoEPasta;
    case ErroLinkNaoSeguido:
    case ERROR_CANT_RESOLVE_FILENAME:
        return TMotivo::Link;
    case ERROR_BAD_DEV_TYPE:
    case ERROR_BAD_DEVICE:
        return TMotivo::NaoUsavel;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        return TMotivo::ErroNoDisco;
    case ERROR_NOT_READY:
        return TMotivo::UnidadeNaoPronta;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return TMotivo::JaExiste;
    case ERROR_DIR_NOT_EMPTY:
        return TMotivo::PastaNaoVazia;
    case ERROR_BUSY:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_DELETE_PENDING:
        return TMotivo::EmUso;
    // Another open handle whose share mode refuses this access gives the first; a byte range
    // locked through another handle gives the second.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return TMotivo::Bloqueado;
    case ERROR_NOT_SAME_DEVICE:
        return TMotivo::OutroSistemaDeArquivos;
    case ERROR_OPERATION_ABORTED:
        return TMotivo::Interrompida;
    case ERROR_TOO_MANY_OPEN_FILES:
        return TMotivo::AbertosDemais;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return TMotivo::SemMemoria;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
    case ERROR_INVALID_PARAMETER:
        return TMotivo::NaoPermitida;
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_DEV_NOT_EXIST:
        return TMotivo::ForaDaRede;
    case ERROR_INVALID_HANDLE:
    case ERROR_NOACCESS:
        return TMotivo::ErroInterno;
    default:
        return TMotivo::DoSistema;
    }
}
