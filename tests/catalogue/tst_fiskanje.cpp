/*
 * Drives the TFIskanje search dialog over table OSB of the demo installation with real key presses
 * and mouse clicks, then checks the grid model's rows, the SQL text of its Query, the sort list
 * and the result the dialog returns. Each test gets a fresh demo program folder and TD data object
 * from init, and cleanup destroys them in the reverse order of creation. The column and headings
 * helpers read the grid model back as string lists so that whole columns can be compared at once.
 * DialogHook's record of shown messages is cleared around each test, which lets a test assert that
 * no message box appeared.
 */
#include "catalogue/FIskanje.h"
#include "controls/DataSetGridModel.h"
#include "dialogs/DialogHook.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

// The search dialog over the persons of the demo installation, driven through
// its edit, its sort list, its navigator and its buttons.
class TestFIskanje : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void init();
    void cleanup();

    void emptyStartShowsNoRowsAndDressedColumns();
    void typedTextIsUpperCaseAndEnterSearchesThenAccepts();
    void sortLabelSearchesSameTextInThatColumn();
    void numberColumnIsSearchedByItsDigits();
    void apostropheIsSearchedAsText();
    void briseEmptiesTheEdit();
    void searchReturnsTheChosenRowAndFreesTheDialog_data();
    void searchReturnsTheChosenRowAndFreesTheDialog();

private:
    // Opens a dialog over OSB (key SFOSB, description NZV) and shows it.
    void open(const QString &filter, const QString &startText);
    QStringList column(const QString &fieldName) const;
    QStringList headings() const;
    void press(Qt::Key key) { QTest::keyClick(m_dialog->ui.eiskanje, key); }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
    std::unique_ptr<TFIskanje> m_dialog;
};

// Skips before anything is built when the database is unavailable, so a skipped run leaves all
// three pointers null.
void TestFIskanje::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    m_data = std::make_unique<TD>(TestProgramFolder::demoCommandLine(), true);
    DialogHook::clearShown();
}

// Resets in the reverse order of init, with the dialog made by open first; resetting a null
// pointer after a skipped test does nothing.
void TestFIskanje::cleanup()
{
    m_dialog.reset();
    m_data.reset();
    m_folder.reset();
    DialogHook::clearShown();
}

// Replaces any earlier dialog and waits until the window is exposed, because the focus and
// column-width checks need a window that is really shown.
void TestFIskanje::open(const QString &filter, const QString &startText)
{
    m_dialog = std::make_unique<TFIskanje>();
    OVO_TRY(m_dialog->Open(QStringLiteral("OSB"), QStringLiteral("SFOSB"), QStringLiteral("NZV"), filter,
                           startText));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

// Casts to DataSetGridModel so that values are read by field name rather than by column position;
// gives one string per row in grid order, and an empty list when the grid has no rows.
QStringList TestFIskanje::column(const QString &fieldName) const
{
    const auto *model = static_cast<const DataSetGridModel *>(m_dialog->ui.DBGrid1->model());
    QStringList values;
    for (int r = 0; r < model->rowCount(); ++r)
        values.append(model->value(r, fieldName).toString());
    return values;
}

// Collects the horizontal header text of every model column in order, which the tests compare with
// the sort list's labels.
QStringList TestFIskanje::headings() const
{
    const QAbstractItemModel *model = m_dialog->ui.DBGrid1->model();
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c)
        titles.append(model->headerData(c, Qt::Horizontal).toString());
    return titles;
}

void TestFIskanje::emptyStartShowsNoRowsAndDressedColumns()
{
    open(QString(), QString());

    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Iskanje"));
    QCOMPARE(m_dialog->ui.DBGrid1->model()->rowCount(), 0);
    // The condition 0=1 matches no row, which is why an empty start shows an empty grid.
    QVERIFY(m_dialog->Query.sqlText().contains(QStringLiteral("0=1")));
    QVERIFY(m_dialog->ui.eiskanje->hasFocus());
    // Key first as "*", then the leading columns OSB has, then the rest in
    // table order; columns the dictionary lacks are headed by their names.
    QCOMPARE(m_dialog->resultColumns(),
             (QStringList{"SFOSB", "NZV", "IME", "MTS", "DVS", "NSL", "MST", "PST", "SFDRZ", "DZ", "ROJ",
                          "TEL", "FAX", "EML", "EMAIL", "ZRR"}));
    const QStringList titles = headings();
    QCOMPARE(titles.mid(0, 4), (QStringList{"*", "Naziv", "Ime", "Matiena št."}));
    // Index 9 is DZ and index 14 is EMAIL in resultColumns, so these two headings show columns
    // headed by their own names.
    QCOMPARE(titles.at(9), QStringLiteral("DZ"));
    QCOMPARE(titles.at(14), QStringLiteral("EMAIL"));
    QStringList labels;
    for (int i = 0; i < m_dialog->ui.LBSort->count(); ++i)
        labels.append(m_dialog->ui.LBSort->item(i)->text());
    // The sort list mirrors the headings one for one, so a list row index equals a grid column
    // index; sortLabelSearchesSameTextInThatColumn relies on this to find MST.
    QCOMPARE(labels, titles);
    QCOMPARE(m_dialog->ui.LBSort->currentRow(), 1); // the description column sorts
    // Widths come from the dictionary: Naziv is 30 characters, wider than Pošta's 10.
    QVERIFY(m_dialog->ui.DBGrid1->columnWidth(1) > 2 * m_dialog->ui.DBGrid1->columnWidth(7));
}

