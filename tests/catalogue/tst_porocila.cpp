/*
 * Drives the report catalogue window over a fresh temporary program folder for each test and
 * checks the effects in the database, in the activity table ACT, in files inside the folder and in
 * the boxes DialogHook records. start() builds the folder, optionally writes Report.ini and runs
 * setup SQL, then creates the data module and the shown window. answer() decides in advance how
 * every box will be answered. Tests replace CatalogueServices hooks such as runReport, newReport
 * and changeReport to record calls instead of running reports or opening editors. cleanup resets
 * the window, data, hooks and recorded runs, so each test starts from nothing.
 */
#include "catalogue/Porocila.h"
#include "controls/DataSetGridModel.h"
#include "controls/XPanel.h"
#include "dialogs/DialogHook.h"
#include "dialogs/ShellOpen.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// One ACT row, kept as text. The defaulted equality lets QCOMPARE compare whole lists of rows.
struct ActRow
{
    QString code, table, id;
    bool operator==(const ActRow &) const = default;
};

// QTest finds this overload next to ActRow and uses it to print both sides when a list comparison
// fails.
char *toString(const ActRow &row)
{
    return QTest::toString(QStringLiteral("ACT(%1 %2 %3)").arg(row.code, row.table, row.id));
}

} // namespace

// The catalogue window over a temporary program folder with the demo
// installation, driven as the user would: through its actions, its grids and
// its key bar, with every box answered by the dialog hook.
class TestPorocila : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void init() { OVO_SKIP_UNAVAILABLE_DATABASE(); }
    // The title is set once for the whole run; keyboardAndKeyBar and connectionAndEngineServer
    // expect it as the caption of plain boxes.
    void initTestCase();
    void cleanup();

    void showsProgramCategoriesAndOrderedReports();
    void deniedReportIsGreyedAndCannotStart_data();
    void deniedReportIsGreyedAndCannotStart();
    void newCategoryIdentifier_data();
    void newCategoryIdentifier();
    void newCategoryCancelledOrEmpty();
    void renameCategory();
    void deleteReport_data();
    void deleteReport();
    void deleteWithFailingActivityLog();
    void design();
    void editorsLeadBackToTheReport_data();
    void editorsLeadBackToTheReport();
    void keyboardAndKeyBar_data();
    void keyboardAndKeyBar();
    void connectionAndEngineServer();
    void closeAndDestroyCleanUp();

private:
    // Starts the program as user over a fresh folder; sql runs before the
    // data module reads the database, reportIni is written before it starts.
    void start(const QString &user = QStringLiteral("ADMIN"),
               TestProgramFolder::Content content = TestProgramFolder::Demo, const QString &sql = {},
               const QString &reportIni = {});
    QStringList column(const QString &sql);
    QList<ActRow> activity();
    QStringList categoryNames() const;
    QStringList reportTitles() const;
    void selectCategory(const QString &name);
    void selectReport(qint64 id);
    void answer(const QString &typed, MsgResult result = MsgResult::None);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
    std::unique_ptr<TFPorocila> m_window;
    // Ids handed to the replaced runReport hook, in call order; cleanup empties the list.
    QList<qint64> m_runs;
};

void TestPorocila::initTestCase()
{
    // The title plain messages carry.
    Msg::setApplicationTitle(QStringLiteral("Reports executor"));
}

// Besides the window, data and folder, every hook is removed: the dialog answerer, the shell open
// handler and the catalogue services. A replaced runReport or newReport cannot reach the next
// test.
void TestPorocila::cleanup()
{
    m_window.reset();
    m_data.reset();
    m_folder.reset();
    DialogHook::clearAnswerer();
    DialogHook::clearShown();
    ShellOpen::clearHandler();
    CatalogueServices::instance() = CatalogueServices();
    m_runs.clear();
}

void TestPorocila::start(const QString &user, TestProgramFolder::Content content, const QString &sql,
                         const QString &reportIni)
{
    m_folder = std::make_unique<TestProgramFolder>(content);
    // Report.ini is written only when text is given, so the other tests use whatever the folder
    // content provides.
    if (!reportIni.isEmpty())
        m_folder->writeFile(QStringLiteral("Report.ini"), reportIni);
    // The SQL runs through the folder's own connection, since the data module does not exist yet.
    if (!sql.isEmpty())
        m_folder->openDatabase().executeScript(sql);
    m_data = std::make_unique<TD>(
        QStringList{"porocila", "/LOG", user, "ovo", "ovo", "/PRG", "POROCILA", "/CR", "ORACLE", "LB"}, true);
    m_window = std::make_unique<TFPorocila>();
    // The title is set before showing; showsProgramCategoriesAndOrderedReports expects the window
    // to end up with this text followed by the file version.
    m_window->setWindowTitle(QStringLiteral("Ovo - Reports 8.5 "));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Boxes raised while starting are dropped, so each test counts only its own.
    DialogHook::clearShown();
}

