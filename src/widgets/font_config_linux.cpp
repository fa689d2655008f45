#include "widgets/font_config.h"

#include <QFontDatabase>
#include <QString>
#include <algorithm>
#include <dirent.h>
#include <fontconfig/fontconfig.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The files of the window's two faces and the system's configuration and cache folders,
// as the build machine's fontconfig named them (empty when it did not find a face).
constexpr const char* ArquivosDaJanela[] = {QUENZO_FONTE_TEXTOS, QUENZO_FONTE_STATUS};
constexpr const char* PastaConfiguracao = QUENZO_FONTCONFIG_CONFDIR;
constexpr const char* PastaCache = QUENZO_FONTCONFIG_CACHEDIR;

bool fontesDaJanela = false;

std::string EmXml(const std::string& texto)
{
    std::string xml;
    for (char c : texto) {
        switch (c) {
        case '&': xml += "&amp;"; break;
        case '<': xml += "&lt;"; break;
        case '>': xml += "&gt;"; break;
        case '"': xml += "&quot;"; break;
        default: xml += c;
        }
    }
    return xml;
}

// The system's rendering defaults and per-face rendering options: by fontconfig's own
// numbering, the files 10 to 29 of its conf.d folder.
std::vector<std::string> RegrasDeDesenho()
{
    std::vector<std::string> arquivos;
    const std::string pasta = std::string(PastaConfiguracao) + "/conf.d";
    DIR* d = opendir(pasta.c_str());
    if (!d)
        return arquivos;
    while (const dirent* entrada = readdir(d)) {
        const std::string nome = entrada->d_name;
        if (nome.size() > 8 && (nome[0] == '1' || nome[0] == '2') && nome[1] >= '0' && nome[1] <= '9' && nome[2] == '-' &&
            nome.compare(nome.size() - 5, 5, ".conf") == 0)
            arquivos.push_back(pasta + '/' + nome);
    }
    closedir(d);
    std::sort(arquivos.begin(), arquivos.end());
    return arquivos;
}

// Empty when a face is missing: the system's configuration then finds what it can.
std::string ConfiguracaoDaJanela()
{
    std::vector<std::string> pastas;
    for (const char* arquivo : ArquivosDaJanela) {
        const std::string caminho = arquivo;
        const auto barra = caminho.rfind('/');
        if (caminho.empty() || barra == std::string::npos || access(arquivo, R_OK) != 0)
            return {};
        const std::string pasta = caminho.substr(0, barra);
        if (std::find(pastas.begin(), pastas.end(), pasta) == pastas.end())
            pastas.push_back(pasta);
    }
    std::string xml = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
    for (const std::string& pasta : pastas)
        xml += "<dir>" + EmXml(pasta) + "</dir>\n";
    // Of their files, the two faces alone: the toolkit lists every font it is given, and
    // the window asks for no other.
    xml += "<selectfont>\n<rejectfont>\n";
    for (const std::string& pasta : pastas)
        xml += "<glob>" + EmXml(pasta) + "/*</glob>\n";
    xml += "</rejectfont>\n<acceptfont>\n";
    for (const char* arquivo : ArquivosDaJanela)
        xml += "<glob>" + EmXml(arquivo) + "</glob>\n";
    xml += "</acceptfont>\n</selectfont>\n";
    // The system's caches, so that the folders are not read font by font.
    xml += "<cachedir>" + EmXml(PastaCache) + "</cachedir>\n"
           "<cachedir prefix=\"xdg\">fontconfig</cachedir>\n"
           "<cachedir>~/.fontconfig</cachedir>\n";
    for (const std::string& regra : RegrasDeDesenho())
        xml += "<include ignore_missing=\"yes\">" + EmXml(regra) + "</include>\n";
    // The user's settings and the machine's local ones come after the defaults, as in the
    // system's configuration, so they win.
    xml += "<include ignore_missing=\"yes\" prefix=\"xdg\">fontconfig/conf.d</include>\n"
           "<include ignore_missing=\"yes\" prefix=\"xdg\">fontconfig/fonts.conf</include>\n"
           "<include ignore_missing=\"yes\">" + EmXml(std::string(PastaConfiguracao) + "/local.conf") + "</include>\n"
           "</fontconfig>\n";
    return xml;
}

} // namespace

void CarregaFontesDaJanela()
{
    const std::string xml = ConfiguracaoDaJanela();
    if (!xml.empty()) {
        FcConfig* propria = FcConfigCreate();
        if (FcConfigParseAndLoadFromMemory(propria, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue) &&
            FcConfigBuildFonts(propria) && FcConfigSetCurrent(propria)) {
            FcConfigDestroy(propria);   // the current configuration holds it now
            fontesDaJanela = true;
            return;
        }
        FcConfigDestroy(propria);
    }
    FcInit();
}

bool FontesDaJanelaEmUso()
{
    return fontesDaJanela;
}

void PassaParaFontesDoSistema()
{
    if (!fontesDaJanela)
        return;
    FcConfig* sistema = FcInitLoadConfigAndFonts();
    if (!sistema)
        return;
    FcConfigSetCurrent(sistema);
    FcConfigDestroy(sistema);
    fontesDaJanela = false;
    RefazListaDeFontes();
}

void RefazListaDeFontes()
{
    // The toolkit reads the font list once and keeps it; taking an application font away
    // is the one way it has to be told to read the list again, and to look each font up
    // anew, the board window's too.
    const char* qualquer = ArquivosDaJanela[0][0] ? ArquivosDaJanela[0] : ArquivosDaJanela[1];
    const int fonte = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(qualquer));
    if (fonte >= 0)
        QFontDatabase::removeApplicationFont(fonte);
}
