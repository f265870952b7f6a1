/*
 * Lets each test run on either SQLite or a PostgreSQL server, chosen by the current QTest global
 * data row, and prepares the server databases. Once addRows has declared the rows, currentDriver
 * reads the row's ovoDriver value; otherwise it returns the driver set through setDriver. Server
 * work goes through one maintenance connection to the postgres database, which admin opens.
 * createPostgreSqlDatabase copies each new database from a content-specific template, which load
 * fills through the program's Database layer. refuseInsert and dropRefusal write trigger SQL in
 * the current driver's dialect.
 */
#include "tests/support/TestDatabases.h"

#include "base/ProgramFolder.h"
#include "data/Database.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace TestDatabases {

namespace {

// Set only by addRows and never cleared, so once a class declares rows, currentDriver reads the
// row data for the rest of the process.
bool &rowsDeclared()
{
    static bool declared = false;
    return declared;
}

// A named connection, so later calls to admin find it and reuse it instead of adding another.
const QString AdminConnection = QStringLiteral("ovo-test-admin");

QString sourceFile(const QString &relative)
{
    return QStringLiteral(OVO_SOURCE_DIR "/") + relative;
}

QByteArray readSource(const QString &relative)
{
    QFile f(sourceFile(relative));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(f.fileName()));
    return f.readAll();
}

// The maintenance connection to the server; its error when there is none.
QString admin(QSqlDatabase &db)
{
    // Only checks that one of the variables is set. The connection itself is given just a database
    // name, with the rest taken from the environment.
    if (qEnvironmentVariableIsEmpty("PGHOST") && qEnvironmentVariableIsEmpty("PGPORT"))
        return QStringLiteral(
            "no PostgreSQL server: PGHOST and PGPORT are not set (the test command starts one "
            "with pg_virtualenv)");
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return QStringLiteral("no PostgreSQL server: Qt's QPSQL driver is not installed");
    if (QSqlDatabase::contains(AdminConnection)) {
        db = QSqlDatabase::database(AdminConnection);
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), AdminConnection);
        db.setDatabaseName(QStringLiteral("postgres"));
    }
    // Opened only when not already open, so repeated calls reuse the live connection.
    if (!db.isOpen() && !db.open())
        return QStringLiteral("no PostgreSQL server: ") + db.lastError().text();
    return QString();
}

// Any failing statement aborts the whole test program, printing the SQL and the server's error.
void exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// Loads the content into a database through the program's own layer, as an
// installation would.
void load(const QString &database, int content)
{
    // The program folder is pointed at a temporary folder whose Aliases.ini names the target
    // database under alias TEMPLATE. Afterwards it is restored, or reset when no folder had been
    // set.
    QTemporaryDir folder;
    const QString previous = ProgramFolder::path();
    ProgramFolder::setPath(folder.path());
    QFile aliases(folder.filePath(QStringLiteral("Aliases.ini")));
    if (!aliases.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(aliases.fileName()));
    aliases.write(
        QStringLiteral("[TEMPLATE]\nDRIVER=QPSQL\nDATABASE=%1\n%2").arg(database, aliasLines()).toUtf8());
    aliases.close();
    // All scripts run in one transaction that is committed at the end. An error from the layer
    // arrives as std::exception and aborts the program.
    try {
        Database db(QStringLiteral("TESTTEMPLATE"));
        db.setAliasName(QStringLiteral("TEMPLATE"));
        db.open();
        db.startTransaction();
        // What the layer needs of the server is there in every database, as the embedded one's functions are.
        db.executeScript(QString::fromUtf8(readSource(QStringLiteral("db/postgresql.sql"))));
        // Content 0 loads only postgresql.sql, 1 adds schema.sql, and 2 adds demo.sql as well.
        if (content >= 1)
            db.executeScript(QString::fromUtf8(readSource(QStringLiteral("db/schema.sql"))));
        if (content == 2)
            db.executeScript(QString::fromUtf8(readSource(QStringLiteral("db/demo.sql"))));
        db.commit();
    } catch (const std::exception &e) {
        qFatal("cannot load the template database %s: %s", qPrintable(database), e.what());
    }
    if (previous.isEmpty())
        ProgramFolder::reset();
    else
        ProgramFolder::setPath(previous);
}

} // namespace

void addRows()
{
    // Set before the column is added, so currentDriver switches to the row data from here on.
    rowsDeclared() = true;
    QTest::addColumn<QString>("ovoDriver");
    QTest::newRow("sqlite") << QStringLiteral("QSQLITE");
    QTest::newRow("postgresql") << QStringLiteral("QPSQL");
}

static QString &fixedDriver()
{
    // Defaults to QSQLITE, and setDriver maps an empty string back to it.
    static QString driver = QStringLiteral("QSQLITE");
    return driver;
}

void setDriver(const QString &driver)
{
    fixedDriver() = driver.isEmpty() ? QStringLiteral("QSQLITE") : driver;
}

QString currentDriver()
{
    if (!rowsDeclared())
        return fixedDriver();
    // The current row's ovoDriver value, available only while a test function runs under global
    // data.
    return *static_cast<QString *>(QTest::qGlobalData("ovoDriver", qMetaTypeId<QString>()));
}

// For example, with driver empty and the row on sqlite, driver becomes QSQLITE and the call
// returns true. A second call in the same row returns false, and the first call on the postgresql
// row returns true again.
bool rowChanged(QString &driver)
{
    const QString current = currentDriver();
    if (driver == current)
        return false;
    driver = current;
    return true;
}

