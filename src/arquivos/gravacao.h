#pragma once
// Saving a file of the program's whole, so that a save cut short at any moment leaves the
// old content or the new one.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "arquivos/arquivos.h"

// How long a save may wait, all its waits together, on what another process holds: a
// lock, or on Windows a file that process keeps open without sharing it.
inline constexpr std::chrono::milliseconds EsperaPelaTrava{500};

// Replaces the file with `bytes`: written to a temporary file in the same folder, private
// to its owner, put on the disk, then renamed over the old name, so the file is the old
// content or the new one, whole. A link is replaced, never followed. On Linux the new
// file keeps the owner, group and mode of the one it replaces where the process may set
// them; on Windows it takes the permissions the folder gives its new files. When the
// folder refuses the temporary file, its removal or the rename but the file itself is
// writable, the file is rewritten in place under its lock. Never waits for long on
// another process: a lock held elsewhere, or on Windows a file another program keeps
// open, is given up after EsperaPelaTrava, with a message.
void GravaArquivo(const std::string& pasta, const std::string& nome, const std::vector<std::uint8_t>& bytes);

// The name of the temporary file a save of `nome` uses; one per file, reused by the next
// save, so an interrupted save leaves at most one behind, until the next save.
std::string NomeTemporario(const std::string& nome);

// The failure of a save at its temporary, which stands in the way: the message names the
// temporary and what to do for the file to be saved.
EArquivo FalhaNoTemporario(int erro, const std::string& pasta, const std::string& nome);
