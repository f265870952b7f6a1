/*
 * Builds one-off TLangQuery objects for reading and writing single values. build sets the
 * database, columns, from clause and where clause, and each helper then runs Select or an update
 * on the result. Single-value lookups read only the first row and return a null string, an invalid
 * date or zero when there is no row. Errors from Select reach the caller everywhere except
 * OpenSelect and UpdateColumn, which pass them to LogError and return nullptr or false. NextKey
 * keeps a counter per name in s_kljuci and creates the counter's row the first time the name is
 * used.
 */
#include "shell/DbShortcuts.h"

#include "base/Errors.h"
#include "base/SqlLiterals.h"
#include "shell/Logs.h"

#include <QComboBox>

namespace {
// Only configures the query and never runs it, so each caller decides when to call Select and what
// else to set first.
std::unique_ptr<TLangQuery> build(const QString &database, const QString &table, const QString &columns,
                                  const QString &where)
{
    auto q = std::make_unique<TLangQuery>();
    q->setDatabaseName(database);
    q->setColumns(columns);
    q->setFromClause(table);
    q->setWhereClause(where);
    return q;
}

// With an empty fieldName the first column is read. Otherwise the column is looked up by name, and
// a missing field gives a null QVariant, the same as a query with no rows.
QVariant firstValue(const QString &database, const QString &table, const QString &columns,
                    const QString &where, const QString &fieldName = {})
{
    auto q = build(database, table, columns, where);
    q->Select();
    if (q->NoRows())
        return QVariant();
    Field *f = fieldName.isEmpty() ? q->fields().value(0) : q->fieldByName(fieldName);
    return f ? f->value() : QVariant();
}

// A null value, which comes from no row or from a database NULL, becomes an invalid QDateTime
// instead of going through conversion.
QDateTime toDateTime(const QVariant &v)
{
    if (v.isNull())
        return QDateTime();
    return Field::convert(v, FieldType::DateTime, QString()).toDateTime();
}
} // namespace

// An empty result cannot tell a missing row from a stored empty string.
QString LookupString(const QString &database, const QString &table, const QString &column,
                     const QString &where)
{
    auto q = build(database, table, column, where);
    q->Select();
    if (q->NoRows())
        return QString();
    return q->fields().value(0) ? q->fields().value(0)->asString() : QString();
}

// Returns 0 both when there is no row and when the value is NULL, so a stored 0 looks the same as
// a missing one.
qint64 LookupInteger(const QString &database, const QString &table, const QString &column,
                     const QString &where)
{
    const QVariant v = firstValue(database, table, column, where);
    return v.isNull() ? 0 : Field::convert(v, FieldType::LargeInt, column).toLongLong();
}

// columns can list several expressions, and fieldName picks the one whose value is returned.
qint64 LookupIntegerOf(const QString &database, const QString &table, const QString &fieldName,
                       const QString &columns, const QString &where)
{
    const QVariant v = firstValue(database, table, columns, where, fieldName);
    return v.isNull() ? 0 : Field::convert(v, FieldType::LargeInt, fieldName).toLongLong();
}

QDateTime LookupDateTime(const QString &database, const QString &table, const QString &column,
                         const QString &where)
{
    return toDateTime(firstValue(database, table, column, where));
}

// The column is wrapped as "Max(column) as MaxDatexy". Without GROUP BY an aggregate always gives
// one row, so when nothing matches the where clause the NULL result becomes an invalid QDateTime.
QDateTime MaxDate(const QString &database, const QString &table, const QString &column, const QString &where)
{
    return toDateTime(firstValue(database, table,
                                 QStringLiteral("Max(") + column + QStringLiteral(") as MaxDatexy"), where,
                                 QStringLiteral("MaxDatexy")));
}

// Uses the same MaxDatexy alias as MaxDate, so both go through the one firstValue path.
QDateTime MinDate(const QString &database, const QString &table, const QString &column, const QString &where)
{
    return toDateTime(firstValue(database, table,
                                 QStringLiteral("Min(") + column + QStringLiteral(") as MaxDatexy"), where,
                                 QStringLiteral("MaxDatexy")));
}

// The query comes back already selected, and the caller owns it through the unique_ptr.
std::unique_ptr<TLangQuery> OpenQuery(const QString &database, const QString &table, const QString &columns,
                                      const QString &where)
{
    auto q = build(database, table, columns, where);
    q->Select();
    return q;
}

std::unique_ptr<TLangQuery> OpenQueryOrdered(const QString &database, const QString &table,
                                             const QString &columns, const QString &where,
                                             const QString &orderBy)
{
    auto q = build(database, table, columns, where);
    q->setOrderByClause(orderBy);
    q->Select();
    return q;
}

