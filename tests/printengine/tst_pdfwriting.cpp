// The PDF written directly must show and read as the one Qt's writer paints:
// the same text for pdftotext, the same picture on paper, embedded fonts.
// Pages it cannot write go to Qt's writer, earlier pages included.
#include "printengine/PdfExporter.h"
#include "printengine/TrueTypeFont.h"

#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestPdfWriting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Direct writing is a static switch on PdfExporter, so a test that turns it off would leave it
    // off for the next one; restoring it here after every test function, even one that failed
    // midway, keeps the tests independent.
    void cleanup() { PdfExporter::setDirectWriting(true); }
    void directLooksAndReadsAsPainted();
    void pagesItCannotWriteGoToQt_data();
    void pagesItCannotWriteGoToQt();
    void longDocumentGoesToQt();
    void damagedFontTablesAreRefused();

private:
    // Returns a reference into the first section's object list, so page items point at the very
    // objects the report holds; an unknown name ends the whole run.
    ReportObject &object(const QString &name);
    // Returns the written file's path, or an empty string when open, begin, any page or finish
    // fails, so callers only need to test isEmpty().
    QString write(const std::vector<RenderedPage> &pages, bool direct, const QString &file);
    // Runs a program and returns only its standard output as UTF-8; a missing program or one that
    // outlasts the 30-second wait yields whatever output arrived, often nothing, and the checks on
    // it then fail instead of hanging.
    static QString tool(const QString &program, const QStringList &arguments);
    RenderedPage page(int number, std::vector<PageItem> items) const;

    // Shared by every RenderedPage and RunInfo; all page items point into its first section, so
    // that section must not be changed while pages are alive.
    std::shared_ptr<ReportDefinition> m_report;
    QTemporaryDir m_dir;
};

void TestPdfWriting::initTestCase()
{
    m_report = std::make_shared<ReportDefinition>();
    m_report->title = QStringLiteral("Potrdilo č");
    ReportSection section;
    // Each object starts from defaults and gets its name and kind, then the passed lambda changes
    // only what its style needs; the result is copied into the local section.
    const auto add = [&](const QString &name, ReportObject::Kind kind, auto change) {
        ReportObject o;
        o.name = name;
        o.kind = kind;
        change(o);
        section.objects << o;
    };
    add(QStringLiteral("plain"), ReportObject::Text, [](ReportObject &) {});
    add(QStringLiteral("title"), ReportObject::Text, [](ReportObject &o) {
        o.font.size = 14;
        o.font.bold = true;
    });
    add(QStringLiteral("note"), ReportObject::Text, [](ReportObject &o) {
        o.font.italic = true;
        o.font.underline = true;
        o.color = QStringLiteral("#aa2200");
    });
    add(QStringLiteral("right"), ReportObject::DatabaseField, [](ReportObject &o) {
        o.alignment = Qt::AlignRight;
        o.border = true;
    });
    add(QStringLiteral("centre"), ReportObject::Text,
        [](ReportObject &o) { o.alignment = Qt::AlignHCenter; });
    add(QStringLiteral("line"), ReportObject::Line, [](ReportObject &o) { o.lineWidth = 2; });
    add(QStringLiteral("box"), ReportObject::Box, [](ReportObject &o) {
        o.fill = QStringLiteral("#c0d0ff");
        o.color = QStringLiteral("#003300");
    });
    add(QStringLiteral("picture"), ReportObject::Picture, [](ReportObject &) {});
    // The section goes into the report only after all eight objects are added, because the report
    // receives a copy and later additions to the local would not reach it.
    m_report->sections << section;
}

ReportObject &TestPdfWriting::object(const QString &name)
{
    for (ReportObject &o : m_report->sections.first().objects)
        if (o.name == name)
            return o;
    // qFatal ends the process, so no value has to follow the loop.
    qFatal("no object %s", qPrintable(name));
}

RenderedPage TestPdfWriting::page(int number, std::vector<PageItem> items) const
{
    RenderedPage p;
    p.number = number;
    // 595 by 842 points is an A4 page, the same size write() passes in RunInfo, so page and run
    // agree.
    p.width = 595;
    p.height = 842;
    p.report = m_report;
    // Every item is tied to the report's first section before the list is moved in, since the
    // items carry their section alongside their object pointer.
    for (PageItem &item : items)
        item.section = &m_report->sections.first();
    p.items = std::move(items);
    return p;
}

