// The parameter definition editor over the demo installation, opened modally
// from a parent window as the report definition editor opens it, and driven
// with real clicks and keys. The report file's tables and parameters come
// from a stand-in for the print engine; the run-level test reads real files.

#include "catalogue/FParametri.h"
#include "catalogue/ParameterStore.h"
#include "catalogue/Porocila.h"
#include "controls/FloatEdit.h"
#include "data/LangQuery.h"
#include "dialogs/DialogHook.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Each test shows an empty parent window in init and replaces CatalogueServices' report reader
// with a lambda. It then queues the editor's actions with whenShown before calling a static
// TFParametri entry point that blocks while the editor is modal. After that call returns, the test
// reads POROCILA_PAR and ACT directly to see what was written.
class TestFParametri : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void init();
    void cleanup();
    void newColumnFromTheReportTables_data();
    void newColumnFromTheReportTables();
    void refusalsAndCancelWriteNothing();
    void changeShowsAndRewritesTheRow();
    void reportParameterAndUnreadableReport();
    void scriptPlaceholders_data();
    void scriptPlaceholders();
    void sqlParameterFromTheScript();

private:
    // Runs act on the editor once it is shown modally over a parent window.
    void whenShown(std::function<void(TFParametri &)> act);
    // Requires exactly one item with exactly that text, scrolls it into view and clicks its
    // centre, so a missing or doubled item fails with the text as the message.
    static void clickItem(QListWidget *list, const QString &text);
    // Returns one POROCILA_PAR row as a map from upper-cased field names to values, or an empty
    // map when no row has that id.
    QMap<QString, QVariant> row(qint64 id);
    QVariant scalar(const QString &sql);
    // Lists ACT rows in IdAct order as "SfAct Tbl Id", with Id trimmed so that it compares equal
    // to a plain number.
    QStringList activity();

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
    std::unique_ptr<QWidget> m_parent;
    // Set only after the queued actions have run, which lets a test tell an editor that never
    // opened from one that was cancelled.
    bool m_acted = false;
};

void TestFParametri::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    m_data = std::make_unique<TD>(
        QStringList{"porocila", "/LOG", "ADMIN", "ovo", "ovo", "/PRG", "POROCILA", "/CR", "ORACLE", "LB"},
        true);
    // The editor opens modally over this parent, so the parent is shown and exposed first.
    m_parent = std::make_unique<QWidget>();
    m_parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
    // Only a file whose name ends in pogodbe_org.rpt yields two tables, each with two fields, and
    // two parameter names; any other file throws "Report file not found.", the message
    // changeShowsAndRewritesTheRow expects to see once.
    CatalogueServices::instance().readReportDesign = [](const QString &file) {
        if (!file.endsWith(QLatin1String("pogodbe_org.rpt")))
            throw std::runtime_error("Report file not found.");
        ReportDesign design;
        design.tables = {{QStringLiteral("POG"), {QStringLiteral("IDPOG"), QStringLiteral("SFOSB")}},
                         {QStringLiteral("Osb"), {QStringLiteral("NZV"), QStringLiteral("SFOSB")}}};
        design.parameterNames = {QStringLiteral("DatumDo"), QStringLiteral("Valuta")};
        return design;
    };
    DialogHook::clearShown();
    // Reset for each data row, because the flag is the only evidence that the editor was shown.
    m_acted = false;
}

void TestFParametri::cleanup()
{
    m_parent.reset();
    m_data.reset();
    m_folder.reset();
    // Restores a default-constructed CatalogueServices, so the replaced reader does not carry over
    // into later tests.
    CatalogueServices::instance() = CatalogueServices();
    DialogHook::clearShown();
}

void TestFParametri::whenShown(std::function<void(TFParametri &)> act)
{
    // Polls every 10 ms instead of firing once, because the editor becomes the active modal widget
    // only after the static call has built and shown it.
    auto *timer = new QTimer(this);
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, this, [this, timer, act] {
        auto *editor = qobject_cast<TFParametri *>(QApplication::activeModalWidget());
        // Ticks that come before the editor is visible are ignored, and the timer keeps running.
        if (!editor || !editor->isVisible())
            return;
        // The timer is stopped and scheduled for deletion at the first visible editor, so the
        // actions run only once.
        timer->deleteLater();
        timer->stop();
        act(*editor);
        m_acted = true;
        // An editor the actions left open is closed, so that a failure does not hang.
        if (editor->isVisible())
            editor->reject();
    });
    timer->start();
}

