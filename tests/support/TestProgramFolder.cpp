/*
 * Builds a temporary program folder for a test and points the program at it, with an Aliases.ini
 * whose alias LB names the test database. On a PostgreSQL row it makes a server database that
 * already holds the requested content. Otherwise it creates the embedded test.db and loads
 * schema.sql and, for Demo, demo.sql in one transaction. openDatabase opens LB lazily and keeps
 * that connection; the destructor drops it, then the server database, then resets the program
 * folder. Further helpers read and write files in the folder, copy demo report files and link the
 * report engine library.
 */
#include "tests/support/TestProgramFolder.h"

#include "base/ProgramFolder.h"
#include "tests/support/TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QTest>

TestProgramFolder::TestProgramFolder(Content content)
{
    ProgramFolder::setPath(m_dir.path());
    if (TestDatabases::currentDriver() == QLatin1String("QPSQL")) {
        // The server database is already filled from its template, so no scripts run for this row.
        m_serverDatabase = TestDatabases::createPostgreSqlDatabase(int(content));
        writeFile(QStringLiteral("Aliases.ini"), QStringLiteral("[LB]\nDRIVER=QPSQL\nDATABASE=%1\n%2")
                                                     .arg(m_serverDatabase, TestDatabases::aliasLines()));
        return;
    }
    writeFile(QStringLiteral("Aliases.ini"), QStringLiteral("[LB]\nDRIVER=QSQLITE\nDATABASE=test.db\n"));
    Database::createEmbedded(databaseFile());
    // An Empty folder keeps the new embedded database without any schema.
    if (content == Empty)
        return;
    // Uses its own connection name, apart from the LB connection that openDatabase creates.
    Database db(QStringLiteral("TESTSETUP"));
    db.setAliasName(QStringLiteral("LB"));
    db.open();
    db.startTransaction();
    const auto run = [&](const QString &script) {
        QFile f(sourceFile(script));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(f.fileName()));
        db.executeScript(QString::fromUtf8(f.readAll()));
    };
    run(QStringLiteral("db/schema.sql"));
    if (content == Demo)
        run(QStringLiteral("db/demo.sql"));
    db.commit();
}

TestProgramFolder::~TestProgramFolder()
{
    // Released first, so the connection does not outlive the database it uses or the program
    // folder.
    m_db.reset();
    if (!m_serverDatabase.isEmpty())
        TestDatabases::dropPostgreSqlDatabase(m_serverDatabase);
    ProgramFolder::reset();
}

QString TestProgramFolder::path() const
{
    // Ends with a slash so callers can append a file name directly.
    return m_dir.path() + QLatin1Char('/');
}

void TestProgramFolder::writeFile(const QString &name, const QString &text) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(f.fileName()));
    f.write(text.toUtf8());
}

QString TestProgramFolder::readFile(const QString &name) const
{
    QFile f(file(name));
    // A missing or unreadable file yields an empty string, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

Database &TestProgramFolder::openDatabase()
{
    // Created on the first call; later calls return the same open connection.
    if (!m_db) {
        m_db = std::make_unique<Database>(QStringLiteral("LB"));
        m_db->open();
    }
    return *m_db;
}

QString TestProgramFolder::sourceFile(const QString &relative)
{
    return QStringLiteral(OVO_SOURCE_DIR "/") + relative;
}

bool TestProgramFolder::copyDemoReports(const QStringList &nameFilters) const
{
    // Creates Report if missing and stops at the first copy that fails; QFile::copy does not
    // overwrite an existing file.
    if (!QDir(path()).mkpath(QStringLiteral("Report")))
        return false;
    const QDir source(sourceFile(QStringLiteral("db/program/Report")));
    for (const QString &name : source.entryList(nameFilters, QDir::Files))
        if (!QFile::copy(source.filePath(name), file(QStringLiteral("Report/") + name)))
            return false;
    return true;
}

bool TestProgramFolder::stageReportRuns(const QString &engineLibraryDir) const
{
    // Links librpe32.so from the given directory into the folder's root; fails if the copying
    // fails or the link cannot be made.
    return copyDemoReports() && QFile::link(engineLibraryDir + QStringLiteral("/librpe32.so"),
                                            file(QStringLiteral("librpe32.so")));
}

QStringList TestProgramFolder::demoCommandLine()
{
    return {QStringLiteral("porocila"), QStringLiteral("/LOG"), QStringLiteral("ADMIN"),
            QStringLiteral("ovo"),      QStringLiteral("ovo"),  QStringLiteral("/PRG"),
            QStringLiteral("POROCILA"), QStringLiteral("/CR"),  QStringLiteral("ORACLE"),
            QStringLiteral("LB")};
}