// Returns the first column of every row as text. A COUNT(*) query thus gives {"0"} or {"1"}.
QStringList TestPorocila::column(const QString &sql)
{
    QStringList values;
    QSqlQuery q = m_data->DB.execute(sql);
    while (q.next())
        values.append(q.value(0).toString());
    return values;
}

// Rows come in IdAct order, which is the order the actions were logged.
QList<ActRow> TestPorocila::activity()
{
    QList<ActRow> rows;
    QSqlQuery q = m_data->DB.execute(QStringLiteral("SELECT SfAct, Tbl, Id FROM ACT ORDER BY IdAct"));
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return rows;
}

// Reads column 0 of the category grid, so names appear in the grid's own order.
QStringList TestPorocila::categoryNames() const
{
    QStringList names;
    const QAbstractItemModel *m = m_window->ui.GridKat->model();
    for (int r = 0; r < m->rowCount(); ++r)
        names.append(m->index(r, 0).data().toString());
    return names;
}

// Each entry is "title/code", for example "Seznam pogodb/1". Column 1 is the grid's Šifra column.
QStringList TestPorocila::reportTitles() const
{
    QStringList titles;
    const QAbstractItemModel *m = m_window->ui.GridPor->model();
    for (int r = 0; r < m->rowCount(); ++r)
        titles.append(m->index(r, 0).data().toString() + QLatin1Char('/') + m->index(r, 1).data().toString());
    return titles;
}

// QVERIFY2 leaves only this helper when the name is missing; the calling test is already marked
// failed.
void TestPorocila::selectCategory(const QString &name)
{
    const int row = int(categoryNames().indexOf(name));
    QVERIFY2(row >= 0, qPrintable(name));
    m_window->ui.GridKat->setCurrentIndex(m_window->ui.GridKat->model()->index(row, 0));
}

// Besides selecting, checks that the window's current report follows the grid's current row.
void TestPorocila::selectReport(qint64 id)
{
    const auto *m = static_cast<const DataSetGridModel *>(m_window->ui.GridPor->model());
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->value(r, QStringLiteral("ID_POROCILA")).toLongLong() == id) {
            m_window->ui.GridPor->setCurrentIndex(m->index(r, 0));
            QCOMPARE(m_window->CurrentReportIdText(), QString::number(id));
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("report %1 is not listed").arg(id)));
}

// Every box that has the button gets the given result, the others their
// default; an entry box also gets the text typed.
void TestPorocila::answer(const QString &typed, MsgResult result)
{
    // typed and result are captured by value, so the answerer remains valid after this helper
    // returns. For example, answer("Ne bo", MsgResult::Cancel) makes an entry box with a Cancel
    // button return Cancel with "Ne bo" as its value.
    DialogHook::setAnswerer([typed, result](const DialogRequest &request) {
        if (request.value)
            *request.value = typed;
        // With MsgResult::None, as in answer(name), no button matches and every box gets None,
        // with only its value set.
        const std::optional<MsgButton> button = Msg::buttonOf(result);
        return button && request.buttons.testFlag(*button) ? result : MsgResult::None;
    });
}

