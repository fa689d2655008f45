#include "window/toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The catalogue of the toolkit's base module only: the program uses no other module
// with texts of its own, and the umbrella catalogue would load several more files.
const char* const Catalogo = "qtbase_pt_BR";

}  // namespace

bool InstalaTraducaoDoToolkit()
{
    auto* traducao = new QTranslator(QCoreApplication::instance());
    if (!traducao->load(QString::fromLatin1(Catalogo), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(traducao)) {
        delete traducao;
        return false;
    }
    return true;
}
