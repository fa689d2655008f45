// The tool bar picture: a JPEG stream decoded with libjpeg (API 6.2) to full-size RGB.
//
// libjpeg reports errors through error_exit, which must not return. We leave it with
// longjmp back into DecodificaCru, whose frame holds only plain C data, so the jump skips
// no destructor; the pixels go into buffers owned by the caller's frame. libjpeg treats a
// stream cut inside the image data as a mere warning and pads the picture with grey; we
// take every warning as an error, so a damaged picture is never shown.
//
// The program decodes one picture, once, at start-up: the library is opened for that
// decode and closed after it, so that its pages are not kept in memory for the rest of
// the game, as a library the program is linked with would be.

#include "resources/jpeg.h"

#include "resources/resource_error.h"

#include <dlfcn.h>

#include <csetjmp>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// The library's functions this decoder calls, looked up in the opened library.
struct TLibJpeg {
    void* Biblioteca = nullptr;
    decltype(&jpeg_std_error) StdError = nullptr;
    decltype(&jpeg_CreateDecompress) CreateDecompress = nullptr;
    decltype(&jpeg_mem_src) MemSrc = nullptr;
    decltype(&jpeg_read_header) ReadHeader = nullptr;
    decltype(&jpeg_start_decompress) StartDecompress = nullptr;
    decltype(&jpeg_read_scanlines) ReadScanlines = nullptr;
    decltype(&jpeg_finish_decompress) FinishDecompress = nullptr;
    decltype(&jpeg_destroy_decompress) DestroyDecompress = nullptr;

    TLibJpeg()
    {
        Biblioteca = dlopen(QUENZO_LIBJPEG, RTLD_NOW | RTLD_LOCAL);
        if (!Biblioteca)
            throw EResourceError(std::string("biblioteca JPEG que não se abre: ") + dlerror());
        Busca(StdError, "jpeg_std_error");
        Busca(CreateDecompress, "jpeg_CreateDecompress");
        Busca(MemSrc, "jpeg_mem_src");
        Busca(ReadHeader, "jpeg_read_header");
        Busca(StartDecompress, "jpeg_start_decompress");
        Busca(ReadScanlines, "jpeg_read_scanlines");
        Busca(FinishDecompress, "jpeg_finish_decompress");
        Busca(DestroyDecompress, "jpeg_destroy_decompress");
    }
    ~TLibJpeg()
    {
        if (Biblioteca)
            dlclose(Biblioteca);
    }
    TLibJpeg(const TLibJpeg&) = delete;
    TLibJpeg& operator=(const TLibJpeg&) = delete;

private:
    template <typename F>
    void Busca(F& funcao, const char* nome)
    {
        funcao = reinterpret_cast<F>(dlsym(Biblioteca, nome));
        if (!funcao) {
            dlclose(Biblioteca);
            Biblioteca = nullptr;
            throw EResourceError(std::string("falta à biblioteca JPEG a função ") + nome);
        }
    }
};

constexpr int RgbComponents = 3;
constexpr int WarningLevel = -1;

struct TErroJpeg {
    jpeg_error_mgr Base;       // first, so libjpeg's pointer to it is a pointer to us
    std::jmp_buf Salto;
    char Mensagem[JMSG_LENGTH_MAX];
};

void SaiComErro(j_common_ptr info)
{
    auto* erro = reinterpret_cast<TErroJpeg*>(info->err);
    erro->Base.format_message(info, erro->Mensagem);
    std::longjmp(erro->Salto, 1);
}

void EmiteMensagem(j_common_ptr info, int level)
{
    if (level == WarningLevel)
        SaiComErro(info);
}

// What the decoder hands back to DecodificaJpeg, which turns it into a TBitmap.
struct TSaidaJpeg {
    std::uint8_t* (*Reserva)(void* context, int width, int height);   // the whole RGB picture
    void* Context;
    const char* Falha;          // set on failure
    char Mensagem[JMSG_LENGTH_MAX];
};

// Plain C data only between setjmp and any longjmp back to it.
bool DecodificaCru(const TLibJpeg* jpeg, const std::uint8_t* data, std::size_t size, TSaidaJpeg* out)
{
    jpeg_decompress_struct info;
    TErroJpeg erro;
    info.err = jpeg->StdError(&erro.Base);
    erro.Base.error_exit = SaiComErro;
    erro.Base.emit_message = EmiteMensagem;
    erro.Mensagem[0] = '\0';

    if (setjmp(erro.Salto) != 0) {
        std::snprintf(out->Mensagem, sizeof out->Mensagem, "%s", erro.Mensagem);
        out->Falha = out->Mensagem;
        jpeg->DestroyDecompress(&info);
        return false;
    }

    jpeg->CreateDecompress(&info, JPEG_LIB_VERSION, sizeof info);
    jpeg->MemSrc(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg->ReadHeader(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > unsigned(MaxBitmapSide) ||
        info.image_height > unsigned(MaxBitmapSide) ||
        std::int64_t(info.image_width) * info.image_height > MaxBitmapPixels) {
        out->Falha = "figura grande demais";
        jpeg->DestroyDecompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg->StartDecompress(&info);
    if (info.output_components != RgbComponents) {
        out->Falha = "a figura não sai em RGB";
        jpeg->DestroyDecompress(&info);
        return false;
    }
    std::uint8_t* rgb = out->Reserva(out->Context, int(info.output_width), int(info.output_height));
    if (rgb == nullptr) {
        out->Falha = "memória insuficiente";
        jpeg->DestroyDecompress(&info);
        return false;
    }
    std::size_t rowBytes = std::size_t(info.output_width) * RgbComponents;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb + std::size_t(info.output_scanline) * rowBytes;
        jpeg->ReadScanlines(&info, &row, 1);
    }
    jpeg->FinishDecompress(&info);
    jpeg->DestroyDecompress(&info);
    return true;
}

struct TBufferRgb {
    std::vector<std::uint8_t> Bytes;
    int Width = 0;
    int Height = 0;
};

std::uint8_t* ReservaRgb(void* context, int width, int height)
{
    auto* buffer = static_cast<TBufferRgb*>(context);
    buffer->Width = width;
    buffer->Height = height;
    try {
        buffer->Bytes.assign(std::size_t(width) * std::size_t(height) * RgbComponents, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;   // no exception may cross DecodificaCru's frame with libjpeg state alive
    }
    return buffer->Bytes.data();
}

} // namespace

TBitmap DecodificaJpeg(const std::vector<std::uint8_t>& stream)
{
    if (stream.empty())
        throw EResourceError("figura JPEG vazia");
    TBufferRgb buffer;
    TSaidaJpeg out{ReservaRgb, &buffer, nullptr, {}};
    const TLibJpeg jpeg;
    if (!DecodificaCru(&jpeg, stream.data(), stream.size(), &out))
        throw EResourceError(std::string("figura JPEG que não se decodifica: ") + out.Falha);

    TBitmap bitmap;
    bitmap.Width = buffer.Width;
    bitmap.Height = buffer.Height;
    bitmap.Pixels.resize(std::size_t(buffer.Width) * std::size_t(buffer.Height));
    const std::uint8_t* p = buffer.Bytes.data();
    for (std::uint32_t& pixel : bitmap.Pixels) {
        pixel = 0xFF000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        p += RgbComponents;
    }
    return bitmap;
}
