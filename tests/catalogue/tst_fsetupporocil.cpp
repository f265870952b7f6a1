// The report definition editor as the catalogue window opens it (F2, F3),
// over the demo installation, driven with real clicks and keys; its
// parameter tabs open the parameter definition editor.

#include "catalogue/CatalogueEditors.h"
#include "catalogue/FParametri.h"
#include "catalogue/FSetupPorocil.h"
#include "catalogue/Porocila.h"
#include "controls/DataSetGridModel.h"
#include "dialogs/DialogHook.h"
#include "shell/Data.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/TestProgramFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

// Each test gets its own demo program folder, data module and catalogue window from init, and
// cleanup releases them in the opposite order. The report definition editor is reached only
// through the catalogue's Nov and Spremeni actions. WhenModal supplies the steps to take inside
// the editor while it is open, and the tests check the outcome afterwards in POROCILA,
// POROCILA_PAR, the activity table and the boxes DialogHook recorded.
class TestFSetupPorocil : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void init();
    void cleanup();
    void newReport_data();
    void newReport();
    void refusedNumberSavesNothing();
    void fileChosenByItsName();
    void changeReport();
    void parameterTabs();

private:
    QMap<QString, QVariant> report(qint64 id);
    QVariant scalar(const QString &sql);
    QStringList activity();
    void selectReport(qint64 id);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
    std::unique_ptr<TFPorocila> m_window;
};

// Builds, in order, the folder, the data module over it, the catalogue services and then the
// window. The window is waited on until exposed so that the later clicks and keys reach real
// widgets.
void TestFSetupPorocil::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    m_data = std::make_unique<TD>(
        QStringList{"porocila", "/LOG", "ADMIN", "ovo", "ovo", "/PRG", "POROCILA", "/CR", "ORACLE", "LB"},
        true);
    InstallCatalogueServices();
    m_window = std::make_unique<TFPorocila>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Category "Pogodbe" (10000001), report 3 "Pogodbe po organizacijskih enotah" of the standard range.
    QVERIFY(m_window->ui.Nov->isEnabled());
    // Both actions must be enabled for the demo's first category, because newReport,
    // refusedNumberSavesNothing, fileChosenByItsName, changeReport and parameterTabs all enter the
    // editor through them.
    QVERIFY(m_window->ui.Spremeni->isEnabled());
    // Boxes raised while the window opened are forgotten, so tests that expect no box start from
    // an empty list.
    DialogHook::clearShown();
}

// The window goes first, while the data module it was built over still exists. The services are
// reset to a default instance so that a hook one test replaces, such as readReportDesign in
// parameterTabs, does not carry into the next test.
void TestFSetupPorocil::cleanup()
{
    m_window.reset();
    m_data.reset();
    m_folder.reset();
    CatalogueServices::instance() = CatalogueServices();
    DialogHook::clearAnswerer();
    DialogHook::clearShown();
}

// Returns the first column of the first row, or a null QVariant when the query yields no rows.
// COUNT(*) always yields one row, so the counts used here are never null.
QVariant TestFSetupPorocil::scalar(const QString &sql)
{
    QSqlQuery q = m_data->DB.execute(sql);
    return q.next() ? q.value(0) : QVariant();
}

// Column names are upper-cased so lookups such as "NASLOV_POR" match on both databases whatever
// case the driver reports. A missing report gives an empty map, so value() returns an invalid
// QVariant and the comparison fails instead of crashing.
QMap<QString, QVariant> TestFSetupPorocil::report(qint64 id)
{
    QSqlQuery q = m_data->DB.execute(QStringLiteral("SELECT * FROM POROCILA WHERE ID_POROCILA = %1").arg(id));
    QMap<QString, QVariant> values;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            values.insert(q.record().fieldName(i).toUpper(), q.value(i));
    return values;
}

// Produces one "code table id" string per activity row, in IdAct order, for example "+ POROCILA
// 10000002". The id is trimmed so that a padded value still compares equal.
QStringList TestFSetupPorocil::activity()
{
    QStringList rows;
    QSqlQuery q = m_data->DB.execute(QStringLiteral("SELECT SfAct, Tbl, Id FROM ACT ORDER BY IdAct"));
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() + QLatin1Char(' ') +
                    q.value(2).toString().trimmed();
    return rows;
}