QString skipReason()
{
    // SQLite rows are never skipped. For PostgreSQL, asking admin also opens the shared
    // connection, and its message becomes the skip reason.
    if (currentDriver() != QLatin1String("QPSQL"))
        return QString();
    QSqlDatabase db;
    return admin(db);
}

QStringList refuseInsert(const QString &name, const QString &table, const QString &condition,
                         const QString &message)
{
    // Single quotes are doubled so the message fits inside an SQL string literal. Name, table and
    // condition are inserted exactly as given.
    const QString text = QString(message).replace(QLatin1Char('\''), QLatin1String("''"));
    // PostgreSQL needs a trigger function plus a trigger, two statements, with the condition as
    // WHEN (condition). SQLite takes a single trigger using RAISE(ABORT, message).
    if (currentDriver() == QLatin1String("QPSQL"))
        return {QStringLiteral(
                    "CREATE FUNCTION %1() RETURNS TRIGGER LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                    "'%2'; END $$")
                    .arg(name, text),
                QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW %3 EXECUTE FUNCTION %1()")
                    .arg(name, table,
                         condition.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(condition))};
    return {QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 %3 BEGIN SELECT RAISE(ABORT, '%4'); END")
                .arg(name, table, condition.isEmpty() ? QString() : QStringLiteral("WHEN %1").arg(condition),
                     text)};
}

QString dropRefusal(const QString &name, const QString &table)
{
    // PostgreSQL's DROP TRIGGER names the table as well; SQLite's takes the trigger name alone.
    if (currentDriver() == QLatin1String("QPSQL"))
        return QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table);
    return QStringLiteral("DROP TRIGGER %1").arg(name);
}

QString aliasLines()
{
    QString lines;
    // A line is added only for a variable that is set. For example, PGHOST=/tmp/pg and PGPORT=5433
    // give "HOST=/tmp/pg\nPORT=5433\n".
    if (!qEnvironmentVariableIsEmpty("PGHOST"))
        lines += QStringLiteral("HOST=") + qEnvironmentVariable("PGHOST") + QLatin1Char('\n');
    if (!qEnvironmentVariableIsEmpty("PGPORT"))
        lines += QStringLiteral("PORT=") + qEnvironmentVariable("PGPORT") + QLatin1Char('\n');
    return lines;
}

QString createPostgreSqlDatabase(int content)
{
    QSqlDatabase db;
    if (const QString why = admin(db); !why.isEmpty())
        qFatal("%s", qPrintable(why));
    // The process id plus a per-process counter keeps names apart within one program and across
    // programs running at once. For example, the third call in process 4242 gives ovo_t_4242_3.
    static int counter = 0;
    const QString name = QStringLiteral("ovo_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    // The template name combines the content number with the first 12 hex digits of a SHA-1 over
    // the scripts that content loads. Editing any of those scripts therefore builds a new
    // template, while an unchanged one is reused.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(readSource(QStringLiteral("db/postgresql.sql")));
    if (content >= 1)
        hash.addData(readSource(QStringLiteral("db/schema.sql")));
    if (content == 2)
        hash.addData(readSource(QStringLiteral("db/demo.sql")));
    const QString tpl =
        QStringLiteral("ovo_tpl_%1_%2").arg(content).arg(QString::fromLatin1(hash.result().toHex().left(12)));
    // Test programs run side by side: one builds a template, the others wait for it.
    exec(db, QStringLiteral("SELECT pg_advisory_lock(72410)"));
    QSqlQuery exists(db);
    exists.exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(tpl));
    if (!exists.next()) {
        // Creates the ovo login role if the server lacks it, before any template is built.
        exec(db, QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'ovo') THEN "
                                "CREATE ROLE ovo LOGIN SUPERUSER PASSWORD 'ovo'; END IF; END $$"));
        exec(db, QStringLiteral("CREATE DATABASE ") + tpl);
        load(tpl, content);
    }
    // Releases the result of the existence query before the next statements run on the same
    // connection.
    exists.finish();
    exec(db, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, tpl));
    exec(db, QStringLiteral("SELECT pg_advisory_unlock(72410)"));
    return name;
}

void createPostgreSqlRole(const QString &name, const QString &password)
{
    QSqlDatabase db;
    if (const QString why = admin(db); !why.isEmpty())
        qFatal("%s", qPrintable(why));
    // Wraps text in the quote character, doubling any quote inside it. For example, O'Neil becomes
    // 'O''Neil' as a literal and "O'Neil" as an identifier.
    const auto quoted = [](QString text, QChar quote) {
        return quote + text.replace(quote, QString(2, quote)) + quote;
    };
    // The role is created only if missing, but its password is set on every call, so a repeated
    // call replaces it.
    exec(db, QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = %1) THEN "
                            "CREATE ROLE %2 LOGIN SUPERUSER; END IF; END $$")
                 .arg(quoted(name, QLatin1Char('\'')), quoted(name, QLatin1Char('"'))));
    exec(db, QStringLiteral("ALTER ROLE %1 PASSWORD %2")
                 .arg(quoted(name, QLatin1Char('"')), quoted(password, QLatin1Char('\''))));
}

void dropPostgreSqlDatabase(const QString &name)
{
    QSqlDatabase db;
    // Does nothing when the server is unavailable, and ignores any error from the drop. FORCE also
    // ends other sessions still connected to that database.
    if (admin(db).isEmpty()) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    }
}

} // namespace TestDatabases