QString TestPdfWriting::write(const std::vector<RenderedPage> &pages, bool direct, const QString &file)
{
    // Set before the exporter is built; being static it stays in force after this call, which is
    // why cleanup() turns it back on.
    PdfExporter::setDirectWriting(direct);
    PdfExporter e;
    ExportSettings settings;
    settings.fileName = m_dir.filePath(file);
    RunInfo info;
    info.title = m_report->title;
    info.pageWidth = 595;
    info.pageHeight = 842;
    info.report = m_report;
    // The exporter needs this order: open the file, begin the run, write the pages one by one,
    // then finish; any failure stops at once.
    if (!e.open(settings) || !e.begin(info))
        return QString();
    for (const RenderedPage &p : pages)
        if (!e.writePage(p))
            return QString();
    return e.finish() ? settings.fileName : QString();
}

QString TestPdfWriting::tool(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Writes the same two pages once directly and once through Qt, then requires identical layout
// text, the report title, three embedded subset faces, an image with a soft mask, and rendered
// pages that match on all but a few inked pixels.
void TestPdfWriting::directLooksAndReadsAsPainted()
{
    // A picture with a transparent corner, as logos have.
    QImage logo(40, 20, QImage::Format_ARGB32);
    // A 40 by 20 green image whose top-left 10 by 10 corner is made transparent, so the writer has
    // to produce a soft mask, which pdfimages must list below.
    logo.fill(QColor(0, 120, 0));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            logo.setPixelColor(x, y, Qt::transparent);
    const QString logoFile = m_dir.filePath(QStringLiteral("logo.png"));
    QVERIFY(logo.save(logoFile));

    // The 60-point box is too narrow for its sentence and the 30-point box for its number; the
    // checks below expect the sentence cut with an ellipsis and the number replaced by ###.
    const std::vector<RenderedPage> pages{
        page(1,
             {{PageItem::Text, QRectF(40, 40, 400, 20), QStringLiteral("Potrdilo o izvršenih naročilih"),
               &object(QStringLiteral("title"))},
              {PageItem::Text, QRectF(40, 70, 200, 12), QStringLiteral("Žiga Čuk, Dunajska cesta 156 – 1000"),
               &object(QStringLiteral("plain"))},
              {PageItem::Text, QRectF(40, 84, 60, 12), QStringLiteral("Predolgo ime, ki se odreže"),
               &object(QStringLiteral("plain"))},
              {PageItem::Text, QRectF(300, 70, 100, 12), QStringLiteral("1.234.567,89"),
               &object(QStringLiteral("right")), nullptr, true},
              {PageItem::Text, QRectF(300, 84, 30, 12), QStringLiteral("87.000,00"),
               &object(QStringLiteral("right")), nullptr, true},
              {PageItem::Text, QRectF(40, 110, 515, 12), QStringLiteral("Stran 1 od 2"),
               &object(QStringLiteral("centre"))},
              {PageItem::Line, QRectF(40, 130, 515, 0), QString(), &object(QStringLiteral("line"))},
              {PageItem::Box, QRectF(40, 140, 200, 60), QString(), &object(QStringLiteral("box"))},
              {PageItem::Picture, QRectF(300, 140, 120, 80), logoFile, &object(QStringLiteral("picture"))}}),
        page(2, {{PageItem::Text, QRectF(40, 40, 300, 12), QStringLiteral("Opomba: ¼ € § ° ± ß ä"),
                  &object(QStringLiteral("note"))}})};
    const QString direct = write(pages, true, QStringLiteral("direct.pdf"));
    const QString painted = write(pages, false, QStringLiteral("painted.pdf"));
    QVERIFY(!direct.isEmpty() && !painted.isEmpty());
    // The Producer line proves that the second file really came from Qt's writer; otherwise the
    // direct writer would only be compared with itself.
    QVERIFY2(tool(QStringLiteral("pdfinfo"), {painted}).contains(QStringLiteral("Producer:        Qt")),
             "the comparison must be with Qt's own writer");

    const QString text =
        tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), direct, QStringLiteral("-")});
    // With -layout the text keeps its columns, so equal output also means equal placement and
    // alignment, not just the same words.
    QCOMPARE(text,
             tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), painted, QStringLiteral("-")}));
    // Each string covers a case: accented letters, a right-aligned number, a cut sentence and its
    // ellipsis, an overflowing number shown as ###, centred text, and the symbols from the second
    // page.
    for (const char *expected : {"Žiga Čuk", "1.234.567,89", "Predolgo", "…", "###", "Stran 1 od 2", "€ § °"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    // No part of the overflowing 87.000,00 may leak out, not even a prefix.
    QVERIFY2(!text.contains(QStringLiteral("87.0")), qPrintable(text));
    QCOMPARE(
        tool(QStringLiteral("pdfinfo"), {direct}).contains(QStringLiteral("Title:           Potrdilo č")),
        true);

    // Every face embedded as a subset with its characters; the picture with its mask.
    const QStringList fonts =
        tool(QStringLiteral("pdffonts"), {direct}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    // The styles used are regular, bold (title) and italic (note); plain, right and centre share
    // the regular face, so exactly three fonts.
    QCOMPARE(fonts.size(), 3);
    for (const QString &font : fonts)
        QVERIFY2(font.contains(QStringLiteral("CID TrueType      Identity-H       yes yes yes")),
                 qPrintable(font));
    const QString images = tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), direct});
    QVERIFY2(images.contains(QStringLiteral(" image ")) && images.contains(QStringLiteral(" smask ")),
             qPrintable(images));

    // On paper: the same marks in the same places, up to the edges of letters.
    for (const int number : {1, 2}) {
        // pdftoppm draws a single page at 60 dpi in grey; -singlefile makes the output prefix.pgm
        // without a page number in its name.
        const auto render = [&](const QString &pdf, const QString &name) {
            const QString prefix = m_dir.filePath(name);
            tool(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-gray"), QStringLiteral("-f"),
                  QString::number(number), QStringLiteral("-l"), QString::number(number),
                  QStringLiteral("-singlefile"), pdf, prefix});
            return QImage(prefix + QStringLiteral(".pgm"));
        };
        const QImage a = render(direct, QStringLiteral("direct"));
        const QImage b = render(painted, QStringLiteral("painted"));
        // The pixel comparison below walks both images with the same coordinates, so their sizes
        // must match.
        QVERIFY(!a.isNull() && a.size() == b.size());
        // A mark counts as moved when nothing within a pixel of it matches it.
        const auto unmatched = [](const QImage &from, const QImage &to, int x, int y) {
            const int p = qGray(from.pixel(x, y));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (to.valid(x + dx, y + dy) && qAbs(qGray(to.pixel(x + dx, y + dy)) - p) <= 96)
                        return false;
            return true;
        };
        int inked = 0, different = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                // A pixel is inked when it is darker than 200 in either rendering.
                inked += qGray(a.pixel(x, y)) < 200 || qGray(b.pixel(x, y)) < 200;
                // Checked in both directions, so a mark present in only one of the files counts as
                // a difference.
                different += unmatched(a, b, x, y) || unmatched(b, a, x, y);
            }
        // Requires more than 50 inked pixels so that two blank renderings cannot pass.
        QVERIFY(inked > 50);
        // Fewer than one inked pixel in fifty may differ: with 5000 inked pixels, at most 99.
        QVERIFY2(different * 50 < inked, qPrintable(QStringLiteral("page %1: %2 of %3 inked pixels differ")
                                                        .arg(number)
                                                        .arg(different)
                                                        .arg(inked)));
    }
}

