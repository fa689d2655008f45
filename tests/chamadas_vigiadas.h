#pragma once
// System calls a test may watch or answer itself. The test program that links
// chamadas_vigiadas.cpp defines these calls in place of the C library's, so the code under
// test, linked into the same program, reaches them first; while no watcher is set, each
// goes straight on to the system.

#include <functional>
#include <optional>

struct TVigia {
    // faccessat: an answer of the test's own (0, or -1 with errno set), or none to let the
    // system answer.
    std::function<std::optional<int>(int pasta, const char* nome, int modo, int opcoes)> Acesso;
    // fsync and fdatasync: told of the descriptor before the system puts it on the disk.
    std::function<void(int fd)> Sincroniza;
    // openat: told of the folder, the name and the flags before the system opens it, so
    // that a test can change what stands at the name between a look and the open.
    std::function<void(int pasta, const char* nome, int opcoes)> Abre;
};

// The watchers in force; a test sets them and resets them before it ends.
TVigia& Vigia();
