/*
 * Reads and changes the catalogue tables KATEGORIJE and POROCILA. Two long-lived TLangQuery
 * members hold the category and report lists: readCategories and readReports replace their one
 * condition and select, and the reread methods select again with that condition kept. Inserts take
 * their key through CatalogueIds::InsertWithNextId and build the statement inside its callback, so
 * a retry rebuilds the statement with the new key. Activity log rows go through the global data
 * module D, which must exist before any logging call.
 */
#include "catalogue/CatalogueStore.h"

#include "base/Errors.h"
#include "base/LogFiles.h"
#include "base/SqlLiterals.h"
#include "catalogue/CatalogueIds.h"
#include "shell/Data.h"

namespace {
const QString Categories = QStringLiteral("KATEGORIJE");
const QString Reports = QStringLiteral("POROCILA");
const QString CategoryKey = QStringLiteral("ID_KATEGORIJA");
const QString ReportKey = QStringLiteral("ID_POROCILA");

// Throws EError instead of dereferencing a null D when logging runs before the main data module
// has been created.
TD &dataModule()
{
    if (!D)
        throw EError(QStringLiteral("Glavni podatkovni modul ni ustvarjen."));
    return *D;
}
} // namespace

CatalogueStore::CatalogueStore()
{
    for (TLangQuery *q : {&m_categories, &m_reports})
        q->setColumns(QStringLiteral("*"));
    m_categories.setFromClause(Categories);
    m_categories.setTables(Categories);
    m_categories.setOrderByClause(QStringLiteral("id_kategorija"));
    m_reports.setFromClause(Reports);
    m_reports.setTables(Reports);
    m_reports.setOrderByClause(QStringLiteral("Stevilka_por, naslov_por"));
}

void CatalogueStore::readCategories(const QString &programId)
{
    m_categories.ClearConditions();
    // The program id is text, so its apostrophes are doubled by SqlEscape; keys elsewhere are
    // passed as plain numbers.
    m_categories.AddCondition(QString(), QStringLiteral("PROGRAM"), QLatin1Char('S'), SqlEscape(programId));
    m_categories.Select();
}

void CatalogueStore::readReports(qint64 categoryId)
{
    m_reports.ClearConditions();
    m_reports.AddCondition(QString(), CategoryKey, QLatin1Char('N'), QString::number(categoryId));
    m_reports.Select();
}

// The condition from the last readCategories stays in place, so the same program's categories are
// selected again.
void CatalogueStore::rereadCategories()
{
    m_categories.Select();
}

void CatalogueStore::rereadReports()
{
    m_reports.Select();
}

qint64 CatalogueStore::addCategory(const QString &name, const QString &programId)
{
    // true: categories always take their keys from the users' range, starting at 10000001.
    return CatalogueIds::InsertWithNextId(Categories, CategoryKey, true, [&](qint64 id) {
        TLangQuery insert;
        insert.setTables(Categories);
        insert.AddField(CategoryKey, QString::number(id), false);
        insert.AddField(QStringLiteral("OPIS_KATEGORIJE"), SqlEscape(name), true);
        insert.AddField(QStringLiteral("PROGRAM"), SqlEscape(programId), true);
        insert.ExecInsert();
    });
}

void CatalogueStore::renameCategory(qint64 categoryId, const QString &name)
{
    TLangQuery update;
    update.setTables(Categories);
    update.AddField(QStringLiteral("OPIS_KATEGORIJE"), SqlEscape(name), true);
    update.AddCondition(QString(), CategoryKey, QLatin1Char('N'), QString::number(categoryId));
    update.ExecUpdate();
}

void CatalogueStore::logCategoryActivity(qint64 categoryId, const QString &code)
{
    TD &d = dataModule();
    // The sequence is open, log, close: the activity source is opened on the category's row by
    // key, LogActivity records it through d.Act, and the source is then closed again.
    d.OpenActivitySource(Categories, CategoryKey + QLatin1Char('=') + QString::number(categoryId));
    d.LogActivity(d.Act, code, CategoryKey, Categories);
    d.CloseActivitySource();
}