void TestPorocila::showsProgramCategoriesAndOrderedReports()
{
    // Same number: the title decides; the other program's category stays out.
    start(QStringLiteral("ADMIN"), TestProgramFolder::Demo,
          QStringLiteral("INSERT INTO POROCILA (ID_POROCILA, ID_KATEGORIJA, STEVILKA_POR, NASLOV_POR) "
                         "VALUES (10000002, 10000001, 2, 'Aktivne pogodbe');"
                         "INSERT INTO POROCILA (ID_POROCILA, ID_KATEGORIJA, STEVILKA_POR, NASLOV_POR) "
                         "VALUES (10000003, 10000001, 0, 'Zbirnik');"));

    // The window appends the data module's file version to the title start() gave it.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Ovo - Reports 8.5 ") + m_data->FileVersion);
    QVERIFY(!m_data->FileVersion.isEmpty());
    QCOMPARE(categoryNames(),
             (QStringList{"Pogodbe", "Partnerji", "Finance", "Vrednostni papirji", "Uporabniška poročila"}));
    QCOMPARE(m_window->ui.GridKat->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Kategorija"));
    // Ordered by number, then by title. Zbirnik has number 0, so it comes first; "Aktivne pogodbe"
    // and "Kartica pogodbe" share number 2, and "A" sorts before "K". Column 1 shows the report's
    // id, so the inserted rows appear as 10000002 and 10000003.
    QCOMPARE(reportTitles(), (QStringList{"Zbirnik/10000003", "Seznam pogodb/1", "Aktivne pogodbe/10000002",
                                          "Kartica pogodbe/2", "Pogodbe po organizacijskih enotah/3",
                                          "Navodila za pošiljanje po pogodbah/4"}));
    QCOMPARE(m_window->ui.GridPor->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Naziv"));
    QCOMPARE(m_window->ui.GridPor->model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Šifra"));

    selectCategory(QStringLiteral("Finance"));
    // Changing the category re-reads the report list; "Tečajna lista", id 8, is first in Finance.
    QCOMPARE(reportTitles().first(), QStringLiteral("Tečajna lista/8"));

    // The key bar: six items, run, new and change wait for their windows.
    const TXPanel *bar = m_window->ui.XPanel1;
    QStringList captions;
    for (int i = 0; i < bar->buttonCount(); ++i)
        captions.append(bar->button(i)->text());
    QCOMPARE(captions,
             (QStringList{"F1-Pomoč", "F2-Novo", "F3-Spremeni", "F9-Start", "DEL-Briši", "ESC-Izhod"}));
    // Items are indexed as listed: 3 is F9-Start and 4 is DEL-Briši.
    QCOMPARE(bar->button(3)->isEnabled(), false);
    QCOMPARE(bar->button(4)->isEnabled(), true);
    QVERIFY(!m_window->ui.BPregled->isEnabled());
    QVERIFY(!m_window->ui.Avtomatskapriprava1->isEnabled());
    QCOMPARE(m_window->ui.BPregled->text(), QStringLiteral("F9 - &Start"));
}

// The same denial reached three ways: the Report.ini NOT_ALLOWED list with ";9;", a right withheld
// from the user for report 9, and one withheld from the user's group for report 10.
void TestPorocila::deniedReportIsGreyedAndCannotStart_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("reportIni");
    QTest::addColumn<qint64>("denied");

    QTest::newRow("listed in NOT_ALLOWED") << "ADMIN"
                                           << "[REPORT]\nNOT_ALLOWED=;9;\n"
                                           << qint64(9);
    QTest::newRow("withheld from the user") << "MOJCA" << QString() << qint64(9);
    QTest::newRow("withheld from the user's group") << "MOJCA" << QString() << qint64(10);
}

void TestPorocila::deniedReportIsGreyedAndCannotStart()
{
    QFETCH(QString, user);
    QFETCH(QString, reportIni);
    QFETCH(qint64, denied);
    // Runs are recorded instead of performed, so m_runs shows which report ids reached the run
    // hook.
    CatalogueServices::instance().runReport = [this](qint64 id) { m_runs.append(id); };
    start(user, TestProgramFolder::Demo, {}, reportIni);
    selectCategory(QStringLiteral("Finance"));
    // The first report of Finance is current right after selecting the category, and it can be
    // started.
    QCOMPARE(m_window->CurrentReportIdText(), QStringLiteral("8"));
    QVERIFY(m_window->ui.BPregled->isEnabled());

    // Greyed while not selected: silver behind the text; the allowed row 11 is not.
    QTableView *grid = m_window->ui.GridPor;
    const auto *m = static_cast<const DataSetGridModel *>(grid->model());
    // The grid's viewport is grabbed and a pixel is taken three pixels inside the right edge of
    // the row's column-1 cell, at its vertical centre, away from the text. An id that is not
    // listed gives an invalid QColor, so the comparison fails.
    const auto backgroundOf = [&](qint64 id) {
        const QImage image = grid->viewport()->grab().toImage();
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->value(r, QStringLiteral("ID_POROCILA")).toLongLong() == id) {
                const QRect cell = grid->visualRect(m->index(r, 1));
                return image.pixelColor(cell.right() - 3, cell.center().y());
            }
        }
        return QColor();
    };
    QCOMPARE(backgroundOf(denied), QColor(0xC0, 0xC0, 0xC0));
    QVERIFY(backgroundOf(11) != QColor(0xC0, 0xC0, 0xC0));
    // Denied reports stay in the list; only their look and their start change.
    QCOMPARE(reportTitles().size(), 5); // still listed

    // Selected it cannot be started: no button, no menu item, and every way in refuses.
    selectReport(denied);
    QVERIFY(!m_window->ui.BPregled->isEnabled());
    QVERIFY(!m_window->ui.Start1->isEnabled());
    // Three ways in, the menu action, a double-click on the row and key bar item 3, and each must
    // raise the same refusal. That gives three equal boxes and no run.
    m_window->ui.Izpis->trigger();
    emit m_window->ui.GridPor->doubleClicked(grid->currentIndex());
    QTest::mouseClick(m_window->ui.XPanel1->button(3), Qt::LeftButton);
    const ShownDialog refused{QStringLiteral("Napaka"), QStringLiteral("Ni pravice za izvajanje reporta.")};
    QCOMPARE(DialogHook::shown(), (QList<ShownDialog>{refused, refused, refused}));
    QVERIFY(m_runs.isEmpty());

    // An allowed report in the same list can still be started through the same action, which
    // proves the refusal depends on the selected row.
    selectReport(11);
    QVERIFY(m_window->ui.BPregled->isEnabled());
    m_window->ui.Izpis->trigger();
    QCOMPARE(m_runs, QList<qint64>{11});
}