void TestFIskanje::typedTextIsUpperCaseAndEnterSearchesThenAccepts()
{
    // The filter SFOSB < 20 is combined with every search made in this dialog.
    open(QStringLiteral("SFOSB < 20"), QString());
    QTest::keyClicks(m_dialog->ui.eiskanje, QStringLiteral("kra"));
    // Letters are upper-cased as they are typed, which matches the UPPER(NZV) comparison checked
    // below.
    QCOMPARE(m_dialog->ui.eiskanje->text(), QStringLiteral("KRA"));

    press(Qt::Key_Return);
    QVERIFY(m_dialog->isVisible());
    // Kralj 22 is outside the filter; the rest sorted by name.
    QCOMPARE(column(QStringLiteral("NZV")), (QStringList{"Krajnc", "Kralj"}));
    // The typed text becomes a prefix pattern with % appended, matched against the upper-cased
    // description column.
    QVERIFY(m_dialog->Query.sqlText().contains(QStringLiteral("UPPER(NZV) LIKE 'KRA%'")));

    // NavLast moves the grid's current row to the last of the two rows found, index 1.
    QTest::mouseClick(m_dialog->ui.NavLast, Qt::LeftButton);
    QCOMPARE(m_dialog->ui.DBGrid1->currentIndex().row(), 1);
    press(Qt::Key_Enter); // same text: accepts the current row
    QVERIFY(!m_dialog->isVisible());
    // The result is taken from the current row, key 4, and not from the first row, Krajnc.
    QCOMPARE(m_dialog->result().key, QStringLiteral("4"));
    QCOMPARE(m_dialog->result().description, QStringLiteral("Kralj"));
}

void TestFIskanje::sortLabelSearchesSameTextInThatColumn()
{
    open(QString(), QStringLiteral("ko"));
    // A starting text is upper-cased like typed text and is searched as soon as the dialog opens.
    QCOMPARE(m_dialog->ui.eiskanje->text(), QStringLiteral("KO"));
    QCOMPARE(column(QStringLiteral("NZV")), (QStringList{"Korošec", "Kos", "Kovačič"}));

    const int mst = int(m_dialog->resultColumns().indexOf(QStringLiteral("MST")));
    QListWidgetItem *item = m_dialog->ui.LBSort->item(mst);
    // Clicks the centre of the item in the list's viewport, as a user would, instead of setting
    // the current row directly.
    QTest::mouseClick(m_dialog->ui.LBSort->viewport(), Qt::LeftButton, {},
                      m_dialog->ui.LBSort->visualItemRect(item).center());
    QCOMPARE(m_dialog->sortColumn(), QStringLiteral("MST"));
    QCOMPARE(m_dialog->ui.eiskanje->text(), QStringLiteral("KO"));
    // The same text KO is now matched on MST, which gives three rows whose MST is Koper.
    QCOMPARE(column(QStringLiteral("MST")), (QStringList{"Koper", "Koper", "Koper"}));
    QCOMPARE(column(QStringLiteral("SFOSB")).size(), 3);
    // The ORDER BY clause follows the chosen sort column.
    QVERIFY(m_dialog->Query.sqlText().contains(QStringLiteral("Order By MST")));
}