void TestFParametri::clickItem(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(text));
    list->scrollToItem(items.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.front()).center());
}

QMap<QString, QVariant> TestFParametri::row(qint64 id)
{
    // The id is inserted as a number with %1, so the statement contains only digits at that place.
    QSqlQuery q =
        m_data->DB.execute(QStringLiteral("SELECT * FROM POROCILA_PAR WHERE ID_PARAMETRA = %1").arg(id));
    QMap<QString, QVariant> values;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            values.insert(q.record().fieldName(i).toUpper(), q.value(i));
    return values;
}

QVariant TestFParametri::scalar(const QString &sql)
{
    QSqlQuery q = m_data->DB.execute(sql);
    return q.next() ? q.value(0) : QVariant();
}

QStringList TestFParametri::activity()
{
    QStringList rows;
    QSqlQuery q = m_data->DB.execute(QStringLiteral("SELECT SfAct, Tbl, Id FROM ACT ORDER BY IdAct"));
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() + QLatin1Char(' ') +
                    q.value(2).toString().trimmed();
    return rows;
}

void TestFParametri::newColumnFromTheReportTables_data()
{
    QTest::addColumn<qint64>("report");
    QTest::addColumn<qint64>("expectedId");
    // The demo's parameter keys end at 61 in the standard range and at 10000002 in the users'.
    QTest::newRow("user report: user range") << qint64(10000001) << qint64(10000003);
    QTest::newRow("standard report: standard range") << qint64(3) << qint64(62);
}

void TestFParametri::newColumnFromTheReportTables()
{
    QFETCH(qint64, report);
    QFETCH(qint64, expectedId);
    whenShown([](TFParametri &editor) {
        QCOMPARE(editor.windowTitle(), QStringLiteral("Stolpec"));
        // A new column starts with source T, check 0 and type Datum, which the stored row shows
        // below as SOURCE T, PREVERI 0 and TIP_PODATKA D.
        QCOMPARE(editor.ui.Source->currentText(), QStringLiteral("T Table"));
        QCOMPARE(editor.ui.Preveri->currentText(), QStringLiteral("0 = Enako"));
        QCOMPARE(editor.ui.CBDt->currentText(), QStringLiteral("Datum"));
        // Choosing a table fills LB2 with that table's two fields but leaves Polje empty until a
        // field is chosen.
        clickItem(editor.ui.LB1, QStringLiteral("POG"));
        QCOMPARE(editor.ui.LB2->count(), 2);
        QVERIFY(editor.ui.LB2->findItems(QStringLiteral("IDPOG"), Qt::MatchExactly).size() == 1);
        QVERIFY(editor.ui.Polje->text().isEmpty());
        // Another table shows only its own fields; the alias as the report spells it.
        clickItem(editor.ui.LB1, QStringLiteral("Osb"));
        QVERIFY(editor.ui.LB2->findItems(QStringLiteral("IDPOG"), Qt::MatchExactly).isEmpty());
        clickItem(editor.ui.LB2, QStringLiteral("NZV"));
        // The field is written as {alias.field}, with the table alias spelled as the report spells
        // it.
        QCOMPARE(editor.ui.Polje->text(), QStringLiteral("{Osb.NZV}"));
        // The spaces around the title are typed on purpose; the stored NASLOV_PAR is trimmed to
        // "Stranka".
        QTest::keyClicks(editor.ui.Naslov, QStringLiteral("  Stranka  "));
        editor.ui.sortiranje->setFocus();
        // The sort edit keeps only digits: typing "1a5," leaves 15, which is stored as SORTIRANJE
        // 15.
        QTest::keyClicks(editor.ui.sortiranje, QStringLiteral("1a5,"));
        QCOMPARE(editor.ui.sortiranje->text(), QStringLiteral("15"));
        QTest::mouseClick(editor.ui.BitBtn1, Qt::LeftButton);
        QVERIFY(!editor.isVisible());
    });
    // NewParameter returns true after OK; the report number and the type S become ID_POROCILA and
    // TIP_PAR of the new row.
    QVERIFY(TFParametri::NewParameter(m_folder->file(QStringLiteral("Report/pogodbe_org.rpt")), report,
                                      QStringLiteral("S"), QString(), m_parent.get()));
    QVERIFY(m_acted);
    const QMap<QString, QVariant> stored = row(expectedId);
    QCOMPARE(stored.value("ID_POROCILA").toLongLong(), report);
    QCOMPARE(stored.value("POLJE").toString(), QStringLiteral("{Osb.NZV}"));
    QCOMPARE(stored.value("NASLOV_PAR").toString(), QStringLiteral("Stranka"));
    QCOMPARE(stored.value("PREVERI").toInt(), 0);
    QCOMPARE(stored.value("TIP_PODATKA").toString(), QStringLiteral("D"));
    QCOMPARE(stored.value("TIP_PAR").toString(), QStringLiteral("S"));
    QCOMPARE(stored.value("VIDNO").toInt(), 0);
    QCOMPARE(stored.value("SORTIRANJE").toInt(), 15);
    QCOMPARE(stored.value("KLJUC").toString(), QStringLiteral("N"));
    // Key lists never touched: no key types, the table source, always "C".
    QVERIFY(stored.value("TIPKLJUC").isNull());
    QVERIFY(stored.value("TIPOPIS").isNull());
    QVERIFY(stored.value("PRIVZETO").isNull());
    QVERIFY(stored.value("FILTER").isNull());
    QCOMPARE(stored.value("SOURCE").toString(), QStringLiteral("T"));
    QCOMPARE(stored.value("TIPISKANJA").toString(), QStringLiteral("C"));
    // A single ACT row with "+" and the new id records the insert.
    QCOMPARE(activity(), QStringList{QStringLiteral("+ POROCILA_PAR %1").arg(expectedId)});
    QVERIFY(DialogHook::shown().isEmpty());
}

