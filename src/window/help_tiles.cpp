/*
 * Turns marker lines of the help text into rows of tile pictures. DefinePecasAjuda has to run
 * first, because faces whose picture is still null are skipped. The HTML carries only an address
 * for each picture; AnexaPecasAjuda registers the images in the document under those same
 * addresses, so both sides must build them with Endereco.
 */
#include "window/help_tiles.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

#include "window/board_view.h"

namespace {

std::array<QImage, FaceCount>& Pecas()
{
    static std::array<QImage, FaceCount> pecas;
    return pecas;
}

const QRegularExpression& Marca()
{
    // The marker must fill the whole line: "%peças 3 - 7" captures 3 and 7, while text before or
    // after it prevents a match.
    static const QRegularExpression padrao(QStringLiteral("^%peças\\s+(\\d+)\\s*-\\s*(\\d+)\\s*$"));
    return padrao;
}

QUrl Endereco(int face)
{
    return QUrl(QStringLiteral("quenzo-peca:%1").arg(face));
}

} // namespace

void DefinePecasAjuda(const std::array<QImage, FaceCount>& faces, const QImage& base)
{
    for (int k = 0; k < FaceCount; ++k)
        Pecas()[std::size_t(k)] = CompoePeca(base, faces[std::size_t(k)]);
}

QImage PecaAjuda(int face)
{
    return face >= 0 && face < FaceCount ? Pecas()[std::size_t(face)] : QImage();
}

bool LinhaDePecas(const QString& linha)
{
    return Marca().match(linha).hasMatch();
}

QString PecasEmHtml(const QString& linha)
{
    const auto achado = Marca().match(linha);
    if (!achado.hasMatch())
        return {};
    const int primeira = achado.captured(1).toInt();
    // Only the upper end needs cutting, as the pattern admits no minus sign; a reversed range such
    // as 7-3 runs no pass and yields an empty string.
    const int ultima = std::min(achado.captured(2).toInt(), FaceCount - 1);
    QString html;
    for (int k = primeira; k <= ultima; ++k) {
        const QImage peca = PecaAjuda(k);
        if (peca.isNull())
            continue;
        html += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\"> ")
                    .arg(Endereco(k).toString())
                    .arg(peca.width())
                    .arg(peca.height());
    }
    return html.isEmpty() ? html : QStringLiteral("<p>%1</p>").arg(html);
}

void AnexaPecasAjuda(QTextDocument& documento)
{
    for (int k = 0; k < FaceCount; ++k)
        if (!Pecas()[std::size_t(k)].isNull())
            documento.addResource(QTextDocument::ImageResource, Endereco(k), Pecas()[std::size_t(k)]);
}
