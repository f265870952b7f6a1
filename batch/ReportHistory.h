#pragma once

#include "batch/BatchConventions.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>

// The archive of prepared reports in RPTHST: each PDF is packed alone in a
// ZIP archive and kept in one row per kind, day, contract and reference text,
// from which it can be extracted again. While an archive is built or read it
// is the file "Ovo.zip" beside the setting "PDFFile", so one packing or
// retrieval runs at a time per computer.
class ReportHistory
{
public:
    explicit ReportHistory(BatchConventions &run);
    ReportHistory(const ReportHistory &) = delete;
    ReportHistory &operator=(const ReportHistory &) = delete;

    // Packs the PDF into a new "Ovo.zip" and returns its path. A missing PDF
    // is fail-or-log (then the result is empty); an archive that cannot be
    // written throws EError.
    QString ZipPdf(const QString &pdfPath);

    // Stores the archive in the row of the key, replacing the data of an
    // existing row, in one transaction. A failure is rolled back and is
    // fail-or-log with its message; then the result is false.
    // withinTransaction runs inside that transaction with the row's IDRPTHST,
    // for a record that must stand or fall with the row.
    bool SaveToHistory(const QString &kindKey, qint64 contract, const QString &archivePath,
                       const QString &dataType, const QString &referenceText, const QDate &date,
                       const std::function<void(qint64 row)> &withinTransaction = {});

    // Writes the stored PDF of the row (rowNumber when given, else the row of
    // the key) to targetFile, by default the setting "PDFFile", and returns
    // that path. No row or no data is fail-or-log (then the result is empty);
    // a damaged archive or a file that cannot be written throws EError and
    // leaves no part of the PDF behind.
    QString ExtractStoredReport(const QString &kindKey, qint64 contract, const QString &rowNumber,
                                const QString &targetFile, const QString &referenceText, const QDate &date);

    // The IDRPTHST the last extraction read; 0 before one.
    qint64 lastRow() const { return m_lastRow; }

    // IDRPTHST of the row of the key; 0 when there is none. The kind key must
    // be a number.
    static qint64 FindRow(const QString &kindKey, qint64 contract, const QString &referenceText,
                          const QDate &date);

private:
    QString archivePath() const;

    BatchConventions &m_run;
    qint64 m_lastRow = 0;
};