void TestPdfWriting::pagesItCannotWriteGoToQt_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("expected");
    // Each row gives a second page whose text the direct writer does not handle, and a part of it
    // pdftotext must still find in the result.
    QTest::newRow("text over several lines")
        << QStringLiteral("prva vrstica\ndruga vrstica") << QStringLiteral("druga vrstica");
    QTest::newRow("a character the face lacks")
        << QStringLiteral("naročilo 注文") << QStringLiteral("naročilo");
    QTest::newRow("a combining mark") << QStringLiteral("c\u030C in s") << QStringLiteral("in s");
}

void TestPdfWriting::pagesItCannotWriteGoToQt()
{
    QFETCH(QString, second);
    QFETCH(QString, expected);
    const std::vector<RenderedPage> pages{
        page(1, {{PageItem::Text, QRectF(40, 40, 300, 12), QStringLiteral("Prva stran"),
                  &object(QStringLiteral("plain"))}}),
        page(2, {{PageItem::Text, QRectF(40, 40, 300, 40), second, &object(QStringLiteral("plain"))}})};
    // Direct writing is asked for, yet the checks below expect Qt's writer to have produced the
    // file.
    const QString file = write(pages, true, QStringLiteral("mixed.pdf"));
    QVERIFY(!file.isEmpty());
    const QString text = tool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    // The first page, which the direct writer could handle, must still be there after the change
    // of writer.
    QVERIFY2(text.contains(QStringLiteral("Prva stran")) && text.contains(expected), qPrintable(text));
    const QString info = tool(QStringLiteral("pdfinfo"), {file});
    // Two pages and Qt as producer show that the whole file, the first page included, came from
    // Qt.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +2\n"))) &&
                 info.contains(QRegularExpression(QStringLiteral("Producer: +Qt"))),
             qPrintable(info));
}

