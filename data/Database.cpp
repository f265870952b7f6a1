#include "data/Database.h"

#include "base/DateText.h"
#include "base/Errors.h"
#include "base/IniFile.h"
#include "base/ProgramFolder.h"
#include "data/SqlLexer.h"
#include "data/SqliteFunctions.h"
#include "data/StatementError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>

namespace {
QHash<QString, Database *> &registry()
{
    // Keyed by the upper-cased database name, so lookups ignore case; a later object with the same
    // name replaces the entry.
    static QHash<QString, Database *> databases;
    return databases;
}

int &connectionCounter()
{
    // Counts every Database made, so two objects for the same database get different Qt connection
    // names.
    static int counter = 0;
    return counter;
}

// The server's own text says what went wrong; Qt's driver text ("Unable to
// execute statement") only says that something did, and is the fallback.
QString errorText(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    // PostgreSQL adds its severity, the statement's line with a pointer under
    // it and the error code; the message's own line is what the user reads.
    static const QRegularExpression severity(QStringLiteral("^(ERROR|FATAL|PANIC):\\s+"));
    // For example, "ERROR:  column x does not exist" followed by a LINE part comes out as "column
    // x does not exist"; a text without such a prefix is kept whole.
    if (severity.match(text).hasMatch())
        text = text.section(QLatin1Char('\n'), 0, 0).remove(severity).trimmed();
    return text.isEmpty() ? error.driverText().trimmed() : text;
}

QString paramValue(const QStringList &params, const QString &key)
{
    for (const QString &line : params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines have the form "KEY=value": the key is trimmed and compared ignoring case, the
        // value is returned untrimmed, and a line that starts with '=' never matches. The first
        // match wins, and no match gives a null string.
        if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

QString sequenceTableStatement()
{
    // IF NOT EXISTS lets the same statement run on every open as well as on creation.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (NAME VARCHAR(128) PRIMARY KEY, "
                          "VALUE INTEGER NOT NULL, INCREMENT INTEGER NOT NULL)")
        .arg(SqlRewriter::sequenceTable());
}

QVariant bindable(const QVariant &value, bool embedded)
{
    // Only the embedded database gets dates and date-times as DateText strings; nulls and all
    // other values pass unchanged.
    if (!embedded || value.isNull())
        return value;
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return DateText::fromDate(value.toDate());
    case QMetaType::QDateTime:
        return DateText::fromDateTime(value.toDateTime());
    default:
        return value;
    }
}
} // namespace

Database::Database(const QString &databaseName, QObject *parent)
    : QObject(parent), m_databaseName(databaseName), m_aliasName(databaseName),
      m_connectionName(QStringLiteral("ovo-%1-%2").arg(databaseName).arg(++connectionCounter()))
{
    // The object is registered under its name at construction, before any connection exists.
    registry().insert(m_databaseName.toUpper(), this);
}

Database::~Database()
{
    close();
    QSqlDatabase::removeDatabase(m_connectionName);
    auto &r = registry();
    const QString key = m_databaseName.toUpper();
    // The entry is removed only if it still points here, so a newer object with the same name
    // stays registered.
    if (r.value(key) == this)
        r.remove(key);
}

QString Database::aliasFileName()
{
    return ProgramFolder::file(QStringLiteral("Aliases.ini"));
}

Database *Database::find(const QString &databaseName)
{
    return registry().value(databaseName.toUpper(), nullptr);
}

Database &Database::require(const QString &databaseName)
{
    if (Database *db = find(databaseName))
        return *db;
    throw EDatabaseError(QStringLiteral("Podatkovna baza %1 ne obstaja.").arg(databaseName));
}

// Asked for with nearly every statement and every column of a result.
QString Database::driverName() const
{
    if (m_opened)
        return m_opened->driver;
    // Before open() succeeds, the driver is read from the alias file on each call.
    return IniFile(aliasFileName()).readString(m_aliasName, QStringLiteral("DRIVER")).trimmed();
}

QStringList Database::aliasParameters() const
{
    return m_opened ? m_opened->parameters : readAliasParameters(m_aliasName);
}

QStringList Database::readAliasParameters(const QString &alias)
{
    return IniFile(aliasFileName()).sectionLines(alias);
}

