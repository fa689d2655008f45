#pragma once
// What the POSIX halves of the file layer and of the rooms above it reach their files
// through: descriptors, and folders opened by descriptor.

#include <string>

// An open file descriptor, closed with its owner.
class TDescritor {
public:
    TDescritor() = default;
    explicit TDescritor(int fd) : fd_(fd) {}
    TDescritor(TDescritor&& outro) noexcept : fd_(outro.fd_) { outro.fd_ = -1; }
    TDescritor& operator=(TDescritor&& outro) noexcept;
    TDescritor(const TDescritor&) = delete;
    TDescritor& operator=(const TDescritor&) = delete;
    ~TDescritor();
    int Fd() const { return fd_; }
    bool Aberto() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Opens a folder given by its absolute path (of any length; links among its components
// are followed). Throws EArquivo.
TDescritor AbrePasta(const std::string& pasta);
