/*
 * Query runs its SQL text on the Database registered under m_databaseName and loads the whole
 * result into memory. run() executes the text with the current parameters, readResult() derives a
 * FieldDef for each column and copies every row, and DataSet::setResult() takes both. Column types
 * come from the declared type text on the embedded database and from Qt's metadata on a server,
 * with PostgreSQL adjustments so that both give the same types. Columns without a type take the
 * type of their first non-null value. Parameters are derived again from each new text, keeping
 * earlier values by name.
 */
#include "data/Query.h"

#include "base/Errors.h"
#include "data/StatementError.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

namespace {
FieldType typeFromDeclared(const QString &declared)
{
    const QString t = declared.trimmed().toUpper();
    if (t.isEmpty())
        return FieldType::Unknown;
    if (t.contains(QLatin1String("INT")))
        return FieldType::Integer;
    if (t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL")) ||
        t.startsWith(QLatin1String("NUMBER"))) {
        static const QRegularExpression args(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
        const QRegularExpressionMatch m = args.match(t);
        // NUMERIC(10) and NUMERIC(10,0) give LargeInt, NUMERIC(9) gives Integer, and NUMERIC(10,2)
        // or a bare NUMERIC gives Float.
        if (m.hasMatch() && m.captured(2).toInt() == 0)
            return m.captured(1).toInt() > 9 ? FieldType::LargeInt : FieldType::Integer;
        return FieldType::Float;
    }
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("DOUB")))
        return FieldType::Float;
    if (t.startsWith(QLatin1String("TIMESTAMP")) || t.startsWith(QLatin1String("DATETIME")))
        return FieldType::DateTime;
    if (t.startsWith(QLatin1String("DATE")))
        return FieldType::Date;
    if (t.startsWith(QLatin1String("TIME")))
        return FieldType::Time;
    if (t.startsWith(QLatin1String("BOOL")))
        return FieldType::Boolean;
    if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("BYTEA")))
        return FieldType::Blob;
    if (t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB")))
        return FieldType::Memo;
    if (t.startsWith(QLatin1String("CHAR")) || t.startsWith(QLatin1String("NCHAR")))
        return FieldType::FixedChar;
    return FieldType::String;
}

FieldType typeFromMeta(int metaType)
{
    // Every integer kind, LongLong included, maps to Integer. Unlisted types, text among them,
    // become String.
    switch (metaType) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::QDate:
        return FieldType::Date;
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::QTime:
        return FieldType::Time;
    case QMetaType::Bool:
        return FieldType::Boolean;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return FieldType::String;
    }
}

int declaredSize(const QString &declared)
{
    // Takes the first number inside parentheses: VARCHAR(40) gives 40, NUMERIC(12,2) gives 12, and
    // TEXT gives 0.
    static const QRegularExpression size(QStringLiteral("\\(\\s*(\\d+)"));
    const QRegularExpressionMatch m = size.match(declared);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}
} // namespace