// The row is found by its ID_POROCILA value, not by its position, because the grid's order depends
// on numbers and titles. QFAIL leaves only this helper; the caller goes on running, but the test
// is already marked as failed.
void TestFSetupPorocil::selectReport(qint64 id)
{
    const auto *m = static_cast<const DataSetGridModel *>(m_window->ui.GridPor->model());
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->value(r, QStringLiteral("ID_POROCILA")).toLongLong() == id) {
            m_window->ui.GridPor->setCurrentIndex(m->index(r, 0));
            return;
        }
    QFAIL("report not listed");
}

void TestFSetupPorocil::newReport_data()
{
    QTest::addColumn<bool>("saveFirst");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("logged");

    // The demo's users' reports end at 10000001.
    QTest::newRow("V redu inserts once") << false << false << QStringList{"+ POROCILA 10000002"};
    // Shrani must store the report without closing the editor. The later V redu must then update
    // that same row (^) rather than insert a second one.
    QTest::newRow("after Shrani, V redu updates the same row")
        << true << false << QStringList{"+ POROCILA 10000002", "^ POROCILA 10000002"};
    // Leaving with BitBtn2 after Shrani does not undo the saved insert. The row keeps the title
    // "Pregled 'A'" that Shrani stored.
    QTest::newRow("cancelled after Shrani, the row stays")
        << true << true << QStringList{"+ POROCILA 10000002"};
}

