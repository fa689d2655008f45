#pragma once
// An environment variable set (or unset, for nullptr) for the length of a scope.

#include <cstdlib>
#include <optional>
#include <string>

struct TVariavel {
    TVariavel(const char* nome, const char* valor) : Nome(nome)
    {
        if (const char* antes = std::getenv(nome))
            Antes = antes;
        valor ? setenv(nome, valor, 1) : unsetenv(nome);
    }
    ~TVariavel() { Antes ? setenv(Nome, Antes->c_str(), 1) : unsetenv(Nome); }
    TVariavel(const TVariavel&) = delete;
    TVariavel& operator=(const TVariavel&) = delete;

    const char* Nome;
    std::optional<std::string> Antes;
};
