/*
 * Reads the TrueType tables of the face Qt picked for a QFont and answers what a PDF writer asks
 * of it: the glyph for each character, each glyph's width, the face metrics, and a cut-down font
 * file holding only the glyphs used. forFont keeps one parsed face per family and style in a cache
 * guarded by a mutex. fromTables hands the raw tables to read, which checks sizes and offsets,
 * fills the metrics and loca offsets, and ends with readCharacterMap. glyphs and glyphOf look
 * characters up in that map, and advance reads hmtx. subset renumbers the chosen glyphs, strips
 * their hinting and builds a six-table file with fresh checksums.
 */
#include "printengine/TrueTypeFont.h"

#include <QMutex>
#include <QRawFont>
#include <QSet>

#include <algorithm>

namespace {

// Big-endian 16-bit read. An offset that would run past the table gives 0 rather than reading out
// of bounds, so every parse below treats a short table as zeros.
quint16 u16(const QByteArray &data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(data.constData()) + at;
    return quint16((p[0] << 8) | p[1]);
}

// Reads the same two bytes as signed, e.g. 0xFFF4 becomes -12. Used for numberOfContours, metrics
// and the bounding box.
qint16 i16(const QByteArray &data, qsizetype at)
{
    return qint16(u16(data, at));
}

// Built from two 16-bit reads, so a value that runs half past the end keeps its readable high half
// and gets 0 for the low half.
quint32 u32(const QByteArray &data, qsizetype at)
{
    return (quint32(u16(data, at)) << 16) | u16(data, at + 2);
}

// Big-endian write into bytes that already exist; the array must already be long enough at that
// offset.
void put16(QByteArray &data, qsizetype at, quint16 value)
{
    data[at] = char(value >> 8);
    data[at + 1] = char(value & 0xff);
}

void put32(QByteArray &data, qsizetype at, quint32 value)
{
    put16(data, at, quint16(value >> 16));
    put16(data, at + 2, quint16(value & 0xffff));
}

// Grows the array, unlike put16; used to build tables from nothing.
void append16(QByteArray &data, quint16 value)
{
    data.append(char(value >> 8));
    data.append(char(value & 0xff));
}

void append32(QByteArray &data, quint32 value)
{
    append16(data, quint16(value >> 16));
    append16(data, quint16(value & 0xffff));
}

// The TrueType table checksum: the sum of big-endian 32-bit words, wrapping modulo 2^32, with a
// short last word padded by zero bytes. For example, the three bytes 01 02 03 count as 0x01020300.
quint32 checksum(const QByteArray &table)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4) {
        quint32 word = 0;
        for (int b = 0; b < 4; ++b)
            word = (word << 8) | (i + b < table.size() ? uchar(table.at(i + b)) : 0);
        sum += word;
    }
    return sum;
}

// Characters a glyph per character shows as Qt would: the Latin, Greek and
// Cyrillic letters without combining marks, and the usual punctuation and signs.
bool plainCharacter(char32_t c)
{
    // Rules out C0 and C1 controls and the soft hyphen, none of which is drawn as a glyph of its
    // own.
    if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0xad)
        return false;
    // Everything else below U+0300 passes, which is Latin-1, Latin Extended and IPA, before the
    // combining marks that start at U+0300.
    if (c < 0x0300)
        return true;
    if (c >= 0x0370 && c < 0x0483) // Greek, Cyrillic letters
        return true;
    // Cyrillic resumes after U+0483 to U+0489, which are Cyrillic combining marks.
    if (c >= 0x048a && c < 0x0530)
        return true;
    if ((c >= 0x2010 && c < 0x2028) || (c >= 0x2030 && c < 0x205f)) // punctuation, no invisible ones
        return true;
    // Currency signs stop before the combining marks for symbols at U+20D0; then come letterlike
    // symbols and arrows.
    if ((c >= 0x20a0 && c < 0x20d0) || (c >= 0x2100 && c < 0x2150) || (c >= 0x2190 && c < 0x2200))
        return true;
    return false;
}

// Composite glyph flags.
constexpr quint16 ArgsAreWords = 0x0001;
constexpr quint16 HasScale = 0x0008;
constexpr quint16 MoreComponents = 0x0020;
constexpr quint16 HasXYScale = 0x0040;
constexpr quint16 HasTwoByTwo = 0x0080;
// Set on the last component when hinting instructions follow the component records.
constexpr quint16 HasInstructions = 0x0100;

