/*
 * Each wrapper consults its watcher in Vigia(), then forwards the same arguments to the next
 * definition of the call, looked up on first use and kept.
 */
#include "chamadas_vigiadas.h"

#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

template <typename Funcao>
Funcao* DoSistema(const char* nome)
{
    static_assert(sizeof(Funcao*) == sizeof(void*));
    // RTLD_NEXT searches only the objects loaded after this one; a plain lookup could find the
    // wrapper itself and recurse without end.
    return reinterpret_cast<Funcao*>(::dlsym(RTLD_NEXT, nome));
}

}  // namespace

TVigia& Vigia()
{
    // Built on the first call, so a wrapper reached during static initialisation still finds a
    // constructed TVigia.
    static TVigia vigia;
    return vigia;
}

extern "C" {

int faccessat(int pasta, const char* nome, int modo, int opcoes)
{
    if (Vigia().Acesso)
        if (const std::optional<int> resposta = Vigia().Acesso(pasta, nome, modo, opcoes))
            return *resposta;
    static auto* const sistema = DoSistema<int(int, const char*, int, int)>("faccessat");
    return sistema(pasta, nome, modo, opcoes);
}

int openat(int pasta, const char* nome, int opcoes, ...)
{
    mode_t modo = 0;
    if (opcoes & (O_CREAT | O_TMPFILE)) {
        va_list argumentos;
        va_start(argumentos, opcoes);
        modo = mode_t(va_arg(argumentos, unsigned));
        va_end(argumentos);
    }
    if (Vigia().Abre)
        Vigia().Abre(pasta, nome, opcoes);
    static auto* const sistema = DoSistema<int(int, const char*, int, ...)>("openat");
    // The mode is ignored unless the flags can create a file.
    return sistema(pasta, nome, opcoes, modo);
}

int fsync(int fd)
{
    if (Vigia().Sincroniza)
        Vigia().Sincroniza(fd);
    static auto* const sistema = DoSistema<int(int)>("fsync");
    return sistema(fd);
}

int fdatasync(int fd)
{
    // Shares fsync's watcher, which cannot tell the two apart.
    if (Vigia().Sincroniza)
        Vigia().Sincroniza(fd);
    static auto* const sistema = DoSistema<int(int)>("fdatasync");
    return sistema(fd);
}

}
