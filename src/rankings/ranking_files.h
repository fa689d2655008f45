#pragma once
// The two ranking files: loaded into the tables and saved from them, record by record.

#include <stdexcept>

#include "rankings/ranking_tables.h"

// Raised by the file operations; what() names the file and the failure.
class ERankingIO : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void CarregaRankings();   // throws ERankingIO
void SalvaRankings();     // throws ERankingIO
