#pragma once

#include <QFont>

namespace redox::testing
{

// The font the window gives its grid values, for drawing them in a test.
inline QFont LabelFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

} // namespace redox::testing