// Walks the components of a composite glyph: calls visit with the offset of
// each component's glyph index; returns the offset after the last component,
// or -1 when the record is cut short.
template <typename Visit> qsizetype walkComponents(const QByteArray &glyph, Visit visit)
{
    // Component records start after the 10-byte glyph header, which holds the contour count and
    // the bounding box.
    qsizetype at = 10;
    // The guard caps a record at 1024 components, so data whose MoreComponents bit never clears
    // cannot loop forever.
    for (int guard = 0; guard < 1024; ++guard) {
        if (at + 4 > glyph.size())
            return -1;
        const quint16 flags = u16(glyph, at);
        visit(at + 2);
        // Flags and glyph index take 4 bytes, then two arguments of 2 bytes each if they are words
        // or 1 byte each otherwise. For example, flags 0x0021 with no scale advance 8 bytes.
        at += 4 + ((flags & ArgsAreWords) ? 4 : 2);
        // Only one transform kind is counted, tried in this order: one scale (2 bytes), separate x
        // and y scales (4), or a 2 by 2 matrix (8).
        if (flags & HasScale)
            at += 2;
        else if (flags & HasXYScale)
            at += 4;
        else if (flags & HasTwoByTwo)
            at += 8;
        if (at > glyph.size())
            return -1;
        if (!(flags & MoreComponents))
            return at;
    }
    return -1;
}

// Returns the PostScript name, name ID 6. The first Unicode or Windows record wins at once and is
// decoded as UTF-16BE. A Macintosh record (platform 1) is kept as Latin-1 only in case no such
// record follows. The result is empty when neither kind is present.
QString nameFromTable(const QByteArray &name)
{
    const int count = u16(name, 2);
    const int strings = u16(name, 4);
    QString fallback;
    for (int i = 0; i < count; ++i) {
        // Name records are 12 bytes each and follow the 6-byte header: platform, encoding,
        // language, name ID, length, offset.
        const qsizetype record = 6 + qsizetype(i) * 12;
        if (u16(name, record + 6) != 6)
            continue;
        const int platform = u16(name, record);
        const int length = u16(name, record + 8);
        // String offsets are relative to the storage area, whose start the header gives at byte 4.
        const qsizetype at = strings + u16(name, record + 10);
        // A string that would run past the table is skipped, not cut.
        if (at + length > name.size())
            continue;
        if (platform == 3 || platform == 0) {
            QString text;
            // Two bytes per UTF-16 unit; an odd trailing byte is dropped. Surrogate pairs arrive
            // as two QChar units, which the QString holds as one character.
            for (int c = 0; c + 1 < length; c += 2)
                text += QChar(u16(name, at + c));
            return text;
        }
        if (platform == 1)
            fallback = QString::fromLatin1(name.constData() + at, length);
    }
    return fallback;
}

} // namespace

std::shared_ptr<const TrueTypeFont> TrueTypeFont::forFont(const QFont &font)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const TrueTypeFont>> faces;
    // Only family, bold and italic form the key, so point sizes and other attributes share one
    // entry. For example, a bold, upright "Sans" becomes "Sans|10".
    const QString key =
        font.family() + QLatin1Char('|') + QString::number(font.bold()) + QString::number(font.italic());
    // The lock covers the lookup, the reading and the insertion, so two threads asking for the
    // same face parse it only once.
    const QMutexLocker lock(&mutex);
    if (const auto known = faces.constFind(key); known != faces.cend())
        return *known;
    std::shared_ptr<const TrueTypeFont> face;
    // QFontDatabase::Latin asks for the face Qt uses for Latin script, which may be a fallback
    // rather than the family named.
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Latin);
    // A face that is not the bold or italic one asked for is drawn slanted
    // or thickened by Qt; that is not what a glyph subset can show.
    const bool styleMatches = raw.isValid() && (!font.bold() || raw.weight() >= QFont::DemiBold) &&
                              (!font.italic() || raw.style() != QFont::StyleNormal);
    if (styleMatches) {
        QHash<QByteArray, QByteArray> tables;
        // A table the face lacks comes back as an empty array, which read either rejects or treats
        // as absent.
        for (const char *tag :
             {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "cmap", "OS/2", "post", "name"})
            tables.insert(tag, raw.fontTable(tag));
        face = fromTables(tables);
    }
    // A null result is cached as well, so a face that cannot be embedded is not read again on
    // every call.
    faces.insert(key, face);
    return face;
}