// The expected ids show how a new category id is chosen. An empty schema gives 10000001. A key
// below that range, such as 42, is ignored. After the demo data the next is 10000007, counting
// categories of every program. And 10000050 gives 10000051, one above the highest whatever the
// gaps.
void TestPorocila::newCategoryIdentifier_data()
{
    QTest::addColumn<int>("content");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expectedId");

    QTest::newRow("first user category") << int(TestProgramFolder::Schema) << QString() << "10000001";
    QTest::newRow("standard-range keys do not count")
        << int(TestProgramFolder::Schema)
        << "INSERT INTO KATEGORIJE (ID_KATEGORIJA, OPIS_KATEGORIJE, PROGRAM) VALUES (42, 'Stara', "
           "'POROCILA');"
        << "10000001";
    QTest::newRow("after the demo categories, of any program")
        << int(TestProgramFolder::Demo) << QString() << "10000007";
    QTest::newRow("one above the highest, whatever the gaps")
        << int(TestProgramFolder::Schema)
        << "INSERT INTO KATEGORIJE (ID_KATEGORIJA, OPIS_KATEGORIJE, PROGRAM) VALUES (10000050, 'Ena', "
           "'DRUGO');"
        << "10000051";
}

void TestPorocila::newCategoryIdentifier()
{
    QFETCH(int, content);
    QFETCH(QString, sql);
    QFETCH(QString, expectedId);
    start(QStringLiteral("ADMIN"), TestProgramFolder::Content(content), sql);

    // The apostrophe in the name checks that it is stored as typed.
    const QString name = QStringLiteral("Poročila d'Artagnan");
    answer(name);
    m_window->ui.Dodajkategorijo1->trigger();

    // Exactly one entry box, with its caption and prompt, and no error after it.
    QCOMPARE(DialogHook::shown(),
             (QList<ShownDialog>{{QStringLiteral("Kategorije poročil"), QStringLiteral("Ime kategorije")}}));
    // The name and the program are read in one column with "|" between them, to check that the
    // category is stored under the program POROCILA.
    QCOMPARE(column(QStringLiteral(
                        "SELECT OPIS_KATEGORIJE || '|' || PROGRAM FROM KATEGORIJE WHERE ID_KATEGORIJA=") +
                    expectedId),
             QStringList{name + QStringLiteral("|POROCILA")});
    QCOMPARE(activity(), (QList<ActRow>{{"+", "KATEGORIJE", expectedId}}));
    QVERIFY(categoryNames().contains(name));
    // The new category becomes the current one.
    QCOMPARE(m_window->CurrentCategoryId(), expectedId.toLongLong());
}

