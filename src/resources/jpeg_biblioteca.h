#pragma once
// The functions of libjpeg that the decoder calls. Where the system keeps the library
// apart (Linux), it is opened for the one decode and closed after it, so that its pages
// are not held for the rest of the game, as those of a library the program is linked
// with would be; on Windows the program carries libjpeg inside itself, and there is
// nothing to open.

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

struct TLibJpeg {
    decltype(&jpeg_std_error) StdError = nullptr;
    decltype(&jpeg_CreateDecompress) CreateDecompress = nullptr;
    decltype(&jpeg_mem_src) MemSrc = nullptr;
    decltype(&jpeg_read_header) ReadHeader = nullptr;
    decltype(&jpeg_start_decompress) StartDecompress = nullptr;
    decltype(&jpeg_read_scanlines) ReadScanlines = nullptr;
    decltype(&jpeg_finish_decompress) FinishDecompress = nullptr;
    decltype(&jpeg_destroy_decompress) DestroyDecompress = nullptr;

    // Throws EResourceError when the library or one of its functions is missing.
    TLibJpeg();
    ~TLibJpeg();
    TLibJpeg(const TLibJpeg&) = delete;
    TLibJpeg& operator=(const TLibJpeg&) = delete;

private:
    void* Biblioteca = nullptr;
};