std::shared_ptr<const TrueTypeFont> TrueTypeFont::fromTables(const QHash<QByteArray, QByteArray> &tables)
{
    // The constructor is private, so make_shared cannot reach it and new is used instead.
    std::shared_ptr<TrueTypeFont> face(new TrueTypeFont);
    if (!face->read(tables))
        return nullptr;
    return face;
}

bool TrueTypeFont::read(const QHash<QByteArray, QByteArray> &tables)
{
    m_head = tables.value("head");
    m_hhea = tables.value("hhea");
    m_maxp = tables.value("maxp");
    m_hmtx = tables.value("hmtx");
    m_glyf = tables.value("glyf");
    const QByteArray loca = tables.value("loca");
    const QByteArray os2 = tables.value("OS/2");
    // These are the fixed parts read below: head's 54 bytes up to glyphDataFormat, hhea's 36 bytes
    // up to numberOfHMetrics, and maxp up to numGlyphs at byte 4.
    if (m_head.size() < 54 || m_hhea.size() < 36 || m_maxp.size() < 6 || m_glyf.isEmpty())
        return false;
    // Bit 1 alone: restricted licence, no embedding.
    if (os2.size() >= 10 && (u16(os2, 8) & 0x000f) == 0x0002)
        return false;
    // unitsPerEm is at head 18, numGlyphs at maxp 4, and numberOfHMetrics at hhea 34.
    m_unitsPerEm = u16(m_head, 18);
    m_numGlyphs = u16(m_maxp, 4);
    m_horizontalMetrics = u16(m_hhea, 34);
    // hmtx holds numberOfHMetrics 4-byte pairs, then a 2-byte side bearing for each further glyph.
    // For example, 300 glyphs with 250 metrics need 250*4 + 50*2 = 1100 bytes.
    if (m_unitsPerEm < 16 || m_numGlyphs == 0 || m_horizontalMetrics == 0 ||
        m_horizontalMetrics > m_numGlyphs ||
        m_hmtx.size() < qsizetype(m_horizontalMetrics) * 4 + qsizetype(m_numGlyphs - m_horizontalMetrics) * 2)
        return false;
    // indexToLocFormat 1 means 32-bit loca offsets. Any other value means 16-bit offsets stored
    // halved.
    const bool longOffsets = i16(m_head, 50) == 1;
    // loca has numGlyphs + 1 entries; the last one closes the final glyph.
    if (loca.size() < qsizetype(m_numGlyphs + 1) * (longOffsets ? 4 : 2))
        return false;
    m_loca.reserve(m_numGlyphs + 1);
    for (int g = 0; g <= m_numGlyphs; ++g) {
        // Short offsets are doubled, so a stored 0x0123 means byte 0x0246 of glyf.
        const quint32 offset = longOffsets ? u32(loca, g * 4) : quint32(u16(loca, g * 2)) * 2;
        // Offsets must stay inside glyf and must never go down, so glyphData always cuts a slice
        // of nonnegative length.
        if (offset > quint32(m_glyf.size()) || (g > 0 && offset < m_loca.last()))
            return false;
        m_loca << offset;
    }
    // These are xMin, yMin, xMax and yMax at head bytes 36 to 42.
    for (int i = 0; i < 4; ++i)
        m_box[i] = i16(m_head, 36 + i * 2);
    m_ascent = i16(m_hhea, 4);
    m_descent = i16(m_hhea, 6);
    // sCapHeight exists only from OS/2 version 2, at byte 88. Older or missing tables use the
    // ascent instead.
    m_capHeight = os2.size() >= 90 && u16(os2, 0) >= 2 ? i16(os2, 88) : m_ascent;
    const QByteArray post = tables.value("post");
    if (post.size() >= 8)
        m_italicAngle = double(qint32(u32(post, 4))) / 65536.0;
    m_postScriptName = nameFromTable(tables.value("name"));
    // If the character map fails, the whole face fails and fromTables returns null.
    return readCharacterMap(tables.value("cmap"));
}

