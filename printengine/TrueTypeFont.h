#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// The tables of a TrueType font that a PDF needs to show text in it: glyphs
// of characters, advances, metrics, and a subset of the outlines to embed.
// Read once per process and face from the font Qt itself chose for a QFont,
// so text comes out in the same face as on screen.
class TrueTypeFont
{
public:
    // The face Qt uses for the font's Latin text; null when it cannot be
    // embedded this way: outlines that are not TrueType, a licence that
    // forbids embedding, bold or italic Qt would only imitate, tables that do
    // not read.
    static std::shared_ptr<const TrueTypeFont> forFont(const QFont &font);
    // From the tables alone, for fonts that are not installed.
    static std::shared_ptr<const TrueTypeFont> fromTables(const QHash<QByteArray, QByteArray> &tables);

    // The glyph of each character of the text. False when a character has no
    // glyph in this face or needs more than one glyph per character (marks,
    // scripts that are shaped, control characters): such text is Qt's to lay out.
    bool glyphs(const QString &text, QList<quint16> *glyphs, QList<char32_t> *characters) const;

    int unitsPerEm() const { return m_unitsPerEm; }
    int numGlyphs() const { return m_numGlyphs; }
    // In font units.
    int advance(quint16 glyph) const;
    int ascent() const { return m_ascent; }
    int descent() const { return m_descent; }
    int capHeight() const { return m_capHeight; }
    const int *boundingBox() const { return m_box; }
    double italicAngle() const { return m_italicAngle; }
    const QString &postScriptName() const { return m_postScriptName; }

    // A font file with glyph 0 and the given glyphs, with the glyphs their
    // composite glyphs are built of, and without hinting instructions.
    // order[i] is the glyph of this face that is glyph i of the subset.
    QByteArray subset(const QList<quint16> &glyphs, QList<quint16> *order) const;

private:
    TrueTypeFont() = default;
    bool read(const QHash<QByteArray, QByteArray> &tables);
    bool readCharacterMap(const QByteArray &cmap);
    quint16 glyphOf(char32_t character) const;
    QByteArray glyphData(quint16 glyph) const;

    QByteArray m_head, m_hhea, m_maxp, m_hmtx, m_glyf;
    QList<quint32> m_loca;
    int m_unitsPerEm = 0;
    int m_numGlyphs = 0;
    int m_horizontalMetrics = 0;
    int m_ascent = 0, m_descent = 0, m_capHeight = 0;
    int m_box[4] = {0, 0, 0, 0};
    double m_italicAngle = 0;
    QString m_postScriptName;
    // The character map: format 4 segments or format 12 groups, as
    // (first character, last character, glyph of the first or delta, kind).
    struct Range
    {
        char32_t first, last;
        quint32 glyph;     // format 12: the first glyph; format 4: the delta
        qint32 rangeIndex; // format 4: the word offset into m_glyphIds, -1 when none
    };
    QList<Range> m_ranges;
    QList<quint16> m_glyphIds; // format 4 glyph id array, from each segment's idRangeOffset
    bool m_groups = false;     // format 12
};
