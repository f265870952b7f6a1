#pragma once

#include "printengine/PageModel.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TrueTypeFont;

// Writes the engine's pages as a PDF without a painter: one-line texts in
// TrueType faces (a subset of each face embedded, with the characters for
// text extraction), lines, boxes and pictures. What Qt keeps for every new
// document, this keeps for the process: the faces' tables and the pictures'
// compressed pixels, so a run of many short documents does not pay for them
// each time. A page with anything else is left to Qt's PDF writer.
class DirectPdfWriter
{
public:
    DirectPdfWriter();
    ~DirectPdfWriter();
    DirectPdfWriter(const DirectPdfWriter &) = delete;
    DirectPdfWriter &operator=(const DirectPdfWriter &) = delete;

    // False, with nothing added, when the page needs Qt's writer.
    bool addPage(const RenderedPage &page);
    // The whole document; an empty one gets one blank page of this size.
    QByteArray document(const QString &title, const QString &creator, double width, double height) const;

private:
    struct Face
    {
        std::shared_ptr<const TrueTypeFont> font;
        QList<quint16> glyphs;               // the glyphs used, in the order first met
        QHash<quint16, char32_t> characters; // the character each glyph shows
    };
    struct Picture;
    struct Text
    {
        int face;
        double size;
        QColor color;
        QPointF baseline;
        QList<quint16> glyphs;
    };
    struct Stroke
    {
        QRectF rect; // a line from its top left to its bottom right, or a box
        bool line;
        QColor pen;
        double width;
        QColor fill; // invalid: none
    };
    struct Placed
    {
        int picture;
        QRectF rect;
    };
    // What a page draws, in its order.
    struct Operation
    {
        enum Kind { DrawText, DrawStroke, DrawPicture } kind;
        int index;
    };
    struct Page
    {
        double width, height;
        std::vector<Operation> operations;
        std::vector<Text> texts;
        std::vector<Stroke> strokes;
        std::vector<Placed> pictures;
    };

    int faceOf(const std::shared_ptr<const TrueTypeFont> &font);

    std::vector<Face> m_faces;
    std::vector<std::shared_ptr<const Picture>> m_pictures;
    std::vector<Page> m_pages;
};