void TestFSetupPorocil::newReport()
{
    QFETCH(bool, saveFirst);
    QFETCH(bool, cancel);
    QFETCH(QStringList, logged);
    bool acted = false;
    // acted is set only if the lambda really ran against an opened editor, and the test checks it
    // once the Nov action returns.
    WhenModal<TFSetupPorocil>(
        this,
        [&](TFSetupPorocil &editor) {
            QCOMPARE(editor.windowTitle(), QStringLiteral("Podatki o poročilu:"));
            QCOMPARE(editor.ui.PC->currentWidget(), editor.ui.TSPorocilo);
            // A new report hides its column tab; in changeReport the same tab is shown for an
            // existing report.
            QVERIFY(!editor.ui.PC->isTabVisible(editor.ui.PC->indexOf(editor.ui.TSStolpci.page)));
            QVERIFY(editor.ui.BShrani->isVisible());
            QVERIFY(!editor.ui.CBS->isChecked());
            // QTRY_VERIFY polls because focus reaches the number field only after the dialog has
            // been shown.
            QTRY_VERIFY(editor.ui.EStevilka->hasFocus());
            QTest::keyClicks(editor.ui.EStevilka, QStringLiteral("7x"));
            QTest::keyClick(editor.ui.EStevilka, Qt::Key_Tab);
            // Of "7x", the letter is dropped and the 7 is padded to three digits, giving "007";
            // the stored STEVILKA_POR is 7.
            QCOMPARE(editor.ui.EStevilka->text(), QStringLiteral("007"));
            // An apostrophe would end the literal early if it were not escaped.
            QTest::keyClicks(editor.ui.Naslov, QStringLiteral(" Pregled 'A' "));
            QTest::keyClicks(editor.ui.Datoteka, QStringLiteral("pregled.rpt"));
            QTest::keyClicks(editor.ui.Opis, QStringLiteral("pregled_prip.sql"));
            editor.ui.Filter->setFocus();
            QTest::keyClicks(editor.ui.Filter, QStringLiteral("{POG.SFORG} = 1"));
            QTest::keyClick(editor.ui.Filter, Qt::Key_Return);
            // The second part starts with a space, so joining the two lines gives exactly one
            // space before "and".
            QTest::keyClicks(editor.ui.Filter, QStringLiteral(" and {POG.NZV} <> \"x\""));
            if (saveFirst) {
                QTest::mouseClick(editor.ui.BShrani, Qt::LeftButton);
                // After Shrani the number can no longer be changed, Shrani disappears and the Sql
                // tab becomes visible. The current tab stays on the report page, and the editor
                // reports the new id 10000002.
                QVERIFY(editor.ui.EStevilka->isReadOnly());
                QVERIFY(!editor.ui.BShrani->isVisible());
                QVERIFY(editor.ui.PC->isTabVisible(editor.ui.PC->indexOf(editor.ui.TSSql.page)));
                QCOMPARE(editor.ui.PC->currentWidget(), editor.ui.TSPorocilo);
                QCOMPARE(editor.reportId(), qint64(10000002));
                editor.ui.Naslov->selectAll();
                QTest::keyClicks(editor.ui.Naslov, QStringLiteral("Pregled 'B'"));
            }
            // BitBtn2 leaves with the cancel path and BitBtn9 with the confirm path, as the data
            // rows name them.
            QTest::mouseClick(cancel ? editor.ui.BitBtn2 : editor.ui.BitBtn9, Qt::LeftButton);
            QVERIFY(!editor.isVisible());
        },
        &acted);
    // The editor runs modally inside trigger(), so everything below sees the state after it has
    // closed.
    m_window->ui.Nov->trigger();
    QVERIFY(acted);
    // value(0) gives an empty ShownDialog when the list is empty, so the failure message is built
    // only when a box was shown.
    QVERIFY2(DialogHook::shown().isEmpty(), qPrintable(DialogHook::shown().value(0).text));
    // Exactly one row with number 7 means the Shrani-then-V redu path updated the row instead of
    // inserting twice.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM POROCILA WHERE STEVILKA_POR = 7")).toInt(), 1);
    const QMap<QString, QVariant> stored = report(10000002);
    QCOMPARE(stored.value("ID_KATEGORIJA").toLongLong(), qint64(10000001));
    QCOMPARE(stored.value("STEVILKA_POR").toInt(), 7);
    // Only the saved-then-confirmed row carries the retyped title "Pregled 'B'"; the other two
    // rows keep "Pregled 'A'".
    QCOMPARE(stored.value("NASLOV_POR").toString(),
             saveFirst && !cancel ? QStringLiteral("Pregled 'B'") : QStringLiteral("Pregled 'A'"));
    QCOMPARE(stored.value("DATOTEKA_POR").toString(), QStringLiteral("pregled.rpt"));
    QCOMPARE(stored.value("OPIS_POROCILA").toString(), QStringLiteral("pregled_prip.sql"));
    // Two lines joined directly; the double quotes as typed.
    QCOMPARE(stored.value("FILTER_POROCILA").toString(),
             QStringLiteral("{POG.SFORG} = 1 and {POG.NZV} <> \"x\""));
    QCOMPARE(activity(), logged);
    // The catalogue shows the new report as the current one.
    QCOMPARE(m_window->CurrentReportIdText(), QStringLiteral("10000002"));
}

// The number field is left empty, so confirming must raise one box and keep the editor open with
// its input intact.
void TestFSetupPorocil::refusedNumberSavesNothing()
{
    bool acted = false;
    WhenModal<TFSetupPorocil>(
        this,
        [&](TFSetupPorocil &editor) {
            QTest::keyClicks(editor.ui.Naslov, QStringLiteral("Brez stevilke"));
            QTest::mouseClick(editor.ui.BitBtn9, Qt::LeftButton);
            QCOMPARE(DialogHook::shown().size(), 1);
            // The empty number appears between the guillemets, so the text starts with "»«".
            QCOMPARE(DialogHook::shown().front().text, QStringLiteral("»« ni veljavna številka poročila."));
            // Still open with what was typed.
            QVERIFY(editor.isVisible());
            QCOMPARE(editor.ui.Naslov->text(), QStringLiteral("Brez stevilke"));
        },
        &acted);
    // The count is taken before trigger(), because the editor runs, and must refuse, inside that
    // call.
    const int before = scalar(QStringLiteral("SELECT COUNT(*) FROM POROCILA")).toInt();
    m_window->ui.Nov->trigger();
    QVERIFY(acted);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM POROCILA")).toInt(), before);
    // An empty activity table shows that nothing was inserted and nothing was logged.
    QVERIFY(activity().isEmpty());
}

