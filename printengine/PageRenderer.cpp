/*
 * Turns the items of a finished page into QPainter calls, in item order and in point units. A text
 * item gets a font and metrics cached per report object, then is either wrapped within its box as
 * several lines or fitted to one line and placed on a baseline. Lines, boxes and pictures use the
 * object's colour, line width and fill. fittedText and baselineOf are also public for outputs that
 * place text themselves, and the painter-free fittedText measures on a fixed 72 dpi image.
 */
#include "printengine/PageRenderer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPen>

QFont PageRenderer::fontOf(const ReportObject &o, double fontScale)
{
    QFont f(o.font.family);
    // qMax keeps the point size positive, so a zero size or a zero scale still gives a font QFont
    // accepts.
    f.setPointSizeF(qMax(0.01, o.font.size * fontScale));
    f.setBold(o.font.bold);
    f.setItalic(o.font.italic);
    f.setUnderline(o.font.underline);
    // No ligatures: "fi" must stay two letters for text extraction and search.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

QString PageRenderer::fittedText(const PageItem &item, const QFontMetricsF &fm)
{
    // Half a point of slack, so that rounding in the measured advance does not cut a text that
    // just fits.
    const double room = item.rect.width() + 0.5;
    if (fm.horizontalAdvance(item.text) <= room)
        return item.text;
    if (!item.number)
        return fm.elidedText(item.text, Qt::ElideRight, item.rect.width());
    const double hash = fm.horizontalAdvance(u'#');
    // Example: a box 40 points wide and a '#' 6 points wide give int(40.5 / 6) = 6 hashes. At
    // least one is always drawn, and a zero-width '#' gives one.
    const int n = hash > 0 ? int(room / hash) : 1;
    return QString(qMax(1, n), u'#');
}

QPointF PageRenderer::baselineOf(const PageItem &item, const QString &text, const QFontMetricsF &fm)
{
    const double w = fm.horizontalAdvance(text);
    double x = item.rect.left();
    // Right and centre alignment use the measured width of the text actually passed in, so callers
    // pass the already fitted text.
    if (item.object->alignment & Qt::AlignRight)
        x = item.rect.right() - w;
    else if (item.object->alignment & Qt::AlignHCenter)
        x = item.rect.left() + (item.rect.width() - w) / 2;
    // One ascent down from the box's top is the baseline that drawText(QPointF, ...) expects.
    return QPointF(x, item.rect.top() + fm.ascent());
}

QString PageRenderer::fittedText(const PageItem &item)
{
    if (!item.object)
        return item.text;
    // A device of 72 dots per inch measures in points.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return fittedText(item, QFontMetricsF(fontOf(*item.object, 1.0), &device));
}

void PageRenderer::draw(QPainter &painter, const RenderedPage &page, double fontScale)
{
    // Fonts and metrics are made once per distinct object, not per item.
    QHash<const ReportObject *, QPair<QFont, std::shared_ptr<QFontMetricsF>>> fonts;
    QHash<QString, QImage> images;
    const QColor black(Qt::black);
    for (const PageItem &item : page.items) {
        const ReportObject *o = item.object;
        switch (item.kind) {
        case PageItem::Text: {
            auto it = fonts.find(o);
            if (it == fonts.end()) {
                const QFont f = fontOf(*o, fontScale);
                it = fonts.insert(o, qMakePair(f, std::make_shared<QFontMetricsF>(f, painter.device())));
            }
            painter.setFont(it->first);
            // An empty colour string means black; any other is parsed by QColor.
            painter.setPen(o->color.isEmpty() ? black : QColor(o->color));
            const QFontMetricsF &fm = *it->second;
            QString text = item.text;
            if (text.contains(u'\n') || text.contains(u'\r')) {
                // Several lines: let Qt wrap within the object's box. Qt breaks
                // only at a line feed; a formula's Chr(13) ends a line too.
                text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
                // The object's alignment is combined with AlignTop and word wrap, and multi-line
                // text skips fittedText and baselineOf.
                painter.drawText(item.rect, int(o->alignment) | Qt::AlignTop | Qt::TextWordWrap, text);
            } else {
                text = fittedText(item, fm);
                painter.drawText(baselineOf(item, text, fm), text);
            }
            // The border is drawn after the text with a half-point black pen, whatever the text
            // colour. The brush is cleared first so the rectangle cannot paint over the text.
            if (o->border) {
                painter.setPen(QPen(black, 0.5));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(item.rect);
            }
            break;
        }
        case PageItem::Line:
            painter.setPen(QPen(o->color.isEmpty() ? black : QColor(o->color), o->lineWidth));
            // The line runs from the rect's top-left to its bottom-right corner, so a horizontal
            // or vertical line comes as a rect of zero height or zero width.
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case PageItem::Box:
            painter.setPen(QPen(o->color.isEmpty() ? black : QColor(o->color), o->lineWidth));
            painter.setBrush(o->fill.isEmpty() ? QBrush(Qt::NoBrush) : QBrush(QColor(o->fill)));
            painter.drawRect(item.rect);
            // The brush is reset so that a later border or unfilled box is not painted with this
            // fill.
            painter.setBrush(Qt::NoBrush);
            break;
        case PageItem::Picture: {
            // item.text is the picture's file name. Each name is loaded at most once per draw
            // call, and a file that fails to load is cached as a null image and skipped.
            auto it = images.find(item.text);
            if (it == images.end())
                it = images.insert(item.text, QImage(item.text));
            if (!it->isNull()) {
                // Keep the picture's proportions inside its box.
                QSizeF s = QSizeF(it->size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
                painter.drawImage(QRectF(item.rect.topLeft(), s), *it);
            }
            break;
        }
        }
    }
}
