#pragma once
// Saving a file of the program's whole, so that a save cut short at any moment leaves the
// old content or the new one.

#include <cstdint>
#include <string>
#include <vector>

// Replaces the file with `bytes`: written to a temporary file in the same folder, private
// to its owner, put on the disk, then renamed over the old name, so the file is the old
// content or the new one, whole. A link is replaced, never followed. The new file keeps
// the owner, group and mode of the one it replaces where the process may set them. When
// the folder refuses the temporary file, its removal or the rename but the file itself is
// writable, the file is rewritten in place under its lock. Never waits for long on
// another process: a lock held elsewhere is given up after half a second, with a message.
void GravaArquivo(const std::string& pasta, const std::string& nome, const std::vector<std::uint8_t>& bytes);

// The name of the temporary file a save of `nome` uses; one per file, reused by the next
// save, so an interrupted save leaves at most one behind, until the next save.
std::string NomeTemporario(const std::string& nome);