void readResult(Database &db, QSqlQuery &query, QList<FieldDef> &defs, QList<QVector<QVariant>> &rows)
{
    const QSqlRecord record = query.record();
    const int count = record.count();
    defs.clear();
    rows.clear();
    QStringList declared;
    const bool postgreSql = db.postgreSql();
    QList<int> padded; // CHAR(n) columns of the server
    if (db.embedded()) {
        // The type-name check makes sure the cast happens only on a SQLite statement handle.
        // Without one, the declared types stay empty and the columns are typed from their values.
        const QVariant handle = query.result()->handle();
        sqlite3_stmt *stmt = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0
                                 ? *static_cast<sqlite3_stmt *const *>(handle.data())
                                 : nullptr;
        for (int i = 0; i < count; ++i) {
            const char *d = stmt ? sqlite3_column_decltype(stmt, i) : nullptr;
            declared.append(d ? QString::fromUtf8(d) : QString());
        }
    }
    for (int i = 0; i < count; ++i) {
        FieldDef def;
        def.name = record.fieldName(i);
        // The server dialects report unquoted names in capitals; PostgreSQL in small letters.
        if (postgreSql && def.name == def.name.toLower())
            def.name = def.name.toUpper();
        if (db.embedded()) {
            def.type = typeFromDeclared(declared.at(i));
            def.size = declaredSize(declared.at(i));
        } else {
            const QSqlField field = record.field(i);
            def.type = typeFromMeta(field.metaType().id());
            // A negative length, meaning it is unknown, becomes 0.
            def.size = std::max(0, field.length());
            // CHAR(n): the server's blank-padded text type.
            constexpr int PostgreSqlBpchar = 1042;
            if (postgreSql && field.typeID() == PostgreSqlBpchar) {
                def.type = FieldType::FixedChar;
                padded.append(i);
            }
            // NUMERIC(p) without decimals is a whole number, as on the embedded database.
            if (postgreSql && def.type == FieldType::Float && field.length() > 0 && field.precision() == 0)
                def.type = field.length() > 9 ? FieldType::LargeInt : FieldType::Integer;
        }
        defs.append(def);
    }
    while (query.next()) {
        QVector<QVariant> row(count);
        for (int i = 0; i < count; ++i)
            row[i] = query.value(i);
        // The server pads CHAR(n) to its width; the value is the text the
        // embedded database keeps, without the blanks.
        for (int i : std::as_const(padded)) {
            QString text = row.at(i).toString();
            // Only trailing blanks are removed and nulls are left untouched: "ab  " becomes "ab".
            if (!row.at(i).isNull() && text.endsWith(QLatin1Char(' '))) {
                while (text.endsWith(QLatin1Char(' ')))
                    text.chop(1);
                row[i] = text;
            }
        }
        rows.append(std::move(row));
    }
    // Columns computed by an expression have no declared type; the values tell.
    for (int i = 0; i < count; ++i) {
        if (defs.at(i).type != FieldType::Unknown)
            continue;
        // A column with no non-null value, or a result with no rows, gives String.
        FieldType type = FieldType::String;
        for (const auto &row : rows) {
            if (!row.at(i).isNull()) {
                type = typeFromMeta(row.at(i).metaType().id());
                break;
            }
        }
        defs[i].type = type;
    }
}

Query::Query(QObject *parent) : DataSet(parent) {}

Database *Query::database() const
{
    // Throws EDatabaseError when no database has that name.
    return &Database::require(m_databaseName);
}

void Query::setSql(const QString &text)
{
    setSqlLines(text.split(QLatin1Char('\n')));
}

void Query::setSqlLines(const QStringList &lines)
{
    // Closes first so the old result does not stay next to the new text.
    if (active())
        close();
    m_sql = lines;
    // Values of parameters that keep their names survive a new text.
    DbParams params;
    for (const QString &name : SqlRewriter::parameterNames(sqlText())) {
        // Names are compared case-insensitively, so a parameter used twice is listed once.
        const bool seen = std::any_of(params.cbegin(), params.cend(), [&](const DbParam &p) {
            return p.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (seen)
            continue;
        DbParam p{name, QVariant()};
        // Example: with old values A=1 and B=2 and new text using a and C, a keeps 1, C starts
        // null, and B is dropped.
        for (const DbParam &old : m_params)
            if (old.name.compare(name, Qt::CaseInsensitive) == 0)
                p.value = old.value;
        params.append(p);
    }
    m_params = params;
}

DbParam &Query::paramByName(const QString &name)
{
    // The returned reference points into m_params, and the next setSqlLines replaces the list it
    // points into.
    for (DbParam &p : m_params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    throw EDatabaseError(QStringLiteral("Parameter %1 ne obstaja.").arg(name));
}

void Query::open()
{
    // beforeOpen runs only here; execSql skips it.
    beforeOpen();
    run(true);
}

void Query::execSql()
{
    run(false);
}

void Query::run(bool wantResult)
{
    if (active())
        close();
    Database *db = database();
    QSqlQuery q = db->execute(sqlText(), m_params);
    // The affected-row count is recorded before the result check, so execSql sets it too.
    m_rowsAffected = q.numRowsAffected();
    if (!wantResult)
        return;
    // Asking for a result from a statement that is not a select throws StatementError, which
    // carries the statement text.
    if (!q.isSelect())
        throw StatementError(QStringLiteral("Stavek ne vrne podatkov."), sqlText());
    QList<FieldDef> defs;
    QList<QVector<QVariant>> rows;
    readResult(*db, q, defs, rows);
    // The rows are already copied out, so the statement is finished before the data set takes
    // them.
    q.finish();
    setResult(defs, std::move(rows));
}
