// The automatic preparation window as a user works it: kind, day and
// activity chosen, contracts fetched, their instructions shown, the run
// started with its progress and log, cancelled between contracts; the
// dispatch preview, and the delivery ledger's failed mails sent again.

#include "base/Errors.h"
#include "batch/DeliveryLedger.h"
#include "batch/DispatchTable.h"
#include "batch/FAutoPrinting.h"
#include "batch/FDeliveries.h"
#include "batch/FDispatchPreview.h"
#include "controls/DateEdit.h"
#include "dialogs/DialogHook.h"
#include "dialogs/ShellOpen.h"
#include "shell/Data.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/SmtpTestServer.h"
#include "tests/support/TestProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

// A Qt Test fixture whose private slots are the tests. Its folder, its data and its SMTP server
// persist across tests. init rebuilds the folder and data only when the database row changes, and
// it empties the run, ledger and archive tables before every test.
class TestFAutoPrinting : public QObject
{
    Q_OBJECT

private slots:
    // init depends on this: it skips when the database is unavailable, then passes m_driver to
    // TestDatabases::rowChanged to decide whether the fixture must be rebuilt.
    OVO_ON_BOTH_DATABASES
    void initTestCase();
    void cleanupTestCase();
    // Runs before every test, so each test starts with no archive, run or ledger rows, no recorded
    // dialogs and an empty SMTP inbox.
    void init();
    void fetchShowsContractsAndInstructions();
    void runShowsProgressAndLog();
    void cancelStopsBetweenContracts();
    void emailPreview();
    void contractCommands();
    void dispatchPreviewListsEveryChannel();
    void failedMailIsSentAgain();

private:
    // Returns the first column of the first row as an int, or -1 when the query yields no row. A
    // missing row therefore fails a comparison with 0 rather than passing it.
    int count(const QString &sql);
    // Only rewrites this computer's existing smtp row with UPDATE. It depends on setUpDatabase
    // having inserted that row; without it, nothing changes.
    void useSmtp(const QString &host);
    void choose(TFAutoPrinting &window, const QString &kindKey, const QString &day, const QStringList &codes);
    // Starts the run; once its progress shows, the action runs once, inside it.
    void runWith(TFAutoPrinting &window, const std::function<void()> &action);

    // The database of the fixture: made again when the row changes.
    void setUpDatabase();
    // Passed to TestDatabases::rowChanged in init. A change there rebuilds both m_folder and
    // m_data.
    QString m_driver;
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
    // Started once per process: setUpDatabase starts it only while its port is 0. Later rebuilds
    // reuse the same server, and init empties its inbox.
    SmtpTestServer m_smtp;
};

int TestFAutoPrinting::count(const QString &sql)
{
    // The SQL text is run as given; callers build it by string formatting.
    QSqlQuery q = m_data->DB.execute(sql);
    return q.next() ? q.value(0).toInt() : -1;
}

void TestFAutoPrinting::useSmtp(const QString &host)
{
    m_data->DB.execute(
        QStringLiteral("UPDATE RPT_SETTINGS SET VALUE = '%1' WHERE COMPUTER = '%2' AND NAME = 'smtp'")
            .arg(host, m_data->ComputerName));
}

namespace {
// A grid's rows, each cell by its column's title.
QList<QHash<QString, QString>> gridRows(const QTableView *grid)
{
    // Header titles become the keys. If two columns share a title, the later one overwrites the
    // earlier in each row's hash.
    const QAbstractItemModel *model = grid->model();
    QList<QHash<QString, QString>> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QHash<QString, QString> row;
        for (int c = 0; c < model->columnCount(); ++c)
            row.insert(model->headerData(c, Qt::Horizontal).toString(), model->index(r, c).data().toString());
        rows << row;
    }
    return rows;
}
} // namespace

void TestFAutoPrinting::initTestCase() {}