void TestPorocila::newCategoryCancelledOrEmpty()
{
    start();
    const QStringList before = column(QStringLiteral("SELECT ID_KATEGORIJA FROM KATEGORIJE"));
    // A cancelled box and then an empty answer must both leave the table and the activity log
    // unchanged.
    answer(QStringLiteral("Ne bo"), MsgResult::Cancel);
    m_window->ui.Dodajkategorijo1->trigger();
    answer(QString());
    m_window->ui.Dodajkategorijo1->trigger();
    QCOMPARE(column(QStringLiteral("SELECT ID_KATEGORIJA FROM KATEGORIJE")), before);
    QVERIFY(activity().isEmpty());

    // A failing insert is reported and the list is read again.
    m_data->DB.execute(QStringLiteral("DROP TABLE KATEGORIJE"));
    m_data->DB.execute(
        QStringLiteral("CREATE TABLE KATEGORIJE (ID_KATEGORIJA INTEGER, OPIS_KATEGORIJE VARCHAR(5) "
                       "CHECK (length(OPIS_KATEGORIJE) < 5), PROGRAM VARCHAR(30))"));
    DialogHook::clearShown();
    answer(QStringLiteral("Predolgo ime"));
    m_window->ui.Dodajkategorijo1->trigger();
    // Two boxes: the entry box, then the error box, whose text begins with the fixed prefix
    // followed by the database's message.
    QCOMPARE(DialogHook::shown().size(), 2);
    QCOMPARE(DialogHook::shown().at(1).caption, QStringLiteral("Napaka"));
    QVERIFY2(
        DialogHook::shown().at(1).text.startsWith(QStringLiteral("Napaka pri vpisu kategorije. Sporočilo: ")),
        qPrintable(DialogHook::shown().at(1).text));
    // Re-reading the recreated table shows no categories at all.
    QVERIFY(categoryNames().isEmpty());
}

void TestPorocila::renameCategory()
{
    start();
    selectCategory(QStringLiteral("Finance"));
    // Modify.log is read before the renames so a later read can show that the no-op renames wrote
    // nothing to it.
    const QString modifyLog = m_folder->readFile(QStringLiteral("Log/Modify.log"));

    // The same name again, and a cancelled box: nothing is written or logged.
    answer(QStringLiteral("Finance"));
    m_window->ui.Preimenuj1->trigger();
    answer(QStringLiteral("Drugače"), MsgResult::Cancel);
    m_window->ui.Preimenuj1->trigger();
    QCOMPARE(m_folder->readFile(QStringLiteral("Log/Modify.log")), modifyLog);
    QVERIFY(activity().isEmpty());
    // After the no-op renames, Finance, 10000003, is still current.
    QCOMPARE(m_window->CurrentCategoryId(), qint64(10000003));

    answer(QStringLiteral("Finance in računovodstvo"));
    m_window->ui.Preimenuj1->trigger();
    QCOMPARE(column(QStringLiteral("SELECT OPIS_KATEGORIJE FROM KATEGORIJE WHERE ID_KATEGORIJA=10000003")),
             QStringList{"Finance in računovodstvo"});
    QCOMPARE(activity(), (QList<ActRow>{{"^", "KATEGORIJE", "10000003"}}));
    // The list is read again from its first row.
    QCOMPARE(categoryNames().at(2), QStringLiteral("Finance in računovodstvo"));
    // After a real rename the selection moves to the first category, 10000001, and its first
    // report, 1.
    QCOMPARE(m_window->CurrentCategoryId(), qint64(10000001));
    QCOMPARE(m_window->CurrentReportIdText(), QStringLiteral("1"));
}

// Four cases. The inserted report 10000009 has no parameters and is deleted after Yes. Report 1
// has parameters, so it is kept with a second message. No keeps the report. A user without the
// catalogue right gets only the rights message and no question.
void TestPorocila::deleteReport_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<qint64>("report");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("deleted");

    const QString question = QStringLiteral("Ali želite brisati poročilo?");
    QTest::newRow("report without parameters")
        << "ADMIN" << qint64(10000009) << int(MsgResult::Yes) << QStringList{question} << true;
    QTest::newRow("report with parameters is kept")
        << "ADMIN" << qint64(1) << int(MsgResult::Yes)
        << QStringList{question,
                       QStringLiteral("Ne morem brisati poročila. Morda obstajajo definirani parametri.")}
        << false;
    QTest::newRow("answered no") << "ADMIN" << qint64(10000009) << int(MsgResult::No) << QStringList{question}
                                 << false;
    QTest::newRow("user without the catalogue right")
        << "MOJCA" << qint64(10000009) << int(MsgResult::Yes)
        << QStringList{QStringLiteral("Ni pravice za vnos (Porocila vnos).")} << false;
}

