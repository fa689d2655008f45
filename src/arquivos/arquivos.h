#pragma once
// The one way the program reaches its files: the ranking files, the help file and the
// resource module. A file is used only when it is a regular file (a disk file, on
// Windows), checked on the opened file after an open that cannot block, so that a FIFO,
// a pipe or a device named like one of ours can never block the program or be written
// to. Folders may be of any length the system allows. On Linux they are byte strings, as
// the system names them (no text decoding); on Windows they are UTF-8 text with '/'
// between names, absolute like C:/Jogos/Quenzo/ or //servidor/pasta/, which the file
// layer hands to the system in its own form. Nothing here depends on Qt; each system's
// half lies in files of its own.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Error numbers of our own, beside the system's (errno values, or GetLastError codes on
// Windows), which are all positive.
inline constexpr int ErroNaoRegular = -1;     // the name is there, but not a regular file
inline constexpr int ErroGrandeDemais = -2;   // larger than the caller allows
inline constexpr int ErroJaExiste = -3;       // every name the caller would take is taken
inline constexpr int ErroOutrosNomes = -4;    // a file with other names, not rewritten in place
inline constexpr int ErroCaminhoInseguro = -5; // a folder on the way that others may change

// A failed file operation: the error number and the file's path; what() is the path and
// the reason in Portuguese, then what the player can do about it when there is advice.
class EArquivo : public std::runtime_error {
public:
    EArquivo(int erro, const std::string& caminho, const std::string& conselho = {});
    int Erro() const { return erro_; }

private:
    int erro_;
};

// The reason of a failure as a player reads it, in Portuguese: a text for each error the
// file calls can give, "erro do sistema" and its number for any other.
std::string MotivoDaFalha(int erro);

// The path of a file of the folder, in the program's own form.
std::string CaminhoNaPasta(const std::string& pasta, const std::string& nome);

// Whether the path names a place on its own, without a current folder: /... on Linux;
// C:/... or //servidor/... on Windows.
bool CaminhoAbsoluto(const std::string& caminho);

// The path as the player knows it from the system: unchanged on Linux, with backslashes
// on Windows. Messages show paths this way.
std::string CaminhoParaMostrar(const std::string& caminho);

// Whether a file of that name is in the folder (a link counts as itself, followed or not).
bool ExisteNaPasta(const std::string& pasta, const std::string& nome);

// Creates an empty file; a name that is already there (a link included) is an error.
// Gives the file of the folder (a link counts as itself) the name `novo`, unless an item
// of that name is already there: then nothing changes and the answer is false. Throws
// EArquivo on any other failure.
bool RenomeiaSemSubstituir(const std::string& pasta, const std::string& nome, const std::string& novo);

// Moves the file aside in its folder, to the first of `novo`, `novo`.1, `novo`.2... that
// is free, never over another item; the name taken is returned. Throws EArquivo.
std::string GuardaAParte(const std::string& pasta, const std::string& nome, const std::string& novo);
void CriaVazio(const std::string& pasta, const std::string& nome);

// The first `limite` bytes of a regular file that is not a link; the rest is not read.
std::vector<std::uint8_t> LeInicio(const std::string& pasta, const std::string& nome, std::size_t limite);

// The whole of a regular file, reached through a link or not, of at most `limite` bytes;
// a larger one fails with ErroGrandeDemais before anything is read.
std::vector<std::uint8_t> LeInteiro(const std::string& pasta, const std::string& nome, std::size_t limite);

// The whole of a regular file, as LeInteiro reads it, but mapped into memory where the
// system allows: only the pages used are brought in, and nothing is copied. A file the
// system cannot map, or an empty one, is read instead. Released with its owner.
//
// A mapped file cut short meanwhile would fault on its pages past the new end, so this is
// only for the program's own installed files: installing replaces them with new files
// and leaves the old ones whole for whoever still has them open.
class TArquivoInteiro {
public:
    TArquivoInteiro(const std::string& pasta, const std::string& nome, std::size_t limite);
    explicit TArquivoInteiro(std::vector<std::uint8_t> bytes);   // bytes already in memory
    TArquivoInteiro(TArquivoInteiro&& outro) noexcept;
    TArquivoInteiro& operator=(TArquivoInteiro&& outro) noexcept;
    TArquivoInteiro(const TArquivoInteiro&) = delete;
    TArquivoInteiro& operator=(const TArquivoInteiro&) = delete;
    ~TArquivoInteiro();
    const std::uint8_t* Dados() const { return mapa_ ? mapa_ : lidos_.data(); }
    std::size_t Tamanho() const { return mapa_ ? tamanhoMapa_ : lidos_.size(); }

private:
    static void Desmapeia(const std::uint8_t* mapa, std::size_t tamanho);

    const std::uint8_t* mapa_ = nullptr;
    std::size_t tamanhoMapa_ = 0;
    std::vector<std::uint8_t> lidos_;
};

// Asks that from now on every use of the folder by the file layer opens it as safely as
// it was first checked: on Linux one folder at a time from the root, links resolved by the
// layer itself, each folder on the way the process's or the superuser's and closed to
// other users (one that anyone may write must be the superuser's and sticky), the folder
// itself the process's alone; else the use fails with ErroCaminhoInseguro, saying which
// folder and why. A name swapped for a link meanwhile is never followed into a place that
// check would refuse. On Windows the folder is used as it is.
void ExigeCaminhoSeguro(const std::string& pasta);
bool CaminhoSeguroExigido(const std::string& pasta);

// Whether the process may create and replace files in the folder (on Windows, where the
// folder's permissions are decided by rules no attribute shows, by making a file there
// and removing it).
bool PastaGravavel(const std::string& pasta);

// Whether the name is a regular file (not a link) that the process may write; one that
// another program holds open for now still counts, as its permissions allow it.
bool ArquivoGravavel(const std::string& pasta, const std::string& nome);