void TestFAutoPrinting::setUpDatabase()
{
    // Also under a real display (the screenshot run) every dialog answers itself.
    DialogHook::setUnattended(true);
    // Each rebuild stages a fresh demo folder; the previous one is released first in init.
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    // stageReportRuns must succeed, or every run and PDF check later has nothing to render from.
    QVERIFY(m_folder->stageReportRuns(QStringLiteral(RPE_LIBRARY_DIR)));
    // QFile::copy does not overwrite, so this fails if the folder already holds the file.
    QVERIFY(QFile::copy(TestProgramFolder::sourceFile(QStringLiteral("db/program/Email.html")),
                        m_folder->file(QStringLiteral("Email.html"))));
    m_data = std::make_unique<TD>(TestProgramFolder::demoCommandLine(), true);
    // Port 0 means the shared server was never started; once it has been, rebuilds keep it
    // running.
    if (m_smtp.port() == 0)
        QVERIFY2(m_smtp.start().isEmpty(), "SMTP server");
    const QString computer = m_data->ComputerName;
    // This computer's settings are cleared first, so the inserts below do not sit beside old rows
    // for the same names.
    m_data->DB.execute(QStringLiteral("DELETE FROM RPT_SETTINGS WHERE COMPUTER = '%1'").arg(computer));
    // PDFFile is the path contractCommands later expects to be opened. smtp points at the shared
    // test server, and init resets it there before each test.
    const QList<std::pair<QString, QString>> values{
        {"PDFFile", m_folder->file(QStringLiteral("Porocilo.pdf"))},
        {"directexport", "D"},
        {"smtp", m_smtp.host()},
        {"email", "porocila@ovo-finance.example"}};
    // Each pair becomes one settings row for this computer, formatted straight into the INSERT
    // text.
    for (const auto &[name, value] : values)
        m_data->DB.execute(
            QStringLiteral("INSERT INTO RPT_SETTINGS (COMPUTER, NAME, VALUE) VALUES ('%1', '%2', '%3')")
                .arg(computer, name, value));
}

void TestFAutoPrinting::cleanupTestCase()
{
    // m_data is released before m_folder, the reverse of the order setUpDatabase builds them, so
    // nothing built over the folder outlives it.
    m_data.reset();
    m_folder.reset();
}

void TestFAutoPrinting::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    // On a new database row, both objects are dropped (data first) and built again, so no
    // connection to the previous database survives.
    if (TestDatabases::rowChanged(m_driver)) {
        m_data.reset();
        m_folder.reset();
        setUpDatabase();
    }
    // Tests check DialogHook::shown for emptiness or its last entry, so dialogs from an earlier
    // test must not remain.
    DialogHook::clearShown();
    // The ledger points at archive rows: both go, or a run would continue one whose PDFs are gone.
    m_data->DB.execute(QStringLiteral("DELETE FROM RPT_DELIVERY"));
    // With RPT_RUN empty, failedMailIsSentAgain can expect exactly its own two runs in the
    // delivery dialog.
    m_data->DB.execute(QStringLiteral("DELETE FROM RPT_RUN"));
    m_data->DB.execute(QStringLiteral("DELETE FROM RPTHST"));
    // failedMailIsSentAgain points the setting at its own server; this puts the shared one back.
    useSmtp(m_smtp.host());
    // Message counts such as the zero checked in dispatchPreviewListsEveryChannel start from an
    // empty inbox.
    m_smtp.clear();
}

void TestFAutoPrinting::choose(TFAutoPrinting &window, const QString &kindKey, const QString &day,
                               const QStringList &codes)
{
    // findData returns -1 for an unknown key, which leaves the combo with no kind selected.
    window.ui.Idreport->setCurrentIndex(window.ui.Idreport->findData(kindKey));
    // Selecting all first makes the typed day replace the old text instead of being inserted into
    // it.
    window.ui.Dan->selectAll();
    // Typed key by key, so the edit's change handling fires as it would for a user.
    QTest::keyClicks(window.ui.Dan, day);
    // Every activity is set, not only the listed ones, so any code not in codes ends up unchecked.
    for (int i = 0; i < window.ui.lbSfDjv->count(); ++i) {
        QListWidgetItem *item = window.ui.lbSfDjv->item(i);
        item->setCheckState(codes.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                                : Qt::Unchecked);
    }
}

