/*
 * Writes the detail rows as fixed-width text: begin sizes the columns from the detail field
 * objects and opens the file, writeRow writes one padded line per record, and finish closes the
 * file.
 */
#include "printengine/RecordsExporter.h"

#include "printengine/SeparatedValuesExporter.h"

bool RecordsExporter::begin(const RunInfo &info)
{
    Exporter::begin(info);
    m_widths.clear();
    m_right.clear();
    if (info.report) {
        for (const ReportObject *o : info.report->detailFields()) {
            // A column holds one character per 5 points of field width, at least 1: a 62-point
            // field gives 12 characters.
            m_widths << qMax(1, int(o->width / 5));
            m_right << bool(o->alignment & Qt::AlignRight);
        }
    }
    m_file.setFileName(m_settings.fileName);
    // Truncate starts the file empty when it already exists.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("Cannot write %1: %2").arg(m_settings.fileName, m_file.errorString()));
    return true;
}

bool RecordsExporter::writeRow(const QList<FormulaValue> &values, const QStringList &texts)
{
    QString line;
    for (int i = 0; i < values.size(); ++i) {
        const QString c =
            SeparatedValuesExporter::cell(values[i], texts.value(i), m_settings.useReportNumberFormat);
        // Values beyond the known columns get 12 characters, aligned left.
        const int w = m_widths.value(i, 12);
        // Longer text is cut to the column width and shorter text padded to it.
        line += m_right.value(i) ? c.left(w).rightJustified(w) : c.left(w).leftJustified(w);
    }
    // Trailing padding is removed, and each line ends with CR LF in UTF-8.
    while (line.endsWith(u' '))
        line.chop(1);
    if (m_file.write((line + QStringLiteral("\r\n")).toUtf8()) < 0)
        return fail(QStringLiteral("Cannot write %1: %2").arg(m_settings.fileName, m_file.errorString()));
    return true;
}

bool RecordsExporter::finish()
{
    if (!m_file.isOpen())
        return fail(QStringLiteral("The file was not started"));
    m_file.close();
    return true;
}
