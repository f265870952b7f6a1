/*
 * Writes the rendered pages of a run to a PDF file by one of two routes. Pages first go to a
 * DirectPdfWriter and are also kept in memory. The first page that the direct writer refuses, or
 * that pushes the item count past MaxDirectItems, switches the run to QPdfWriter: the kept pages
 * are replayed, and each later page is painted as it arrives. finish either saves the direct
 * writer's bytes in one write or ends the painter; begin must run before any page.
 */
#include "printengine/PdfExporter.h"

#include "printengine/DirectPdfWriter.h"
#include "printengine/PageRenderer.h"

#include <QFile>
#include <QPageSize>
#include <QSaveFile>

#include <atomic>

namespace {
// Shared by every exporter and read only in begin, so a change applies to the next document, not
// to one already being written.
std::atomic_bool directWriting{true};
const QString Creator = QStringLiteral("rpe32 print engine");
} // namespace

PdfExporter::PdfExporter() = default;
PdfExporter::~PdfExporter() = default;

void PdfExporter::setDirectWriting(bool on)
{
    directWriting = on;
}

bool PdfExporter::begin(const RunInfo &info)
{
    Exporter::begin(info);
    {
        // The probe checks the path before the report runs, so a bad file name fails here rather
        // than after all pages are made. Opening for write creates or truncates the file.
        QFile probe(m_settings.fileName);
        if (!probe.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("Cannot write %1: %2").arg(m_settings.fileName, probe.errorString()));
    }
    m_directPages.clear();
    m_directItems = 0;
    m_painter.reset();
    m_writer.reset();
    if (directWriting)
        m_direct = std::make_unique<DirectPdfWriter>();
    else
        m_direct.reset();
    // With direct writing on, no QPdfWriter exists until a page forces one, and begin succeeds at
    // once.
    return m_direct || startPainting();
}

bool PdfExporter::startPainting()
{
    m_writer = std::make_unique<QPdfWriter>(m_settings.fileName);
    // One device unit is one point, so report coordinates need no scaling.
    m_writer->setResolution(72);
    // The page size comes from the run info in points and the margins are zero, so report
    // coordinates map onto the page unchanged.
    m_writer->setPageSize(QPageSize(QSizeF(m_info.pageWidth, m_info.pageHeight), QPageSize::Point));
    m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    m_writer->setTitle(m_info.title);
    m_writer->setCreator(Creator);
    return true;
}

bool PdfExporter::paint(const RenderedPage &page)
{
    // The painter is begun on the first painted page, which QPdfWriter already has open; each
    // later page needs newPage first.
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_writer.get()))
            return fail(QStringLiteral("Cannot start the PDF file %1").arg(m_settings.fileName));
        m_painter->setRenderHint(QPainter::Antialiasing, false);
    } else if (!m_writer->newPage()) {
        return fail(QStringLiteral("Cannot add a page to %1").arg(m_settings.fileName));
    }
    // The font scale is 1.0 because at 72 dpi one device unit is already one point.
    PageRenderer::draw(*m_painter, page, 1.0);
    return true;
}

bool PdfExporter::writePage(const RenderedPage &page)
{
    // A page outside the chosen range is dropped and counts as success.
    if (!pageInRange(page.number))
        return true;
    if (m_direct) {
        // A long document goes to QPdfWriter, which keeps no page once written:
        // the pages kept for a change of writer are bounded.
        m_directItems += page.items.size();
        // Items are counted before addPage, so the page that takes the total past the limit goes
        // through QPdfWriter even if the direct writer could take it. Example: with pages of 4000
        // items, the third page brings the total to 12000, which is more than 10000, and switches
        // the route.
        if (m_directItems <= MaxDirectItems && m_direct->addPage(page)) {
            m_directPages.push_back(page);
            return true;
        }
        // From here on Qt writes the document, from its first page.
        m_direct.reset();
        if (!startPainting())
            return false;
        // The kept pages are replayed in their first order, so QPdfWriter's document starts at
        // page one.
        for (const RenderedPage &earlier : m_directPages)
            if (!paint(earlier))
                return false;
        m_directPages.clear();
    }
    return paint(page);
}

bool PdfExporter::finish()
{
    if (m_direct) {
        // The whole document is built in memory. QSaveFile writes it to a temporary file and puts
        // it in place only when commit succeeds.
        const QByteArray bytes =
            m_direct->document(m_info.title, Creator, m_info.pageWidth, m_info.pageHeight);
        m_direct.reset();
        m_directPages.clear();
        QSaveFile file(m_settings.fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            return fail(QStringLiteral("Cannot write %1: %2").arg(m_settings.fileName, file.errorString()));
        return true;
    }
    if (!m_writer)
        return fail(QStringLiteral("The PDF file was not started"));
    if (!m_painter) {
        // A report without pages in range still gives a valid, empty document.
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_writer.get()))
            return fail(QStringLiteral("Cannot start the PDF file %1").arg(m_settings.fileName));
    }
    // The painter and writer are released even when end fails. A second finish then reports that
    // the file was not started.
    const bool ok = m_painter->end();
    m_painter.reset();
    m_writer.reset();
    if (!ok)
        return fail(QStringLiteral("Cannot finish the PDF file %1").arg(m_settings.fileName));
    return true;
}