bool TrueTypeFont::readCharacterMap(const QByteArray &cmap)
{
    // The Unicode subtable: the full repertoire (format 12) before the basic plane (format 4).
    qsizetype best = -1;
    // Format 12 ranks 2, format 4 ranks 1, and any other format ranks 0. The highest rank wins; on
    // a tie, the first one listed wins.
    int bestRank = 0;
    const int count = u16(cmap, 2);
    for (int i = 0; i < count; ++i) {
        // Encoding records are 8 bytes each, after the 4-byte header: platform, encoding, and the
        // subtable offset from the start of cmap.
        const qsizetype record = 4 + qsizetype(i) * 8;
        const int platform = u16(cmap, record);
        const int encoding = u16(cmap, record + 2);
        const qsizetype at = u32(cmap, record + 4);
        const int format = u16(cmap, at);
        int rank = 0;
        // Platform 0 is Unicode whatever its encoding. On platform 3, encoding 10 is the full
        // repertoire and encoding 1 the basic plane.
        if (format == 12 && (platform == 0 || (platform == 3 && encoding == 10)))
            rank = 2;
        else if (format == 4 && (platform == 0 || (platform == 3 && encoding == 1)))
            rank = 1;
        if (rank > bestRank) {
            bestRank = rank;
            best = at;
        }
    }
    if (best < 0)
        return false;
    if (bestRank == 2) {
        m_groups = true;
        // A format 12 header is 16 bytes, with the group count at byte 12. Each group is 12 bytes:
        // start, end and first glyph.
        const quint32 groups = u32(cmap, best + 12);
        if (best + 16 + qsizetype(groups) * 12 > cmap.size())
            return false;
        for (quint32 g = 0; g < groups; ++g) {
            const qsizetype at = best + 16 + qsizetype(g) * 12;
            m_ranges.append({u32(cmap, at), u32(cmap, at + 4), u32(cmap, at + 8), -1});
        }
        return true;
    }
    // segCountX2 at byte 6 holds twice the number of segments.
    const int segments = u16(cmap, best + 6) / 2;
    const qsizetype ends = best + 14;
    // Four parallel arrays of segments * 2 bytes follow the 14-byte header, with a 2-byte pad
    // after the end codes. For example, 4 segments put starts at +24, deltas at +32, range offsets
    // at +40 and the glyph array at +48.
    const qsizetype starts = ends + segments * 2 + 2;
    const qsizetype deltas = starts + segments * 2;
    const qsizetype rangeOffsets = deltas + segments * 2;
    const qsizetype glyphIds = rangeOffsets + segments * 2;
    // The subtable's own length bounds the glyph array, cut to what cmap actually holds.
    const qsizetype end = qMin(cmap.size(), best + qsizetype(u16(cmap, best + 2)));
    if (glyphIds > end)
        return false;
    // The whole tail after the four arrays is taken as the glyph id array.
    for (qsizetype at = glyphIds; at + 2 <= end; at += 2)
        m_glyphIds << u16(cmap, at);
    for (int s = 0; s < segments; ++s) {
        const quint16 offset = u16(cmap, rangeOffsets + s * 2);
        // An idRangeOffset counts bytes from its own slot. Halving it and subtracting the slots
        // left before the glyph array gives an index into m_glyphIds. For example, with 4
        // segments, segment 1 with offset 6 gives 3 - (4 - 1) = 0, the first glyph id.
        m_ranges.append({u16(cmap, starts + s * 2), u16(cmap, ends + s * 2), u16(cmap, deltas + s * 2),
                         offset == 0 ? -1 : qint32(offset / 2) - (segments - s)});
    }
    return true;
}

