#pragma once
// The reasons a player reads for a failed file operation, one text each, whichever system
// gave the error: each half of the file layer tells which reason each of its error
// numbers is, so that the same failure reads alike on Linux and on Windows.

enum class TMotivo {
    SemPermissao,
    SomenteLeitura,
    DiscoCheio,
    CotaExcedida,
    GrandeDemais,
    EUmaPasta,
    NaoRegular,
    NomeLongo,
    NomeInvalido,
    NaoExiste,
    CaminhoDeRedeAusente,
    NomeNaoEPasta,
    Link,
    NaoUsavel,
    ErroNoDisco,
    UnidadeNaoPronta,
    JaExiste,
    OutrosNomes,
    CaminhoInseguro,
    PastaNaoVazia,
    EmUso,
    Bloqueado,
    OutroSistemaDeArquivos,
    ItensDemais,
    Interrompida,
    AbertosDemais,
    SemMemoria,
    NaoPermitida,
    ForaDaRede,
    ErroInterno,
    DoSistema,   // none of the above: told by its number
};

// Which reason an error number of this system is; DoSistema for one without a text.
TMotivo MotivoDoSistema(int erro);