void TestFAutoPrinting::runWith(TFAutoPrinting &window, const std::function<void()> &action)
{
    // Clicking bGenRpt returns only after the run ends. The action must therefore run from a timer
    // that fires while the run processes events.
    bool done = false;
    QTimer poll;
    // The zero-interval timer fires on every pass of the event loop. done ensures the action runs
    // on the first pass where PProgress is visible, and only then.
    connect(&poll, &QTimer::timeout, &window, [&] {
        if (!done && window.ui.PProgress->isVisible()) {
            done = true;
            action();
        }
    });
    poll.start(0);
    QTest::mouseClick(window.ui.bGenRpt, Qt::LeftButton);
    // Stopped right after the click returns, so the timer never fires outside the run.
    poll.stop();
    // Fails when the progress panel never became visible during the run, since the action then
    // never ran.
    QVERIFY(done);
}

void TestFAutoPrinting::fetchShowsContractsAndInstructions()
{
    TFAutoPrinting window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.ui.Idreport->count(), 4);
    QCOMPARE(window.ui.lbSfDjv->count(), 5);
    choose(window, QStringLiteral("2"), QStringLiteral("01.11.2026"), {QStringLiteral("N")});
    QTest::mouseClick(window.ui.bGetData, Qt::LeftButton);
    // On failure, the message is the first dialog's text, showing what the fetch complained about.
    QVERIFY2(DialogHook::shown().isEmpty(), qPrintable(DialogHook::shown().value(0).text));

    // The grid must hold one row per matching NRC row for the chosen day and activity, whatever
    // the demo data holds.
    const int rows =
        count(QStringLiteral("SELECT COUNT(*) FROM NRC WHERE DAN >= '2026-11-01' AND SFDJV = 'N'"));
    QCOMPARE(window.ui.DBGrid1->model()->rowCount(), rows);
    // The name leads the columns; the first contract's instruction of the kind shows below.
    QCOMPARE(window.ui.DBGrid1->model()->headerData(0, Qt::Horizontal).toString().isEmpty(), false);
    QVERIFY(window.ui.GridNav->isVisible());
    QCOMPARE(window.ui.GridNav->model()->index(0, 0).data().toString(), QStringLiteral("Email - Pošlji"));

    // A contract without an instruction hides the grid; a changed day drops the contracts.
    for (int r = 0; r < rows; ++r) {
        const QModelIndex cell = window.ui.DBGrid1->model()->index(r, 0);
        window.ui.DBGrid1->setCurrentIndex(cell);
        if (!window.ui.GridNav->isVisible())
            break;
    }
    QVERIFY(!window.ui.GridNav->isVisible());
    // Typing another day, without fetching again, must empty the contract grid.
    window.ui.Dan->selectAll();
    QTest::keyClicks(window.ui.Dan, QStringLiteral("02.11.2026"));
    QCOMPARE(window.ui.DBGrid1->model()->rowCount(), 0);
}

void TestFAutoPrinting::runShowsProgressAndLog()
{
    TFAutoPrinting window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    choose(window, QStringLiteral("2"), QStringLiteral("01.11.2026"), {QStringLiteral("N")});
    QTest::mouseClick(window.ui.bGetData, Qt::LeftButton);
    // Taken from the grid, so the progress maximum and the counter label are compared against what
    // was fetched.
    const int rows = window.ui.DBGrid1->model()->rowCount();

    bool progressShown = false, selectionLocked = false;
    QString again;
    runWith(window, [&] {
        // Checked inside the run, while the progress is visible; afterwards the window has already
        // restored its controls.
        progressShown = window.ui.Progress->maximum() == rows;
        selectionLocked = !window.ui.Idreport->isEnabled() && !window.ui.Dan->isEnabled();
        // A second run is refused while this one goes on.
        QTest::mouseClick(window.ui.bGenRpt, Qt::LeftButton);
        again = DialogHook::shown().constLast().text;
    });

    QVERIFY(progressShown);
    QVERIFY(selectionLocked);
    QCOMPARE(again, QStringLiteral("Priprava izpisov že teče."));
    // After the run, progress is hidden, the choice controls are enabled again, and the log panel
    // is visible.
    QVERIFY(!window.ui.PProgress->isVisible());
    QVERIFY(window.ui.Idreport->isEnabled());
    QVERIFY(window.ui.pMsg->isVisible());
    const QString log = window.ui.mMsg->toPlainText();
    QVERIFY2(log.contains(QStringLiteral("Generiranje poročila: POTRDILO")), qPrintable(log));
    QVERIFY(log.contains(QLatin1String("END GENRPT")));
    // Both sides of the counter equal the contract count, for example "5/5" when five contracts
    // were fetched.
    QCOMPARE(window.ui.LCount->text(), QStringLiteral("%1/%1").arg(rows));
    QCOMPARE(window.ui.LProcent->text(), QStringLiteral("100 %"));
    // Under Xvfb a look at the window after its run: OVO_SCREENSHOT=file.png.
    if (qEnvironmentVariableIsSet("OVO_SCREENSHOT"))
        window.grab().save(qEnvironmentVariable("OVO_SCREENSHOT"));
    // Every distinct contract in the selection gets an archive row.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT IDPOG) FROM RPTHST")),
             count(QStringLiteral(
                 "SELECT COUNT(DISTINCT IDPOG) FROM NRC WHERE DAN >= '2026-11-01' AND SFDJV = 'N'")));
}

