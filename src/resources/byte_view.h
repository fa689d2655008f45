#pragma once
// Little-endian reads from an untrusted buffer. Every read is checked against the end of
// the buffer, and offsets are added in 64 bits so no sum can wrap past it.

#include "resources/resource_error.h"

#include <cstddef>
#include <cstdint>
#include <string>

class TByteView {
public:
    TByteView(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    const std::uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }

    // True when [offset, offset + length) lies inside the buffer.
    bool Contem(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= size_ && length <= size_ - offset;
    }

    void Exige(std::uint64_t offset, std::uint64_t length, const char* what) const
    {
        if (!Contem(offset, length))
            throw EResourceError("dados cortados ou fora dos limites: " + std::string(what));
    }

    TByteView Parte(std::uint64_t offset, std::uint64_t length, const char* what) const
    {
        Exige(offset, length, what);
        return TByteView(data_ + offset, std::size_t(length));
    }

    std::uint8_t U8(std::uint64_t offset, const char* what) const
    {
        Exige(offset, 1, what);
        return data_[offset];
    }
    std::uint16_t U16(std::uint64_t offset, const char* what) const
    {
        Exige(offset, 2, what);
        return std::uint16_t(data_[offset] | (data_[offset + 1] << 8));
    }
    std::uint32_t U32(std::uint64_t offset, const char* what) const
    {
        Exige(offset, 4, what);
        return std::uint32_t(data_[offset]) | (std::uint32_t(data_[offset + 1]) << 8) |
               (std::uint32_t(data_[offset + 2]) << 16) | (std::uint32_t(data_[offset + 3]) << 24);
    }
    std::int32_t I32(std::uint64_t offset, const char* what) const
    {
        return std::int32_t(U32(offset, what));
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};
