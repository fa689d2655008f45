#include "board/tile_names.h"

#include <QStringList>
#include <cmath>

#include "rules/free_tiles.h"
#include "rules/layout.h"
#include "rules/tiles.h"

namespace {

// The families in face order with the Portuguese words the help uses for them; the
// honours have names of their own, in the order the faces are drawn.
constexpr const char* Ventos[] = {"Vento leste", "Vento sul", "Vento oeste", "Vento norte"};
constexpr const char* Estacoes[] = {"primavera", "verão", "outono", "inverno"};
constexpr const char* Flores[] = {"ameixeira", "orquídea", "crisântemo", "bambu"};
constexpr const char* Dragoes[] = {"Dragão vermelho", "Dragão verde", "Dragão branco"};

QString Naipe(const char* familia, int numero)
{
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(familia)).arg(numero);
}

// The families in face order, as the help names them.
constexpr const char* Familias[] = {"Círculos", "Bambus", "Caracteres", "Estações", "Ventos", "Flores", "Dragões"};

// One coordinate counted from 1 after its letter ("L" row, "C" column, "N" layer): a
// reader says a letter in one syllable, and the place is spoken at every move. A half step
// lies half way to the next row or column.
QString Coordenada(char letra, float valor)
{
    const int inteiro = int(std::floor(valor));
    const QString texto = QStringLiteral("%1%2").arg(QLatin1Char(letra)).arg(inteiro + 1);
    return float(inteiro) == valor ? texto : texto + QStringLiteral(" e meia");
}

} // namespace

QString NomePeca(TTileFace face)
{
    if (face < PrimeiroBambu)
        return Naipe("Círculo", face + 1);
    if (face < PrimeiroCaractere)
        return Naipe("Bambu", face - PrimeiroBambu + 1);
    if (face < PrimeiraEstacao)
        return Naipe("Caractere", face - PrimeiroCaractere + 1);
    if (face < PrimeiroVento)
        return QStringLiteral("Estação ") + QString::fromUtf8(Estacoes[face - PrimeiraEstacao]);
    if (face < PrimeiraFlor)
        return QString::fromUtf8(Ventos[face - PrimeiroVento]);
    if (face < PrimeiroDragao)
        return QStringLiteral("Flor ") + QString::fromUtf8(Flores[face - PrimeiraFlor]);
    if (face < FaceCount)
        return QString::fromUtf8(Dragoes[face - PrimeiroDragao]);
    return {};
}

QString EstadoPeca(TSlotIndex s)
{
    QStringList estado;
    if (!PecaLivre(s))
        estado << QStringLiteral("presa");
    if (GameState.States[s] == ssSelected)
        estado << QStringLiteral("selecionada");
    else if (GameState.States[s] == ssHinted)
        estado << QStringLiteral("dica");
    return estado.join(QStringLiteral(", "));
}

QString LugarPeca(TSlotIndex s)
{
    QString lugar = Coordenada('L', BoardLayout.Y[s]) + QLatin1Char(' ') + Coordenada('C', BoardLayout.X[s]);
    if (BoardLayout.Layer[s] > 0)
        lugar += QLatin1Char(' ') + Coordenada('N', float(BoardLayout.Layer[s]));
    return lugar;
}

QString FamiliaFalada(TSlotIndex s)
{
    const TTileFace face = GameState.Faces[s];
    // The dots start at face 0.
    const TTileFace primeiras[] = {0, PrimeiroBambu, PrimeiroCaractere, PrimeiraEstacao, PrimeiroVento, PrimeiraFlor, PrimeiroDragao};
    int familia = 0;
    for (int k = 0; k < int(std::size(primeiras)); ++k)
        if (face >= primeiras[k])
            familia = k;
    return QString::fromUtf8(Familias[familia]);
}

QString DescricaoPeca(TSlotIndex s)
{
    const QString estado = EstadoPeca(s);
    return estado.isEmpty() ? LugarPeca(s) : estado + QStringLiteral(", ") + LugarPeca(s);
}

QString PecaFalada(TSlotIndex s)
{
    return NomePeca(GameState.Faces[s]) + QStringLiteral(", ") + DescricaoPeca(s);
}
