#include "help/help_tiles.h"

#include <QStringList>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <utility>

#include "board/board_view.h"

namespace {

// The art as the board cut it, and the tiles composed from it the first time the help
// shows them: a player who never opens the help never waits for them at start-up.
struct TArteAjuda {
    std::array<QImage, FaceCount> Faces;
    QImage Base;
    std::array<QImage, FaceCount> Pecas;
    bool Compostas = false;
};

TArteAjuda& Arte()
{
    static TArteAjuda arte;
    return arte;
}

std::array<QImage, FaceCount>& Pecas()
{
    TArteAjuda& arte = Arte();
    if (!arte.Compostas && !arte.Base.isNull()) {
        for (int k = 0; k < FaceCount; ++k)
            arte.Pecas[std::size_t(k)] = CompoePeca(arte.Base, arte.Faces[std::size_t(k)]);
        arte.Compostas = true;
    }
    return arte.Pecas;
}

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

void DefinePecasAjuda(const std::array<QImage, FaceCount>& faces, const QImage& base)
{
    // Shared copies of the board's pictures: nothing is composed yet.
    Arte() = TArteAjuda{faces, base, {}, false};
}

QImage PecaAjuda(int face)
{
    return face >= 0 && face < FaceCount ? Pecas()[std::size_t(face)] : QImage();
}

bool LinhaDePecas(const QString& linha)
{
    return Faixa(linha).has_value();
}

QString PecasEmHtml(const QString& linha)
{
    const auto faixa = Faixa(linha);
    if (!faixa)
        return {};
    const int primeira = std::max(faixa->first, 0);
    const int ultima = std::min(faixa->second, FaceCount - 1);
    QString html;
    for (int k = primeira; k <= ultima; ++k) {
        const QImage peca = PecaAjuda(k);
        if (peca.isNull())
            continue;
        html += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\"> ")
                    .arg(Endereco(k).toString())
                    .arg(qRound(peca.deviceIndependentSize().width()))
                    .arg(qRound(peca.deviceIndependentSize().height()));
    }
    return html.isEmpty() ? html : QStringLiteral("<p>%1</p>").arg(html);
}

void AnexaPecasAjuda(QTextDocument& documento)
{
    for (int k = 0; k < FaceCount; ++k)
        if (!Pecas()[std::size_t(k)].isNull())
            documento.addResource(QTextDocument::ImageResource, Endereco(k), Pecas()[std::size_t(k)]);
}
