// A whole report run as the user makes it, headless: the catalogue window
// opens the run window of a report with a preparatory script, the user
// enters a parameter, previews, and e-mails the report as PDF.

#include "base/LogFiles.h"
#include "catalogue/Porocila.h"
#include "controls/DataSetGridModel.h"
#include "dialogs/DialogHook.h"
#include "engine/Rpe.h"
#include "mail/MapiMail.h"
#include "run/FPrintReport.h"
#include "run/RunServices.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

// One end-to-end run, driven through the real windows. m_data is created inside the test after the
// report runs are staged, and cleanup drops it.
class TestReportRun : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void init() { OVO_SKIP_UNAVAILABLE_DATABASE(); }
    void cleanup() { m_data.reset(); }
    void fromTheCatalogueToPreviewAndMail();

private:
    static QString pdfText(const QString &file);
    QStringList column(const QString &sql);
    std::unique_ptr<TD> m_data;
};

// Extracts the PDF's text with the external pdftotext tool, keeping the layout and writing to
// standard output. It waits up to 30 seconds and returns whatever output was read, which is empty
// if the tool did not run.
QString TestReportRun::pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// First column of every row of the query, as text.
QStringList TestReportRun::column(const QString &sql)
{
    QStringList values;
    QSqlQuery q = m_data->DB.execute(sql);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

void TestReportRun::fromTheCatalogueToPreviewAndMail()
{
    TestProgramFolder folder(TestProgramFolder::Demo);
    // The report runs are staged into the folder before the program data is opened on it.
    QVERIFY(folder.stageReportRuns(QStringLiteral(RPE_LIBRARY_DIR)));
    m_data = std::make_unique<TD>(TestProgramFolder::demoCommandLine(), true);
    InstallRunServices();

    QString pdf;
    MapiMessage mailed;
    // Replaces sending. It keeps the message and extracts the first attachment's text during the
    // hand-over, because afterwards the PDF is expected to be gone.
    MapiMail::setHandOver([&](const MapiMessage &message, QString &) {
        mailed = message;
        pdf = pdfText(message.attachments.value(0));
        return 0;
    });

    TFPorocila catalogue;
    catalogue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&catalogue));
    // Report 5, "Seznam strank", in the second category.
    catalogue.ui.GridKat->setCurrentIndex(catalogue.ui.GridKat->model()->index(1, 0));
    const auto *reports = static_cast<const DataSetGridModel *>(catalogue.ui.GridPor->model());
    for (int r = 0; r < reports->rowCount(); ++r)
        if (reports->value(r, QStringLiteral("ID_POROCILA")).toLongLong() == 5)
            catalogue.ui.GridPor->setCurrentIndex(reports->index(r, 0));
    QCOMPARE(catalogue.CurrentReportIdText(), QStringLiteral("5"));

    // The user's steps run inside the timer while trigger is still executing. The run window is
    // found among the visible top-level widgets, and done makes sure the steps happen once.
    bool previewShown = false;
    bool done = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        TFPrintReport *window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *candidate = qobject_cast<TFPrintReport *>(w); candidate && candidate->isVisible())
                window = candidate;
        if (!window || done)
            return;
        done = true;
        // S_18 is the parameter field that the preparatory script filters by.
        window->ui.PFields->findChild<QLineEdit *>(QStringLiteral("S_18"))
            ->setText(QStringLiteral("Ljubljana"));
        window->ui.BPregled->click();
        // Preview must have opened a report window. It is closed before the e-mail is made.
        previewShown = window->Job()->ReportWindowHandle() != nullptr;
        window->Job()->CloseWindow();
        window->ui.cbExport->setCurrentText(QStringLiteral("PDF"));
        window->ui.bEmail->click();
        // Closing the run window lets trigger return, after which the timer is stopped.
        window->reject();
    });
    poll.start(50);
    catalogue.findChild<QAction *>(QStringLiteral("Izpis"))->trigger();
    poll.stop();
    MapiMail::clearHandOver();

    // No message dialog may have appeared. If one did, its text is shown in the failure.
    QVERIFY2(DialogHook::shown().isEmpty(), qPrintable(DialogHook::shown().value(0).text));
    QVERIFY(previewShown);
    QCOMPARE(mailed.subject, QStringLiteral("Seznam strank"));
    QVERIFY(!QFile::exists(SqlLogDir() + QStringLiteral("Report.PDF")));

    // Exactly the clients of Ljubljana that the script prepared, and no other.
    const QStringList prepared = column(
        QStringLiteral("SELECT NZV FROM REPORT_SQL WHERE MST = 'Ljubljana' AND COMPUTER = '%1' ORDER BY NZV")
            .arg(m_data->ComputerName));
    const QStringList elsewhere =
        column(QStringLiteral("SELECT NZV FROM REPORT_SQL WHERE MST <> 'Ljubljana' AND COMPUTER = '%1'")
                   .arg(m_data->ComputerName));
    // Both lists must be non-empty, or the contains checks below would prove nothing.
    QVERIFY(!prepared.isEmpty());
    QVERIFY(!elsewhere.isEmpty());
    for (const QString &name : prepared)
        QVERIFY2(pdf.contains(name), qPrintable(name));
    for (const QString &name : elsewhere)
        QVERIFY2(!pdf.contains(name), qPrintable(name));
    QVERIFY(pdf.contains(QStringLiteral("Kraj: Ljubljana")));

    // The logs of the run.
    auto read = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // The record selection formula, with the parameter's value and this computer's name, one
    // condition per line.
    QCOMPARE(read(SqlLogDir() + QStringLiteral("Formula.log")),
             QStringLiteral("({REPORT_SQL.MST}='Ljubljana')\n and ({REPORT_SQL.COMPUTER} = '%1')\n")
                 .arg(m_data->ComputerName));
    QVERIFY(read(SqlLogDir() + QStringLiteral("Sql.log")).contains(QStringLiteral("REPORT_SQL")));
    QVERIFY(!read(SqlLogDir() + QStringLiteral("Knjiga.Sql")).isEmpty());
    const QString runLog = read(m_data->ReportDir + QStringLiteral("partnerji_seznam_prip.sql.txt"));
    QVERIFY(runLog.contains(QStringLiteral("DELETE FROM REPORT_SQL")));
    // Preview and e-mail each wrote their start to the activity log.
    QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM ACT WHERE SfAct = 'P' AND Id = '5'")),
             QStringList{"2"});
    // Clears runReport so the service is not left set after the windows are gone.
    CatalogueServices::instance().runReport = nullptr;
}

QTEST_MAIN(TestReportRun)
#include "tst_reportrun.moc"
