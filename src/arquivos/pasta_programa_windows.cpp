// The program's own folder, as Windows knows it.

#include "arquivos/pasta_programa.h"

#include "arquivos/arquivos.h"
#include "arquivos/sistema_windows.h"

namespace {

// Past the longest path the system takes (32767 units, with its end).
constexpr DWORD MaiorTamanho = 1u << 16;

} // namespace

std::optional<std::string> PastaDoPrograma()
{
    // A program deep enough lies past MAX_PATH: the buffer grows until the path fits.
    for (DWORD tamanho = MAX_PATH; tamanho <= MaiorTamanho; tamanho *= 2) {
        std::wstring caminho(tamanho, L'\0');
        const DWORD n = ::GetModuleFileNameW(nullptr, caminho.data(), tamanho);
        if (n == 0)
            return std::nullopt;
        if (n < tamanho) {
            caminho.resize(n);
            const std::optional<std::string> nosso = CaminhoDoWindows(caminho);
            if (!nosso || !CaminhoAbsoluto(*nosso))
                return std::nullopt;
            return nosso->substr(0, nosso->rfind('/') + 1);
        }
    }
    return std::nullopt;
}
