// libjpeg opened by the name the library gives itself (QUENZO_LIBJPEG, from the build).

#include "resources/jpeg_biblioteca.h"

#include <dlfcn.h>
#include <string>

#include "resources/resource_error.h"

namespace {

// Takes the handle by reference because a constructor that throws never reaches its destructor: a
// missing function must close the library here, before the throw.
template <typename F>
void Busca(void*& biblioteca, F& funcao, const char* nome)
{
    // F is deduced from the field passed in, so dlsym's untyped address takes the signature that
    // jpeglib.h declares for that function.
    funcao = reinterpret_cast<F>(dlsym(biblioteca, nome));
    if (!funcao) {
        dlclose(biblioteca);
        biblioteca = nullptr;
        throw EResourceError(std::string("falta à biblioteca JPEG a função ") + nome);
    }
}

} // namespace

TLibJpeg::TLibJpeg()
{
    // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a decode.
    Biblioteca = dlopen(QUENZO_LIBJPEG, RTLD_NOW | RTLD_LOCAL);
    if (!Biblioteca)
        throw EResourceError(std::string("biblioteca JPEG que não se abre: ") + dlerror());
    Busca(Biblioteca, StdError, "jpeg_std_error");
    Busca(Biblioteca, CreateDecompress, "jpeg_CreateDecompress");
    Busca(Biblioteca, MemSrc, "jpeg_mem_src");
    Busca(Biblioteca, ReadHeader, "jpeg_read_header");
    Busca(Biblioteca, StartDecompress, "jpeg_start_decompress");
    Busca(Biblioteca, ReadScanlines, "jpeg_read_scanlines");
    Busca(Biblioteca, FinishDecompress, "jpeg_finish_decompress");
    Busca(Biblioteca, DestroyDecompress, "jpeg_destroy_decompress");
}

TLibJpeg::~TLibJpeg()
{
    if (Biblioteca)
        dlclose(Biblioteca);
}
