// Figures of the unattended automatic preparation: N generated contracts of
// the confirmation kind, e-mail instructions for half of them, a real SMTP
// server on 127.0.0.1 that discards what it gets, the archive and the
// print-house file; and, as the floor, bare QPdfWriter writing a one-page
// document of the same size N times.
// Under pg_virtualenv it then runs the program itself with one and with two
// worker processes on a PostgreSQL server.
//   bench_batch [N]   (default 400)
#include "PeakMemory.h"
#include "base/ProgramFolder.h"
#include "batch/AutoPreparation.h"
#include "batch/DMrpt.h"
#include "dialogs/DialogHook.h"
#include "shell/Data.h"
#include "tests/support/SmtpTestServer.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/TestProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSqlQuery>
#include <QTextStream>

namespace {

// The same page drawn by bare QPdfWriter: the lines of text the engine put
// on a contract's page, in the report's three fonts (DejaVu Sans 9, the title
// 14 bold, the closing note italic) and the engine's device (72 dpi, one unit
// a point).
double pdfFloorMs(int documents, const QStringList &lines, const QString &file)
{
    // Only the drawing and writing are timed; the lines come from the sample extracted beforehand.
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < documents; ++i) {
        // A new writer per document, each writing the same file, so every iteration pays a full
        // open, write and close of a PDF.
        QPdfWriter writer(file);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        QFont title(QStringLiteral("DejaVu Sans"));
        title.setPointSizeF(14);
        title.setBold(true);
        QFont body(QStringLiteral("DejaVu Sans"));
        body.setPointSizeF(9);
        QFont note = body;
        note.setItalic(true);
        for (int line = 0; line < lines.size(); ++line) {
            painter.setFont(line == 0 ? title : line == lines.size() - 1 ? note : body);
            // Lines are 12 points apart from y 50, e.g. the third line at y 74; the first uses the
            // title font and the last the italic note.
            painter.drawText(QPointF(40, 50 + line * 12), lines.at(line));
        }
        painter.end();
    }
    // Milliseconds per document: nanoseconds / 1e6 / documents.
    return double(timer.nsecsElapsed()) / 1e6 / documents;
}

