// quenzo_artgen <output dir> <CJK font file> <Latin font file> [<preview file>]
// Draws every picture of the game into the output directory, at each density: the tile
// strips and the background as 24-bit BMPs (at 2x and 3x as runs of one colour, and as
// compressed raw pixels for the tests) and the
// tool bar picture as a JPEG (for the resource DLL), the icons and cursors as raw pixels for the executable's own resources
// (with a PNG of each for people to look at), and the application icon as PNGs at the
// desktop's sizes under hicolor/, for the installed program's menu entry. Fonts are loaded
// by file so the glyphs do not depend on what else the machine has installed.

#include "art.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <exception>
#include <utility>

namespace {

constexpr int JpegQuality = 90;
constexpr int ZlibLevel = 9;
constexpr int CommandIcons = 8;
// Every CJK character the faces and the window icon use.
const QString CjkNeeded = "一二三四五六七八九萬東南西北春夏秋冬梅蘭菊竹中發";

QString CarregaFonte(const QString& file)
{
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        throw std::runtime_error("cannot load font " + file.toStdString());
    return families.first();
}

void ConfereGlifos(const QString& family)
{
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(font);
    for (const char32_t c : CjkNeeded.toUcs4())
        if (!metrics.inFontUcs4(c))
            throw std::runtime_error("font " + family.toStdString() + " lacks " + QString::fromUcs4(&c, 1).toStdString());
}

// Width and height as 32-bit little-endian numbers, then the ARGB pixels row by row, each
// a 32-bit little-endian number: the program makes a picture of these bytes as they are,
// with no image decoder to find and start.
QByteArray BytesCrus(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray bytes(8, Qt::Uninitialized);
    qToLittleEndian<quint32>(quint32(argb.width()), bytes.data());
    qToLittleEndian<quint32>(quint32(argb.height()), bytes.data() + 4);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            char pixel[4];
            qToLittleEndian<quint32>(row[x], pixel);
            bytes.append(pixel, 4);
        }
    }
    return bytes;
}

bool GravaBytes(const QByteArray& bytes, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(bytes) == bytes.size();
}

void Grava(const QImage& image, const QString& path)
{
    bool ok = false;
    if (path.endsWith(".bmp"))
        ok = GravaBmp(image, path);
    else if (path.endsWith(".corridas"))
        ok = GravaCorridas(image, path);
    else if (path.endsWith(".zargb"))
        ok = GravaBytes(qCompress(BytesCrus(image), ZlibLevel), path);
    else if (path.endsWith(".argb"))
        ok = GravaBytes(BytesCrus(image), path);
    else if (path.endsWith(".jpg"))
        ok = image.convertToFormat(QImage::Format_RGB32).save(path, "JPG", JpegQuality);
    else
        ok = image.save(path, "PNG");
    if (!ok)
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <output dir> <CJK font> <Latin font> [<preview png>]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        const QDir out(QString::fromLocal8Bit(argv[1]));
        for (const char* sub : {"icons", "cursors"})
            if (!out.mkpath(sub))
                throw std::runtime_error("cannot create " + out.filePath(sub).toStdString());
        TFonts fonts;
        fonts.Cjk = CarregaFonte(QString::fromLocal8Bit(argv[2]));
        fonts.Latin = CarregaFonte(QString::fromLocal8Bit(argv[3]));
        ConfereGlifos(fonts.Cjk);

        // The pictures at 1x keep their plain names; a denser one takes "_2x" or "_3x"
        // in the module and "@2x" or "@3x" in the executable's resources.
        QImage faces, bases, fundo;
        for (const int n : Densidades) {
            const QString modulo = n == 1 ? QString() : QString("_%1x").arg(n);
            const QString sufixo = n == 1 ? QString() : QString("@%1x").arg(n);
            const QImage facesN = FaixaFaces(fonts, n);
            const QImage basesN = FaixaBases(n);
            const QImage fundoN = DesenhaFundo(n);
            // The denser pictures go into the module as runs of one colour, which the
            // program reads where they lie, as quickly as it would copy them: as bitmaps
            // they would make the module ten times the size, and compressed the start
            // would unpack them. Their raw pixels, compressed, are written too, for the
            // tests and for people to look at.
            const QStringList formatos = n == 1 ? QStringList{".bmp"} : QStringList{".corridas", ".zargb"};
            for (const auto& [figura, nome] : {std::pair{&facesN, "oriental"}, std::pair{&basesN, "oriental2"},
                                               std::pair{&fundoN, "Fundo"}})
                for (const QString& formato : formatos)
                    Grava(*figura, out.filePath(nome + modulo + formato));
            Grava(DesenhaBarra(n), out.filePath("toolbar" + modulo + ".jpg"));
            if (n == 1) {
                faces = facesN;
                bases = basesN;
                fundo = fundoN;
            }

            auto gravaApp = [&out, &sufixo](const QImage& image, const QString& name) {
                Grava(image, out.filePath(name + sufixo + ".argb"));
                Grava(image, out.filePath(name + sufixo + ".png"));
            };
            for (int i = 0; i < CommandIcons; ++i)
                gravaApp(DesenhaIcone(i, n), QString("icons/%1").arg(i));
            gravaApp(DesenhaIconeApp(fonts, AppIconSize * n), "icons/app");
            gravaApp(DesenhaVisto(true, n), "icons/ok");
            gravaApp(DesenhaVisto(false, n), "icons/ok_disabled");
            gravaApp(CursorMao(n), "cursors/HAND");
            gravaApp(CursorSeta(n), "cursors/TECHNO");
            gravaApp(CursorEspere(n), "cursors/espere");
        }
        for (const int size : DesktopIconSizes) {
            const QString folder = QString("hicolor/%1x%1/apps").arg(size);
            if (!out.mkpath(folder))
                throw std::runtime_error("cannot create " + out.filePath(folder).toStdString());
            Grava(DesenhaIconeApp(fonts, size), out.filePath(folder + "/quenzo.png"));
        }

        if (argc > 4)
            Grava(Previa(faces, bases, fundo), QString::fromLocal8Bit(argv[4]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quenzo_artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
