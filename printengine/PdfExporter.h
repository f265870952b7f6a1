#pragma once

#include "printengine/Exporter.h"

#include <QPainter>
#include <QPdfWriter>
#include <memory>
#include <vector>

class DirectPdfWriter;

// PDF: written directly while every page is plain text, lines, boxes and
// pictures, which is what reports are, and the document is not long; from
// the first page that is not, through QPdfWriter, one page written as soon
// as it is finished.
class PdfExporter : public Exporter
{
public:
    PdfExporter();
    ~PdfExporter() override;

    bool begin(const RunInfo &info) override;
    bool writePage(const RenderedPage &page) override;
    bool finish() override;

    // Off: every document goes through QPdfWriter (to compare the two).
    static void setDirectWriting(bool on);
    // The items of a document written directly at most; a longer one goes through QPdfWriter.
    static constexpr std::size_t MaxDirectItems = 10000;

private:
    bool startPainting();
    bool paint(const RenderedPage &page);

    std::unique_ptr<DirectPdfWriter> m_direct;
    // The pages written directly so far, for QPdfWriter when a later page needs it.
    std::vector<RenderedPage> m_directPages;
    std::size_t m_directItems = 0;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
};
