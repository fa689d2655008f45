#pragma once
// The two ranking files: loaded into the tables and saved from them, record by record.

#include <stdexcept>
#include <string>
#include <vector>

#include "rankings/ranking_tables.h"

// Raised by the file operations; what() names the file and the failure.
class ERankingIO : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised by a load that found a file the program could not have written: a record whose
// time, tiles left or name length is out of range, or a piece of a record at its end.
// Both files are looked at first, so that it names each damaged one.
class ERankingDanificado : public ERankingIO {
public:
    ERankingDanificado(const std::string& pasta, std::vector<std::string> nomes);
    const std::string& Pasta() const { return pasta_; }
    const std::vector<std::string>& Nomes() const { return nomes_; }

private:
    std::string pasta_;
    std::vector<std::string> nomes_;
};

void CarregaRankings();   // throws ERankingIO
void SalvaRankings();     // throws ERankingIO

// Moves each damaged file aside (Wrank.txt to Wrank.txt.danificado, or .1, .2... when
// that name is taken), so that the recovery's save does not cut it; what became of each,
// in Portuguese, one line a file.
std::string GuardaDanificados(const ERankingDanificado& falha);
