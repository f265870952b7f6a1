/*
 * Collects rendered pages one at a time through addPage and then writes them as a single PDF 1.4
 * byte array with document(). addPage turns each page item into a text, stroke or picture drawing
 * operation. It records which TrueType faces and glyphs are shown and which pictures are used,
 * sharing pictures through a process-wide cache keyed by content. When an item cannot be drawn
 * this way, addPage returns false and m_faces, m_pictures and m_pages stay as they were.
 * document() then emits per face a subset font with its widths and Unicode map, per picture an
 * image object, and per page a page object with its content stream. It finishes with the
 * catalogue, page tree, information dictionary, cross-reference table and trailer.
 */
#include "printengine/DirectPdfWriter.h"

#include "printengine/PageRenderer.h"
#include "printengine/TrueTypeFont.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QMutex>

namespace {

// Fixed three decimals with trailing zeros and the point removed: 12.5 gives "12.5", and 100 gives
// "100.000" and then "100", because the loop stops at the point. -0.0004 gives "-0.000", then
// "-0", then "0".
QByteArray number(double value)
{
    QByteArray text = QByteArray::number(value, 'f', 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

QByteArray colour(const QColor &c)
{
    // Components in the range 0 to 1, as the rg and RG operators take them.
    return number(c.redF()) + ' ' + number(c.greenF()) + ' ' + number(c.blueF());
}

QByteArray deflated(const QByteArray &data)
{
    // qCompress puts the length in front of the zlib stream.
    return qCompress(data, 6).mid(4);
}

// A text string as UTF-16 with its byte order mark, in hexadecimal.
QByteArray textString(const QString &text)
{
    // Big-endian byte order mark, then each UTF-16 unit high byte first, so "A" becomes
    // <FEFF0041>. A character outside the BMP passes as its two surrogate units.
    QByteArray bytes("\xfe\xff", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xff));
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

QByteArray hex16(quint32 value)
{
    // At least four upper-case digits: 0x2A gives "002A".
    return QByteArray::number(value, 16).toUpper().rightJustified(4, '0');
}

QByteArray utf16Hex(char32_t c)
{
    // A character outside the BMP becomes a surrogate pair, so U+1F600 gives "D83DDE00".
    const QString s = QString::fromUcs4(&c, 1);
    QByteArray out;
    for (const QChar unit : s)
        out += hex16(unit.unicode());
    return out;
}

// The metrics the painted document uses: a device of 72 dots per inch
// measures in points, as the PDF writer does.
const QFontMetricsF &metricsOf(const QFont &font)
{
    // One cache per thread, keyed by the font's key. The shared_ptr keeps each metrics object in
    // place when the hash grows, so the returned reference stays valid.
    thread_local QHash<QString, std::shared_ptr<QFontMetricsF>> known;
    const QString key = font.key();
    auto it = known.find(key);
    if (it == known.end()) {
        static const QImage device = [] {
            QImage image(1, 1, QImage::Format_RGB32);
            // 2835 dots per metre is 72 dots per inch (72 × 39.37).
            image.setDotsPerMeterX(2835);
            image.setDotsPerMeterY(2835);
            return image;
        }();
        it = known.insert(key, std::make_shared<QFontMetricsF>(font, &device));
    }
    return **it;
}

// Writes the parsed colour even when it returns false. False means the name does not parse or the
// colour is not fully opaque, and addPage then refuses the page.
bool opaqueColour(const QString &name, QColor *out)
{
    if (name.isEmpty()) {
        *out = QColor(Qt::black);
        return true;
    }
    *out = QColor(name);
    return out->isValid() && out->alpha() == 255;
}

} // namespace

// A picture's pixels as the PDF keeps them, compressed once per process.
struct DirectPdfWriter::Picture
{
    int width = 0;
    int height = 0;
    bool gray = false;
    QByteArray pixels; // compressed
    QByteArray alpha;  // compressed, empty when the picture is opaque

    // Returns null when the file does not read or does not decode as an image. That null is cached
    // under the hash of the bytes read as well.
    static std::shared_ptr<const Picture> load(const QString &file)
    {
        static QMutex mutex;
        static QHash<QByteArray, std::shared_ptr<const Picture>> pictures;
        static qsizetype kept = 0; // compressed bytes in the cache
        // By content: the run window puts each organisation's signature under the same name.
        QFile source(file);
        const QByteArray bytes = source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
        // Two files with identical bytes share one entry whatever their names.
        const QByteArray key = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
        {
            // The lock is released while decoding, so another thread may decode the same content
            // meanwhile. Its later insert replaces this entry.
            const QMutexLocker lock(&mutex);
            if (const auto known = pictures.constFind(key); known != pictures.cend())
                return *known;
        }
        std::shared_ptr<Picture> picture;
        const QImage image = QImage::fromData(bytes);
        if (!image.isNull()) {
            picture = std::make_shared<Picture>();
            picture->width = image.width();
            picture->height = image.height();
            QByteArray alpha;
            bool translucent = false;
            // The mask is one byte per pixel, row by row. It is kept only if some pixel is below
            // 255, so an alpha channel that is fully opaque yields no mask.
            if (image.hasAlphaChannel()) {
                const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
                alpha.reserve(qsizetype(argb.width()) * argb.height());
                for (int y = 0; y < argb.height(); ++y) {
                    const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
                    for (int x = 0; x < argb.width(); ++x) {
                        alpha.append(char(qAlpha(line[x])));
                        translucent = translucent || qAlpha(line[x]) != 255;
                    }
                }
            }
            // Transparent pixels keep their colour; the mask hides them.
            const QImage opaque =
                image.hasAlphaChannel()
                    ? image.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_RGB32)
                    : image;
            // A picture whose pixels are all gray is stored with one byte per pixel and written as
            // /DeviceGray.
            picture->gray = opaque.allGray();
            const QImage pixels =
                opaque.convertToFormat(picture->gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
            // QImage pads each scanline to four bytes, so only the pixel bytes of each row are
            // copied. A 5 pixel wide RGB row holds 15 bytes of a 16-byte scanline.
            const qsizetype rowBytes = qsizetype(pixels.width()) * (picture->gray ? 1 : 3);
            QByteArray raw;
            raw.reserve(rowBytes * pixels.height());
            for (int y = 0; y < pixels.height(); ++y)
                raw.append(reinterpret_cast<const char *>(pixels.constScanLine(y)), rowBytes);
            picture->pixels = deflated(raw);
            if (translucent)
                picture->alpha = deflated(alpha);
        }
        // A report's few logos and signatures stay; a run of many large pictures does not pile up.
        const qsizetype size = picture ? picture->pixels.size() + picture->alpha.size() : 0;
        const QMutexLocker lock(&mutex);
        // The whole cache is emptied once it holds 64 entries or the new picture would take it
        // past 64 MiB. With 60 MiB kept, adding 5 MiB clears it and leaves kept at 5 MiB. A
        // picture bigger than the limit is still inserted after clearing. Pictures already handed
        // out live on through their shared_ptr.
        if (pictures.size() >= 64 || kept + size > 64 * 1024 * 1024) {
            pictures.clear();
            kept = 0;
        }
        pictures.insert(key, picture);
        kept += size;
        return picture;
    }
};

DirectPdfWriter::DirectPdfWriter() = default;
DirectPdfWriter::~DirectPdfWriter() = default;

// Matches by pointer identity, so a face is the same only when TrueTypeFont::forFont returns the
// same object. The index becomes the /F number in document().
int DirectPdfWriter::faceOf(const std::shared_ptr<const TrueTypeFont> &font)
{
    for (std::size_t i = 0; i < m_faces.size(); ++i)
        if (m_faces[i].font == font)
            return int(i);
    m_faces.push_back({font, {}, {}});
    return int(m_faces.size() - 1);
}

// Operations record the drawing order across kinds; each operation indexes its own vector (texts,
// strokes or pictures).
bool DirectPdfWriter::addPage(const RenderedPage &page)
{
    Page out{page.width, page.height, {}, {}, {}, {}};
    // Faces and glyphs are taken over only once the whole page is known to fit.
    struct Shown
    {
        std::shared_ptr<const TrueTypeFont> font;
        QList<char32_t> characters;
    };
    // Parallel to out.texts: entry i holds the face and the characters of text i, and is consumed
    // after the loop.
    std::vector<Shown> shown;
    std::vector<std::shared_ptr<const Picture>> pictures;
    const auto stroke = [&](const Stroke &s) {
        out.operations.push_back({Operation::DrawStroke, int(out.strokes.size())});
        out.strokes.push_back(s);
    };
    for (const PageItem &item : page.items) {
        const ReportObject *o = item.object;
        switch (item.kind) {
        case PageItem::Text: {
            // A text needs its report object and must stay on one line, because one Tj operator
            // draws it.
            if (!o || item.text.contains(u'\n') || item.text.contains(u'\r'))
                return false;
            const QFont font = PageRenderer::fontOf(*o, 1.0);
            const std::shared_ptr<const TrueTypeFont> face = TrueTypeFont::forFont(font);
            QColor pen;
            // A font without a TrueType face, or an ink that is invalid or translucent, rejects
            // the whole page.
            if (!face || !opaqueColour(o->color, &pen))
                return false;
            const QFontMetricsF &fm = metricsOf(font);
            const QString text = PageRenderer::fittedText(item, fm);
            Text t{0, font.pointSizeF(), pen, {}, {}};
            QList<char32_t> characters;
            if (!face->glyphs(text, &t.glyphs, &characters))
                return false;
            t.baseline = PageRenderer::baselineOf(item, text, fm);
            out.operations.push_back({Operation::DrawText, int(out.texts.size())});
            out.texts.push_back(t);
            shown.push_back({face, characters});
            // A horizontal stroke from the baseline start to the end of the text's advance,
            // underlinePos below the baseline, as thick as the font's lineWidth. The invalid fill
            // colour means nothing is filled.
            if (o->font.underline) {
                const double x = t.baseline.x();
                const double y = t.baseline.y() + fm.underlinePos();
                stroke({QRectF(QPointF(x, y), QPointF(x + fm.horizontalAdvance(text), y)), true, pen,
                        fm.lineWidth(), QColor()});
            }
            // The border is a black 0.5-point rectangle around the item. It is pushed after the
            // text, so it is drawn over it.
            if (o->border)
                stroke({item.rect, false, QColor(Qt::black), 0.5, QColor()});
            break;
        }
        case PageItem::Line:
        case PageItem::Box: {
            if (!o)
                return false;
            QColor pen;
            QColor fill;
            if (!opaqueColour(o->color, &pen))
                return false;
            // An empty fill name leaves fill invalid, so the box is only outlined. A line never
            // reads its fill.
            if (item.kind == PageItem::Box && !o->fill.isEmpty() && !opaqueColour(o->fill, &fill))
                return false;
            stroke({item.rect, item.kind == PageItem::Line, pen, o->lineWidth, fill});
            break;
        }
        case PageItem::Picture: {
            const std::shared_ptr<const Picture> picture = Picture::load(item.text);
            if (!picture)
                break; // a picture that does not read is left out, as on screen
            // Keep the picture's proportions inside its box.
            const QSizeF size =
                QSizeF(picture->width, picture->height).scaled(item.rect.size(), Qt::KeepAspectRatio);
            out.operations.push_back({Operation::DrawPicture, int(out.pictures.size())});
            // The index into m_pictures is set to -1 for now and filled in once the page is
            // accepted.
            out.pictures.push_back({-1, QRectF(item.rect.topLeft(), size)});
            pictures.push_back(picture);
            break;
        }
        }
    }
    // Each glyph of a face is recorded once, with the character of its first use. face.glyphs
    // keeps the order of first use, which document() passes to the subsetter.
    for (std::size_t i = 0; i < out.texts.size(); ++i) {
        Text &t = out.texts[i];
        t.face = faceOf(shown[i].font);
        Face &face = m_faces[t.face];
        for (qsizetype g = 0; g < t.glyphs.size(); ++g) {
            if (!face.characters.contains(t.glyphs.at(g))) {
                face.characters.insert(t.glyphs.at(g), shown[i].characters.at(g));
                face.glyphs.append(t.glyphs.at(g));
            }
        }
    }
    // The cache returns the same pointer for the same content, so repeats share one image object.
    // After the cache has been cleared, the same content arrives as a new pointer and is stored
    // again.
    for (std::size_t i = 0; i < out.pictures.size(); ++i) {
        const auto known = std::find(m_pictures.cbegin(), m_pictures.cend(), pictures[i]);
        // Taken before the push_back, so a new picture gets the old size, which is the index it is
        // appended at.
        out.pictures[i].picture = int(known - m_pictures.cbegin());
        if (known == m_pictures.cend())
            m_pictures.push_back(pictures[i]);
    }
    m_pages.push_back(std::move(out));
    return true;
}

QByteArray DirectPdfWriter::document(const QString &title, const QString &creator, double width,
                                     double height) const
{
    QByteArray pdf("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    QList<qsizetype> offsets{0};
    // offsets is indexed by object number, and entry 0 is the free object. Objects are written out
    // of number order (1 to 3 come last), so the list grows as needed.
    const auto begin = [&](int object) {
        while (offsets.size() <= object)
            offsets.append(0);
        offsets[object] = pdf.size();
        pdf += QByteArray::number(object) + " 0 obj\n";
    };
    const auto stream = [&](int object, const QByteArray &dictionary, const QByteArray &data) {
        begin(object);
        pdf += "<<" + dictionary + " /Length " + QByteArray::number(data.size()) + ">>\nstream\n" + data +
               "\nendstream\nendobj\n";
    };
    const auto plain = [&](int object, const QByteArray &body) {
        begin(object);
        pdf += body + "\nendobj\n";
    };
    // Object numbers from 4 upwards are handed out in the order they are reserved. The final value
    // of next is the /Size of the cross-reference table.
    int next = 4; // 1 catalogue, 2 page tree, 3 information
    const auto reserve = [&](int count) {
        const int first = next;
        next += count;
        return first;
    };

    // Fonts: the subset of each face, its widths and its characters.
    QList<int> faceObjects;
    QList<QHash<quint16, quint16>> newGlyphs;
    for (std::size_t f = 0; f < m_faces.size(); ++f) {
        const Face &face = m_faces[f];
        const TrueTypeFont &font = *face.font;
        QList<quint16> order;
        // The subset renumbers glyphs: new glyph i is old glyph order[i]. mapping turns old
        // numbers into new ones for the content streams and the ToUnicode map.
        const QByteArray file = font.subset(face.glyphs, &order);
        QHash<quint16, quint16> mapping;
        for (qsizetype i = 0; i < order.size(); ++i)
            mapping.insert(order.at(i), quint16(i));
        newGlyphs << mapping;

        // Five objects per face: the Type0 font, its CID font, the descriptor, the font file and
        // the ToUnicode map.
        const int first = reserve(5);
        faceObjects << first;
        // Widths and metrics go into units of 1/1000 em. At 2048 units per em, an advance of 1229
        // becomes 600.098, which is rounded to 600.1.
        const double scale = 1000.0 / font.unitsPerEm();
        // For example, the digest prefix "3A9F0C" becomes the tag "JAPFGC".
        QByteArray tag = QCryptographicHash::hash(file, QCryptographicHash::Sha1).toHex().toUpper().left(6);
        QByteArray name;
        for (const QChar c : font.postScriptName())
            if (c.unicode() < 128 && (c.isLetterOrNumber() || c == u'-' || c == u'_'))
                name.append(char(c.unicode()));
        if (name.isEmpty())
            name = "Font";
        // Hexadecimal digits as letters: a subset's tag is six capitals.
        for (char &c : tag)
            if (c >= '0' && c <= '9')
                c = char('G' + (c - '0'));
        const QByteArray baseFont = '/' + tag + '+' + name;
        plain(first, "<</Type /Font /Subtype /Type0 /BaseFont " + baseFont +
                         " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(first + 1) +
                         " 0 R] /ToUnicode " + QByteArray::number(first + 4) + " 0 R>>");
        // Widths for consecutive CIDs starting at 0. With /CIDToGIDMap /Identity, the CID is the
        // new glyph number.
        QByteArray widths = "[0 [";
        for (qsizetype i = 0; i < order.size(); ++i)
            widths += (i ? " " : "") + number(qRound(font.advance(order.at(i)) * scale * 100) / 100.0);
        widths += "]]";
        plain(first + 1, "<</Type /Font /Subtype /CIDFontType2 /BaseFont " + baseFont +
                             " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>>"
                             " /FontDescriptor " +
                             QByteArray::number(first + 2) + " 0 R /CIDToGIDMap /Identity /W " + widths +
                             ">>");
        const int *box = font.boundingBox();
        // Flag 32 marks the font nonsymbolic; 64 is added for italic when the italic angle is not
        // zero.
        plain(first + 2, "<</Type /FontDescriptor /FontName " + baseFont + " /Flags " +
                             QByteArray::number(32 | (font.italicAngle() != 0 ? 64 : 0)) + " /FontBBox [" +
                             number(box[0] * scale) + ' ' + number(box[1] * scale) + ' ' +
                             number(box[2] * scale) + ' ' + number(box[3] * scale) + "] /ItalicAngle " +
                             number(font.italicAngle()) + " /Ascent " + number(font.ascent() * scale) +
                             " /Descent " + number(font.descent() * scale) + " /CapHeight " +
                             number(font.capHeight() * scale) + " /StemV 80 /FontFile2 " +
                             QByteArray::number(first + 3) + " 0 R>>");
        // /Length1 is the size of the uncompressed font file; /Length is that of the deflated
        // stream.
        stream(first + 3, "/Length1 " + QByteArray::number(file.size()) + " /Filter /FlateDecode",
               deflated(file));
        QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                          "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
                          "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                          "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        const QList<quint16> &used = face.glyphs;
        // A bfchar block holds at most 100 entries, so 250 glyphs give blocks of 100, 100 and 50.
        // Each entry maps a new glyph code to its character in UTF-16.
        for (qsizetype at = 0; at < used.size(); at += 100) {
            const qsizetype count = qMin<qsizetype>(100, used.size() - at);
            cmap += QByteArray::number(count) + " beginbfchar\n";
            for (qsizetype i = at; i < at + count; ++i)
                cmap += '<' + hex16(mapping.value(used.at(i))) + "> <" +
                        utf16Hex(face.characters.value(used.at(i))) + ">\n";
            cmap += "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
        stream(first + 4, " /Filter /FlateDecode", deflated(cmap));
    }

    QList<int> pictureObjects;
    for (const auto &picture : m_pictures) {
        // A picture with a mask takes two objects, and the mask is the one right after the image.
        const int object = reserve(picture->alpha.isEmpty() ? 1 : 2);
        pictureObjects << object;
        const QByteArray size = " /Width " + QByteArray::number(picture->width) + " /Height " +
                                QByteArray::number(picture->height);
        QByteArray dictionary = "/Type /XObject /Subtype /Image" + size + " /ColorSpace " +
                                (picture->gray ? "/DeviceGray" : "/DeviceRGB") +
                                " /BitsPerComponent 8 /Filter /FlateDecode";
        if (!picture->alpha.isEmpty()) {
            dictionary += " /SMask " + QByteArray::number(object + 1) + " 0 R";
            stream(object + 1,
                   "/Type /XObject /Subtype /Image" + size +
                       " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode",
                   picture->alpha);
        }
        stream(object, dictionary, picture->pixels);
    }

    // One resource dictionary for every page, listing every font and image of the document.
    QByteArray resources = "<<";
    if (!faceObjects.isEmpty()) {
        resources += "/Font <<";
        for (qsizetype f = 0; f < faceObjects.size(); ++f)
            resources += "/F" + QByteArray::number(f) + ' ' + QByteArray::number(faceObjects.at(f)) + " 0 R ";
        resources += ">> ";
    }
    if (!pictureObjects.isEmpty()) {
        resources += "/XObject <<";
        for (qsizetype p = 0; p < pictureObjects.size(); ++p)
            resources +=
                "/Im" + QByteArray::number(p) + ' ' + QByteArray::number(pictureObjects.at(p)) + " 0 R ";
        resources += ">> ";
    }
    resources += "/ProcSet [/PDF /Text /ImageB /ImageC]>>";

    // With no page added, the document holds a single empty page of the given size.
    const std::vector<Page> blank{{width, height, {}, {}, {}, {}}};
    const std::vector<Page> &pages = m_pages.empty() ? blank : m_pages;
    QByteArray kids;
    for (const Page &page : pages) {
        const int object = reserve(2);
        kids += QByteArray::number(object) + " 0 R ";
        const double h = page.height;
        // Qt's pen: square ends, bevelled corners.
        QByteArray content = "2 J 2 j\n";
        // These match the PDF defaults at the start of each content stream. setFill and setPen
        // write an operator only when the value changes.
        QColor fill(Qt::black);
        QColor pen(Qt::black);
        double penWidth = 1;
        const auto setFill = [&](const QColor &c) {
            if (c != fill) {
                fill = c;
                content += colour(c) + " rg\n";
            }
        };
        const auto setPen = [&](const QColor &c, double w) {
            if (c != pen) {
                pen = c;
                content += colour(c) + " RG\n";
            }
            if (w != penWidth) {
                penWidth = w;
                content += number(w) + " w\n";
            }
        };
        for (const Operation &op : page.operations) {
            switch (op.kind) {
            case Operation::DrawText: {
                const Text &t = page.texts[std::size_t(op.index)];
                setFill(t.color);
                QByteArray glyphs;
                const QHash<quint16, quint16> &mapping = newGlyphs.at(t.face);
                for (const quint16 g : t.glyphs)
                    glyphs += hex16(mapping.value(g));
                // Page coordinates run downwards and PDF coordinates upwards, so y becomes h minus
                // y. On a page 842 points high, a baseline at 100 lands at 742.
                content += "BT /F" + QByteArray::number(t.face) + ' ' + number(t.size) + " Tf 1 0 0 1 " +
                           number(t.baseline.x()) + ' ' + number(h - t.baseline.y()) + " Tm <" + glyphs +
                           "> Tj ET\n";
                break;
            }
            case Operation::DrawStroke: {
                const Stroke &s = page.strokes[std::size_t(op.index)];
                setPen(s.pen, s.width);
                if (s.line) {
                    // A line runs from the rectangle's top-left to its bottom-right corner; an
                    // underline has equal y values and so stays horizontal.
                    content += number(s.rect.left()) + ' ' + number(h - s.rect.top()) + " m " +
                               number(s.rect.right()) + ' ' + number(h - s.rect.bottom()) + " l S\n";
                } else {
                    if (s.fill.isValid())
                        setFill(s.fill);
                    // re takes the lower-left corner, so the rectangle's bottom edge is flipped. B
                    // fills and then strokes.
                    content += number(s.rect.left()) + ' ' + number(h - s.rect.bottom()) + ' ' +
                               number(s.rect.width()) + ' ' + number(s.rect.height()) +
                               (s.fill.isValid() ? " re B\n" : " re S\n");
                }
                break;
            }
            case Operation::DrawPicture: {
                const Placed &p = page.pictures[std::size_t(op.index)];
                // The image fills the unit square, so cm scales it to the placed size with its
                // lower-left corner at the rectangle's bottom.
                content += "q " + number(p.rect.width()) + " 0 0 " + number(p.rect.height()) + ' ' +
                           number(p.rect.left()) + ' ' + number(h - p.rect.bottom()) + " cm /Im" +
                           QByteArray::number(p.picture) + " Do Q\n";
                break;
            }
            }
        }
        plain(object, "<</Type /Page /Parent 2 0 R /MediaBox [0 0 " + number(page.width) + ' ' +
                          number(page.height) + "] /Resources " + resources + " /Contents " +
                          QByteArray::number(object + 1) + " 0 R>>");
        stream(object + 1, "/Filter /FlateDecode", deflated(content));
    }

    plain(1, "<</Type /Catalog /Pages 2 0 R>>");
    plain(2,
          "<</Type /Pages /Kids [" + kids.trimmed() + "] /Count " + QByteArray::number(pages.size()) + ">>");
    // Local time without a time zone.
    const QByteArray now = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    plain(3, "<</Title " + textString(title) + " /Creator " + textString(creator) + " /Producer " +
                 textString(creator) + " /CreationDate (D:" + now + ")>>");

    const qsizetype xref = pdf.size();
    // Each entry is exactly 20 bytes: a 10-digit offset, a 5-digit generation and the type.
    pdf += "xref\n0 " + QByteArray::number(next) + "\n0000000000 65535 f \n";
    for (int object = 1; object < next; ++object)
        pdf += QByteArray::number(offsets.value(object)).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<</Size " + QByteArray::number(next) + " /Root 1 0 R /Info 3 0 R>>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}