QString CatalogueStore::deleteRefusal()
{
    return QStringLiteral("Ne morem brisati poročila. Morda obstajajo definirani parametri.");
}

void CatalogueStore::deleteReport(qint64 reportId)
{
    TLangQuery remove;
    remove.setTables(Reports);
    remove.AddCondition(QString(), ReportKey, QLatin1Char('N'), QString::number(reportId));
    // Any failure becomes EDatabaseError with the single deleteRefusal() message, whatever reason
    // the database gave.
    try {
        remove.ExecDelete();
    } catch (const std::exception &error) {
        // Most often the report still has parameters, which the database
        // protects; the log keeps the database's own reason.
        throw EDatabaseError(deleteRefusal(), deleteRefusal() + QLatin1Char('\n') + ErrorLogMessage(error));
    }
}

void CatalogueStore::logReportActivity(DataSet &report, const QString &code)
{
    dataModule().LogActivity(report, code, ReportKey, Reports);
}

namespace {

// Shared by insertReport and updateReport, so both write the same columns with the same trimming.
void assignReport(TLangQuery &change, const ReportDefinition &report)
{
    // Every text as a literal with its apostrophes doubled: a title such as
    // "Pregled 'A'" must not end the literal early.
    change.AddField(QStringLiteral("STEVILKA_POR"), QString::number(report.number), false);
    change.AddField(QStringLiteral("NASLOV_POR"), SqlEscape(report.title.trimmed()), true);
    change.AddField(QStringLiteral("DATOTEKA_POR"), SqlEscape(report.file.trimmed()), true);
    change.AddField(QStringLiteral("OPIS_POROCILA"), SqlEscape(report.description.trimmed()), true);
    change.AddField(QStringLiteral("FILTER_POROCILA"), SqlEscape(report.filter.trimmed()), true);
}

void logReportChange(qint64 reportId, const QString &code)
{
    TD &d = dataModule();
    d.OpenActivitySource(Reports, ReportKey + QLatin1Char('=') + QString::number(reportId));
    d.LogActivity(d.Act, code, ReportKey, Reports);
    d.CloseActivitySource();
}

} // namespace

qint64 CatalogueStore::insertReport(qint64 categoryId, bool standardRange, const ReportDefinition &report)
{
    // The caller's standardRange is inverted because InsertWithNextId expects userRange.
    const qint64 id = CatalogueIds::InsertWithNextId(Reports, ReportKey, !standardRange, [&](qint64 id) {
        TLangQuery insert;
        insert.setTables(Reports);
        insert.AddField(ReportKey, QString::number(id), false);
        insert.AddField(CategoryKey, QString::number(categoryId), false);
        assignReport(insert, report);
        insert.ExecInsert();
    });
    // Logged only after the insert returns, so the key that finally succeeded is the one recorded.
    logReportChange(id, QStringLiteral("+"));
    return id;
}

void CatalogueStore::updateReport(qint64 reportId, const ReportDefinition &report)
{
    TLangQuery update;
    update.setTables(Reports);
    // Writes every definition column but never the key or the category, so a report stays in its
    // category.
    assignReport(update, report);
    update.AddCondition(QString(), ReportKey, QLatin1Char('N'), QString::number(reportId));
    update.ExecUpdate();
    // The activity source is opened by key after the update, so the logged row is the changed one.
    logReportChange(reportId, QStringLiteral("^"));
}

void CatalogueStore::deleteWorkRows(const QString &computer)
{
    Query remove;
    // The computer name is escaped inside the quoted literal so that an apostrophe in it cannot
    // end the string.
    remove.setSql(QStringLiteral("delete from report_sql where computer='") + SqlEscape(computer) +
                  QLatin1Char('\''));
    remove.execSql();
}