quint16 TrueTypeFont::glyphOf(char32_t c) const
{
    // Needs the ranges sorted by last character, as cmap subtables list them; lower_bound finds
    // the first range that ends at or after c.
    const auto range = std::lower_bound(m_ranges.cbegin(), m_ranges.cend(), c,
                                        [](const Range &r, char32_t value) { return r.last < value; });
    // c falls in a gap between ranges or after the last one, so it has no glyph.
    if (range == m_ranges.cend() || c < range->first)
        return 0;
    quint32 glyph = 0;
    if (m_groups) {
        // Format 12 glyphs run on from the group's first glyph. For example, a group from 0x4E00
        // to 0x4E0F starting at glyph 500 maps 0x4E03 to 503.
        glyph = range->glyph + (c - range->first);
    } else if (range->rangeIndex < 0) {
        // With no glyph array, format 4 adds the delta modulo 65536. For example, 0x41 with delta
        // 0xFFE3 gives 0x24.
        glyph = (c + range->glyph) & 0xffff;
    } else {
        const qsizetype index = range->rangeIndex + qsizetype(c - range->first);
        glyph = index >= 0 && index < m_glyphIds.size() ? m_glyphIds.at(index) : 0;
        // The delta is applied only to a nonzero array entry; a zero stays missing.
        if (glyph != 0)
            glyph = (glyph + range->glyph) & 0xffff;
    }
    // A glyph number at or past numGlyphs, from a faulty map, reads as missing.
    return glyph < quint32(m_numGlyphs) ? quint16(glyph) : 0;
}

bool TrueTypeFont::glyphs(const QString &text, QList<quint16> *glyphs, QList<char32_t> *characters) const
{
    glyphs->clear();
    characters->clear();
    // Empty text gives true with empty lists.
    for (const char32_t c : text.toUcs4()) {
        // One refused character refuses the whole text; the lists then hold only what came before
        // it.
        if (!plainCharacter(c))
            return false;
        const quint16 glyph = glyphOf(c);
        if (glyph == 0)
            return false;
        glyphs->append(glyph);
        characters->append(c);
    }
    return true;
}

int TrueTypeFont::advance(quint16 glyph) const
{
    // Glyphs past numberOfHMetrics share the last advance. For example, with 100 metrics, glyph
    // 150 reads entry 99 at byte 396.
    return u16(m_hmtx, qMin(int(glyph), m_horizontalMetrics - 1) * 4);
}

QByteArray TrueTypeFont::glyphData(quint16 glyph) const
{
    if (glyph >= m_numGlyphs)
        return QByteArray();
    // Empty for a glyph whose two loca offsets are equal, which has no outline data.
    return m_glyf.mid(m_loca.at(glyph), m_loca.at(glyph + 1) - m_loca.at(glyph));
}