void TestFParametri::refusalsAndCancelWriteNothing()
{
    // The row count taken before the editor opens proves later that the cancelled editor inserted
    // nothing.
    const QString before =
        m_data->DB.execute(QStringLiteral("SELECT COUNT(*) FROM POROCILA_PAR")).value(0).toString();
    whenShown([](TFParametri &editor) {
        // OK with no title is refused with one message, and focus goes back to Naslov.
        QTest::mouseClick(editor.ui.BitBtn1, Qt::LeftButton);
        QCOMPARE(DialogHook::shown().size(), 1);
        QCOMPARE(DialogHook::shown().back().text, QStringLiteral("Vpišite naziv filtra."));
        // Focus is polled with QTRY because it may arrive only after the click has returned.
        QTRY_VERIFY(editor.ui.Naslov->hasFocus());
        QTest::keyClicks(editor.ui.Naslov, QStringLiteral("Znesek"));
        // With a title but no field, the second refusal names the field and moves focus to Polje;
        // the editor stays open.
        QTest::mouseClick(editor.ui.BitBtn1, Qt::LeftButton);
        QCOMPARE(DialogHook::shown().size(), 2);
        QCOMPARE(DialogHook::shown().back().text, QStringLiteral("Izberite polje."));
        QTRY_VERIFY(editor.ui.Polje->hasFocus());
        QVERIFY(editor.isVisible());
        QTest::keyClicks(editor.ui.Polje, QStringLiteral("{POG.ZNS}"));
        // BitBtn2 cancels even after a field has been typed, and NewParameter then returns false.
        QTest::mouseClick(editor.ui.BitBtn2, Qt::LeftButton);
        QVERIFY(!editor.isVisible());
    });
    QVERIFY(!TFParametri::NewParameter(m_folder->file(QStringLiteral("Report/pogodbe_org.rpt")), 3,
                                       QStringLiteral("S"), QString(), m_parent.get()));
    QVERIFY(m_acted);
    QCOMPARE(m_data->DB.execute(QStringLiteral("SELECT COUNT(*) FROM POROCILA_PAR")).value(0).toString(),
             before);
    // No ACT row is written for a refused or cancelled editor.
    QVERIFY(activity().isEmpty());
}

