// The tool bar picture: a JPEG stream decoded with libjpeg (API 6.2, with libjpeg-turbo's
// pixel layouts) at full size, straight into the picture's 32-bit pixels: the library
// writes each pixel as the word 0xFFRRGGBB lies in memory, alpha included.
//
// libjpeg reports errors through error_exit, which must not return. We leave it with
// longjmp back into DecodificaCru, whose frame holds only plain C data, so the jump skips
// no destructor; the pixels go into buffers owned by the caller's frame. libjpeg treats a
// stream cut inside the image data as a mere warning and pads the picture with grey; we
// take every warning as an error, so a damaged picture is never shown.
//
// The program decodes one picture, once, at start-up; TLibJpeg has the library's
// functions for that decode (jpeg_biblioteca.h).

#include "resources/jpeg.h"

#include "resources/jpeg_biblioteca.h"
#include "resources/resource_error.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace {

// The layout whose bytes, in memory order, make the word 0xFFRRGGBB.
constexpr J_COLOR_SPACE PixelLayout = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
constexpr int PixelComponents = 4;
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

// Where the decoder puts the picture, and what it tells DecodificaJpeg when it fails.
struct TSaidaJpeg {
    std::uint32_t* (*Reserva)(void* context, int width, int height);   // the whole picture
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
    info.out_color_space = PixelLayout;
    jpeg->StartDecompress(&info);
    if (info.output_components != PixelComponents) {
        out->Falha = "a figura não sai em RGB";
        jpeg->DestroyDecompress(&info);
        return false;
    }
    std::uint32_t* pixels = out->Reserva(out->Context, int(info.output_width), int(info.output_height));
    if (pixels == nullptr) {
        out->Falha = "memória insuficiente";
        jpeg->DestroyDecompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        auto row = reinterpret_cast<JSAMPROW>(pixels + std::size_t(info.output_scanline) * info.output_width);
        jpeg->ReadScanlines(&info, &row, 1);
    }
    jpeg->FinishDecompress(&info);
    jpeg->DestroyDecompress(&info);
    return true;
}

std::uint32_t* ReservaPixels(void* context, int width, int height)
{
    auto* bitmap = static_cast<TBitmap*>(context);
    bitmap->Width = width;
    bitmap->Height = height;
    try {
        bitmap->Pixels.resize(std::size_t(width) * std::size_t(height));
    } catch (const std::bad_alloc&) {
        return nullptr;   // no exception may cross DecodificaCru's frame with libjpeg state alive
    }
    return bitmap->Pixels.data();
}

} // namespace

TBitmap DecodificaJpeg(const std::vector<std::uint8_t>& stream)
{
    if (stream.empty())
        throw EResourceError("figura JPEG vazia");
    TBitmap bitmap;
    TSaidaJpeg out{ReservaPixels, &bitmap, nullptr, {}};
    const TLibJpeg jpeg;
    if (!DecodificaCru(&jpeg, stream.data(), stream.size(), &out))
        throw EResourceError(std::string("figura JPEG que não se decodifica: ") + out.Falha);
    return bitmap;
}
