/*
 * Turns embedded raw pixel resources into images and cursors. A request with a density tries the
 * denser resource first, then the plain one; both go through one byte parser that answers bad
 * input with a null image. That null drives each fallback: dense to plain picture, then picture to
 * standard cursor shape.
 */
#include "app_art.h"

#include <QPixmap>
#include <QResource>
#include <QtEndian>

namespace {

constexpr qsizetype CabecalhoCru = 8;
// The largest picture here is the window icon; anything much larger is not one of ours.
constexpr quint32 LadoMaximo = 1024;

// A cursor whose picture is missing keeps the standard shape it stands for.
QCursor Cursor(const char* path, QPoint hotSpot, Qt::CursorShape padrao, int densidade)
{
    QImage figura = FiguraApp(QString::fromLatin1(path), densidade);
    if (figura.isNull())
        return QCursor(padrao);
    // Taken from the picture actually found, not from densidade: after a fallback to the plain one
    // it is 1 and the hot spot stays unscaled. At 2, (10, 15) becomes (20, 30).
    const int escala = qRound(figura.devicePixelRatio());
    figura.setDevicePixelRatio(1);
    return QCursor(QPixmap::fromImage(figura), hotSpot.x() * escala, hotSpot.y() * escala);
}

} // namespace

QImage FiguraApp(const QString& recurso)
{
    return FiguraDeBytes(QResource(recurso).uncompressedData(), LadoMaximo);
}

QImage FiguraDeBytes(const QByteArray& bytes, quint32 ladoMaximo)
{
    if (bytes.size() < CabecalhoCru)
        return {};
    const auto* dados = reinterpret_cast<const uchar*>(bytes.constData());
    const quint32 largura = qFromLittleEndian<quint32>(dados);
    const quint32 altura = qFromLittleEndian<quint32>(dados + 4);
    // The size must match exactly: 16 x 16 needs 8 + 1024 = 1032 bytes. Widening before
    // multiplying keeps the product from wrapping at 32 bits.
    if (largura == 0 || altura == 0 || largura > ladoMaximo || altura > ladoMaximo ||
        bytes.size() != CabecalhoCru + qsizetype(largura) * altura * 4)
        return {};
    // If allocation fails the image is null with height 0, so the loop is skipped and null is
    // returned.
    QImage figura(int(largura), int(altura), QImage::Format_ARGB32);
    const uchar* pixel = dados + CabecalhoCru;
    for (int y = 0; y < figura.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(figura.scanLine(y));
        for (int x = 0; x < figura.width(); ++x, pixel += 4)
            linha[x] = qFromLittleEndian<quint32>(pixel);
    }
    return figura;
}

QImage FiguraApp(const QString& recurso, int densidade)
{
    if (densidade > 1 && recurso.endsWith(QLatin1String(".argb"))) {
        QString densa = recurso;
        densa.insert(densa.size() - 5, QStringLiteral("@%1x").arg(densidade));
        QImage figura = FiguraApp(densa);
        if (!figura.isNull()) {
            figura.setDevicePixelRatio(densidade);
            return figura;
        }
    }
    return FiguraApp(recurso);
}

QCursor CursorHand(int densidade)
{
    return Cursor(":/cursors/HAND.argb", HandHotSpot, Qt::PointingHandCursor, densidade);
}

QCursor CursorTechno(int densidade)
{
    return Cursor(":/cursors/TECHNO.argb", TechnoHotSpot, Qt::ArrowCursor, densidade);
}

QCursor CursorEspere(int densidade)
{
    return Cursor(":/cursors/espere.argb", EspereHotSpot, Qt::WaitCursor, densidade);
}