void TestFIskanje::numberColumnIsSearchedByItsDigits()
{
    open(QString(), QStringLiteral("3"));
    QCOMPARE(m_dialog->ui.DBGrid1->model()->rowCount(), 0); // no name starts with a digit
    // Row 0 of the sort list is the key column, headed "*".
    QListWidgetItem *item = m_dialog->ui.LBSort->item(0);
    QTest::mouseClick(m_dialog->ui.LBSort->viewport(), Qt::LeftButton, {},
                      m_dialog->ui.LBSort->visualItemRect(item).center());
    QCOMPARE(m_dialog->sortColumn(), QStringLiteral("SFOSB"));
    QStringList expected;
    // The expected rows are read from the database itself: key 3 and keys 30 to 39, the two-digit
    // keys whose digits begin with 3.
    QSqlQuery q = m_data->DB.execute(QStringLiteral(
        "SELECT SFOSB FROM OSB WHERE SFOSB = 3 OR (SFOSB >= 30 AND SFOSB < 40) ORDER BY SFOSB"));
    while (q.next())
        expected.append(q.value(0).toString());
    // Requires more than one row, so the test cannot pass on an exact match of key 3 alone.
    QVERIFY(expected.size() > 1);
    QCOMPARE(column(QStringLiteral("SFOSB")), expected);
    QVERIFY(DialogHook::shown().isEmpty());
}

void TestFIskanje::apostropheIsSearchedAsText()
{
    open(QString(), QString());
    QTest::keyClicks(m_dialog->ui.eiskanje, QStringLiteral("o'"));
    press(Qt::Key_Return);
    QVERIFY(DialogHook::shown().isEmpty());
    // The apostrophe is doubled inside the SQL literal, so the statement still runs and no error
    // message is shown.
    QVERIFY(m_dialog->Query.sqlText().contains(QStringLiteral("UPPER(NZV) LIKE 'O''%'")));
    QCOMPARE(m_dialog->ui.DBGrid1->model()->rowCount(), 0);
    // An empty result is never accepted, however often Enter is pressed.
    press(Qt::Key_Return);
    QVERIFY(m_dialog->isVisible());
}

void TestFIskanje::briseEmptiesTheEdit()
{
    open(QString(), QStringLiteral("HOR"));
    // The starting text was searched but not yet by Enter: the first Enter searches again.
    press(Qt::Key_Return);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(column(QStringLiteral("NZV")), (QStringList{"Horvat", "Horvat"}));
    QTest::mouseClick(m_dialog->ui.SpeedButton1, Qt::LeftButton);
    QCOMPARE(m_dialog->ui.eiskanje->text(), QString());
    // An empty search text lists every row.
    press(Qt::Key_Return);
    // Compares with a direct COUNT(*) so the check holds whatever rows the demo data holds.
    QSqlQuery count = m_data->DB.execute(QStringLiteral("SELECT COUNT(*) FROM OSB"));
    QVERIFY(count.next());
    QCOMPARE(m_dialog->ui.DBGrid1->model()->rowCount(), count.value(0).toInt());
}

void TestFIskanje::searchReturnsTheChosenRowAndFreesTheDialog_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("description");

    // ok accepts the one row found, Kralj with key 4; cancel and Escape both return an empty key
    // and description.
    QTest::newRow("V REDU") << "ok"
                            << "4"
                            << "Kralj";
    QTest::newRow("PREKLIC") << "cancel"
                             << ""
                             << "";
    QTest::newRow("Esc") << "escape"
                         << ""
                         << "";
}

void TestFIskanje::searchReturnsTheChosenRowAndFreesTheDialog()
{
    QFETCH(QString, action);
    QFETCH(QString, key);
    QFETCH(QString, description);

    // QPointer turns null once the dialog object is deleted, which the last check uses to prove
    // that Search frees its dialog.
    QPointer<TFIskanje> shown;
    // Search blocks in a modal loop, so the actions are queued on a zero-delay timer, which fires
    // inside that loop once the dialog is the active modal widget.
    QTimer::singleShot(0, this, [&] {
        shown = qobject_cast<TFIskanje *>(QApplication::activeModalWidget());
        QVERIFY(shown);
        QCOMPARE(shown->ui.eiskanje->text(), QStringLiteral("KRALJ"));
        if (action == QLatin1String("ok"))
            QTest::mouseClick(shown->ui.sbOk, Qt::LeftButton);
        else if (action == QLatin1String("cancel"))
            QTest::mouseClick(shown->ui.sbPreklic, Qt::LeftButton);
        else
            QTest::keyClick(shown->ui.eiskanje, Qt::Key_Escape);
    });
    // Under the filter SFOSB < 20 the start text kralj finds only Kralj with key 4; Kralj with key
    // 22 is filtered out.
    const TFIskanje::Result result =
        TFIskanje::Search(QStringLiteral("OSB"), QStringLiteral("SFOSB"), QStringLiteral("NZV"),
                          QStringLiteral("SFOSB < 20"), QStringLiteral("kralj"));
    QCOMPARE(result.key, key);
    QCOMPARE(result.description, description);
    QVERIFY(shown.isNull());
}

QTEST_MAIN(TestFIskanje)
#include "tst_fiskanje.moc"