void TestPorocila::deleteReport()
{
    QFETCH(QString, user);
    QFETCH(qint64, report);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, deleted);
    start(user, TestProgramFolder::Demo,
          QStringLiteral("INSERT INTO POROCILA (ID_POROCILA, ID_KATEGORIJA, STEVILKA_POR, NASLOV_POR) "
                         "VALUES (10000009, 10000001, 9, 'Brez parametrov');"));
    selectReport(report);
    const QStringList before = reportTitles();

    // this-> is needed because the fetched int named answer hides the member function.
    this->answer(QString(), MsgResult(answer));
    m_window->ui.Brisi->trigger();

    QStringList texts;
    for (const ShownDialog &d : DialogHook::shown())
        texts.append(d.text);
    QCOMPARE(texts, messages);
    const QString exists =
        QStringLiteral("SELECT COUNT(*) FROM POROCILA WHERE ID_POROCILA=") + QString::number(report);
    // The count is "0" when the report is gone and "1" when it is kept.
    QCOMPARE(column(exists), QStringList{deleted ? "0" : "1"});
    if (deleted) {
        QCOMPARE(activity(), (QList<ActRow>{{"-", "POROCILA", QString::number(report)}}));
        QVERIFY(!reportTitles().contains(QStringLiteral("Brez parametrov/10000009")));
        // Only the deleted row left the list; all other titles remain.
        QCOMPARE(reportTitles().size(), before.size() - 1);
    } else {
        QVERIFY(activity().isEmpty());
        QCOMPARE(reportTitles(), before);
        // A kept report stays selected.
        QCOMPARE(m_window->CurrentReportIdText(), QString::number(report));
    }
}

void TestPorocila::deleteWithFailingActivityLog()
{
    // Dropping ACT makes logging fail after the delete itself has succeeded.
    start(QStringLiteral("ADMIN"), TestProgramFolder::Demo,
          QStringLiteral("INSERT INTO POROCILA (ID_POROCILA, ID_KATEGORIJA, STEVILKA_POR, NASLOV_POR) "
                         "VALUES (10000009, 10000001, 9, 'Brez parametrov'); DROP TABLE ACT;"));
    selectReport(10000009);
    const int before = reportTitles().size();
    answer(QString(), MsgResult::Yes);
    m_window->ui.Brisi->trigger();

    QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM POROCILA WHERE ID_POROCILA=10000009")),
             QStringList{"0"});
    // The delete happened: the list no longer shows the report, and the log's error is still reported.
    QVERIFY(!reportTitles().contains(QStringLiteral("Brez parametrov/10000009")));
    QCOMPARE(reportTitles().size(), before - 1);
    // Two boxes: the delete question, then the error from the failed log write.
    QCOMPARE(DialogHook::shown().size(), 2);
    QCOMPARE(DialogHook::shown().at(1).caption, QStringLiteral("Napaka"));
}

void TestPorocila::design()
{
    QStringList opened;
    // Paths are recorded and the handler answers success, so nothing is really opened.
    ShellOpen::setHandler([&](const QString &path) {
        opened.append(path);
        return true;
    });
    start(QStringLiteral("MOJCA"), TestProgramFolder::Demo,
          QStringLiteral("INSERT INTO KATEGORIJE (ID_KATEGORIJA, OPIS_KATEGORIJE, PROGRAM) "
                         "VALUES (10000010, 'Prazna', 'POROCILA');"));
    const QString reportDir = m_folder->file(QStringLiteral("Report/"));
    // The report directory is the folder's Report/ with its trailing slash, so a file name can be
    // appended directly.
    QCOMPARE(m_window->ReportDir, reportDir);

    // Report 2 opens its own file inside the report directory.
    selectReport(2);
    m_window->ui.Oblikuj->trigger();
    selectCategory(QStringLiteral("Finance"));
    selectReport(9); // withheld: nothing happens
    m_window->ui.Oblikuj->trigger();
    // The empty category has no reports, so Oblikuj opens the report directory itself.
    selectCategory(QStringLiteral("Prazna"));
    QVERIFY(reportTitles().isEmpty());
    m_window->ui.Oblikuj->trigger();

    // Exactly two opens and no boxes: the withheld report opened nothing and raised nothing.
    QCOMPARE(opened, (QStringList{reportDir + "pogodba_kartica.rpt", reportDir}));
    QVERIFY(DialogHook::shown().isEmpty());
}

// number is what the replaced newReport returns. 3 leads to 10000020, the first report numbered 3
// because "A nov" sorts first. 77 matches nothing, so the last report, 4, becomes current. For
// Spremeni, the row's old number 2 leads back to report 2. Without the right no editor runs and
// report 2 stays current.
void TestPorocila::editorsLeadBackToTheReport_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("change"); // F3 instead of F2
    QTest::addColumn<int>("number");  // the number the editor leaves behind
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("new report is found by its number")
        << "ADMIN" << false << 3 << "10000020" << QStringList{};
    QTest::newRow("an unknown number goes to the end") << "ADMIN" << false << 77 << "4" << QStringList{};
    QTest::newRow("changed report is found by its old number")
        << "ADMIN" << true << 0 << "2" << QStringList{};
    QTest::newRow("new without the catalogue right")
        << "MOJCA" << false << 3 << "2" << QStringList{"Ni pravice za vnos (Porocila vnos)."};
}