// The answerer records each box's caption and the value it was opened with, then answers OK with a
// full path in another directory. It stands in for choosing a file.
void TestFSetupPorocil::fileChosenByItsName()
{
    QList<ShownDialog> asked;
    DialogHook::setAnswerer([&](const DialogRequest &request) {
        asked << ShownDialog{request.caption, request.value ? *request.value : QString()};
        if (request.value)
            *request.value = QStringLiteral("/drugje/izbrano.rpt");
        return MsgResult::OK;
    });
    bool acted = false;
    WhenModal<TFSetupPorocil>(
        this,
        [&](TFSetupPorocil &editor) {
            QTest::keyClicks(editor.ui.Datoteka, QStringLiteral("staro.rpt"));
            // BitBtn1 opens the file choice; the answerer replies with "/drugje/izbrano.rpt".
            QTest::mouseClick(editor.ui.BitBtn1, Qt::LeftButton);
            // Only the name: the file is looked for in the report directory.
            QCOMPARE(editor.ui.Datoteka->text(), QStringLiteral("izbrano.rpt"));
        },
        &acted);
    m_window->ui.Nov->trigger();
    QVERIFY(acted);
    // Started in the report directory with the current name.
    QCOMPARE(asked,
             (QList<ShownDialog>{{QStringLiteral("Izberi poročilo..."), m_data->ReportDir + "staro.rpt"}}));
}

void TestFSetupPorocil::changeReport()
{
    // The doubled quotes are the SQL escape, so the stored filter reads {POG.NZV} = 'A'. Saving
    // through the editor must keep it as that same text.
    m_data->DB.execute(QStringLiteral("UPDATE POROCILA SET FILTER_POROCILA = '{POG.NZV} = ''A''' "
                                      "WHERE ID_POROCILA = 3"));
    // FormActivate is called after the direct UPDATE and before report 3 is selected in the grid.
    m_window->FormActivate();
    selectReport(3);
    bool acted = false;
    WhenModal<TFSetupPorocil>(
        this,
        [&](TFSetupPorocil &editor) {
            // The stored number 3 is shown padded to three digits, "003".
            QCOMPARE(editor.ui.EStevilka->text(), QStringLiteral("003"));
            QCOMPARE(editor.ui.Naslov->text(), QStringLiteral("Pogodbe po organizacijskih enotah"));
            QCOMPARE(editor.ui.Datoteka->text(), QStringLiteral("pogodbe_org.rpt"));
            QCOMPARE(editor.ui.Filter->toPlainText(), QStringLiteral("{POG.NZV} = 'A'"));
            // A standard report, which the box shows and nobody can change.
            QVERIFY(editor.ui.CBS->isChecked());
            QVERIFY(!editor.ui.CBS->isEnabled());
            QVERIFY(!editor.ui.BShrani->isVisible());
            QTRY_VERIFY(editor.ui.Naslov->hasFocus());
            // The demo's report 3 has parameters of kind "S" only.
            QCOMPARE(editor.ui.TSStolpci.grid->model()->rowCount(), 4);
            QCOMPARE(editor.ui.TSParametri.grid->model()->rowCount(), 0);
            QCOMPARE(editor.ui.TSStolpci.grid->model()->headerData(0, Qt::Horizontal).toString(),
                     QStringLiteral("Polje"));
            QCOMPARE(editor.ui.TSSql.grid->model()->headerData(3, Qt::Horizontal).toString(),
                     QStringLiteral("Privzeta vr."));
            editor.ui.Naslov->selectAll();
            QTest::keyClicks(editor.ui.Naslov, QStringLiteral("Pogodbe po enotah"));
            // Only the title is changed before confirming, so the number and the filter must come
            // back as they were.
            QTest::mouseClick(editor.ui.BitBtn9, Qt::LeftButton);
        },
        &acted);
    m_window->ui.Spremeni->trigger();
    QVERIFY(acted);
    const QMap<QString, QVariant> stored = report(3);
    QCOMPARE(stored.value("NASLOV_POR").toString(), QStringLiteral("Pogodbe po enotah"));
    QCOMPARE(stored.value("STEVILKA_POR").toInt(), 3);
    QCOMPARE(stored.value("FILTER_POROCILA").toString(), QStringLiteral("{POG.NZV} = 'A'"));
    // A single update entry and no insert show that confirming an existing report updates it in
    // place.
    QCOMPARE(activity(), QStringList{"^ POROCILA 3"});
}