// Pages kept for a change of writer are bounded: a long report is Qt's from its start.
void TestPdfWriting::longDocumentGoesToQt()
{
    std::vector<RenderedPage> pages;
    // Each page gets half of MaxDirectItems plus a footer line, so the three pages together always
    // pass the limit: three halves plus three footers exceed the whole.
    const int perPage = int(PdfExporter::MaxDirectItems / 2);
    for (int number = 1; number <= 3; ++number) {
        std::vector<PageItem> items;
        for (int i = 0; i < perPage; ++i)
            items.push_back({PageItem::Text, QRectF(40 + (i % 50) * 10, 40 + (i / 50) % 70 * 11, 10, 10),
                             QStringLiteral("x"), &object(QStringLiteral("plain"))});
        // A footer at y 820 names its page, so the text check can find every page.
        items.push_back({PageItem::Text, QRectF(40, 820, 200, 12),
                         QStringLiteral("Konec strani %1").arg(number), &object(QStringLiteral("plain"))});
        pages.push_back(page(number, std::move(items)));
    }
    const QString file = write(pages, true, QStringLiteral("long.pdf"));
    QVERIFY(!file.isEmpty());
    const QString info = tool(QStringLiteral("pdfinfo"), {file});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +3\n"))) &&
                 info.contains(QRegularExpression(QStringLiteral("Producer: +Qt"))),
             qPrintable(info));
    const QString text = tool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    // Every footer must appear: no page is lost when the writer changes.
    for (int number = 1; number <= 3; ++number)
        QVERIFY(text.contains(QStringLiteral("Konec strani %1").arg(number)));
}

// The face's tables come from files on the computer; damaged ones must not
// take the program down, only be refused or give some subset.
void TestPdfWriting::damagedFontTablesAreRefused()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Latin);
    QHash<QByteArray, QByteArray> tables;
    // The ten tables read from the installed face are the ones TrueTypeFont::fromTables receives
    // in every round.
    for (const char *tag : {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "cmap", "OS/2", "post", "name"})
        tables.insert(tag, raw.fontTable(tag));
    // The undamaged tables must give a face; otherwise the rounds below would test nothing.
    QVERIFY(TrueTypeFont::fromTables(tables));
    // A fixed seed makes the same 300 rounds repeat on every run.
    QRandomGenerator random(20261213);
    const QList<QByteArray> tags = tables.keys();
    for (int round = 0; round < 300; ++round) {
        // Each round damages a fresh copy of one randomly chosen table, so damage never piles up.
        QHash<QByteArray, QByteArray> damaged = tables;
        QByteArray &table = damaged[tags.at(random.bounded(int(tags.size())))];
        if (round % 3 == 0) {
            // One round in three truncates the table to a random length from 0 to its full size;
            // bounded() excludes its upper limit, hence the plus one.
            table.truncate(random.bounded(int(table.size()) + 1));
        } else {
            // Bytes near the front, where counts and offsets are.
            for (int n = 0; n < 8; ++n)
                table[random.bounded(qMin(int(table.size()), 64 + round * 16))] = char(random.bounded(256));
        }
        const auto face = TrueTypeFont::fromTables(damaged);
        // A refused face passes; an accepted one must survive every call below.
        if (!face)
            continue;
        QList<quint16> glyphs, order;
        QList<char32_t> characters;
        // The sample text mixes accented letters, an fi pair, spaces and digits so mapping,
        // advances and subsetting touch several glyphs.
        face->glyphs(QStringLiteral("Žiga Čuk äöü fi 123"), &glyphs, &characters);
        for (const quint16 g : glyphs)
            face->advance(g);
        face->subset(glyphs, &order);
        // Glyphs 1 to 3 and the last index test the edges of the glyph range; with numGlyphs() of
        // 0 the cast wraps to 65535.
        face->subset({1, 2, 3, quint16(face->numGlyphs() - 1)}, &order);
    }
}

QTEST_MAIN(TestPdfWriting)
#include "tst_pdfwriting.moc"
