// What saves share on both systems: the temporary's name and the message when it stands
// in the way.

#include "arquivos/gravacao.h"

std::string NomeTemporario(const std::string& nome)
{
    return nome + ".novo";
}

EArquivo FalhaNoTemporario(int erro, const std::string& pasta, const std::string& nome)
{
    return EArquivo(erro, CaminhoNaPasta(pasta, NomeTemporario(nome)),
                    "Apague esse item para que " + CaminhoParaMostrar(CaminhoNaPasta(pasta, nome)) +
                        " possa ser gravado.");
}