QByteArray TrueTypeFont::subset(const QList<quint16> &glyphs, QList<quint16> *order) const
{
    // Glyph 0 first, then the glyphs in their order, with every component they are built of.
    order->clear();
    // Maps each old glyph to its index in the subset; order is the inverse map.
    QHash<quint16, quint16> newIndex;
    const auto add = [&](quint16 glyph) {
        if (glyph < m_numGlyphs && !newIndex.contains(glyph)) {
            newIndex.insert(glyph, quint16(order->size()));
            order->append(glyph);
        }
    };
    add(0);
    for (const quint16 g : glyphs)
        add(g);
    // order grows while this loop runs, so components of components are reached too. Each glyph is
    // added only once, so cycles end.
    for (qsizetype i = 0; i < order->size(); ++i) {
        const QByteArray data = glyphData(order->at(i));
        // A negative contour count marks a composite glyph.
        if (data.size() >= 10 && i16(data, 0) < 0)
            walkComponents(data, [&](qsizetype at) { add(u16(data, at)); });
    }

    QByteArray glyf;
    QByteArray loca;
    for (const quint16 old : *order) {
        // Each glyph's loca entry is where its data starts; a glyph with no data gets an empty
        // slot.
        append32(loca, quint32(glyf.size()));
        QByteArray data = glyphData(old);
        if (data.size() < 10) {
            continue;
        } else if (i16(data, 0) >= 0) {
            // A simple glyph: its instructions sit between the contour ends and the points.
            const qsizetype lengthAt = 10 + qsizetype(i16(data, 0)) * 2;
            const qsizetype instructions = u16(data, lengthAt);
            if (lengthAt + 2 + instructions <= data.size()) {
                // The length becomes 0 and the instruction bytes are dropped. A length that
                // overruns the glyph leaves the glyph as it is.
                data = data.left(lengthAt) + QByteArray(2, '\0') + data.mid(lengthAt + 2 + instructions);
            }
        } else {
            bool whole = true;
            // Renumbers each component in place to its index in the subset.
            const qsizetype end = walkComponents(data, [&](qsizetype at) {
                const quint16 component = u16(data, at);
                if (newIndex.contains(component))
                    put16(data, at, newIndex.value(component));
                else
                    whole = false;
            });
            // A record cut short, or one that names a glyph left out of the subset, becomes an
            // empty glyph rather than pointing at the wrong one.
            if (end < 0 || !whole) {
                data.clear();
            } else {
                // Drop the instructions after the last component, and the flag that announces them.
                data.truncate(end);
                // Walks the truncated record again to reach the last component's flags; the walk
                // above has already shown the record is whole.
                for (qsizetype at = 10;;) {
                    const quint16 flags = u16(data, at);
                    if (!(flags & MoreComponents)) {
                        put16(data, at, flags & ~HasInstructions);
                        break;
                    }
                    at += 4 + ((flags & ArgsAreWords) ? 4 : 2) +
                          ((flags & HasScale)      ? 2
                           : (flags & HasXYScale)  ? 4
                           : (flags & HasTwoByTwo) ? 8
                                                   : 0);
                }
            }
        }
        glyf += data;
        // Pads so that every glyph starts on a 4-byte boundary.
        while (glyf.size() % 4)
            glyf.append('\0');
    }
    // The closing loca entry fixes the last glyph's length.
    append32(loca, quint32(glyf.size()));

    QByteArray hmtx;
    // Every subset glyph gets a full advance and side-bearing pair, so numberOfHMetrics can equal
    // the glyph count.
    for (const quint16 old : *order) {
        append16(hmtx, quint16(advance(old)));
        // Reads the side bearing from the old layout: inside the long pairs for the first
        // numberOfHMetrics glyphs, otherwise from the trailing side-bearing array.
        const qsizetype lsbAt = old < m_horizontalMetrics
                                    ? old * 4 + 2
                                    : m_horizontalMetrics * 4 + (old - m_horizontalMetrics) * 2;
        append16(hmtx, u16(m_hmtx, lsbAt));
    }
    // checksumAdjustment at head byte 8 must be 0 while the file is summed. indexToLocFormat at
    // byte 50 becomes 1 to match the 32-bit loca built above.
    QByteArray head = m_head.left(54);
    put32(head, 8, 0);
    put16(head, 50, 1);
    QByteArray hhea = m_hhea.left(36);
    // numberOfHMetrics and, below, numGlyphs both become the subset's glyph count.
    put16(hhea, 34, quint16(order->size()));
    QByteArray maxp = m_maxp;
    put16(maxp, 4, quint16(order->size()));

    // The tables in the order of their tags, as a font file lists them.
    const QList<std::pair<QByteArray, QByteArray>> tables{{"glyf", glyf}, {"head", head}, {"hhea", hhea},
                                                          {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}};
    const int count = int(tables.size());
    // Computes searchRange, entrySelector and rangeShift. For 6 tables the largest power of two is
    // 4, so they are 64, 2 and 32.
    int power = 1, log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray file;
    append32(file, 0x00010000);
    append16(file, quint16(count));
    append16(file, quint16(power * 16));
    append16(file, quint16(log));
    append16(file, quint16(count * 16 - power * 16));
    // Table data starts after the 12-byte header and one 16-byte entry per table, which is byte
    // 108 for 6 tables.
    qsizetype offset = 12 + count * 16;
    qsizetype headAt = 0;
    for (const auto &[tag, table] : tables) {
        file += tag;
        // Each entry records the checksum and length of the unpadded table, while the offsets
        // advance by the padded length.
        append32(file, checksum(table));
        append32(file, quint32(offset));
        append32(file, quint32(table.size()));
        if (tag == "head")
            headAt = offset;
        offset += (table.size() + 3) / 4 * 4;
    }
    for (const auto &[tag, table] : tables) {
        file += table;
        while (file.size() % 4)
            file.append('\0');
    }
    // head's checksumAdjustment makes the whole file sum to 0xB1B0AFBA, as the TrueType format
    // requires. It is written last because it depends on every byte.
    put32(file, headAt + 8, 0xB1B0AFBA - checksum(file));
    return file;
}