void TestFParametri::changeShowsAndRewritesTheRow()
{
    // Demo parameter 3 of report 1: activities chosen from table DJV with a filter.
    m_data->DB.execute(QStringLiteral("UPDATE POROCILA_PAR SET TIPKLJUC = 's', SORTIRANJE = NULL "
                                      "WHERE ID_PARAMETRA = 3"));
    TLangQuery list;
    // Reads report 1's S parameters and moves the list to parameter 3, the row EditParameter
    // edits.
    ParameterStore::read(list, 1, QStringLiteral("S"));
    for (list.first(); !list.eof() && list.fieldByName(QStringLiteral("ID_PARAMETRA"))->asInteger() != 3;)
        list.next();
    QVERIFY(!list.eof());
    whenShown([](TFParametri &editor) {
        QCOMPARE(editor.ui.Polje->text(), QStringLiteral("{REPORT_SQL.SFDJV}"));
        QCOMPARE(editor.ui.Preveri->currentText(), QStringLiteral("6 V Nizu"));
        QCOMPARE(editor.ui.CBDt->currentText(), QStringLiteral("Črke"));
        QVERIFY(editor.ui.CB->isChecked());
        QVERIFY(editor.ui.CBKljuc->isChecked());
        // Stored in lower case, chosen by its first word all the same.
        QCOMPARE(editor.ui.tipkljuc->currentText(), QStringLiteral("S Tekstovno"));
        QCOMPARE(editor.ui.Source->currentText(), QStringLiteral("T Table"));
        QCOMPARE(editor.ui.sortiranje->text(), QStringLiteral("0"));
        QCOMPARE(editor.ui.Filter->text(), QStringLiteral("SFDJV IN ('U','L','N','X','C')"));
        // Quotes of both kinds, as a lookup condition may hold them.
        editor.ui.Filter->selectAll();
        QTest::keyClicks(editor.ui.Filter, QStringLiteral("NZV <> 'O''Brien \"d.o.o.\"'"));
        editor.ui.Naslov->selectAll();
        QTest::keyClicks(editor.ui.Naslov, QStringLiteral("Dejavnost pogodbe"));
        // Index 0 is "0 = Enako", stored below as PREVERI 0.
        editor.ui.Preveri->setCurrentIndex(0);
        QTest::mouseClick(editor.ui.BitBtn1, Qt::LeftButton);
        QVERIFY(!editor.isVisible());
    });
    // The editor opens on pogodbe_seznam.rpt, which the replaced reader refuses, yet the edit
    // still completes.
    QVERIFY(TFParametri::EditParameter(m_folder->file(QStringLiteral("Report/pogodbe_seznam.rpt")), 1, list,
                                       QStringLiteral("S"), QString(), m_parent.get()));
    QVERIFY(m_acted);
    const QMap<QString, QVariant> stored = row(3);
    QCOMPARE(stored.value("ID_POROCILA").toLongLong(), 1);
    QCOMPARE(stored.value("NASLOV_PAR").toString(), QStringLiteral("Dejavnost pogodbe"));
    QCOMPARE(stored.value("PREVERI").toInt(), 0);
    // TIPKLJUC is written from the combo's first word in upper case, and the NULL sort order is
    // written back as 0.
    QCOMPARE(stored.value("TIPKLJUC").toString(), QStringLiteral("S"));
    QCOMPARE(stored.value("SORTIRANJE").toInt(), 0);
    // Stored as typed: the apostrophes are escaped for the statement only.
    QCOMPARE(stored.value("FILTER").toString(), QStringLiteral("NZV <> 'O''Brien \"d.o.o.\"'"));
    // "^" with id 3 records an update of the existing row and not an insert.
    QCOMPARE(activity(), QStringList{QStringLiteral("^ POROCILA_PAR 3")});
    // The report file the stand-in cannot read was told once; the field could still be typed.
    QCOMPARE(DialogHook::shown().size(), 1);
    QCOMPARE(DialogHook::shown().front().text, QStringLiteral("Report file not found."));
}

