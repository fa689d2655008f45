#pragma once
// What the tests of the Windows halves share: a folder of their own in the system's
// temporary folder, files planted and read back by the system's own calls, programs
// started and ended, and under Wine the Unix side of a folder, where the links, FIFOs
// and permissions that Wine cannot make through its own calls are made.

#include <optional>
#include <string>
#include <vector>

#include "arquivos/sistema_windows.h"

// A new folder of the test's own, removed with everything in it when the test ends; in
// the program's form, ending in '/'.
class TPastaDeTeste {
public:
    explicit TPastaDeTeste(const std::string& nome = "quenzo");
    ~TPastaDeTeste();
    TPastaDeTeste(const TPastaDeTeste&) = delete;
    TPastaDeTeste& operator=(const TPastaDeTeste&) = delete;
    const std::string& Pasta() const { return pasta_; }
    std::string Em(const std::string& nome) const { return pasta_ + nome; }

private:
    std::string pasta_;
};

bool SobWine();
// Whether Wine runs as the Unix superuser, whom permissions stop nothing.
bool SuperUsuarioDoUnix();
// The Unix path of a path of the program's, under Wine.
std::string CaminhoUnix(const std::string& caminho);
// Runs a Unix program under Wine, waits for it and gives its exit status (-1 when it did
// not start or end).
int RodaUnix(const std::vector<std::string>& argumentos);

// A file written, or read back whole, by the system's calls alone; none when it cannot be read.
void Planta(const std::string& caminho, const std::string& bytes);
std::optional<std::string> Conteudo(const std::string& caminho);
// The attributes the system gives for the name, INVALID_FILE_ATTRIBUTES when none.
DWORD Atributos(const std::string& caminho);
// The names in a folder, sorted, "." and ".." left out.
std::vector<std::string> Nomes(const std::string& pasta);

// This process's arguments as the system gave them, the program's path first.
std::vector<std::wstring> ArgumentosDoProcesso();

// The path of this test program in the system's form.
std::wstring EsteProgramaW();

// A program started with these arguments (each quoted as the system's command lines
// are), ended when its owner is if it still runs.
class TProcesso {
public:
    TProcesso(const std::wstring& programa, const std::vector<std::string>& argumentos);
    ~TProcesso();
    TProcesso(const TProcesso&) = delete;
    TProcesso& operator=(const TProcesso&) = delete;
    // Whether it started; a Unix program started by Wine has no handle, so this is all
    // that is known of it.
    bool Iniciado() const { return iniciado_; }
    // Its exit code once it ends within the wait, none while it runs.
    std::optional<DWORD> Espera(DWORD milissegundos);
    // Ended at once, wherever it is, as a crash or the task manager would.
    void Mata();

private:
    bool iniciado_ = false;
    TAlca processo_;
};

// The wide form of a UTF-8 text, and back.
std::wstring Largo(const std::string& texto);
std::string Estreito(const std::wstring& texto);
