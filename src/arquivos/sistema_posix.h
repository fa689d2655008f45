#pragma once
// What the POSIX halves of the file layer and of the rooms above it reach their files
// through: descriptors, and folders opened by descriptor.

#include <string>
#include <sys/stat.h>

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
// are followed, unless ExigeCaminhoSeguro was asked for it: then as AbrePastaSegura
// opens it, the folder itself the process's and closed to others). Throws EArquivo.
TDescritor AbrePasta(const std::string& pasta);

// Opens the folder given by its absolute path safely: one name at a time from the root,
// each folder opened without following a link and looked at on its descriptor, a link
// resolved by hand and only when the folder it is in is safe (in a sticky folder, only a
// link of the process's or the superuser's). A folder on the way must be the process's
// or the superuser's, and closed to other users unless it is the superuser's and sticky.
// A missing folder is made with modoDasNovas when that is not negative. When a folder on
// the way is not safe, `recusa` says which and why (Portuguese, starting in lower case)
// and the descriptor is not open. The folder itself is left for the caller to judge: its
// owner and mode come in `info`. Throws EArquivo on a failure of the system.
TDescritor AbrePastaSegura(const std::string& pasta, int modoDasNovas, std::string& recusa, struct stat& info);