QStringList pdfLines(const QString &file)
{
    QProcess p;
    // -layout keeps the page's line structure and "-" sends the text to standard output; waiting
    // stops after 30 seconds, and a tool that cannot start yields an empty list.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    QStringList lines;
    // Blank lines are dropped and the rest trimmed, so the floor draws only lines that carry text.
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

// N generated contracts of the confirmation kind for the day, e-mail
// instructions for half of them, and this computer's settings.
void fill(TD &d, const TestProgramFolder &folder, const SmtpTestServer &smtp, int n, const QDate &day)
{
    Database &db = d.DB;
    const QString dayText = day.toString(Qt::ISODate);
    // All generated rows go in one transaction, committed at the end.
    db.startTransaction();
    // Orders from the day on, those of an earlier bench run included, are deleted before new ones
    // are copied.
    db.execute(QStringLiteral("DELETE FROM NRC WHERE DAN >= '%1'").arg(dayText));
    QStringList persons;
    for (QSqlQuery q = db.execute(QStringLiteral("SELECT SFOSB FROM OSB ORDER BY SFOSB")); q.next();)
        persons << q.value(0).toString();
    for (int i = 1; i <= n; ++i) {
        // Contracts count up from 500001 and orders from 800001, e.g. i = 3 gives contract 500003
        // and order 800003; persons are assigned in turn, i modulo their count.
        const int contract = 500000 + i;
        db.execute(QStringLiteral("INSERT INTO POG (IDPOG, STPOG, NZV, SFOSB, SFDJV, SFORG, DAN, KRTKDD) "
                                  "VALUES (%1, 'B-%2', 'Stranka %2', %3, 'N', 1, '2026-01-05', 'KDD%2')")
                       .arg(contract)
                       .arg(i)
                       .arg(persons.at(i % persons.size())));
        // Each order copies every field of order 1 and changes only its key, contract, day and
        // SFDJV.
        db.execute(
            QStringLiteral(
                "INSERT INTO NRC (IDNRC, IDPOG, STNRC, DAN, SPR, STN, DOGNRC, SFSNR, SFTRG, SFNRC, SFVP, "
                "LOT, SFNRCTCJ, SFGLVENT, GLVTCJ, SFNRCPGJ, LOTMIN, SFNRCTRM, ROK, SFDJV, SFBRK, SFPRO, "
                "SFPRI, BESTEXEC, LOTZPR, NVD) SELECT %1, %2, STNRC, '%3', SPR, STN, DOGNRC, SFSNR, "
                "SFTRG, SFNRC, SFVP, LOT, SFNRCTCJ, SFGLVENT, GLVTCJ, SFNRCPGJ, LOTMIN, SFNRCTRM, ROK, "
                "'N', SFBRK, SFPRO, SFPRI, BESTEXEC, LOTZPR, NVD FROM NRC WHERE IDNRC = 1")
                .arg(800000 + i)
                .arg(contract)
                .arg(dayText));
        // Only even i: half the contracts, rounded down, get an e-mail instruction for kind 2,
        // e.g. 200 of 400.
        if (i % 2 == 0)
            db.execute(
                QStringLiteral("INSERT INTO RPT_POG (IDRPTPOG, IDREPORT, IDPOG, VRSTA, NAVODILO, EMAIL, "
                               "AKT) VALUES (%1, 2, %2, '', 'EMAIL_DA', 'k%2@bench.example', 'D')")
                    .arg(800000 + i)
                    .arg(contract));
    }
    // This computer's settings are replaced, so PDFFile, the SMTP host and the print-house file
    // point into this bench's folder.
    db.execute(QStringLiteral("DELETE FROM RPT_SETTINGS WHERE COMPUTER = '%1'").arg(d.ComputerName));
    const QList<std::pair<QString, QString>> settings{
        {"PDFFile", folder.file(QStringLiteral("Porocilo.pdf"))},
        {"directexport", "D"},
        {"smtp", smtp.host()},
        {"title", "OVO finance d.d."},
        {"email", "porocila@ovo-finance.example"},
        {"zunanjetiskanje", "D"},
        {"vrstatiskanja", "XEROX"},
        {"datotekatiskanja", folder.file(QStringLiteral("xerox.txt"))}};
    for (const auto &[name, value] : settings)
        db.execute(
            QStringLiteral("INSERT INTO RPT_SETTINGS (COMPUTER, NAME, VALUE) VALUES ('%1', '%2', '%3')")
                .arg(d.ComputerName, name, value));
    db.commit();
}

// One unattended run of the program on a fresh PostgreSQL database with the
// generated contracts, timed from the start of the processes to their end.
bool postgreSqlRun(int n, int workers, const SmtpTestServer &smtp, QTextStream &out)
{
    // A fresh folder per run, so each run starts with its own copy of the program and files.
    TestProgramFolder folder(TestProgramFolder::Demo);
    if (!folder.stageReportRuns(QStringLiteral(RPE_LIBRARY_DIR)) ||
        !QFile::copy(QStringLiteral(OVO_PROGRAM), folder.file(QStringLiteral("porocila")))) {
        out << "cannot stage the program folder\n";
        return false;
    }
    QFile::copy(QStringLiteral(OVO_SOURCE_DIR "/db/program/Email.html"),
                folder.file(QStringLiteral("Email.html")));
    // Yesterday, the same day main uses.
    const QDate day = QDate::currentDate().addDays(-1);
    try {
        TD d(TestProgramFolder::demoCommandLine(), true);
        fill(d, folder, smtp, n, day);
    } catch (const std::exception &error) {
        out << "failed: " << error.what() << "\n";
        return false;
    }
    // The demo command line without its first item, then an automatic run of kind 2 for the day in
    // dd.MM.yyyy form.
    QStringList arguments = TestProgramFolder::demoCommandLine().mid(1);
    arguments << QStringLiteral("/AUTO") << QStringLiteral("/IDREPORT") << QStringLiteral("2")
              << QStringLiteral("/DAN") << day.toString(QStringLiteral("dd.MM.yyyy"))
              << QStringLiteral("/DJV") << QStringLiteral("N");
    // Only more than one worker adds /WORKERS with the count.
    if (workers > 1)
        arguments << QStringLiteral("/WORKERS") << QString::number(workers);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program render without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    QElapsedTimer timer;
    // The timer includes process start-up, as the printed line says.
    timer.start();
    program.start(folder.file(QStringLiteral("porocila")), arguments);
    program.waitForFinished(-1);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    // Counts every RPTHST row in this run's own database.
    QSqlQuery rows = folder.openDatabase().execute(QStringLiteral("SELECT COUNT(*) FROM RPTHST"));
    rows.next();
    out << "postgresql, " << workers << (workers == 1 ? " worker:  " : " workers: ")
        << QString::number(seconds, 'f', 2) << " s, " << QString::number(n / seconds, 'f', 1)
        << " contracts/s (exit status " << program.exitCode() << ", " << rows.value(0).toInt()
        << " archived, the processes' start included)\n";
    // Only exit status 0 counts as success; status 2, some contract failed, stops the bench as
    // well.
    return program.exitCode() == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // An existing setting is kept, so a platform can be chosen from outside.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    // The first argument is the contract count, 400 when absent.
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 400;
    // Unattended mode, so no dialog waits for a user.
    DialogHook::setUnattended(true);
    // OVO_BENCH_PG=1 under pg_virtualenv: the in-process figures on PostgreSQL as well.
    if (qEnvironmentVariableIsSet("OVO_BENCH_PG"))
        TestDatabases::setDriver(QStringLiteral("QPSQL"));

    TestProgramFolder folder(TestProgramFolder::Demo);
    if (!folder.stageReportRuns(QStringLiteral(RPE_LIBRARY_DIR))) {
        out << "cannot stage the program folder\n";
        return 1;
    }
    QFile::copy(QStringLiteral(OVO_SOURCE_DIR "/db/program/Email.html"),
                folder.file(QStringLiteral("Email.html")));
    SmtpTestServer smtp;
    // A non-empty error text means the server could not start, and the bench stops with 1.
    if (const QString error = smtp.start({QStringLiteral("--discard")}); !error.isEmpty()) {
        out << "SMTP server: " << error << "\n";
        return 1;
    }

    try {
        TD d(TestProgramFolder::demoCommandLine(), true);
        Database &db = d.DB;
        const QDate day = QDate::currentDate().addDays(-1);
        fill(d, folder, smtp, n, day);

        // One contract's page for the floor, from the same module and report.
        const QString sample = folder.file(QStringLiteral("sample.pdf"));
        // Renders contract 500001's confirmation through the report module to sample.pdf, whose
        // text lines then shape the floor.
        DMRPT_AddSqlParameter(QStringLiteral("{?IDPOG}"), QStringLiteral("500001"), QStringLiteral("N"));
        DMRPT_AddSqlParameter(QStringLiteral("{?DANOD}"), day.toString(QStringLiteral("dd.MM.yyyy")),
                              QStringLiteral("D"));
        DMRPT_RunSqlFile(QStringLiteral("potrdilo_nrc_prip.sql"));
        DMRPT_ExportReport(QStringLiteral("potrdilo_nrc.rpt"), QStringLiteral("Potrdilo"),
                           QStringLiteral("{report_sql.computer}='%1'").arg(d.ComputerName), true, QString(),
                           sample, QStringLiteral("PDF"));
        DMRPT_Free();
        const QStringList sampleLines = pdfLines(sample);

        AutoPreparation preparation;
        QElapsedTimer timer;
        timer.start();
        // Only the preparation itself is timed; filling the database and the sample run lie
        // outside it.
        preparation.RunAutomaticPreparation(QStringLiteral("2"), QStringLiteral("N"), day);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        const int done = n - preparation.failedContracts();
        QSqlQuery rows = db.execute(QStringLiteral("SELECT COUNT(*) FROM RPTHST"));
        rows.next();

        // E.g. 400 contracts in 20 s give 50 ms per contract and 20 contracts/s.
        const double perContract = seconds * 1000 / n;
        // Turns a step's total nanoseconds into milliseconds per contract.
        const auto ms = [&](qint64 ns) { return QString::number(double(ns) / 1e6 / n, 'f', 2); };
        const AutoPreparation::StepTimes &t = preparation.stepTimes;
        const double floor = pdfFloorMs(n, sampleLines, folder.file(QStringLiteral("floor.pdf")));
        out << "contracts:            " << n << " (" << done << " went through, " << rows.value(0).toInt()
            << " archived, " << n / 2 << " mailed)\n";
        out << "whole run:            " << QString::number(seconds, 'f', 2) << " s, "
            << QString::number(n / seconds, 'f', 1) << " contracts/s, "
            << QString::number(perContract, 'f', 2) << " ms per contract\n";
        // Mail per mailed contract divides by n / 2, the contracts with an e-mail instruction, in
        // integer division, so 401 gives 200.
        out << "per contract (ms):    script " << ms(t.script) << ", render " << ms(t.render) << ", zip "
            << ms(t.zip) << ", archive insert " << ms(t.archive) << ", mail " << ms(t.mail)
            << ", ledger claims " << ms(t.claim) << ", ledger plan " << ms(t.plan) << " (per mailed contract "
            << QString::number(double(t.mail) / 1e6 / (n / 2), 'f', 2) << ")\n";
        // The ratio tells how many bare page writes one contract's whole processing costs.
        out << "bare QPdfWriter page: " << QString::number(floor, 'f', 2) << " ms (" << sampleLines.size()
            << " lines of the contract's page); the run per contract is "
            << QString::number(perContract / floor, 'f', 2) << " times that\n";
        out << "peak memory:          " << QString::number(peakMegabytes(), 'f', 0) << " MB\n";
        // Any failed contract ends the bench with 1, before the PostgreSQL runs.
        if (preparation.failedContracts() > 0)
            return 1;
    } catch (const std::exception &error) {
        out << "failed: " << error.what() << "\n";
        return 1;
    }

    // The program as a scheduler starts it, on a PostgreSQL server, with one
    // and with two worker processes.
    TestDatabases::setDriver(QStringLiteral("QPSQL"));
    // A non-empty skip reason ends the bench with success, after the in-process figures.
    if (const QString why = TestDatabases::skipReason(); !why.isEmpty()) {
        out << "postgresql:           skipped, " << why << " (run the bench under pg_virtualenv)\n";
        return 0;
    }
    // One worker, then two; the first failure ends the bench with 1.
    for (const int workers : {1, 2})
        if (!postgreSqlRun(n, workers, smtp, out))
            return 1;
    return 0;
}
