/*
 * Turns the help's tile marks into HTML pictures and supplies the pictures to the document. Faixa
 * reads the range in a mark, PecasEmHtml writes an image for each face in it that has a picture,
 * and AnexaPecasAjuda registers the pictures. The two sides meet in the address Endereco makes for
 * a face, so both must take it from there.
 */
#include "help/help_tiles.h"

#include <QStringList>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <utility>

#include "rules/game_state.h"
#include "tileset/conjunto_pecas.h"

namespace {

const QString& Marca()
{
    static const QString marca = QStringLiteral("%peças ");
    return marca;
}

// The first and last face a mark names: two whole numbers around a hyphen.
std::optional<std::pair<int, int>> Faixa(const QString& linha)
{
    if (!linha.startsWith(Marca()))
        return std::nullopt;
    // After the mark, "3-5" splits into 3 and 5. A minus sign, as in "-1-4", makes three pieces,
    // and the line is then no mark.
    const QStringList numeros = linha.mid(Marca().size()).split(QLatin1Char('-'));
    if (numeros.size() != 2)
        return std::nullopt;
    bool primeiraOk = false, ultimaOk = false;
    const int primeira = numeros[0].trimmed().toInt(&primeiraOk);
    const int ultima = numeros[1].trimmed().toInt(&ultimaOk);
    if (!primeiraOk || !ultimaOk)
        return std::nullopt;
    return std::pair{primeira, ultima};
}

QUrl Endereco(int face)
{
    return QUrl(QStringLiteral("quenzo-peca:%1").arg(face));
}

} // namespace

bool LinhaDePecas(const QString& linha)
{
    return Faixa(linha).has_value();
}

QString PecasEmHtml(const QString& linha, TConjuntoPecas* pecas)
{
    const auto faixa = Faixa(linha);
    if (!faixa || !pecas)
        return {};
    // The range is cut to the faces that exist. A reversed one, such as 5-3, runs no pass and
    // gives an empty string.
    const int primeira = std::max(faixa->first, 0);
    const int ultima = std::min(faixa->second, FaceCount - 1);
    QString html;
    for (int k = primeira; k <= ultima; ++k) {
        const QImage& peca = pecas->Imagem(TTileFace(k));
        if (peca.isNull())
            continue;
        html += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\"> ")
                    .arg(Endereco(k).toString())
                    .arg(qRound(peca.deviceIndependentSize().width()))
                    .arg(qRound(peca.deviceIndependentSize().height()));
    }
    return html.isEmpty() ? html : QStringLiteral("<p>%1</p>").arg(html);
}

// Registers each face that has a picture, whatever the topic names, so this needs no knowledge of
// the text shown.
void AnexaPecasAjuda(QTextDocument& documento, TConjuntoPecas* pecas)
{
    if (!pecas)
        return;
    for (int k = 0; k < FaceCount; ++k)
        if (const QImage& peca = pecas->Imagem(TTileFace(k)); !peca.isNull())
            documento.addResource(QTextDocument::ImageResource, Endereco(k), peca);
}