void TestFAutoPrinting::cancelStopsBetweenContracts()
{
    TFAutoPrinting window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    choose(window, QStringLiteral("2"), QStringLiteral("01.11.2026"), {QStringLiteral("N")});
    QTest::mouseClick(window.ui.bGetData, Qt::LeftButton);
    // Cancel is pressed at the first moment progress shows. Because the run stops only between
    // contracts, exactly one contract is archived.
    runWith(window, [&] { QTest::mouseClick(window.ui.bCancel, Qt::LeftButton); });
    QVERIFY(window.ui.mMsg->toPlainText().contains(QLatin1String("User Canceled.")));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RPTHST")), 1);
}

void TestFAutoPrinting::emailPreview()
{
    TFAutoPrinting window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    choose(window, QStringLiteral("2"), QStringLiteral("01.11.2026"), {QStringLiteral("N")});
    QTest::mouseClick(window.ui.bGetData, Qt::LeftButton);
    // The user's text must appear in the preview, together with the kind caption the window
    // reports.
    window.ui.UserText->setPlainText(QStringLiteral("Lep pozdrav iz pisarne."));
    QTest::mouseClick(window.ui.sbEmailLoad, Qt::LeftButton);
    const QString shown = window.ui.Web->toPlainText();
    QVERIFY2(shown.contains(QStringLiteral("Lep pozdrav iz pisarne.")), qPrintable(shown));
    QVERIFY2(shown.contains(window.Preparation().kindCaption()), qPrintable(shown));
}

void TestFAutoPrinting::contractCommands()
{
    // From the contract grid's menu: a PDF of the current contract, archived,
    // then opened again from the archive.
    TFAutoPrinting window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    choose(window, QStringLiteral("2"), QStringLiteral("01.11.2026"), {QStringLiteral("N")});
    QTest::mouseClick(window.ui.bGetData, Qt::LeftButton);
    // Focus goes to the contract grid before the actions are triggered from it.
    window.ui.DBGrid1->setFocus();
    window.ui.GenerirajPdf->trigger();
    QCOMPARE(DialogHook::shown().constLast().text, QStringLiteral("Uspešno."));
    // The archive row belongs to 1011, the contract current right after fetching.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RPTHST WHERE IDPOG = 1011")), 1);

    QString opened;
    // Replaces the shell open with a recorder, so the test sees the path instead of an external
    // viewer launching.
    ShellOpen::setHandler([&](const QString &path) {
        opened = path;
        return true;
    });
    window.ui.OdpriGeneriran->trigger();
    // Cleared right away, so no later test inherits the recorder.
    ShellOpen::clearHandler();
    // Opened from the archive, the PDF lands at the configured PDFFile path and is not empty.
    QCOMPARE(opened, m_folder->file(QStringLiteral("Porocilo.pdf")));
    QVERIFY(QFileInfo(opened).size() > 0);
}

