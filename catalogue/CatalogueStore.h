#pragma once

#include "data/LangQuery.h"

#include <QString>

class DataSet;

// One POROCILA row as the report definition editor writes it. Texts are
// trimmed and written as NULL when empty.
struct ReportDefinition
{
    int number = 0;      // STEVILKA_POR, 0 to 999
    QString title;       // NASLOV_POR
    QString file;        // DATOTEKA_POR, relative to the report directory
    QString description; // OPIS_POROCILA: the preparatory script
    QString filter;      // FILTER_POROCILA
};

// The report catalogue's tables as the catalogue window, the definition
// editor and the unattended run read and change them: the categories of a
// program, the reports of a category and the work rows that preparatory
// scripts leave in REPORT_SQL. Changes are built by the statement-building
// query, so that the SQL logs record them; the activity log rows are written
// by the main data module D. Nothing here shows a window: errors are thrown.
class CatalogueStore
{
public:
    CatalogueStore();
    CatalogueStore(const CatalogueStore &) = delete;
    CatalogueStore &operator=(const CatalogueStore &) = delete;

    // The lists as the catalogue shows them: categories by key, reports by
    // number and then title; every column of their tables.
    TLangQuery &categories() { return m_categories; }
    TLangQuery &reports() { return m_reports; }
    void readCategories(const QString &programId);
    void readReports(qint64 categoryId);
    // The same list again, for rows that others have changed meanwhile.
    void rereadCategories();
    void rereadReports();

    // Adds the category under the next key of the users' range and answers it.
    qint64 addCategory(const QString &name, const QString &programId);
    void renameCategory(qint64 categoryId, const QString &name);
    // The activity log's row of a change to the category: "+" added, "^" renamed.
    void logCategoryActivity(qint64 categoryId, const QString &code);

    // Throws EDatabaseError with deleteRefusal() as its message when the
    // database keeps the report.
    void deleteReport(qint64 reportId);
    static QString deleteRefusal();
    // The activity log's row of a change to a report ("-" deleted), made from
    // a data set on the report's row with every column of POROCILA, such as
    // the report list: the row is recorded as it was before the change.
    void logReportActivity(DataSet &report, const QString &code);

    // Adds the report to the category under the next key of the standard
    // range or the users' and answers it; records "+" in the activity log.
    qint64 insertReport(qint64 categoryId, bool standardRange, const ReportDefinition &report);
    // Every column but the key and the category; records "^".
    void updateReport(qint64 reportId, const ReportDefinition &report);

    // The preparatory scripts' work rows of the computer, which a run leaves behind.
    void deleteWorkRows(const QString &computer);

private:
    TLangQuery m_categories;
    TLangQuery m_reports;
};
