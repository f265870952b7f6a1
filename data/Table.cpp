/*
 * Loads a whole table into the data set and inserts one new row at a time. open() runs a SELECT of
 * every column, optionally narrowed by the filter, reads the result into field definitions and
 * rows, and hands them to the data set. append() starts an insert on an open table. post() turns
 * the new row's non-null values into a parameterised INSERT and calls endInsert whether the
 * statement succeeds or throws. cancel() calls endInsert without writing anything.
 */
#include "data/Table.h"

#include "base/Errors.h"

#include <QSqlQuery>

Table::Table(QObject *parent) : DataSet(parent) {}

void Table::open()
{
    // Closing first lets open() be called again on a table that is already open.
    if (active())
        close();
    Database *db = &Database::require(m_databaseName);
    QString sql = QStringLiteral("SELECT * FROM ") + m_tableName;
    // The filter is used only while m_filtered is set and the filter has text. It goes in
    // parentheses as given, e.g. "a = 1 OR b = 2" on table t gives "SELECT * FROM t WHERE (a = 1
    // OR b = 2)".
    if (m_filtered && !m_filter.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE (") + m_filter + QLatin1Char(')');
    QSqlQuery q = db->execute(sql);
    QList<FieldDef> defs;
    QList<QVector<QVariant>> rows;
    readResult(*db, q, defs, rows);
    // finish() tells the driver no more rows will be fetched, once everything has been read and
    // before the rows are handed on.
    q.finish();
    setResult(defs, std::move(rows));
}

void Table::append()
{
    if (!active())
        throw EDatabaseError(QStringLiteral("Tabela %1 ni odprta.").arg(m_tableName));
    beginInsert();
}

void Table::cancel()
{
    endInsert();
}

void Table::post()
{
    if (!inserting())
        throw EDatabaseError(QStringLiteral("Tabela %1 nima novega zapisa.").arg(m_tableName));
    QStringList names, markers;
    DbParams params;
    const QList<Field *> list = fields();
    for (Field *f : list) {
        const QVariant v = currentValue(f->index()); // a table's fields are its columns in order
        // Null and invalid values are left out of the column list. Markers are numbered by the
        // columns kept, so keeping columns 0 and 2 gives :p0 and :p1.
        if (v.isNull() || !v.isValid())
            continue;
        const QString marker = QStringLiteral("p%1").arg(names.size());
        names.append(f->fieldName());
        markers.append(QLatin1Char(':') + marker);
        params.append({marker, v});
    }
    Database *db = &Database::require(m_databaseName);
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(m_tableName, names.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
    // endInsert runs on both paths, so a failed INSERT does not leave the new row pending. The
    // caught error is rethrown unchanged.
    try {
        db->execute(sql, params);
    } catch (...) {
        endInsert();
        throw;
    }
    endInsert();
}
