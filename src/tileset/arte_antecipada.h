#pragma once
// The 1x art read ahead: on a thread of its own, started before the toolkit, which spends
// most of its own start waiting on the display server, the module's tool bar picture and
// background are decoded, its strips cut and the 42 tiles every game shows composed. The
// window takes them when it gets to its pictures; when it wants another density or another
// folder, or the reading failed, it reads the module itself, as it would have anyway, and
// tells of any error then.

#include <QImage>
#include <optional>
#include <string>
#include <thread>

#include "tileset/conjunto_pecas.h"

struct TArte {
    QImage Barra;
    QImage Fundo;
    TConjuntoPecas Pecas;
};

class TArteAntecipada {
public:
    // Reads the module of folder pasta; an empty pasta reads nothing.
    explicit TArteAntecipada(std::string pasta);
    ~TArteAntecipada();
    TArteAntecipada(const TArteAntecipada&) = delete;
    TArteAntecipada& operator=(const TArteAntecipada&) = delete;

    // Once the thread is done: the art, when it is of that folder and density and was read
    // whole; taken once.
    std::optional<TArte> Toma(const std::string& pasta, int densidade);

private:
    std::string pasta_;
    std::optional<TArte> arte_;
    std::thread tarefa_;
};
