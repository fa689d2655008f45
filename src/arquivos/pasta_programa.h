#pragma once
// Where the program itself lies, which is where it looks for its own files.

#include <optional>
#include <string>

// The folder of the running executable, ending in a separator, as the system gives it
// (bytes, of any length); none when the system cannot tell.
std::optional<std::string> PastaDoPrograma();