void TestPorocila::editorsLeadBackToTheReport()
{
    QFETCH(QString, user);
    QFETCH(bool, change);
    QFETCH(int, number);
    QFETCH(QString, current);
    QFETCH(QStringList, messages);

    // Stand-ins for the definition editor: each adds a report numbered 3
    // that sorts before the demo's report 3.
    QList<qint64> edited;
    CatalogueServices &services = CatalogueServices::instance();
    const auto addReport = [this] {
        m_data->DB.execute(
            QStringLiteral("INSERT INTO POROCILA (ID_POROCILA, ID_KATEGORIJA, STEVILKA_POR, NASLOV_POR) "
                           "VALUES (10000020, 10000001, 3, 'A nov')"));
    };
    // Receives the current category and returns the number the catalogue should look for
    // afterwards.
    services.newReport = [&](qint64 category) {
        edited.append(category);
        addReport();
        return number;
    };
    // Receives the category, the report id and the current row. The row's STEVILKA_POR is recorded
    // to show that the hook got the selected report's data.
    services.changeReport = [&](qint64 category, qint64 report, DataSet &row) {
        edited += {category, report, row.fieldByName(QStringLiteral("STEVILKA_POR"))->asInteger()};
        addReport();
    };
    start(user);
    QVERIFY(m_window->ui.Nov->isEnabled());
    selectReport(2);
    if (change)
        m_window->ui.Spremeni->trigger();
    else
        m_window->ui.Nov->trigger();

    QStringList texts;
    for (const ShownDialog &d : DialogHook::shown())
        texts.append(d.text);
    QCOMPARE(texts, messages);
    if (messages.isEmpty())
        QCOMPARE(edited, (change ? QList<qint64>{10000001, 2, 2} : QList<qint64>{10000001}));
    else
        QVERIFY(edited.isEmpty());
    QCOMPARE(m_window->CurrentReportIdText(), current);
}

void TestPorocila::keyboardAndKeyBar_data()
{
    // Each row uses either a key, with barItem -1, or a key bar item: 0 F1, 3 F9, 4 DEL, 5 ESC.
    QTest::addColumn<QKeySequence>("key"); // empty: the key bar item instead
    QTest::addColumn<int>("barItem");
    QTest::addColumn<QString>("firstBox"); // caption|text of the first box, empty for none
    QTest::addColumn<QList<qint64>>("runs");
    QTest::addColumn<bool>("stillOpen");

    const QString question = QStringLiteral("Potrditev|Ali želite brisati poročilo?");
    QTest::newRow("Esc closes") << QKeySequence(Qt::Key_Escape) << -1 << QString() << QList<qint64>{}
                                << false;
    QTest::newRow("ESC-Izhod closes") << QKeySequence() << 5 << QString() << QList<qint64>{} << false;
    QTest::newRow("F9 starts") << QKeySequence(Qt::Key_F9) << -1 << QString() << QList<qint64>{1} << true;
    QTest::newRow("F9-Start starts") << QKeySequence() << 3 << QString() << QList<qint64>{1} << true;
    QTest::newRow("Del asks") << QKeySequence(Qt::Key_Delete) << -1 << question << QList<qint64>{} << true;
    QTest::newRow("DEL-Briši asks") << QKeySequence() << 4 << question << QList<qint64>{} << true;
    QTest::newRow("F1-Pomoč has no help to show")
        << QKeySequence() << 0 << QString() << QList<qint64>{} << true;
    // The user box carries the application title set in initTestCase.
    QTest::newRow("Ctrl+Shift+F10 shows the user") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10) << -1
                                                   << "Reports executor|ADMIN" << QList<qint64>{} << true;
    QTest::newRow("Ctrl+Shift+D asks for the database")
        << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D) << -1 << "Database|Server:" << QList<qint64>{}
        << true;
    QTest::newRow("Ctrl+Shift+S asks for the server") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) << -1
                                                      << "Database|Server:" << QList<qint64>{} << true;
}

