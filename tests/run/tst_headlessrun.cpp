// A report run without any window: the same ReportRun the run window drives,
// given a report id and typed values, exports the report to PDF.

#include "base/Abort.h"
#include "base/Errors.h"
#include "base/LogFiles.h"
#include "dialogs/DialogHook.h"
#include "engine/Rpe.h"
#include "run/ReportRun.h"
#include "run/RunProgress.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

// Stands in for the run window's progress display. It keeps every step text in call order,
// remembers only the last maximum and position it was given, and answers each cancel poll with the
// cancel flag, so a test can make a run stop.
class StepLog : public RunProgress
{
public:
    // Duplicates are kept, and the tests compare either the whole list or only its last entry.
    QStringList steps;
    int maximum = 0;
    int position = 0;
    // Set this before the run starts, because every poll returns it unchanged.
    bool cancel = false;

    void setStep(const QString &text) override { steps << text; }
    void setMaximum(int value) override { maximum = value; }
    void setPosition(int value) override { position = value; }
    bool cancelAsked() const override { return cancel; }
};

} // namespace

class TestHeadlessRun : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void cleanupTestCase();
    void init();
    void exportsWithTypedValues();
    void refusals_data();
    void refusals();
    void cancelLeavesNoOutput();

private:
    // Runs pdftotext with -layout and "-" so the text comes on standard output, then waits at most
    // 30 seconds. If the tool cannot start or takes too long, the result is empty and the contains
    // checks fail.
    static QString pdfText(const QString &file);
    int activityRows();
    std::unique_ptr<TRpe> newJob();

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
};

QString TestHeadlessRun::pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Counts activity-log rows for table POROCILA with SFACT 'P', or returns -1 when the query yields
// no row. Tests take this count before and after a run to see whether the run logged its start.
int TestHeadlessRun::activityRows()
{
    QSqlQuery q =
        m_data->DB.execute(QStringLiteral("SELECT COUNT(*) FROM ACT WHERE TBL = 'POROCILA' AND SFACT = 'P'"));
    return q.next() ? q.value(0).toInt() : -1;
}

// The configuring lambda points the job at the staged folder and turns its progress dialog off, so
// the run opens no window. It captures the test by reference, so init must already have set
// m_folder.
std::unique_ptr<TRpe> TestHeadlessRun::newJob()
{
    std::unique_ptr<TRpe> job(TRpe::createLoaded(nullptr, [&](TRpe &j) {
        j.setRpePath(m_folder->path());
        j.setProgressDialog(false);
    }));
    return job;
}

// Releases the data connection before the folder it was opened on.
void TestHeadlessRun::cleanupTestCase()
{
    m_data.reset();
    m_folder.reset();
}

void TestHeadlessRun::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    // The rows alternate function by function: a folder on the row's database for each.
    m_data.reset();
    m_folder.reset();
    // Each test function gets a fresh demo folder with the report-run files staged from
    // RPE_LIBRARY_DIR. If staging fails, the QVERIFY ends init.
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    QVERIFY(m_folder->stageReportRuns(QStringLiteral(RPE_LIBRARY_DIR)));
    m_data = std::make_unique<TD>(TestProgramFolder::demoCommandLine(), true);
    // After this, DialogHook::shown() lists only the boxes raised by the current test function.
    DialogHook::clearShown();
}

