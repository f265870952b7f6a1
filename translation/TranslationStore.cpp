/*
 * Builds SQL text for the translation tables and runs it on the named database connection. Values
 * pass through quoted, while ids enter statements as bare text. Reads go through lookup, which
 * turns both a missing row and a failed statement into an empty string; execute and formTexts let
 * database errors reach the caller. Writers take new ids from counter before inserting.
 * recordSource, insertUntranslated, translatedText and translationState expect an id that formId
 * or insertForm returned.
 */
#include "translation/TranslationStore.h"

#include "base/SqlLiterals.h"
#include "data/Database.h"
#include "shell/DbShortcuts.h"

#include <QDateTime>
#include <QSqlQuery>

namespace {

// Wraps the escaped text in apostrophes to make an SQL string literal; ids are appended without
// it.
QString quoted(const QString &text)
{
    return QLatin1Char('\'') + SqlEscape(text) + QLatin1Char('\'');
}

} // namespace

TranslationStore::TranslationStore(QString databaseName, QString programName)
    : m_databaseName(std::move(databaseName)), m_programName(std::move(programName))
{
}

QString TranslationStore::lookup(const QString &table, const QString &column, const QString &where) const
{
    // Errors are swallowed here, so a missing database, a bad statement and an empty result all
    // end in the empty string below.
    try {
        QSqlQuery q = Database::require(m_databaseName)
                          .execute(QStringLiteral("Select ") + column + QStringLiteral(" from ") + table +
                                   QStringLiteral(" where ") + where);
        if (q.next())
            return q.value(0).toString();
    } catch (const std::exception &) {
    }
    return {};
}

void TranslationStore::execute(const QString &sql) const
{
    Database::require(m_databaseName).execute(sql);
}

QString TranslationStore::languageText(const QString &language) const
{
    return lookup(QStringLiteral("prevod_jeziki"), QStringLiteral("opis"),
                  QStringLiteral("koda_jezika=") + quoted(language));
}

// Form and program names must match exactly, unlike deleteForm and generate, which compare
// right-trimmed upper-case text; a form stored as 'main' is not found here for 'MAIN'.
QString TranslationStore::formId(const QString &formName) const
{
    return lookup(QStringLiteral("prevod_forme"), QStringLiteral("id_prevoda"),
                  QStringLiteral("Formname=") + quoted(formName) + QStringLiteral(" and ProgramName=") +
                      quoted(m_programName));
}

QString TranslationStore::insertForm(const QString &formName) const
{
    // The id comes from the counter rather than from the insert, so it is known before the row
    // exists and is returned for the caller's later inserts.
    const QString id = counter(QStringLiteral("Prevod_forme"));
    execute(QStringLiteral("insert into prevod_forme (id_prevoda, Formname, ProgramName) values (") + id +
            QStringLiteral(", ") + quoted(formName) + QStringLiteral(", ") + quoted(m_programName) +
            QLatin1Char(')'));
    return id;
}

QMap<QString, QString> TranslationStore::formTexts(const QString &formName, const QString &language) const
{
    // The form name is compared upper-cased but the program exactly. The language test sits in the
    // join, not in WHERE, so source texts without a row for that language still come back, with
    // null D columns.
    const QString sql =
        QStringLiteral(
            "SELECT F.PROGRAMNAME, F.FORMNAME, D.NAME, O.ORGTEXT, D.KODA_JEZIKA, D.TRANSLTEXT\n"
            "FROM PREVOD_FORME F\n"
            " JOIN PREVOD_ORG O ON F.ID_PREVODA=O.ID_PREVODA \n"
            " LEFT OUTER JOIN PREVOD_DATA D ON O.ID_PREVOD_ORG = D.ID_PREVOD_ORG AND D.KODA_JEZIKA=") +
        quoted(language) + QStringLiteral("\nWHERE F.PROGRAMNAME=") + quoted(m_programName) +
        QStringLiteral(" AND Upper(F.FORMNAME)=") + quoted(formName.toUpper()) +
        QStringLiteral("\nORDER BY F.PROGRAMNAME, F.FORMNAME, O.NAME");
    QMap<QString, QString> texts;
    QSqlQuery q = Database::require(m_databaseName).execute(sql);
    while (q.next()) {
        // The name comes from the language's row: a source text without one
        // has no key here and is looked up one by one.
        const QString name = q.value(2).toString();
        const QString translation = q.value(5).toString();
        // An empty translation falls back to ORGTEXT: ORGTEXT 'Save' with TRANSLTEXT empty or null
        // maps the name to 'Save'. For a repeated name, the later row in the ORDER BY replaces the
        // earlier one.
        texts.insert(name, translation.isEmpty() ? q.value(3).toString() : translation);
    }
    return texts;
}

QString TranslationStore::changeDate(const QString &formId) const
{
    // Without an id the statement would end in 'id_prevoda=' and fail, so an unregistered form
    // returns at once.
    if (formId.isEmpty())
        return {};
    try {
        QSqlQuery q =
            Database::require(m_databaseName)
                .execute(QStringLiteral("Select dt_change from prevod_forme where id_prevoda=") + formId);
        if (q.next())
            return dateText(q.value(0));
    } catch (const std::exception &) {
    }
    return {};
}