void TestFSetupPorocil::parameterTabs()
{
    // The design reader is replaced for this test only, because cleanup restores the default
    // services. It returns a design with one table, POG, holding the field IDPOG.
    CatalogueServices::instance().readReportDesign = [](const QString &) {
        ReportDesign design;
        design.tables = {{QStringLiteral("POG"), {QStringLiteral("IDPOG")}}};
        return design;
    };
    selectReport(3);
    bool acted = false;
    WhenModal<TFSetupPorocil>(
        this,
        [&](TFSetupPorocil &editor) {
            editor.ui.PC->setCurrentWidget(editor.ui.TSStolpci.page);
            bool added = false;
            // The nested WhenModal handles the parameter editor that the column tab's nov button
            // opens inside the report editor.
            WhenModal<TFParametri>(
                this,
                [](TFParametri &parameter) {
                    QCOMPARE(parameter.windowTitle(), QStringLiteral("Stolpec"));
                    QCOMPARE(parameter.ui.LB1->count(), 1);
                    parameter.ui.Polje->setText(QStringLiteral("{POG.IDPOG}"));
                    QTest::keyClicks(parameter.ui.Naslov, QStringLiteral("Nova pogodba"));
                    // BitBtn1 confirms the new column; on return, added shows that the parameter
                    // editor was really opened.
                    QTest::mouseClick(parameter.ui.BitBtn1, Qt::LeftButton);
                },
                &added);
            QTest::mouseClick(editor.ui.TSStolpci.nov, Qt::LeftButton);
            QVERIFY(added);
            // The grid is read again: the new row is there.
            QTableView *grid = editor.ui.TSStolpci.grid;
            // The four existing columns plus the new one; the new row is then located by its title
            // in column 1, not by position.
            QCOMPARE(grid->model()->rowCount(), 5);
            int row = -1;
            for (int r = 0; r < 5; ++r)
                if (grid->model()->index(r, 1).data().toString() == QLatin1String("Nova pogodba"))
                    row = r;
            QVERIFY(row >= 0);
            // Deleted without a question, recorded as it was.
            grid->setCurrentIndex(grid->model()->index(row, 0));
            // No box is expected (the check after trigger() asserts DialogHook::shown() is empty),
            // so deleting does not ask first.
            QTest::mouseClick(editor.ui.TSStolpci.brisi, Qt::LeftButton);
            QCOMPARE(grid->model()->rowCount(), 4);
            // No script: the Sql parameters' buttons do nothing.
            editor.ui.PC->setCurrentWidget(editor.ui.TSSql.page);
            QTest::mouseClick(editor.ui.TSSql.nov, Qt::LeftButton);
            // The report editor is still the active modal widget, so the Sql tab's nov opened no
            // further window.
            QCOMPARE(QApplication::activeModalWidget(), &editor);
            // The editor is left with BitBtn2, but the column added and deleted earlier is already
            // logged.
            QTest::mouseClick(editor.ui.BitBtn2, Qt::LeftButton);
        },
        &acted);
    m_window->ui.Spremeni->trigger();
    QVERIFY(acted);
    QVERIFY2(DialogHook::shown().isEmpty(), qPrintable(DialogHook::shown().value(0).text));
    // The insert and the delete carry the same parameter id, and no row with that id remains
    // afterwards.
    QCOMPARE(activity(), (QStringList{"+ POROCILA_PAR 62", "- POROCILA_PAR 62"}));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM POROCILA_PAR WHERE ID_PARAMETRA = 62")).toInt(), 0);
}

QTEST_MAIN(TestFSetupPorocil)
#include "tst_fsetupporocil.moc"