void TestHeadlessRun::exportsWithTypedValues()
{
    // Drives the whole run without a window: it loads report 5, types a value into parameter 18,
    // exports to PDF, then checks the file, the data, the progress calls and the logs.
    auto job = newJob();
    ReportRun run(*job);
    StepLog progress;
    run.setProgress(&progress);
    QVERIFY(run.Load(5));
    QCOMPARE(run.title(), QStringLiteral("Seznam strank"));
    run.setText(18, QStringLiteral("Ljubljana"));
    // SetExport hands back the output path before anything runs; the file is only checked for
    // after ExecuteReport.
    const QString file = run.SetExport(QStringLiteral("PDF"));
    // The count is taken just before execution, so the run must add exactly one row.
    const int before = activityRows();

    QVERIFY(run.ExecuteReport());

    QVERIFY2(QFile::exists(file), qPrintable(file));
    const QString pdf = pdfText(file);
    QVERIFY(pdf.contains(QStringLiteral("Kraj: Ljubljana")));
    // Every REPORT_SQL name for this computer is checked. It must appear in the PDF exactly when
    // its MST is "Ljubljana", so the typed value filters the rows and does not only appear in the
    // heading.
    QSqlQuery names = m_data->DB.execute(
        QStringLiteral("SELECT NZV, MST FROM REPORT_SQL WHERE COMPUTER = '%1'").arg(m_data->ComputerName));
    int here = 0;
    while (names.next()) {
        const bool ljubljana = names.value(1).toString() == QLatin1String("Ljubljana");
        here += ljubljana;
        QCOMPARE(pdf.contains(names.value(0).toString()), ljubljana);
    }
    // This stops an empty or unmatched table from passing the loop without checking anything.
    QVERIFY(here > 0);
    // The script reported its statements; the job's start went to the activity log.
    QCOMPARE(progress.steps, (QStringList{QStringLiteral("Pripravljam podatke..."), QString()}));
    QVERIFY(progress.maximum > 0);
    // A position equal to the maximum means the progress ran to its end.
    QCOMPARE(progress.position, progress.maximum);
    QCOMPARE(activityRows(), before + 1);
    // The typed value, quoted, must appear in the folder's Log/Formula.log.
    QVERIFY(m_folder->readFile(QStringLiteral("Log/Formula.log")).contains(QStringLiteral("'Ljubljana'")));
    QVERIFY(DialogHook::shown().isEmpty());
    // Cleanup runs only when every check passed, because a failing QVERIFY returns early.
    QFile::remove(file);
}

void TestHeadlessRun::refusals_data()
{
    QTest::addColumn<qint64>("report");
    QTest::addColumn<qint64>("parameter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // Only this row has an empty message, and that empty message is what tells refusals that Load
    // may fail.
    QTest::newRow("no such report") << qint64(999) << qint64(0) << QString() << QString();
    QTest::newRow("no such parameter")
        << qint64(5) << qint64(1) << QStringLiteral("x") << QStringLiteral("Poročilo nima parametra 1.");
    // "31.02.2026" is not a real date, and the refusal must name the field by its caption "Stanje
    // na dan".
    QTest::newRow("impossible date names the field")
        << qint64(1) << qint64(1) << QStringLiteral("31.02.2026") << QStringLiteral("Stanje na dan");
}

void TestHeadlessRun::refusals()
{
    QFETCH(qint64, report);
    QFETCH(qint64, parameter);
    QFETCH(QString, text);
    QFETCH(QString, message);

    auto job = newJob();
    ReportRun run(*job);
    // A report that does not load is accepted only for the row with no expected message.
    if (!run.Load(report)) {
        QVERIFY(message.isEmpty());
        return;
    }
    QString refusal;
    try {
        run.setText(parameter, text);
    } catch (const EError &error) {
        refusal = error.message();
    }
    // The isEmpty test is what fails when setText throws nothing, because contains with an empty
    // message would be true on its own.
    QVERIFY2(refusal.contains(message) && !refusal.isEmpty(), qPrintable(refusal));
}

// Cancel is asked from the very first poll. The run must then throw EAbort, leave no PDF, add no
// activity row, and end its steps with an empty string.
void TestHeadlessRun::cancelLeavesNoOutput()
{
    auto job = newJob();
    ReportRun run(*job);
    StepLog progress;
    progress.cancel = true;
    run.setProgress(&progress);
    QVERIFY(run.Load(5));
    run.setText(18, QStringLiteral("Maribor"));
    const QString file = run.SetExport(QStringLiteral("PDF"));
    const int before = activityRows();
    QVERIFY_THROWS_EXCEPTION(EAbort, run.ExecuteReport());
    QVERIFY(!QFile::exists(file));
    QCOMPARE(activityRows(), before);
    QCOMPARE(progress.steps.constLast(), QString());
}

QTEST_MAIN(TestHeadlessRun)
#include "tst_headlessrun.moc"