void TestFAutoPrinting::dispatchPreviewListsEveryChannel()
{
    TFAutoPrinting window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Before a fetch there are no contracts, so the preview button stays disabled.
    QVERIFY(!window.ui.bPredogledDostave->isEnabled());
    choose(window, QStringLiteral("2"), QStringLiteral("01.11.2026"), {QStringLiteral("N")});
    QTest::mouseClick(window.ui.bGetData, Qt::LeftButton);
    QVERIFY(window.ui.bPredogledDostave->isEnabled());
    // On the last contract: the preview walks the query and must leave the window's contract as it was.
    const QAbstractItemModel *contracts = window.ui.DBGrid1->model();
    // The last row is chosen so a preview that walks the query and leaves the cursor elsewhere
    // would show up at the final check.
    window.ui.DBGrid1->setCurrentIndex(contracts->index(contracts->rowCount() - 1, 0));
    const qint64 current = window.Preparation().CurrentContract();

    QString title;
    QWidget *parent = nullptr;
    bool modal = false;
    QStringList header;
    QList<QHash<QString, QString>> rows;
    QList<bool> grey;
    bool acted = false;
    // WhenModal hands over the dialog while it is shown and sets acted. Closing it inside the
    // lambda is what lets the click below return.
    WhenModal<TFDispatchPreview>(
        this,
        [&](TFDispatchPreview &dialog) {
            title = dialog.windowTitle();
            parent = dialog.parentWidget();
            modal = dialog.isModal();
            const QAbstractItemModel *model = dialog.ui.GridDostava->model();
            for (int c = 0; c < model->columnCount(); ++c)
                header << model->headerData(c, Qt::Horizontal).toString();
            rows = gridRows(dialog.ui.GridDostava);
            for (int r = 0; r < model->rowCount(); ++r)
                grey << model->index(r, 0).data(Qt::ForegroundRole).isValid();
            QTest::mouseClick(dialog.ui.bZapri, Qt::LeftButton);
        },
        &acted);
    QTest::mouseClick(window.ui.bPredogledDostave, Qt::LeftButton);
    QVERIFY(acted);
    QVERIFY2(DialogHook::shown().isEmpty(), qPrintable(DialogHook::shown().value(0).text));

    QCOMPARE(title, QStringLiteral("Predogled dostave"));
    QCOMPARE(parent, &window);
    QVERIFY(modal);
    QCOMPARE(header, DispatchTable::header());
    // Every contract of the kind gets its archive, so each has a row per channel and no "gets nothing" row.
    const QStringList channels{QStringLiteral("arhiv"), QStringLiteral("e-pošta"),
                               QStringLiteral("papirni izvod"), QStringLiteral("zunanje tiskanje")};
    // For each contract in id order, its rows must list exactly these four channels in this order.
    QSqlQuery ids = m_data->DB.execute(QStringLiteral(
        "SELECT DISTINCT IDPOG FROM NRC WHERE DAN >= '2026-11-01' AND SFDJV = 'N' ORDER BY IDPOG"));
    int expected = 0;
    while (ids.next()) {
        QStringList shown;
        for (const auto &row : std::as_const(rows))
            if (row.value(QStringLiteral("IdPog")) == ids.value(0).toString())
                shown << row.value(QStringLiteral("Kanal"));
        QCOMPARE(shown, channels);
        expected += channels.size();
    }
    // The total must be contracts times four, for example 12 rows for three contracts, so no extra
    // row exists for any contract.
    QCOMPARE(rows.size(), expected);

    // Returns the index of the contract's e-mail row, or -1 when it has none.
    const auto mail = [&](const char *contract) {
        for (qsizetype r = 0; r < rows.size(); ++r)
            if (rows.at(r).value(QStringLiteral("IdPog")) == QLatin1String(contract) &&
                rows.at(r).value(QStringLiteral("Kanal")) == QStringLiteral("e-pošta"))
                return r;
        return qsizetype(-1);
    };
    // 1011 has an e-mail instruction with two addresses; 1012 has none and shows why, in grey.
    const qsizetype withMail = mail("1011"), without = mail("1012");
    QVERIFY(withMail >= 0 && without >= 0);
    QCOMPARE(rows.at(withMail).value(QStringLiteral("Dobi")), QStringLiteral("da"));
    const QString recipients = rows.at(withMail).value(QStringLiteral("Prejemniki"));
    QVERIFY2(recipients.contains(QLatin1String("janez.novak@posta.example")) &&
                 recipients.contains(QLatin1String("novak.janez@zasebno.example")),
             qPrintable(recipients));
    QVERIFY(!grey.at(withMail));
    QCOMPARE(rows.at(without).value(QStringLiteral("Dobi")), QStringLiteral("ne"));
    QVERIFY(!rows.at(without).value(QStringLiteral("Razlog")).isEmpty());
    QVERIFY(grey.at(without));

    // Only shown: nothing rendered, archived, recorded or sent, and the window is on its contract.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RPTHST")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RPT_RUN")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RPT_DELIVERY")), 0);
    QCOMPARE(m_smtp.messages().size(), 0);
    QCOMPARE(window.Preparation().CurrentContract(), current);
}

