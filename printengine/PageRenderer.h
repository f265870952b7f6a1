#pragma once

#include "printengine/PageModel.h"

#include <QFont>
#include <QPointF>

class QFontMetricsF;
class QPainter;

// Draws finished pages with QPainter: the one drawing code behind the
// preview window, the printer and the PDF file.
class PageRenderer
{
public:
    // The painter's unit must be one point. fontScale turns a point size
    // into the size QFont needs on that device (72 / the device's logical dpi
    // times any scaling the painter's transform adds).
    static void draw(QPainter &painter, const RenderedPage &page, double fontScale);

    // The one-line text an item shows in its box, measured with fm in points:
    // a number too wide for its box is filled with "#", since any part of it
    // would read as another number; other text is cut with an ellipsis.
    static QString fittedText(const PageItem &item, const QFontMetricsF &fm);
    // The same for outputs without a painter, measured on a 72 dpi device.
    static QString fittedText(const PageItem &item);

    // Where a one-line text starts on its baseline: its box's left, right or
    // centre by the object's alignment, one ascent below the box's top.
    static QPointF baselineOf(const PageItem &item, const QString &text, const QFontMetricsF &fm);

    // The font an object's text is drawn in, its size times fontScale.
    static QFont fontOf(const ReportObject &o, double fontScale);
};
