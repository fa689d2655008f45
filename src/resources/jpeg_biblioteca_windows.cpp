// libjpeg linked into the program: its functions are the decoder's directly.

#include "resources/jpeg_biblioteca.h"

TLibJpeg::TLibJpeg()
    : StdError(jpeg_std_error), CreateDecompress(jpeg_CreateDecompress), MemSrc(jpeg_mem_src),
      ReadHeader(jpeg_read_header), StartDecompress(jpeg_start_decompress), ReadScanlines(jpeg_read_scanlines),
      FinishDecompress(jpeg_finish_decompress), DestroyDecompress(jpeg_destroy_decompress)
{
}

TLibJpeg::~TLibJpeg() = default;
