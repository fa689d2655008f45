// The reasons of the errno values the file calls can give.

#include "arquivos/motivos.h"

#include <cerrno>

// A plain lookup on the number it is handed: it makes no call and leaves errno as it was. Values
// that mean the same to the player share one reason, and a value with no case here falls to
// DoSistema.
TMotivo MotivoDoSistema(int erro)
{
    switch (erro) {
    case EACCES:
    case EPERM:
        return TMotivo::SemPermissao;
    case EROFS:
        return TMotivo::SomenteLeitura;
    case ENOSPC:
        return TMotivo::DiscoCheio;
    case EDQUOT:
        return TMotivo::CotaExcedida;
    case EFBIG:
    case EOVERFLOW:
        return TMotivo::GrandeDemais;
    case EISDIR:
        return TMotivo::EUmaPasta;
    case ENAMETOOLONG:
        return TMotivo::NomeLongo;
    case ENOENT:
        return TMotivo::NaoExiste;
    case ENOTDIR:
        return TMotivo::NomeNaoEPasta;
    // The kernel gives ELOOP for too long a chain of links, and also when an open with O_NOFOLLOW
    // meets a link.
    case ELOOP:
        return TMotivo::Link;
    case ENXIO:
    case ENODEV:
        return TMotivo::NaoUsavel;
    case EIO:
        return TMotivo::ErroNoDisco;
    case EEXIST:
        return TMotivo::JaExiste;
    case ENOTEMPTY:
        return TMotivo::PastaNaoVazia;
    case EBUSY:
    case ETXTBSY:
        return TMotivo::EmUso;
    // On Linux EAGAIN is the same number as EWOULDBLOCK, so adding a case for it would be a
    // duplicate label and would not compile.
    case EWOULDBLOCK:
    case ENOLCK:
        return TMotivo::Bloqueado;
    case EXDEV:
        return TMotivo::OutroSistemaDeArquivos;
    case EMLINK:
        return TMotivo::ItensDemais;
    case EINTR:
        return TMotivo::Interrompida;
    case EMFILE:
    case ENFILE:
        return TMotivo::AbertosDemais;
    case ENOMEM:
        return TMotivo::SemMemoria;
    case EOPNOTSUPP:
    case EINVAL:
        return TMotivo::NaoPermitida;
    case ESTALE:
        return TMotivo::ForaDaRede;
    case EBADF:
    case EFAULT:
        return TMotivo::ErroInterno;
    default:
        return TMotivo::DoSistema;
    }
}
