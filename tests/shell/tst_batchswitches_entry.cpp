#include "tests/support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

// The program started without a display with batch switches from a program
// folder holding the demo installation. The two unattended runs end without
// a window, without waiting for anybody, with a status a scheduler reads.
class TestBatchEntry : public QObject
{
    Q_OBJECT
private slots:
    OVO_ON_BOTH_DATABASES
    void init() { OVO_SKIP_UNAVAILABLE_DATABASE(); }
    void unattendedRuns_data();
    void unattendedRuns();
};

void TestBatchEntry::unattendedRuns_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("line");    // what the run leaves on standard error
    QTest::addColumn<QString>("logLine"); // in the automatic run's own log file; empty: no such file

    const QString unknownKind = QStringLiteral("Najprej izberite vrsto izpisa.");
    const QString noRow = QStringLiteral("Napaka! Ne najdem shranjenega zapisa.");
    // The demo has kinds 1 to 4: kind 5 selects none, and the fetch then fails.
    QTest::newRow("automatic preparation of an unknown kind")
        << QStringList{"/AUTO", "/IDREPORT", "5", "/DAN", "31.13.2004"} << 1 << QStringLiteral("Napaka")
        << unknownKind;
    QTest::newRow("stored report that is not there")
        << QStringList{"/RPTHST", "3"} << 1 << noRow << QString();
    QTest::newRow("automatic wins over the stored report")
        << QStringList{"/RPTHST", "3", "/AUTO", "/IDREPORT", "5"} << 1 << QStringLiteral("Napaka")
        << unknownKind;
    QTest::newRow("/AUTO without a kind goes to the stored report")
        << QStringList{"/AUTO", "/IDREPORT", "", "/RPTHST", "3"} << 1 << noRow << QString();
}

void TestBatchEntry::unattendedRuns()
{
    QFETCH(QStringList, switches);
    QFETCH(int, exitCode);
    QFETCH(QString, line);
    QFETCH(QString, logLine);

    TestProgramFolder folder(TestProgramFolder::Demo);
    const QString program = folder.file(QStringLiteral("porocila"));
    QVERIFY(QFile::copy(QStringLiteral(OVO_PROGRAM), program));
    folder.writeFile(QStringLiteral("Report.ini"), QStringLiteral("[VALUES]\nX=1\n"));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No display at all: the program must find its way without one.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QDir::tempPath());
    p.start(program, TestProgramFolder::demoCommandLine().mid(1) + switches);
    QVERIFY2(p.waitForFinished(60000), "the program waited for something");
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitCode(), exitCode);
    QVERIFY2(err.contains(line), qPrintable(err));
    const QStringList logs =
        QDir(folder.file(QStringLiteral("Log"))).entryList({QStringLiteral("Auto_*.log")});
    if (logLine.isEmpty()) {
        QVERIFY2(logs.isEmpty(), qPrintable(logs.join(' ')));
    } else {
        QCOMPARE(logs.size(), 1);
        QVERIFY(logs.at(0).startsWith(QLatin1String("Auto_5_")));
        QVERIFY(folder.readFile(QStringLiteral("Log/") + logs.at(0)).contains(logLine));
    }
    // The catalogue window existed and was destroyed: its per-run defaults are gone.
    QVERIFY(!folder.readFile(QStringLiteral("Report.ini")).contains(QStringLiteral("X=1")));
}

QTEST_GUILESS_MAIN(TestBatchEntry)
#include "tst_batchswitches_entry.moc"