void TestPorocila::keyboardAndKeyBar()
{
    QFETCH(QKeySequence, key);
    QFETCH(int, barItem);
    QFETCH(QString, firstBox);
    QFETCH(QList<qint64>, runs);
    QFETCH(bool, stillOpen);
    // Starting is recorded, not performed, so F9 and F9-Start show up as a run of report 1, the
    // current one.
    CatalogueServices::instance().runReport = [this](qint64 id) { m_runs.append(id); };
    start();
    // The window must be active with focus in the report grid so the key sequence reaches its
    // shortcuts.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->ui.GridPor->setFocus();
    // No declines the delete question, so Del and DEL-Briši leave the report and the window in
    // place.
    answer(QString(), MsgResult::No);

    if (barItem >= 0)
        QTest::mouseClick(m_window->ui.XPanel1->button(barItem), Qt::LeftButton);
    else
        QTest::keySequence(m_window.get(), key);

    const QList<ShownDialog> shown = DialogHook::shown();
    // Only the first box is compared, written as "caption|text", or empty when none was shown.
    QCOMPARE(shown.isEmpty() ? QString() : shown.first().caption + QLatin1Char('|') + shown.first().text,
             firstBox);
    QCOMPARE(m_runs, runs);
    QCOMPARE(m_window->isVisible(), stillOpen);
}

void TestPorocila::connectionAndEngineServer()
{
    start();
    // The engine server and database are saved so the later empty answers can be shown to keep
    // them.
    const QString server = m_data->RpeServer, database = m_data->RpeDatabase;

    m_window->UporabnikiExecute();
    m_window->Lastnostipovezave1Click();
    // Four boxes in order: the user's login name, the user's full name, the engine connection
    // built from the data module's values, and the driver line.
    QCOMPARE(DialogHook::shown(),
             (QList<ShownDialog>{{"Reports executor", "ADMIN"},
                                 {"Reports executor", "Marko Zupančič"},
                                 {"Informacija", "Servername=" + server + "; Databasename=" + database +
                                                     "; Driver=" + m_data->RpeDriver},
                                 {"Informacija", "ORACLE=" + TestDatabases::currentDriver()}}));
    // Bde.txt must exist in the program folder after the two calls above.
    QVERIFY(QFile::exists(m_folder->file(QStringLiteral("Bde.txt"))));

    // An empty answer keeps the value; any other replaces it.
    answer(QString());
    m_window->ui.ADatabase->trigger();
    m_window->ui.AServer->trigger();
    QCOMPARE(m_data->RpeDatabase, database);
    QCOMPARE(m_data->RpeServer, server);
    answer(QStringLiteral("PRODUKCIJA"));
    m_window->ui.ADatabase->trigger();
    QCOMPARE(m_data->RpeDatabase, QStringLiteral("PRODUKCIJA"));
    answer(QStringLiteral("SRV2"));
    m_window->ui.AServer->trigger();
    QCOMPARE(m_data->RpeServer, QStringLiteral("SRV2"));
}

void TestPorocila::closeAndDestroyCleanUp()
{
    start(QStringLiteral("ADMIN"), TestProgramFolder::Demo, {},
          QStringLiteral("[REPORT]\nNOT_ALLOWED=\n\n[VALUES]\nDATUM=1.1.2024\n"));
    // Apostrophes in the computer name are doubled so the name fits in the SQL literal.
    const QString computer = QString(m_data->ComputerName).replace(QLatin1Char('\''), QStringLiteral("''"));
    m_data->DB.execute(
        QStringLiteral("INSERT INTO REPORT_SQL (COMPUTER, INTID) VALUES ('%1', 1)").arg(computer));
    m_data->DB.execute(
        QStringLiteral("INSERT INTO REPORT_SQL (COMPUTER, INTID) VALUES ('%1', 2)").arg(computer));
    m_data->DB.execute(
        QStringLiteral("INSERT INTO REPORT_SQL (COMPUTER, INTID) VALUES ('DRUGI-RACUNALNIK', 3)"));

    m_window->close();
    // Closing removes only this computer's REPORT_SQL rows; the other computer's row remains.
    QCOMPARE(column(QStringLiteral("SELECT COMPUTER FROM REPORT_SQL")), QStringList{"DRUGI-RACUNALNIK"});
    // After closing, Report.ini still holds the DATUM value.
    QVERIFY(m_folder->readFile(QStringLiteral("Report.ini")).contains(QStringLiteral("DATUM=")));

    // Only destroying the window removes the [VALUES] section with DATUM, and [REPORT] is kept.
    m_window.reset();
    const QString ini = m_folder->readFile(QStringLiteral("Report.ini"));
    QVERIFY2(!ini.contains(QStringLiteral("[VALUES]")) && !ini.contains(QStringLiteral("DATUM")),
             qPrintable(ini));
    QVERIFY(ini.contains(QStringLiteral("[REPORT]")));
}

QTEST_MAIN(TestPorocila)
#include "tst_porocila.moc"
