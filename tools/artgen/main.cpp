// quenzo_artgen <output dir> <CJK font file> <Latin font file> [<preview file>]
// Draws every picture of the game into the output directory: the tile strips and the
// background as 24-bit BMPs and the tool bar picture as a JPEG (for the resource DLL), the
// icons and cursors as PNGs (for the executable's own resources). Fonts are loaded by file
// so the glyphs do not depend on what else the machine has installed.

#include "art.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

namespace {

constexpr int JpegQuality = 90;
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

void Grava(const QImage& image, const QString& path)
{
    bool ok = false;
    if (path.endsWith(".bmp"))
        ok = GravaBmp(image, path);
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

        const QImage faces = FaixaFaces(fonts);
        const QImage bases = FaixaBases();
        const QImage fundo = DesenhaFundo();
        Grava(faces, out.filePath("oriental.bmp"));
        Grava(bases, out.filePath("oriental2.bmp"));
        Grava(fundo, out.filePath("Fundo.bmp"));
        Grava(DesenhaBarra(), out.filePath("toolbar.jpg"));

        for (int i = 0; i < CommandIcons; ++i)
            Grava(DesenhaIcone(i), out.filePath(QString("icons/%1.png").arg(i)));
        Grava(DesenhaIconeApp(fonts), out.filePath("icons/app.png"));
        Grava(DesenhaVisto(true), out.filePath("icons/ok.png"));
        Grava(DesenhaVisto(false), out.filePath("icons/ok_disabled.png"));
        Grava(CursorMao(), out.filePath("cursors/HAND.png"));
        Grava(CursorSeta(), out.filePath("cursors/TECHNO.png"));
        Grava(CursorEspere(), out.filePath("cursors/espere.png"));

        if (argc > 4)
            Grava(Previa(faces, bases, fundo), QString::fromLocal8Bit(argv[4]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quenzo_artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
