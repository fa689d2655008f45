#pragma once
// Relative luminance and contrast ratio of two colours, as WCAG 2 defines them: 3 : 1 is
// the least for a shape to stand out from what lies around it.

#include <QColor>
#include <algorithm>
#include <cmath>

inline double Linear(int canal)
{
    const double v = canal / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

inline double Luminancia(QRgb cor)
{
    return 0.2126 * Linear(qRed(cor)) + 0.7152 * Linear(qGreen(cor)) + 0.0722 * Linear(qBlue(cor));
}

inline double ContrasteEntre(QRgb a, QRgb b)
{
    const double la = Luminancia(a), lb = Luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