// Sets tables as well as from, so the query can also serve ExecInsert and ExecUpdate. It sets no
// database name and does not run Select.
std::unique_ptr<TLangQuery> NewTableQuery(const QString &table)
{
    auto q = std::make_unique<TLangQuery>();
    q->setColumns(QStringLiteral("*"));
    q->setFromClause(table);
    q->setTables(table);
    return q;
}

// Always reads the database "LB". A failed Select is logged and shown, and nullptr is returned, so
// callers must check the result.
std::unique_ptr<TLangQuery> OpenSelect(const QString &columns, const QString &from, const QString &where,
                                       const QString &orderBy, const QString &groupBy, const QString &having)
{
    auto q = build(QStringLiteral("LB"), from, columns, where);
    q->setOrderByClause(orderBy);
    q->setGroupByClause(groupBy);
    q->setHavingClause(having);
    try {
        q->Select();
    } catch (const std::exception &e) {
        LogError(e);
        return nullptr;
    }
    return q;
}

// quoted is passed to AddField to say whether value goes in as a quoted literal or as raw SQL. Any
// exception is logged and turned into false.
bool UpdateColumn(const QString &table, const QString &column, const QString &value, const QString &where,
                  bool quoted)
{
    try {
        TLangQuery q;
        q.setTables(table);
        q.setWhereClause(where);
        q.AddField(column, value, quoted);
        q.ExecUpdate();
    } catch (const std::exception &e) {
        LogError(e);
        return false;
    }
    return true;
}

// Field 0 is codeColumn and field 1 is textColumn, matching the column list built here. With "ID"
// and "NAME", each row adds NAME as the shown text and ID as the item data. Items are appended
// after any the combo already holds.
void FillComboFromTable(QComboBox *combo, const QString &table, const QString &codeColumn,
                        const QString &textColumn, const QString &orderBy, const QString &where)
{
    auto q = build(QStringLiteral("LB"), table, codeColumn + QLatin1Char(',') + textColumn, where);
    q->setOrderByClause(orderBy);
    q->Select();
    for (; !q->eof(); q->next())
        combo->addItem(q->fields().at(1)->asString(), q->fields().at(0)->asString());
}

// Returns nullopt for an empty data set. Otherwise the first line holds the field names and each
// record adds one line, all joined by separator.
std::optional<QStringList> QueryToLines(DataSet &dataSet, const QString &separator, bool flatten)
{
    if (dataSet.isEmpty())
        return std::nullopt;
    QStringList lines;
    QStringList names;
    for (Field *f : dataSet.fields())
        names.append(f->fieldName());
    lines.append(names.join(separator));
    // Rewinds the data set before reading, and leaves its cursor at eof afterwards.
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        QStringList values;
        for (Field *f : dataSet.fields()) {
            QString v = f->asString();
            // Flattening turns "a\r\nb" into "a b": CR becomes a space and LF is dropped.
            if (flatten) {
                v.replace(QLatin1Char('\r'), QLatin1Char(' '));
                v.remove(QLatin1Char('\n'));
            }
            values.append(v);
        }
        lines.append(values.join(separator));
    }
    return lines;
}

// stevec holds the next number to hand out. Predpona and Pripona, when they exist, are placed
// around it.
QString NextKey(const QString &name, bool increment)
{
    auto q = NewTableQuery(QStringLiteral("s_kljuci"));
    // The name is escaped once and used both in the lookup and in a possible insert.
    const QString literal = SqlEscape(name);
    q->AddCondition(QString(), QStringLiteral("idkljuc"), QLatin1Char('S'), literal);
    q->Select();
    // For a new name the row is created and "1" is returned without prefix or suffix. stevec
    // starts at 2 when this call uses up number 1, and at 1 otherwise.
    if (q->NoRows()) {
        q->ClearFields();
        q->AddField(QStringLiteral("idKljuc"), literal, true);
        q->AddField(QStringLiteral("stevec"), increment ? QStringLiteral("2") : QStringLiteral("1"), false);
        q->AddField(QStringLiteral("Tip"), QStringLiteral("1"), true);
        q->AddField(QStringLiteral("Viden"), QStringLiteral("0"), false);
        q->ExecInsert();
        return QStringLiteral("1");
    }
    // For example, with stevec 7, Predpona "A-" and no Pripona the key is "A-7", and when
    // increment is set stevec becomes 8.
    const qint64 number = q->fieldByName(QStringLiteral("stevec"))->asInteger();
    const auto text = [&](const char *column) {
        const Field *f = q->findField(QLatin1String(column));
        return f ? f->asString() : QString();
    };
    const QString key = text("Predpona") + QString::number(number) + text("Pripona");
    if (increment) {
        q->ClearFields();
        q->AddField(QStringLiteral("stevec"), QString::number(number + 1), false);
        q->ExecUpdate();
    }
    return key;
}