void TestFParametri::reportParameterAndUnreadableReport()
{
    whenShown([](TFParametri &editor) {
        // Type P titles the editor "Parameter" and lists the report's two parameter names in LB1,
        // with LB2 hidden.
        QCOMPARE(editor.windowTitle(), QStringLiteral("Parameter"));
        QVERIFY(!editor.ui.LB2->isVisible());
        QCOMPARE(editor.ui.LB1->count(), 2);
        clickItem(editor.ui.LB1, QStringLiteral("Valuta"));
        // A report parameter is written as its bare name, without braces.
        QCOMPARE(editor.ui.Polje->text(), QStringLiteral("Valuta"));
        QTest::keyClicks(editor.ui.Naslov, QStringLiteral("Valuta"));
        // The default list completes a macro as it is typed.
        editor.ui.privzeto->setFocus();
        // The completer joins the edit when the focus arrives, which waits for the window.
        QTRY_VERIFY(editor.ui.privzeto->hasFocus());
        QTest::keyClicks(editor.ui.privzeto, QStringLiteral("|dv"));
        QCOMPARE(editor.ui.privzeto->currentText(), QStringLiteral("|dvALUTA|"));
        QTest::mouseClick(editor.ui.BitBtn1, Qt::LeftButton);
    });
    QVERIFY(TFParametri::NewParameter(m_folder->file(QStringLiteral("Report/pogodbe_org.rpt")), 10000001,
                                      QStringLiteral("P"), QString(), m_parent.get()));
    // The key is again 10000003, the next key in the user range, because init built a new demo
    // folder for this test.
    const QMap<QString, QVariant> stored = row(10000003);
    QCOMPARE(stored.value("POLJE").toString(), QStringLiteral("Valuta"));
    QCOMPARE(stored.value("TIP_PAR").toString(), QStringLiteral("P"));
    // Compared in upper case, so only the letters of the completed default are checked, not their
    // case.
    QCOMPARE(stored.value("PRIVZETO").toString().toUpper(), QStringLiteral("|DVALUTA|"));
}

void TestFParametri::scriptPlaceholders_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("placeholders");

    QTest::newRow("one line, several placeholders")
        << QStringList{"SELECT {?COMPUTER}, {?DAN} FROM X"} << QStringList{"{?COMPUTER}", "{?DAN}"};
    // Placeholders are matched without regard to letter case, and the spelling met first is the
    // one kept.
    QTest::newRow("the same placeholder in other letter case is listed once, first spelling")
        << QStringList{"WHERE DAN <= {?Dan} AND {?DAN} > 0", "AND X = {?dan}"} << QStringList{"{?Dan}"};
    // The rest of the line after an unclosed "{?" gives nothing.
    QTest::newRow("an unclosed placeholder")
        << QStringList{"{?A} {?B", "{?C}"} << QStringList{"{?A}", "{?C}"};
    // {REPORT_SQL.DAN} has no "?" and is skipped, while "{? }" and "{?}" count as placeholders.
    QTest::newRow("braces that are no placeholder")
        << QStringList{"{REPORT_SQL.DAN} {? } {?}"} << QStringList{"{? }", "{?}"};
    QTest::newRow("no script lines") << QStringList{} << QStringList{};
}

void TestFParametri::scriptPlaceholders()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, placeholders);
    // Calls the static scanner directly, with no editor or database involved.
    QCOMPARE(ParameterStore::scriptPlaceholders(lines), placeholders);
}

void TestFParametri::sqlParameterFromTheScript()
{
    // Copies the demo's .sql files into the folder so that the script can be read.
    QVERIFY(m_folder->copyDemoReports({QStringLiteral("*.sql")}));
    whenShown([](TFParametri &editor) {
        // Type F with a script and no report file titles the editor "Sql parameter" and lists the
        // script's two placeholders in LB1.
        QCOMPARE(editor.windowTitle(), QStringLiteral("Sql parameter"));
        QCOMPARE(editor.ui.LB1->count(), 2);
        clickItem(editor.ui.LB1, QStringLiteral("{?DAN}"));
        QCOMPARE(editor.ui.Polje->text(), QStringLiteral("{?DAN}"));
    });
    // The actions never press OK, so whenShown rejects the editor that is left open and
    // NewParameter returns false.
    QVERIFY(!TFParametri::NewParameter(QString(), 1, QStringLiteral("F"),
                                       m_folder->file(QStringLiteral("Report/pogodbe_seznam_prip.sql")),
                                       m_parent.get()));
    QVERIFY(m_acted);
    // Without its script the editor does not open.
    m_acted = false;
    // A missing script throws before any editor is shown, with the file name in the message, so no
    // actions run.
    try {
        TFParametri::NewParameter(QString(), 1, QStringLiteral("F"),
                                  m_folder->file(QStringLiteral("Report/ni.sql")), m_parent.get());
        QFAIL("opened without its script");
    } catch (const std::exception &error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(QLatin1String("ni.sql")), error.what());
    }
    QVERIFY(!m_acted);
}

QTEST_MAIN(TestFParametri)
#include "tst_fparametri.moc"
