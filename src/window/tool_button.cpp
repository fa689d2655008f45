#include "window/tool_button.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Pixels lighter than this are the icon's highlights; only its darker ink is embossed,
// as the classic tool bar did.
constexpr int LuminanciaTinta = 192;
constexpr int AlfaTinta = 128;

// The caption of a disabled button is embossed; everything else is the window's style.
class TEstiloRelevo : public QProxyStyle {
public:
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole) const override
    {
        if (enabled || textRole != QPalette::ButtonText) {
            QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
            return;
        }
        painter->save();
        painter->setPen(QColor(CorRelevoClaro));
        painter->drawText(rect.translated(1, 1), flags, text);
        painter->setPen(QColor(CorRelevoEscuro));
        painter->drawText(rect, flags, text);
        painter->restore();
    }
};

TEstiloRelevo& EstiloRelevo()
{
    static TEstiloRelevo* estilo = new TEstiloRelevo;   // lives as long as the buttons
    return *estilo;
}

QImage Relevo(const QImage& figura)
{
    // The dark shape over the light one, which lies one logical pixel down and right, at
    // the picture's density; each pixel of the icon is ink or not.
    const int passo = std::max(1, int(std::lround(figura.devicePixelRatio())));
    const QImage fonte = figura.convertToFormat(QImage::Format_ARGB32);
    const int largura = fonte.width(), altura = fonte.height();
    std::vector<char> tinta(std::size_t(largura) * std::size_t(altura));
    for (int y = 0; y < altura; ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(fonte.constScanLine(y));
        for (int x = 0; x < largura; ++x)
            tinta[std::size_t(y) * std::size_t(largura) + std::size_t(x)] =
                qAlpha(linha[x]) >= AlfaTinta && qGray(linha[x]) < LuminanciaTinta;
    }
    const auto ehTinta = [&](int x, int y) {
        return x >= 0 && y >= 0 && tinta[std::size_t(y) * std::size_t(largura) + std::size_t(x)] != 0;
    };
    QImage relevo(fonte.size(), QImage::Format_ARGB32);
    for (int y = 0; y < altura; ++y) {
        auto* linha = reinterpret_cast<QRgb*>(relevo.scanLine(y));
        for (int x = 0; x < largura; ++x)
            linha[x] = ehTinta(x, y) ? CorRelevoEscuro : ehTinta(x - passo, y - passo) ? CorRelevoClaro : 0;
    }
    relevo.setDevicePixelRatio(figura.devicePixelRatio());
    return relevo;
}

} // namespace

TBotaoBarra::TBotaoBarra(QWidget* parent) : QToolButton(parent)
{
    setStyle(&EstiloRelevo());
}

bool TBotaoBarra::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        return true;   // the tool bar shows no hints
    return QToolButton::event(event);
}

QIcon IconeComRelevo(const QImage& figura)
{
    QIcon icone(QPixmap::fromImage(figura));
    icone.addPixmap(QPixmap::fromImage(Relevo(figura)), QIcon::Disabled);
    return icone;
}
