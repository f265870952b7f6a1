#pragma once

#include "data/Database.h"
#include "tests/support/TestDatabases.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A temporary program folder with an aliases file whose alias "LB" points at
// a fresh database, optionally filled with the schema and the demo data: an
// embedded one, or one on the PostgreSQL server in a test's "postgresql" row
// (TestDatabases.h). The program folder function points at it while the
// object lives.
class TestProgramFolder
{
public:
    enum Content { Empty, Schema, Demo };

    explicit TestProgramFolder(Content content = Schema);
    ~TestProgramFolder();

    QString path() const; // ends with '/'
    QString file(const QString &name) const { return path() + name; }
    QString databaseFile() const { return file(QStringLiteral("test.db")); }
    // The database's name on the server; empty for an embedded one.
    QString serverDatabase() const { return m_serverDatabase; }

    void writeFile(const QString &name, const QString &text) const;
    QString readFile(const QString &name) const;

    // Opens the database "LB" (the alias of this folder) for tests that need
    // no data module.
    Database &openDatabase();

    static QString sourceFile(const QString &relative); // file of the source tree

    // The demo report folder (db/program/Report) copied into Report/, as the
    // program stages it; false when a file cannot be copied.
    bool copyDemoReports(const QStringList &nameFilters = {}) const;
    // The demo reports and the engine library of the given folder, for tests
    // that run reports through the engine.
    bool stageReportRuns(const QString &engineLibraryDir) const;

    // The command line of the demo's administrator, for the main data module.
    static QStringList demoCommandLine();

private:
    QTemporaryDir m_dir;
    QString m_serverDatabase;
    std::unique_ptr<Database> m_db;
};

// Fails the test with the exception's message instead of an unexplained throw.
#define OVO_TRY(statement)                                                                                   \
    do {                                                                                                     \
        try {                                                                                                \
            statement;                                                                                       \
        } catch (const std::exception &e_) {                                                                 \
            QFAIL(qPrintable(QStringLiteral("%1 threw: %2")                                                  \
                                 .arg(QStringLiteral(#statement), QString::fromUtf8(e_.what()))));           \
        }                                                                                                    \
    } while (false)