void TestFAutoPrinting::failedMailIsSentAgain()
{
    // A run whose mail server refuses 1013's only address stops there, with 1011's mail sent.
    const QString refused = QStringLiteral("andrej.vidmar@podjetje.example");
    // A server separate from the shared one, started with the refusal option for this one address.
    SmtpTestServer server;
    QVERIFY2(server.start({QStringLiteral("--refuse"), refused}).isEmpty(), "SMTP server");
    useSmtp(server.host());
    TFAutoPrinting window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    choose(window, QStringLiteral("2"), QStringLiteral("01.11.2026"), {QStringLiteral("N")});
    QTest::mouseClick(window.ui.bGetData, Qt::LeftButton);
    // The run stops at the refused address; the last dialog carries the server's reply.
    QTest::mouseClick(window.ui.bGenRpt, Qt::LeftButton);
    const QString stop = DialogHook::shown().constLast().text;
    QVERIFY2(stop.contains(QLatin1String("550 5.1.1 No such user here")), qPrintable(stop));
    // The window keeps its run id in the ledger, and 0 would mean no run was recorded.
    const qint64 run = window.Preparation().ledgerRun();
    QVERIFY(run != 0);
    // Only 1011's mail got through before the stop.
    QCOMPARE(server.messages().size(), 1);
    // 1011's mail as if it had been on its way when a run broke off, and a newer run of another kind.
    DeliveryLedger::mark(
        run, 1011, DeliveryLedger::Channel::Email,
        {DeliveryLedger::Uncertain, QStringLiteral("Na poti ob prekinitvi."), {}, {}, {}, 0});
    // A run of another kind, opened with no deliveries, so the dialog has two runs to list and
    // order.
    const qint64 newer =
        DeliveryLedger::open(
            {QStringLiteral("1"), QDate(2026, 12, 1), QDate(2026, 12, 31), QStringLiteral("U")},
            m_data->ComputerName, m_data->User, [] { return QList<DeliveryLedger::Delivery>(); }, true)
            .run;

    // The same server again, now taking every recipient.
    server.stop();
    server.clear();
    QVERIFY2(server.start().isEmpty(), "SMTP server");
    useSmtp(server.host());
    window.Preparation().loadSettings();
    // Cleared so the check after the dialog sees only what the dialog itself raised.
    DialogHook::clearShown();

    // A snapshot of the failed-deliveries grid, the status label and the server's message count at
    // one moment.
    struct Look
    {
        QList<QHash<QString, QString>> rows;
        QString status;
        int mails = 0;
    };
    QString title, caption;
    QStringList runs;
    QWidget *parent = nullptr;
    qint64 selected = 0;
    bool negotoveAtStart = true, negotoveTicked = false;
    Look before, afterFailed, afterUncertain;
    QList<QJsonObject> mails;
    bool acted = false;
    WhenModal<TFDeliveries>(
        this,
        [&](TFDeliveries &dialog) {
            title = dialog.windowTitle();
            parent = dialog.parentWidget();
            for (int i = 0; i < dialog.ui.cbObdelava->count(); ++i)
                runs << dialog.ui.cbObdelava->itemData(i).toString();
            selected = dialog.ui.cbObdelava->currentData().toLongLong();
            caption = dialog.ui.cbObdelava->currentText();
            negotoveAtStart = dialog.ui.cbNegotove->isChecked();
            const auto look = [&] {
                return Look{gridRows(dialog.ui.GridNeuspesne), dialog.ui.LStatus->text(),
                            int(server.messages().size())};
            };
            before = look();
            // The first resend runs with the uncertain box unticked, as it was when the dialog
            // opened.
            QTest::mouseClick(dialog.ui.bPonovnoPoslji, Qt::LeftButton);
            afterFailed = look();
            mails = server.messages();
            // Ticking it and resending sends the remaining uncertain mail.
            QTest::mouseClick(dialog.ui.cbNegotove, Qt::LeftButton);
            negotoveTicked = dialog.ui.cbNegotove->isChecked();
            QTest::mouseClick(dialog.ui.bPonovnoPoslji, Qt::LeftButton);
            afterUncertain = look();
            QTest::mouseClick(dialog.ui.bZapri, Qt::LeftButton);
        },
        &acted);
    QTest::mouseClick(window.ui.bDostave, Qt::LeftButton);
    QVERIFY(acted);
    QVERIFY2(DialogHook::shown().isEmpty(), qPrintable(DialogHook::shown().value(0).text));

    QCOMPARE(title, QStringLiteral("Evidenca dostave"));
    QCOMPARE(parent, &window);
    // Newest first, the window's own run chosen.
    QCOMPARE(runs, (QStringList{QString::number(newer), QString::number(run)}));
    QCOMPARE(selected, run);
    QVERIFY2(caption.startsWith(QString::number(run) + QStringLiteral(" – ")) &&
                 caption.endsWith(QStringLiteral(" – vrsta 2 – stopped")),
             qPrintable(caption));

    // Listed: the refused mail with the server's reply, and the uncertain one.
    QCOMPARE(before.rows.size(), 2);
    // The two rows can come in either order, so the 1013 row is found by its id.
    const auto &failed = before.rows.at(0).value(QStringLiteral("IdPog")) == QLatin1String("1013")
                             ? before.rows.at(0)
                             : before.rows.at(1);
    QCOMPARE(failed.value(QStringLiteral("IdPog")), QStringLiteral("1013"));
    QCOMPARE(failed.value(QStringLiteral("Kanal")), QStringLiteral("e-pošta"));
    QCOMPARE(failed.value(QStringLiteral("Stanje")), DeliveryLedger::Failed);
    QCOMPARE(failed.value(QStringLiteral("Prejemniki")), refused);
    QVERIFY2(failed.value(QStringLiteral("Odgovor strežnika"))
                 .contains(QLatin1String("550 5.1.1 No such user here")),
             qPrintable(failed.value(QStringLiteral("Odgovor strežnika"))));
    QVERIFY(!failed.value(QStringLiteral("Čas")).isEmpty());

    // Without "Tudi negotove" only the failed mail goes, once, with its PDF.
    QVERIFY(!negotoveAtStart);
    QCOMPARE(afterFailed.mails, 1);
    // The resent mail goes only to the refused address, and its structure includes a PDF part.
    QCOMPARE(mails.at(0).value(QStringLiteral("rcptTos")).toArray().toVariantList(), QVariantList{refused});
    QVERIFY(
        mails.at(0).value(QStringLiteral("structure")).toString().contains(QLatin1String("application/pdf")));
    QCOMPARE(afterFailed.status, QStringLiteral("Poslanih sporočil: 1."));
    QCOMPARE(afterFailed.rows.size(), 1);
    QCOMPARE(afterFailed.rows.at(0).value(QStringLiteral("IdPog")), QStringLiteral("1011"));
    QCOMPARE(afterFailed.rows.at(0).value(QStringLiteral("Stanje")), DeliveryLedger::Uncertain);
    // After a successful resend, the ledger marks 1013's e-mail in the window's run as done.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RPT_DELIVERY WHERE IDRUN = %1 AND IDPOG = 1013 AND "
                                  "CHANNEL = 'email' AND STATE = 'done'")
                       .arg(run)),
             1);

    // Ticked, the uncertain one goes too and the list is empty.
    QVERIFY(negotoveTicked);
    // The server count adds up across both presses, 1 + 1 = 2, while the status shows only this
    // press's single mail.
    QCOMPARE(afterUncertain.mails, 2);
    QCOMPARE(afterUncertain.status, QStringLiteral("Poslanih sporočil: 1."));
    QCOMPARE(afterUncertain.rows.size(), 0);

    // The window is back on its own choice, with its contracts.
    QVERIFY(window.Preparation().hasContracts());
    QCOMPARE(window.ui.DBGrid1->model()->rowCount(),
             count(QStringLiteral("SELECT COUNT(*) FROM NRC WHERE DAN >= '2026-11-01' AND SFDJV = 'N'")));
}

QTEST_MAIN(TestFAutoPrinting)
#include "tst_fautoprinting.moc"