void Database::createEmbedded(const QString &file)
{
    // An existing file is never written over.
    if (QFileInfo::exists(file))
        throw EDatabaseError(QStringLiteral("Datoteka podatkovne baze že obstaja: %1").arg(file));
    sqlite3 *raw = nullptr;
    const QByteArray name = QFile::encodeName(file);
    int rc = sqlite3_open_v2(name.constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString error;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(raw, sequenceTableStatement().toUtf8().constData(), nullptr, nullptr, nullptr);
    // Without a handle, the text comes from the return code instead of the connection.
    if (rc != SQLITE_OK)
        error = raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close(raw);
    if (!error.isEmpty()) {
        // A failed creation removes the half-made file, so the existence check does not refuse the
        // next attempt.
        QFile::remove(file);
        throw EDatabaseError(QStringLiteral("Ne morem ustvariti podatkovne baze %1: %2").arg(file, error));
    }
}

bool Database::connected() const
{
    // database(name, false) looks up the connection without opening it.
    return QSqlDatabase::contains(m_connectionName) &&
           QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase Database::connection() const
{
    if (!connected())
        throw EDatabaseError(QStringLiteral("Povezava s podatkovno bazo %1 ni odprta.").arg(m_databaseName));
    return QSqlDatabase::database(m_connectionName, false);
}

void Database::open()
{
    // Alias settings are read only when no connection is open.
    if (connected())
        return;
    const std::optional<QStringList> alias = IniFile(aliasFileName()).findSection(m_aliasName);
    if (!alias)
        throw EDatabaseError(
            QStringLiteral("Neznan vzdevek podatkovne baze: %1 (%2)").arg(m_aliasName, aliasFileName()));
    // Settings come from the alias's section lines, trimmed; a missing key gives an empty string.
    const auto setting = [&](const char *key) { return paramValue(*alias, QLatin1String(key)).trimmed(); };
    const QString driver = setting("DRIVER");
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw EDatabaseError(QStringLiteral("Gonilnik %1 ni na voljo.").arg(driver));

    QString name = setting("DATABASE");
    QString options = setting("OPTIONS");
    if (driver == QLatin1String("QSQLITE")) {
        // Backslashes become slashes, and a relative path is taken from the program folder, so
        // "data\x.db" becomes data/x.db inside that folder.
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (QFileInfo(name).isRelative())
            name = ProgramFolder::file(name);
        // Opening a missing file would silently create an empty database.
        if (!QFileInfo::exists(name))
            throw EDatabaseError(QStringLiteral("Datoteka podatkovne baze ne obstaja: %1").arg(name));
        // An empty file is no database either; opening it would write the
        // sequence table and a journal into it before anything could fail.
        if (QFileInfo(name).size() == 0)
            throw EDatabaseError(QStringLiteral("Datoteka podatkovne baze je prazna: %1").arg(name));
        // Unless the options already set it, a connection waits up to 30000 ms for a lock; the
        // setting is appended after a ';' when other options exist.
        if (!options.contains(QLatin1String("QSQLITE_BUSY_TIMEOUT")))
            options += (options.isEmpty() ? QString() : QStringLiteral(";")) +
                       QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000");
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(driver, m_connectionName);
    db.setDatabaseName(name);
    db.setHostName(setting("HOST"));
    // A missing, non-numeric or zero port leaves the driver's default in place.
    const int port = setting("PORT").toInt();
    if (port > 0)
        db.setPort(port);
    // The user name and password come from m_params, not from the alias file.
    db.setUserName(paramValue(m_params, QStringLiteral("USER NAME")));
    db.setPassword(paramValue(m_params, QStringLiteral("PASSWORD")));
    db.setConnectOptions(options);
    if (!db.open()) {
        const QString text = errorText(db.lastError());
        // The handle is dropped before removeDatabase, which Qt expects to run once no copy of the
        // connection is in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw EDatabaseError(text);
    }
    if (driver == QLatin1String("QSQLITE")) {
        // The driver handle is used only when it holds a sqlite3*; anything else gives null, and
        // the open fails.
        const QVariant handle = db.driver()->handle();
        sqlite3 *raw = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                           ? *static_cast<sqlite3 *const *>(handle.data())
                           : nullptr;
        if (!raw || !SqliteFunctions::install(raw)) {
            db.close();
            throw EDatabaseError(QStringLiteral("Ne morem pripraviti vgrajene podatkovne baze."));
        }
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        // Readers never wait for a writer, and a commit needs no sync of its own:
        // a power cut can lose the last commits but never corrupts the file.
        q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
        // Of these statements only the sequence table's creation is checked; a failure closes the
        // connection and names the statement.
        if (!q.exec(sequenceTableStatement())) {
            const QString text = errorText(q.lastError());
            db.close();
            throw StatementError(text, sequenceTableStatement());
        }
    }
    // The settings are kept only after everything has succeeded, so until then driverName() reads
    // the file.
    m_opened = AliasSettings{driver, *alias};
}

void Database::close()
{
    // Clears the column-name cache and the transaction state; the connection stays registered with
    // Qt until the destructor removes it.
    m_columnNames.clear();
    m_inTransaction = false;
    m_quickCommits = false;
    m_opened.reset();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::database(m_connectionName, false).close();
}

void Database::startTransaction()
{
    QSqlDatabase db = connection();
    if (!db.transaction())
        throw EDatabaseError(errorText(db.lastError()));
    m_inTransaction = true;
}

void Database::startExclusiveTransaction(qint64 key)
{
    QSqlDatabase db = connection();
    // SQLite's BEGIN IMMEDIATE takes the write lock at once, so key is not used there.
    if (embedded()) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw EDatabaseError(errorText(q.lastError()));
        m_inTransaction = true;
        return;
    }
    startTransaction();
    if (postgreSql()) {
        QSqlQuery q(db);
        // The advisory lock on key is held until the transaction ends, so two callers with the
        // same key run one after the other. A failed lock rolls back the new transaction. Servers
        // other than PostgreSQL get a plain transaction.
        if (!q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(key))) {
            const QString text = errorText(q.lastError());
            rollback();
            throw EDatabaseError(text);
        }
    }
}

void Database::commit()
{
    QSqlDatabase db = connection();
    // The flag is cleared before committing, so a failed commit also leaves it false.
    m_inTransaction = false;
    if (!db.commit())
        throw EDatabaseError(errorText(db.lastError()));
}

void Database::rollback()
{
    QSqlDatabase db = connection();
    m_inTransaction = false;
    if (!db.rollback())
        throw EDatabaseError(errorText(db.lastError()));
}

void Database::setQuickCommits(bool on)
{
    // Only PostgreSQL has this session setting; on other databases the call changes nothing and
    // m_quickCommits stays false.
    if (!postgreSql() || on == m_quickCommits)
        return;
    execute(on ? QStringLiteral("SET synchronous_commit TO OFF")
               : QStringLiteral("RESET synchronous_commit"));
    m_quickCommits = on;
}

QSqlQuery Database::executeDurably(const QString &sql, const DbParams &params)
{
    // Without quick commits, every commit is already synchronous.
    if (!m_quickCommits)
        return execute(sql, params);
    // Within a transaction the setting holds for its commit, whoever commits it.
    const bool own = !m_inTransaction;
    if (own)
        startTransaction();
    try {
        // SET LOCAL lasts only until the transaction ends, after which the session's fast setting
        // applies again.
        execute(QStringLiteral("SET LOCAL synchronous_commit TO ON"));
        QSqlQuery q = execute(sql, params);
        if (own)
            commit();
        return q;
    } catch (...) {
        // A failed commit has already cleared m_inTransaction, so the rollback runs only while the
        // transaction is still open.
        if (own && m_inTransaction) {
            try {
                rollback();
            } catch (const EDatabaseError &) {
                // The statement's own error is the one to report.
            }
        }
        throw;
    }
}

SqlRewriter::Target Database::rewriteTarget() const
{
    const QString driver = driverName();
    // Any driver other than QSQLITE or QPSQL is treated as a generic server.
    if (driver == QLatin1String("QSQLITE"))
        return SqlRewriter::Target::Embedded;
    if (driver == QLatin1String("QPSQL"))
        return SqlRewriter::Target::PostgreSql;
    return SqlRewriter::Target::Server;
}

qint64 Database::nextSequenceValue(const QString &name)
{
    if (!embedded()) {
        QSqlQuery q(connection());
        // Single quotes in the name are doubled so that it stays one literal.
        const QString sql = QStringLiteral("SELECT nextval('%1')")
                                .arg(QString(name).replace(QLatin1Char('\''), QLatin1String("''")));
        if (!q.exec(sql) || !q.next())
            throw StatementError(errorText(q.lastError()), sql);
        return q.value(0).toLongLong();
    }
    QSqlQuery q(connection());
    // Increments the value and reads it back in one statement; the name is matched in capitals.
    const QString sql =
        QStringLiteral("UPDATE %1 SET VALUE = VALUE + INCREMENT WHERE NAME = ? RETURNING VALUE")
            .arg(SqlRewriter::sequenceTable());
    q.prepare(sql);
    q.addBindValue(name.toUpper());
    if (!q.exec())
        throw StatementError(errorText(q.lastError()), sql);
    // No returned row means there is no sequence of that name.
    if (!q.next())
        throw EDatabaseError(QStringLiteral("Sekvenca %1 ne obstaja.").arg(name));
    const qint64 value = q.value(0).toLongLong();
    // finish() releases the statement before the value is returned.
    q.finish();
    return value;
}

QSqlQuery Database::execute(const QString &sql, const DbParams &params)
{
    QSqlDatabase db = connection();
    const bool embeddedDb = embedded();
    try {
        // Parameter names match ignoring case, and a name with no value throws.
        const auto valueOf = [&](const QString &name) -> const QVariant & {
            auto it = std::find_if(params.cbegin(), params.cend(), [&](const DbParam &p) {
                return p.name.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (it == params.cend())
                throw EDatabaseError(QStringLiteral("Parameter %1 nima vrednosti.").arg(name));
            return it->value;
        };
        QString text = sql;
        if (postgreSql() && !params.isEmpty()) {
            // Qt's PostgreSQL driver prepares, runs and frees a statement with
            // values in three trips to the server. The driver writes each value
            // as the literal it would send (escaped by the server's client
            // library), and the statement goes in one trip.
            text.clear();
            for (const SqlToken &t : SqlLexer::tokenize(sql)) {
                if (t.kind != SqlToken::Parameter) {
                    text += t.text;
                    continue;
                }
                // The token's first character, its marker, is cut off to get the name, and the
                // driver writes the value as its own literal, so a text value arrives quoted and
                // escaped.
                const QVariant &value = valueOf(t.text.mid(1));
                QSqlField field(QString(), value.metaType());
                field.setValue(value);
                text += db.driver()->formatValue(field);
            }
        }
        if (!m_columnNames.isEmpty()) {
            // A statement that starts with CREATE, ALTER or DROP may change a table, so the cached
            // column names are dropped.
            static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|ALTER|DROP)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
            if (ddl.match(sql).hasMatch())
                m_columnNames.clear();
        }
        // SqlRewriter may ask for sequence values while rewriting, and those run their own
        // statements on this connection first.
        const SqlRewriter::Result rewritten = SqlRewriter::rewrite(
            text, rewriteTarget(), [this](const QString &sequence) { return nextSequenceValue(sequence); });
        QSqlQuery q(db);
        // Forward-only makes Qt's PostgreSQL driver read row by row, and a
        // second statement on the connection would then lose the first's rows.
        q.setForwardOnly(embeddedDb);
        // A server prepares only the statements that take values; the others
        // (DDL among them) run as they are.
        if (!embeddedDb && rewritten.parameterNames.isEmpty()) {
            if (!q.exec(rewritten.text))
                throw EDatabaseError(errorText(q.lastError()));
            return q;
        }
        if (!q.prepare(rewritten.text))
            throw EDatabaseError(errorText(q.lastError()));
        // Values are bound by position, in the order in which the rewriter lists the names.
        for (const QString &name : rewritten.parameterNames)
            q.addBindValue(bindable(valueOf(name), embeddedDb));
        if (!q.exec())
            throw EDatabaseError(errorText(q.lastError()));
        return q;
    } catch (const EDatabaseError &e) {
        // A sequence's own statement that failed is the one to name.
        if (!e.statement().isEmpty())
            throw;
        throw StatementError(e.message(), sql);
    }
}

QStringList Database::columnNames(const QString &table)
{
    // PostgreSQL keeps unquoted names in small letters; the server dialects
    // report them in capitals.
    const bool server = postgreSql();
    // For example, on PostgreSQL the table Orders is asked for as orders, and a column customer_id
    // is returned as CUSTOMER_ID; a quoted table name, or a column with capitals, is kept as
    // written.
    const bool folded = server && !table.contains(QLatin1Char('"'));
    // The server answers from its catalogue, which costs more than a report's
    // data; the names are kept until this connection changes a table.
    if (server)
        if (const auto kept = m_columnNames.constFind(table); kept != m_columnNames.cend())
            return *kept;
    const QSqlRecord record = connection().record(folded ? table.toLower() : table);
    QStringList names;
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        names.append(folded && name == name.toLower() ? name.toUpper() : name);
    }
    // Only non-empty PostgreSQL answers are cached, keyed by the table name as it was passed.
    if (server && !names.isEmpty())
        m_columnNames.insert(table, names);
    return names;
}

void Database::executeScript(const QString &script)
{
    int number = 0;
    // Statements run one by one; the first failure stops the script, and statements that already
    // ran are not undone here.
    for (const QString &statement : SqlLexer::splitStatements(script)) {
        ++number;
        try {
            execute(statement);
        } catch (const EDatabaseError &e) {
            const QString ordinal = QStringLiteral("Stavek %1: ").arg(number);
            // The 1-based statement number is put before both the error text and the log text, and
            // the failing statement is carried over.
            throw EDatabaseError(ordinal + e.message(), ordinal + e.logMessage(), e.statement());
        }
    }
}