QString TranslationStore::changeDateStatement(const QString &formId, const QString &dialect)
{
    // Any casing of DB2 ('db2' too) selects CURRENT TIMESTAMP, and every other dialect gets
    // SYSDATE; the statement is only returned, not run.
    const QString now = dialect.compare(QLatin1String("DB2"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral("CURRENT TIMESTAMP")
                            : QStringLiteral("SYSDATE");
    return QStringLiteral("update prevod_forme set dt_change=") + now + QStringLiteral(" where id_prevoda=") +
           formId;
}

QString TranslationStore::translatedText(const QString &formId, const QString &key,
                                         const QString &language) const
{
    if (formId.isEmpty())
        return {};
    // Only rows marked 'Y' count, so a row written by insertUntranslated yields the same empty
    // string as a missing one.
    return lookup(QStringLiteral("prevod_data"), QStringLiteral("TranslText"),
                  QStringLiteral("id_prevoda=") + formId + QStringLiteral(" and name=") + quoted(key) +
                      QStringLiteral(" and koda_jezika=") + quoted(language) +
                      QStringLiteral(" and translated='Y'"));
}

QString TranslationStore::translationState(const QString &formId, const QString &key,
                                           const QString &language) const
{
    if (formId.isEmpty())
        return {};
    return lookup(QStringLiteral("prevod_data"), QStringLiteral("translated"),
                  QStringLiteral("id_prevoda=") + formId + QStringLiteral(" and Name=") + quoted(key) +
                      QStringLiteral(" and koda_jezika=") + quoted(language));
}

QString TranslationStore::recordSource(const QString &formId, const QString &key, const QString &text) const
{
    // An existing source row for the form and key is reused as it is; its ORGTEXT is not updated
    // to the new text.
    const QString found =
        lookup(QStringLiteral("Prevod_org"), QStringLiteral("id_prevod_org"),
               QStringLiteral("id_prevoda=") + formId + QStringLiteral(" and name=") + quoted(key));
    if (!found.isEmpty())
        return found;
    const QString id = counter(QStringLiteral("Prevod_org"));
    execute(QStringLiteral("insert into prevod_org (id_prevoda, id_prevod_org, name, orgtext) values (") +
            formId + QStringLiteral(", ") + id + QStringLiteral(", ") + quoted(key) + QStringLiteral(", ") +
            quoted(text) + QLatin1Char(')'));
    return id;
}

void TranslationStore::insertUntranslated(const QString &formId, const QString &sourceId, const QString &key,
                                          const QString &text, const QString &language) const
{
    // An empty sourceId becomes NULL so the value list keeps its seven entries. The text is stored
    // with Translated 'N', which translatedText ignores.
    const QString id = counter(QStringLiteral("Prevod_data"));
    execute(QStringLiteral("insert into prevod_data (id_prevoda, id_prevod_org, id_prevod_data, name, "
                           "TranslText, Translated, koda_jezika) values (") +
            formId + QStringLiteral(", ") + (sourceId.isEmpty() ? QStringLiteral("NULL") : sourceId) +
            QStringLiteral(", ") + id + QStringLiteral(", ") + quoted(key) + QStringLiteral(", ") +
            quoted(text) + QStringLiteral(", 'N', ") + quoted(language) + QLatin1Char(')'));
}

void TranslationStore::deleteForm(const QString &formName) const
{
    // Right-trimmed upper-case comparison finds the form whatever the case or trailing blanks of
    // the stored names; with no match nothing is deleted.
    const QString id =
        lookup(QStringLiteral("prevod_forme"), QStringLiteral("id_prevoda"),
               QStringLiteral("RTrim(Upper(Programname))=") + quoted(m_programName.toUpper()) +
                   QStringLiteral(" and RTrim(Upper(formname))=") + quoted(formName.toUpper()));
    if (id.isEmpty())
        return;
    // Rows referring to the form go first and the form row last. Each table has its own try, so
    // one failing delete does not stop the others.
    for (const char *table : {"prevod_data", "prevod_org", "prevod_forme"}) {
        try {
            execute(QStringLiteral("DELETE FROM %1 WHERE id_prevoda=%2").arg(QLatin1String(table), id));
        } catch (const std::exception &) {
        }
    }
}

void TranslationStore::deleteAll() const
{
    // Has no WHERE and no program condition, so the three tables are emptied for every program,
    // child tables first.
    for (const char *table : {"prevod_data", "prevod_org", "prevod_forme"}) {
        try {
            execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        } catch (const std::exception &) {
        }
    }
}

QString TranslationStore::counter(const QString &name)
{
    return NextKey(name, true);
}

QString TranslationStore::dateText(const QVariant &value)
{
    // Tries a native date-time first and then the trimmed text parsed as an ISO date. Text that is
    // neither comes back trimmed but otherwise unchanged.
    if (value.isNull())
        return {};
    QDateTime dt = value.toDateTime();
    if (!dt.isValid())
        dt = QDateTime::fromString(value.toString().trimmed(), Qt::ISODate);
    if (!dt.isValid())
        return value.toString().trimmed();
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
