#pragma once
// The art read ahead: on another thread, while the window is being made, the module's tool
// bar picture and background are decoded, its strips cut and the 42 tiles every game shows
// composed, at the density the screen asks for. The window takes them when it gets to its
// pictures; when it wants another density or another folder, or the reading failed, it
// reads the module itself, as it would have anyway, and tells of any error then.

#include <QImage>
#include <atomic>
#include <latch>
#include <optional>
#include <string>

#include "tileset/conjunto_pecas.h"

struct TArte {
    QImage Barra;
    QImage Fundo;
    TConjuntoPecas Pecas;
};

class TArteAntecipada {
public:
    // For the module of folder pasta; nothing is read yet, and an empty pasta reads nothing.
    explicit TArteAntecipada(std::string pasta);
    // Waits for a reading begun on another thread.
    ~TArteAntecipada();
    TArteAntecipada(const TArteAntecipada&) = delete;
    TArteAntecipada& operator=(const TArteAntecipada&) = delete;

    // The density to read at (1 until told), known once the application object exists:
    // told before the thread that reads is let go, or before the first Antecipa.
    void DefineDensidade(int densidade) { densidade_ = densidade; }
    // Reads the art, on the thread that calls it first; later calls return at once.
    void Antecipa();
    // The art, when it is of that folder and density and was read whole; taken once. It is
    // read now when no thread has begun it, and waited for when one is still reading it.
    std::optional<TArte> Toma(const std::string& pasta, int densidade);

private:
    std::string pasta_;
    int densidade_ = 1;
    std::optional<TArte> arte_;
    std::atomic<bool> comecou_{false};
    std::latch lida_{1};
};
