/*
 * Turns the executable's raw-pixel resources into images and cursors. A resource path becomes
 * bytes, which are checked against their own header and copied into an image row by row. Asking
 * for a density tries the denser copy first and falls back to the plain one. The cursors build on
 * that, and a null image is the failure signal throughout.
 */
#include "app_art.h"

#include <QPixmap>
#include <QResource>
#include <QSysInfo>
#include <QtEndian>
#include <cstring>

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
    // Taken from the picture actually loaded, not from densidade: after a fall back to the 1x copy
    // it is 1, so the hot spot stays unscaled.
    const int escala = qRound(figura.devicePixelRatio());
    figura.setDevicePixelRatio(1);
    return QCursor(QPixmap::fromImage(figura), hotSpot.x() * escala, hotSpot.y() * escala);
}

} // namespace

QImage FiguraApp(const QString& recurso)
{
    // A missing resource yields no bytes, which the header check turns into a null picture.
    return FiguraDeBytes(QResource(recurso).uncompressedData(), LadoMaximo);
}

QImage FiguraDeBytes(const QByteArray& bytes, quint32 ladoMaximo)
{
    if (bytes.size() < CabecalhoCru)
        return {};
    const auto* dados = reinterpret_cast<const uchar*>(bytes.constData());
    const quint32 largura = qFromLittleEndian<quint32>(dados);
    const quint32 altura = qFromLittleEndian<quint32>(dados + 4);
    // The size must match exactly: 16 x 16 needs 8 + 1024 = 1032 bytes. Widening to qsizetype
    // keeps the product from wrapping in 32 bits.
    if (largura == 0 || altura == 0 || largura > ladoMaximo || altura > ladoMaximo ||
        bytes.size() != CabecalhoCru + qsizetype(largura) * altura * 4)
        return {};
    QImage figura(int(largura), int(altura), QImage::Format_ARGB32);
    const uchar* pixel = dados + CabecalhoCru;
    const std::size_t bytesLinha = std::size_t(largura) * 4;
    for (int y = 0; y < figura.height(); ++y, pixel += bytesLinha) {
        auto* linha = reinterpret_cast<QRgb*>(figura.scanLine(y));
        // The stored words are the image's own where the processor is little-endian.
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
            std::memcpy(linha, pixel, bytesLinha);
        else
            for (int x = 0; x < figura.width(); ++x)
                linha[x] = qFromLittleEndian<quint32>(pixel + 4 * x);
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
    // At density 3 the hot spot (10, 15) becomes (30, 45) if the @3x picture loads.
    return Cursor(":/cursors/espere.argb", EspereHotSpot, Qt::WaitCursor, densidade);
}
