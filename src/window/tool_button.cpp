#include "window/tool_button.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <algorithm>
#include <cmath>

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
    // The light copy lies one logical pixel down and right, at the picture's density.
    const int passo = std::max(1, int(std::lround(figura.devicePixelRatio())));
    const QImage fonte = figura.convertToFormat(QImage::Format_ARGB32);
    QImage tinta(fonte.size(), QImage::Format_ARGB32);
    tinta.fill(Qt::transparent);
    for (int y = 0; y < fonte.height(); ++y)
        for (int x = 0; x < fonte.width(); ++x) {
            const QRgb p = fonte.pixel(x, y);
            if (qAlpha(p) >= AlfaTinta && qGray(p) < LuminanciaTinta)
                tinta.setPixel(x, y, qRgb(0, 0, 0));
        }
    auto pinta = [&tinta](QRgb cor) {
        QImage forma = tinta;
        QPainter p(&forma);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(forma.rect(), QColor(cor));
        return forma;
    };
    QImage relevo(fonte.size(), QImage::Format_ARGB32);
    relevo.fill(Qt::transparent);
    QPainter p(&relevo);
    p.drawImage(passo, passo, pinta(CorRelevoClaro));
    p.drawImage(0, 0, pinta(CorRelevoEscuro));
    p.end();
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
