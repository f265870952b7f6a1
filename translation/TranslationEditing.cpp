/*
 * Builds and runs the translators' window's statements against the named database, one
 * Database::require call per method. Reads return nothing or empty lists on empty ids instead of
 * querying. Writes run in a fixed order: a saved text is followed by its form's change-date
 * statement, and deletions remove data rows before the rows they refer to. The list statement and
 * its ORDER BY suffix are only built here, for the caller to bind and run.
 */
#include "translation/TranslationEditing.h"

#include "base/HostContext.h"
#include "base/SqlLiterals.h"
#include "data/Database.h"
#include "translation/TranslationStore.h"

#include <QSqlQuery>

namespace {

// Wraps the SqlEscape result in single quotes, so a value always enters a statement as a string
// literal.
QString quoted(const QString &text)
{
    return QLatin1Char('\'') + SqlEscape(text) + QLatin1Char('\'');
}

// Removes only the first ampersand: "&Save" gives "Save", and "A&&B" gives "A&B".
QString withoutFirstAmpersand(QString text)
{
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    if (at >= 0)
        text.remove(at, 1);
    return text;
}

} // namespace

TranslationEditing::TranslationEditing(QString databaseName) : m_databaseName(std::move(databaseName)) {}

std::optional<TranslationEditing::Text> TranslationEditing::text(const QString &formId, const QString &key,
                                                                 const QString &language) const
{
    // The form id is concatenated unquoted, so an empty one would leave the comparison without a
    // value; it returns nothing before any query.
    if (formId.isEmpty())
        return std::nullopt;
    QSqlQuery q =
        Database::require(m_databaseName)
            .execute(QStringLiteral("select b.OrgText, a.TranslText, b.id_prevod_org from Prevod_data "
                                    "a, Prevod_org b  where a.id_prevod_org=b.id_prevod_org and "
                                    "a.id_prevoda=") +
                     formId + QStringLiteral(" and a.Name=") + quoted(key) +
                     QStringLiteral(" and koda_jezika=") + quoted(language));
    // Only the first matching row is read; no row means the key has no text for that form and
    // language.
    if (!q.next())
        return std::nullopt;
    // Column order of the select gives source, translation and source id.
    return Text{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

QStringList TranslationEditing::suggestions(const QString &sourceId, const QString &source,
                                            const QString &translation) const
{
    // Same guard as text(): the source id enters the statement unquoted.
    if (sourceId.isEmpty())
        return {};
    // Both values lose their first ampersand before comparison, so a source "&Open" is looked for
    // as "Open".
    QSqlQuery q =
        Database::require(m_databaseName)
            .execute(QStringLiteral("select Distinct Transltext from Prevod_data where ID_PREVOD_ORG in "
                                    "(select id_prevod_org from prevod_org where id_prevod_org<>") +
                     sourceId + QStringLiteral(" and orgtext=") + quoted(withoutFirstAmpersand(source)) +
                     QStringLiteral(" and transltext<>") + quoted(withoutFirstAmpersand(translation)) +
                     QLatin1Char(')'));
    QStringList result;
    while (q.next())
        result << q.value(0).toString();
    return result;
}

QString TranslationEditing::formName(const QString &formId) const
{
    if (formId.isEmpty())
        return {};
    // The program name is not needed for a lookup of FormName by id in prevod_forme, so the store
    // gets an empty one.
    return TranslationStore(m_databaseName, QString())
        .lookup(QStringLiteral("prevod_forme"), QStringLiteral("FormName"),
                QStringLiteral("id_prevoda=") + formId);
}

void TranslationEditing::save(const QString &formId, const QString &key, const QString &language,
                              const QString &translation) const
{
    Database &db = Database::require(m_databaseName);
    db.execute(QStringLiteral("update prevod_data set TranslText=") + quoted(translation) +
               QStringLiteral(", Translated='Y' where id_prevoda=") + formId + QStringLiteral(" and Name=") +
               quoted(key) + QStringLiteral(" and koda_jezika=") + quoted(language));
    // The change date is written only after the text update, using the statement for the host's
    // current dialect.
    db.execute(TranslationStore::changeDateStatement(formId, HostContext::currentDialect()));
}

void TranslationEditing::deleteText(const QString &sourceId) const
{
    Database &db = Database::require(m_databaseName);
    // Data rows pointing at the source row go first, so none is left referring to a removed source
    // row.
    db.execute(QStringLiteral("delete from prevod_data where id_prevod_org=") + sourceId);
    db.execute(QStringLiteral("delete from prevod_org where id_prevod_org=") + sourceId);
}

void TranslationEditing::clearForm(const QString &formId) const
{
    Database &db = Database::require(m_databaseName);
    // Data rows, then source rows, then the form row; the table names are fixed literals and only
    // the form id is inserted.
    for (const char *table : {"prevod_data", "prevod_org", "prevod_forme"})
        db.execute(QStringLiteral("delete from %1 where id_prevoda=%2").arg(QLatin1String(table), formId));
}

QString TranslationEditing::orderBy(const QString &field)
{
    // Only the comparison is upper-cased; the field keeps its case: "orgtext" gives " ORDER BY
    // b.orgtext", "Name" gives " ORDER BY a.Name".
    const QString f = field.toUpper();
    // The source text and its id are columns of the source row.
    const bool source = f == QLatin1String("ORGTEXT") || f == QLatin1String("ID_PREVOD_ORG");
    return QStringLiteral(" ORDER BY ") + (source ? QStringLiteral("b.") : QStringLiteral("a.")) + field;
}

QStringList TranslationEditing::listStatement(const QString &orderBy)
{
    // Each string is one line of the statement; :FORMA, :JEZIK and :TRANS stay for the caller to
    // bind, and :TRANS chooses between translated and untranslated rows.
    QStringList lines{
        QStringLiteral("select a.Name, b.OrgText, a.TranslText, b.id_prevod_org from prevod_data a, "
                       "prevod_org b"),
        QStringLiteral("where "),
        QStringLiteral("a.id_prevod_org=b.id_prevod_org and"),
        QStringLiteral("a.id_prevoda=:FORMA and "),
        QStringLiteral("a.koda_jezika=:JEZIK and"),
        QStringLiteral("a.Translated=:TRANS")};
    // An empty suffix leaves the list in the database's own order.
    if (!orderBy.isEmpty())
        lines << orderBy;
    return lines;
}

QList<QPair<QString, QString>> TranslationEditing::languages() const
{
    QSqlQuery q =
        Database::require(m_databaseName)
            .execute(QStringLiteral("select koda_jezika, opis from Prevod_Jeziki order by koda_jezika"));
    QList<QPair<QString, QString>> result;
    while (q.next())
        result.append({q.value(0).toString(), q.value(1).toString()});
    return result;
}

void TranslationEditing::insertLanguage(const QString &code, const QString &description) const
{
    // Code and description are bound as parameters rather than quoted into the text.
    Database::require(m_databaseName)
        .execute(QStringLiteral("insert into Prevod_jeziki (koda_jezika, opis) values (:KODA, :OPIS)"),
                 {{QStringLiteral("KODA"), code}, {QStringLiteral("OPIS"), description}});
}

void TranslationEditing::updateLanguage(const QString &code, const QString &description) const
{
    Database::require(m_databaseName)
        .execute(QStringLiteral("update Prevod_jeziki\nset opis=:OPIS\nwhere Koda_jezika=:KODA"),
                 {{QStringLiteral("OPIS"), description}, {QStringLiteral("KODA"), code}});
}
