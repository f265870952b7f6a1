// The report run window over the demo installation: its rows, defaults and
// key lists, what a run makes of the inputs, and the way in from the catalogue.

#include "base/Errors.h"
#include "base/LogFiles.h"
#include "catalogue/Porocila.h"
#include "controls/DateEdit.h"
#include "controls/FloatEdit.h"
#include "dialogs/DialogHook.h"
#include "engine/Rpe.h"
#include "mail/MapiMail.h"
#include "run/FPrintReport.h"
#include "run/FPrintSql.h"
#include "run/ReportFormulas.h"
#include "run/RunServices.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

// Each test gets a fresh demo folder, Report.ini values for the |NAME| macros and a new data
// module from init(); messages go to DialogHook, whose list of shown messages the tests read.
class TestFPrintReport : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void init();
    void cleanup();
    void everyDemoReportOpensWithItsRows();
    void defaults_data();
    void defaults();
    void keyFileListsStartUnselected();
    void missingReportIsReported();
    void catalogueOpensTheRunWindow();
    void fillFields_data();
    void fillFields();
    void typedValues_data();
    void typedValues();
    void filterValues_data();
    void filterValues();
    void defaultsAreChecked_data();
    void defaultsAreChecked();
    void selectionBrackets_data();
    void selectionBrackets();
    void aRunWritesItsSelection();
    void everyDemoReportRunsWithItsDefaults();
    void sqlReportShowsItsLastSelect();
    void sqlReportWithoutItsFile();
    void demoSqlReportShowsPartners();
    void mailHandsTheExportOver();
    void unknownExportFormatRunsNothing();
    void numbersInTheWindow_data();
    void numbersInTheWindow();
    void numberDefaultsInTheWindow();
    void impossibleDateRunsNothing();
    void failingScriptStopsTheMail_data();
    void failingScriptStopsTheMail();
    void periodAtTheReportDate_data();
    void periodAtTheReportDate();
    void storedOrKeepsItsPrecedence();
    void scriptValuesByType();
    void parameterFieldsTakeTheScheme_data();
    void parameterFieldsTakeTheScheme();

private:
    // First column of every row as text, in the query's order.
    QStringList column(const QString &sql);
    // A catalogue report of the test: its row, its parameter rows and its script.
    struct TestParameter
    {
        // Becomes ID_PARAMETRA and the suffix of the row's controls, as S_980 for 980.
        qint64 id;
        QString field, caption;
        // Stored as PREVERI, the comparison the row makes.
        int op;
        QString defaultValue;
        bool visible;
        // kind goes to TIP_PAR, type to TIP_PODATKA.
        QString kind, type;
        QString key = QStringLiteral("N");
        // Stored as SOURCE; only "T" also fills TABELA and the key and description columns,
        // anything else leaves them NULL.
        QString source = QString();
    };
    // A null script writes no file and leaves OPIS_POROCILA NULL; a null filter stores NULL.
    void addReport(qint64 id, const QString &file, const QString &script, const QString &filter,
                   const QList<TestParameter> &parameters);
    // Text of a PDF as pdftotext lays it out; empty when the tool cannot be started.
    static QString pdfText(const QString &file);
    // Points the window's job at a PDF export to the given file, which ExecuteReport then writes.
    void exportTo(TFPrintReport &window, const QString &pdf);
    // The selection the last run wrote, one condition per line; empty when no Formula.log exists.
    QString formulaLog() const;
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
};

void TestFPrintReport::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    QVERIFY(m_folder->stageReportRuns(QStringLiteral(RPE_LIBRARY_DIR)));
    // Values the |NAME| macros of defaults expand to: DVALUTA and POGODBA pick keys of lists,
    // NAPAD holds text that is no number, ZNESEK a number with a thousands point and a decimal
    // comma.
    m_folder->writeFile(QStringLiteral("Report.ini"),
                        QStringLiteral("[VALUES]\nDVALUTA=EUR\nPOGODBA=1002\nNEZAPRT=odprto\n"
                                       "NAPAD=1 or 1=1\nZNESEK=1.000,50\n"));
    m_data = std::make_unique<TD>(TestProgramFolder::demoCommandLine(), true);
    // Messages of an earlier test would count against this test's size checks.
    DialogHook::clearShown();
}

void TestFPrintReport::cleanup()
{
    m_data.reset();
    m_folder.reset();
    // A test's replies to dialogs must not answer the next test's.
    DialogHook::clearAnswerer();
}

QStringList TestFPrintReport::column(const QString &sql)
{
    QStringList values;
    QSqlQuery q = m_data->DB.execute(sql);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

void TestFPrintReport::addReport(qint64 id, const QString &file, const QString &script, const QString &filter,
                                 const QList<TestParameter> &parameters)
{
    // NULL for a null string, otherwise a quoted literal with each apostrophe doubled: O'Hara
    // becomes 'O''Hara', an empty string ''.
    const auto literal = [](const QString &text) {
        return text.isNull() ? QStringLiteral("NULL")
                             : QStringLiteral("'%1'").arg(QString(text).replace("'", "''"));
    };
    // The script is named after the report id, test_93_prip.sql for 93, and written into the
    // folder's Report directory.
    QString scriptName;
    if (!script.isNull()) {
        scriptName = QStringLiteral("test_%1_prip.sql").arg(id);
        m_folder->writeFile(QStringLiteral("Report/") + scriptName, script);
    }
    // Category 10000002, number equal to the id, title "Preizkus <id>"; DATOTEKA_POR is the layout
    // file, OPIS_POROCILA the script.
    m_data->DB.execute(
        QStringLiteral("INSERT INTO POROCILA (ID_POROCILA, ID_KATEGORIJA, STEVILKA_POR, NASLOV_POR, "
                       "DATOTEKA_POR, OPIS_POROCILA, FILTER_POROCILA) VALUES (%1, 10000002, %1, "
                       "'Preizkus %1', %2, %3, %4)")
            .arg(id)
            .arg(literal(file), scriptName.isEmpty() ? QStringLiteral("NULL") : literal(scriptName),
                 literal(filter)));
    // SORTIRANJE becomes 10, 20, 30 in list order, the order in which the window shows the rows.
    int order = 0;
    // For a "T" source the list reads table OSB with key column SFDRZ; the description column is
    // always NZV.
    for (const TestParameter &p : parameters)
        m_data->DB.execute(
            QStringLiteral("INSERT INTO POROCILA_PAR (ID_PARAMETRA, ID_POROCILA, POLJE, NASLOV_PAR, "
                           "PREVERI, PRIVZETO, VIDNO, TIP_PAR, TIP_PODATKA, SORTIRANJE, KLJUC, TABELA, "
                           "POLJEKLJUC, POLJEOPIS, SOURCE) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, "
                           "%10, %11, %12, %13, 'NZV', %14)")
                .arg(p.id)
                .arg(id)
                .arg(literal(p.field), literal(p.caption))
                .arg(p.op)
                .arg(literal(p.defaultValue))
                .arg(p.visible ? 1 : 0)
                .arg(literal(p.kind), literal(p.type))
                .arg(++order * 10)
                .arg(literal(p.key),
                     p.source == QLatin1String("T") ? QStringLiteral("'OSB'") : QStringLiteral("NULL"),
                     p.source == QLatin1String("T") ? QStringLiteral("'SFDRZ'") : QStringLiteral("NULL"),
                     literal(p.source)));
}

QString TestFPrintReport::pdfText(const QString &file)
{
    QProcess p;
    // -layout keeps columns on their lines; "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void TestFPrintReport::exportTo(TFPrintReport &window, const QString &pdf)
{
    TRpe *job = window.Job();
    job->setOutput(toExport);
    job->ExportOptions()->FileType = AdobeAcrobatPDF;
    job->ExportOptions()->FileName = pdf;
}

QString TestFPrintReport::formulaLog() const
{
    // SqlLogDir() is where the run writes its logs.
    QFile log(SqlLogDir() + QStringLiteral("Formula.log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// Opens every catalogue report and checks its window against the parameter rows: captions of
// visible rows in SORTIRANJE order, controls only for visible rows, a second control only for op
// 5.
void TestFPrintReport::everyDemoReportOpensWithItsRows()
{
    for (const QString &id :
         column(QStringLiteral("SELECT ID_POROCILA FROM POROCILA ORDER BY ID_POROCILA"))) {
        TFPrintReport window;
        QVERIFY2(window.Open(id.toLongLong()), qPrintable(id));
        const QStringList captions =
            column(QStringLiteral("SELECT NASLOV_PAR FROM POROCILA_PAR WHERE ID_POROCILA = %1 AND VIDNO = 1 "
                                  "ORDER BY SORTIRANJE")
                       .arg(id));
        QStringList labels;
        // Direct children only, so labels inside other widgets are not counted.
        QList<QLabel *> found = window.ui.PFields->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        // Sorted by position so the list reads top to bottom as laid out.
        std::sort(found.begin(), found.end(), [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
        for (QLabel *label : found)
            if (label != window.ui.lVersion)
                labels << label->text();
        QCOMPARE(labels, captions);
        for (const ReportParameter &row : window.parameters()) {
            QWidget *first = window.ui.PFields->findChild<QWidget *>(row.firstName());
            QWidget *second = window.ui.PFields->findChild<QWidget *>(row.secondName());
            // A hidden row gets no control; its value comes from its default.
            QCOMPARE(first != nullptr, row.visible);
            // Op 5 is a range with a from and a to control; every other op has one.
            QCOMPARE(second != nullptr, row.visible && row.op == 5);
        }
        // The title starts with the id and a space, as "1 Seznam pogodb".
        QVERIFY(window.windowTitle().startsWith(id + QLatin1Char(' ')));
    }
}

void TestFPrintReport::parameterFieldsTakeTheScheme_data()
{
    QTest::addColumn<qint64>("report");
    QTest::addColumn<QString>("control");
    // The control's base colour while it has the focus; white before and after.
    QTest::addColumn<QColor>("whileFocused");

    // S_1 of report 1 is a date edit, S_40 of report 10 a text edit.
    QTest::newRow("date edit turns yellow") << qint64(1) << "S_1" << QColor(255, 255, 193);
    QTest::newRow("text edit turns yellow") << qint64(10) << "S_40" << QColor(255, 255, 193);
    // Its focus belongs to the window's list handling.
    QTest::newRow("key list stays white") << qint64(8) << "S_29" << QColor(Qt::white);
}

void TestFPrintReport::parameterFieldsTakeTheScheme()
{
    QFETCH(qint64, report);
    QFETCH(QString, control);
    QFETCH(QColor, whileFocused);
    TFPrintReport window;
    // The window must be shown and active before a control can take the focus; focus changes
    // arrive through events, hence QTRY.
    QVERIFY(window.Open(report));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QWidget *field = window.ui.PFields->findChild<QWidget *>(control);
    QVERIFY(field);
    QCOMPARE(field->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(field->palette().color(QPalette::Base), QColor(Qt::white));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QCOMPARE(field->palette().color(QPalette::Base), whileFocused);
    // Moving the focus to the close button brings the base colour back to white.
    window.ui.BZapri->setFocus();
    QTRY_VERIFY(window.ui.BZapri->hasFocus());
    QCOMPARE(field->palette().color(QPalette::Base), QColor(Qt::white));
}

void TestFPrintReport::defaults_data()
{
    // Date macros expand to today's date in the dd.MM.yyyy form of the edit.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    QTest::addColumn<qint64>("report");
    // Expected state right after Open: the text and, for key lists, the key under KeyRole; an
    // empty text is not checked on a key list.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::newRow("date macro") << qint64(1) << "S_1" << today << "";
    // R_2 is the second control of row 2, a date range; both start empty.
    QTest::newRow("date range has two empty edits") << qint64(1) << "R_2"
                                                    << ""
                                                    << "";
    QTest::newRow("literal date") << qint64(2) << "S_7"
                                  << "01.01.2026"
                                  << "";
    // A macro written in lower case expands like its upper-case form.
    QTest::newRow("macro in lower case") << qint64(12) << "S_48" << today << "";
    // The key EUR comes from DVALUTA in Report.ini, and the list shows that item's text.
    QTest::newRow("key from Report.ini") << qint64(8) << "S_29"
                                         << "Evro"
                                         << "EUR";
    // POGODBA=1002 picks the key; the item's text is not checked.
    QTest::newRow("contract from Report.ini") << qint64(2) << "S_6"
                                              << ""
                                              << "1002";
    QTest::newRow("literal text") << qint64(10) << "S_40"
                                  << "760000"
                                  << "";
    // The year macro gives the four-digit current year.
    QTest::newRow("year macro") << qint64(9) << "S_32"
                                << QDate::currentDate().toString(QStringLiteral("yyyy")) << "";
}

void TestFPrintReport::defaults()
{
    QFETCH(qint64, report);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, key);
    TFPrintReport window;
    QVERIFY(window.Open(report));
    QWidget *w = window.ui.PFields->findChild<QWidget *>(control);
    QVERIFY(w);
    // Checked by the control's class: key lists by key and text, date edits by dateText(),
    // anything else as a QLineEdit.
    if (auto *list = qobject_cast<QComboBox *>(w)) {
        QCOMPARE(list->currentData(TFPrintReport::KeyRole).toString(), key);
        if (!text.isEmpty())
            QCOMPARE(list->currentText(), text);
    } else if (auto *date = qobject_cast<TDateEdit *>(w)) {
        QCOMPARE(date->dateText(), text);
    } else {
        QCOMPARE(qobject_cast<QLineEdit *>(w)->text(), text);
    }
}

void TestFPrintReport::keyFileListsStartUnselected()
{
    TFPrintReport window;
    // Report 4's list S_15 has four items and none is selected until the user picks one.
    QVERIFY(window.Open(4));
    auto *list = window.ui.PFields->findChild<QComboBox *>(QStringLiteral("S_15"));
    QVERIFY(list);
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->currentIndex(), -1);
    // The line mark of a description becomes a comma in the item's text.
    QCOMPARE(list->itemText(2), QStringLiteral("Pošiljanje po pošti,tiskarna pripravi ovojnico"));
    list->setCurrentIndex(2);
    // With the third item picked, FindData gives its quoted key as first and its description,
    // where the line mark is written as '+Chr(13)+' for the formula.
    const ParameterInput in = window.FindData(15, QStringLiteral("S"), 6, QStringLiteral("F"));
    QCOMPARE(in.first, QStringLiteral("'POSTA_DA'"));
    QCOMPARE(in.description, QStringLiteral("Pošiljanje po pošti,'+Chr(13)+'tiskarna pripravi ovojnico"));
}

void TestFPrintReport::missingReportIsReported()
{
    TFPrintReport window;
    // Id 0 names no report: Open fails and one message names the id.
    QVERIFY(!window.Open(0));
    QCOMPARE(DialogHook::shown().size(), 1);
    QCOMPARE(DialogHook::shown().front().text, QStringLiteral("Ne najdem željenega poročila (0)."));
}

void TestFPrintReport::catalogueOpensTheRunWindow()
{
    // Connects the catalogue's run action to the run window; runReport is cleared at the end so
    // later tests do not go through it.
    InstallRunServices();
    TFPorocila catalogue;
    catalogue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&catalogue));
    QString title;
    int rows = 0;
    // The window is modal: look for it from the event loop it runs.
    QTimer poll;
    // The run window is modal, so the test cannot go on until it closes: every 50 ms the timer
    // reads the open window's title and row count and rejects it, which returns from the trigger.
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<TFPrintReport *>(w);
            if (window && window->isVisible()) {
                title = window->windowTitle();
                rows = int(window->parameters().size());
                window->reject();
            }
        }
    });
    poll.start(50);
    // The first report of the first category is the current row.
    catalogue.findChild<QAction *>(QStringLiteral("Izpis"))->trigger();
    QCOMPARE(title, QStringLiteral("1 Seznam pogodb"));
    // Report 1 has five parameter rows.
    QCOMPARE(rows, 5);
    CatalogueServices::instance().runReport = nullptr;
}

// Each row feeds one parameter row and its typed values to FillFields: kind S gives selection
// conditions, P and F parameter values, and visible rows add lines describing the filter.
void TestFPrintReport::fillFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("op");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<QStringList>("lines");

    // Op 0 compares with = and quotes the text; the line reads "caption: value".
    QTest::newRow("equal text") << "{OSB.MST}"
                                << "S"
                                << "S" << 0 << true << ""
                                << "Ljubljana"
                                << ""
                                << "" << QStringList{"{OSB.MST}='Ljubljana'"} << QStringList{}
                                << QStringList{"Kraj: Ljubljana"};
    // Every apostrophe of the typed text is doubled, so the whole text stays one literal; the line
    // shows it as typed.
    QTest::newRow("apostrophe stays inside") << "{OSB.NZV}"
                                             << "S"
                                             << "S" << 2 << true << ""
                                             << "O'Hara' or true or '"
                                             << ""
                                             << "" << QStringList{"{OSB.NZV}>='O''Hara'' or true or '''"}
                                             << QStringList{} << QStringList{"Kraj >= O'Hara' or true or '"};
    // Op 5 with both ends gives "in ... to"; 31.3.2026 becomes Date(2026,03,31), month and day two
    // digits each.
    QTest::newRow("date range") << "{POG.DAN}"
                                << "S"
                                << "D" << 5 << true << ""
                                << "01.01.2026"
                                << "31.3.2026"
                                << "" << QStringList{"{POG.DAN} in Date(2026,01,01) to Date(2026,03,31)"}
                                << QStringList{} << QStringList{"Kraj 01.01.2026 - 31.3.2026"};
    // With the from-value empty, the range becomes <= on the to-value, and the line keeps the
    // empty place before the dash.
    QTest::newRow("only the to-value") << "{POG.DAN}"
                                       << "S"
                                       << "D" << 5 << true << ""
                                       << ""
                                       << "31.03.2026"
                                       << "" << QStringList{"{POG.DAN}<=Date(2026,03,31)"} << QStringList{}
                                       << QStringList{"Kraj  - 31.03.2026"};
    // Op 1 on a number gives > and the number without quotes.
    QTest::newRow("number greater") << "{POG.IDPOG}"
                                    << "S"
                                    << "N" << 1 << true << ""
                                    << "1005"
                                    << ""
                                    << "" << QStringList{"{POG.IDPOG}>1005"} << QStringList{}
                                    << QStringList{"Kraj > 1005"};
    // Op 6: first carries the quoted keys for the condition, second the bare keys, and the line
    // shows the description in brackets.
    QTest::newRow("list of keys") << "{POG.SFDJV}"
                                  << "S"
                                  << "S" << 6 << true << ""
                                  << "'U', 'L'"
                                  << "U, L"
                                  << "Upravljanje,'+Chr(13)+'Lastno"
                                  << QStringList{"{POG.SFDJV} in ['U', 'L']"} << QStringList{}
                                  << QStringList{"Kraj: (Upravljanje,'+Chr(13)+'Lastno)"};
    // Nothing typed: no condition, no parameter and no line.
    QTest::newRow("empty adds nothing") << "{OSB.MST}"
                                        << "S"
                                        << "S" << 0 << true << ""
                                        << ""
                                        << ""
                                        << "" << QStringList{} << QStringList{} << QStringList{};
    // A report parameter takes the date as year, month and day and adds no line.
    QTest::newRow("report parameter date")
        << "DatumDo"
        << "P"
        << "D" << 0 << true << ""
        << "5.2.2026"
        << ""
        << "" << QStringList{} << QStringList{"DatumDo=2026,02,05"} << QStringList{};
    // A script parameter gets the value as typed and, unlike a report parameter, a line.
    QTest::newRow("script parameter is listed")
        << "{?MST}"
        << "F"
        << "S" << 0 << true << ""
        << "Koper"
        << ""
        << "" << QStringList{} << QStringList{"{?MST}=Koper"} << QStringList{"Kraj: Koper"};
    // A hidden row takes its default for both ends of the range; hidden rows add no line.
    QTest::newRow("hidden range from its default")
        << "{VLN.SFVLN}"
        << "S"
        << "S" << 5 << false << "0"
        << ""
        << ""
        << "" << QStringList{"{VLN.SFVLN} in '0' to '0'"} << QStringList{} << QStringList{};
    // Op 7 compares with <>.
    QTest::newRow("hidden not equal")
        << "{POG.SFDJV}"
        << "S"
        << "S" << 7 << false << "K"
        << ""
        << ""
        << "" << QStringList{"{POG.SFDJV}<>'K'"} << QStringList{} << QStringList{};
    // The macro in a hidden parameter's default expands from Report.ini.
    QTest::newRow("hidden report parameter")
        << "Valuta"
        << "P"
        << "S" << 0 << false << "|DVALUTA|"
        << ""
        << ""
        << "" << QStringList{} << QStringList{"Valuta=EUR"} << QStringList{};
}

// The source is "T" in every row; the input callback returns the row's typed values whichever row
// it is asked about.
void TestFPrintReport::fillFields()
{
    QFETCH(QString, field);
    QFETCH(QString, kind);
    QFETCH(QString, type);
    QFETCH(int, op);
    QFETCH(bool, visible);
    QFETCH(QString, defaultValue);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, description);
    QFETCH(QStringList, selection);
    QFETCH(QStringList, parameters);
    QFETCH(QStringList, lines);

    ReportParameter row;
    row.id = 1;
    row.field = field;
    row.caption = QStringLiteral("Kraj");
    row.kind = kind;
    row.dataType = type;
    row.op = op;
    row.visible = visible;
    row.defaultValue = defaultValue;
    row.source = QStringLiteral("T");
    QStringList gotSelection, gotParameters;
    // The target collects what FillFields hands out; the state collects the filter lines.
    ReportParameters::FillFieldsTarget target;
    target.input = [&](const ReportParameter &) { return ParameterInput{first, second, description}; };
    target.addSelection = [&](const QString &condition) { gotSelection << condition; };
    target.setParameter = [&](const QString &name, const QString &value) {
        gotParameters << name + QLatin1Char('=') + value;
    };
    ReportParameters::RunState state;
    ReportParameters::FillFields({row}, target, state);
    QCOMPARE(gotSelection, selection);
    QCOMPARE(gotParameters, parameters);
    QCOMPARE(state.filterLines, lines);
}

// TypedValue turns typed text into the value a run uses, by data type and op, or throws
// EConvertError, whose message the value column then holds.
void TestFPrintReport::typedValues_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value"); // or the message

    // Both messages name the field by its caption.
    const QString notNumber =
        QStringLiteral("»%1« v polju »Znesek« ni število. Pišite ga z decimalno vejico, npr. 1.000,50.");
    const QString notNumbers = QStringLiteral(
        "»%1« v polju »Znesek« ni seznam števil. Števila ločite s podpičjem, npr. 1.000,50; 2.");
    // The decimal comma becomes a point.
    QTest::newRow("decimal comma") << "N" << 1 << "1000,5"
                                   << "1000.5";
    // Thousands points are dropped and the decimals kept as typed: 1.000,50 gives 1000.50.
    QTest::newRow("points between thousands") << "N" << 1 << "1.000,50"
                                              << "1000.50";
    QTest::newRow("a point before three digits is a thousands point") << "T" << 0 << "1.003"
                                                                      << "1003";
    // A minus and no whole part: -,5 gives -0.5.
    QTest::newRow("negative with decimals only") << "N" << 0 << "-,5"
                                                 << "-0.5";
    // The point in 1000.5 is not followed by three digits, so it is no thousands point and the
    // text is refused.
    QTest::newRow("point as a decimal mark") << "N" << 0 << "1000.5" << notNumber.arg("1000.5");
    QTest::newRow("two decimal commas") << "N" << 0 << "1,2,3" << notNumber.arg("1,2,3");
    // Words are refused as they stand and never reach a condition.
    QTest::newRow("words") << "N" << 0 << "1 or 1=1" << notNumber.arg("1 or 1=1");
    // Op 6 splits at semicolons, drops the empty item after the last one and joins with ", ":
    // 1.000,5; 2;3; gives 1000.5, 2, 3.
    QTest::newRow("list separated by semicolons") << "N" << 6 << "1.000,5; 2;3;"
                                                  << "1000.5, 2, 3";
    QTest::newRow("a comma in a list is a decimal comma") << "N" << 6 << "1,2"
                                                          << "1.2";
    // One item that is no number refuses the whole list.
    QTest::newRow("list with a column name") << "T" << 6 << "1; KONTO" << notNumbers.arg("1; KONTO");
    // Quoted literals with doubled apostrophes pass unchanged.
    QTest::newRow("text list in formula syntax") << "S" << 6 << "'EUR', 'O''Neil'"
                                                 << "'EUR', 'O''Neil'";
    // Text outside the quotes means the list is not a list of literals.
    QTest::newRow("text list that leaves its brackets")
        << "S" << 6 << "'zz'] or {REPORT_SQL.INTID} in [77"
        << "»'zz'] or {REPORT_SQL.INTID} in [77« v polju »Znesek« ni seznam vrednosti. Vrednosti pišite med "
           "opuščaji in jih ločite z vejico, npr. 'A', 'B'.";
    // A K value is kept with its spaces and apostrophe.
    QTest::newRow("single text as typed") << "K" << 0 << " O'Brien "
                                          << " O'Brien ";
    // 1.2.2026 is written out as 01.02.2026.
    QTest::newRow("date in its full form") << "D" << 0 << "1.2.2026"
                                           << "01.02.2026";
    // February 2020 has no 31st.
    QTest::newRow("date that does not exist")
        << "D" << 0 << "31.02.2020"
        << "»31.02.2020« v polju »Znesek« ni veljaven datum. Vpišite ga v obliki dd.mm.llll.";
    // Blank input gives an empty value, not 0 and not an error.
    QTest::newRow("empty number") << "N" << 0 << " "
                                  << "";
}

void TestFPrintReport::typedValues()
{
    QFETCH(QString, type);
    QFETCH(int, op);
    QFETCH(QString, typed);
    QFETCH(QString, value);
    ReportParameter row;
    row.caption = QStringLiteral("Znesek");
    row.dataType = type;
    row.op = op;
    QString got;
    // A refusal is compared by its message, so one column holds either outcome.
    try {
        got = ReportParameters::TypedValue(row, typed);
    } catch (const EConvertError &e) {
        got = e.message();
    }
    QCOMPARE(got, value);
}

// ConvertFilterValue writes a value as a formula literal by type, or throws EConvertError.
void TestFPrintReport::filterValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("literal"); // or the message
    // K and S values are quoted with each apostrophe doubled: 76'00 gives '76''00'.
    QTest::newRow("account code with an apostrophe") << "76'00"
                                                     << "K"
                                                     << "'76''00'";
    // Each typed apostrophe is doubled, so the value stays one literal.
    QTest::newRow("text that tries to end its literal") << "x' or 'a'='a"
                                                        << "S"
                                                        << "'x'' or ''a''=''a'";
    // An N value is written as it comes.
    QTest::newRow("plain number") << "1000.5"
                                  << "N"
                                  << "1000.5";
    // A T value must be a number; this message names no field.
    QTest::newRow("number carrying formula text") << "1 or 1=1"
                                                  << "T"
                                                  << "»1 or 1=1« ni število.";
    // A date becomes Date(year,month,day).
    QTest::newRow("date") << "05.02.2026"
                          << "D"
                          << "Date(2026,02,05)";
}

void TestFPrintReport::filterValues()
{
    QFETCH(QString, value);
    QFETCH(QString, type);
    QFETCH(QString, literal);
    QString got;
    try {
        got = ReportParameters::ConvertFilterValue(value, type);
    } catch (const EConvertError &e) {
        got = e.message();
    }
    QCOMPARE(got, literal);
}

void TestFPrintReport::defaultsAreChecked_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("kind");
    // Every row has the default |NAPAD|, "1 or 1=1" from Report.ini: each type must refuse it or
    // write it as data.
    QTest::addColumn<QString>("result"); // the condition or parameter value, or the message

    // Report.ini [VALUES]: NAPAD=1 or 1=1, ZNESEK=1.000,50.
    QTest::newRow("number carrying a condition")
        << "N" << 0 << "S"
        << "»1 or 1=1« v polju »Kraj« ni število. Pišite ga z decimalno vejico, npr. 1.000,50.";
    // As text it becomes a quoted literal compared with =.
    QTest::newRow("text becomes a literal") << "S" << 0 << "S"
                                            << "{X}='1 or 1=1'";
    QTest::newRow("date must be a date")
        << "D" << 0 << "S"
        << "»1 or 1=1« v polju »Kraj« ni veljaven datum. Vpišite ga v obliki dd.mm.llll.";
    QTest::newRow("text list must be literals") << "S" << 6 << "S"
                                                << "»1 or 1=1« v polju »Kraj« ni seznam vrednosti. Vrednosti "
                                                   "pišite med opuščaji in jih ločite z vejico, "
                                                   "npr. 'A', 'B'.";
    // Report parameters are checked like selection rows.
    QTest::newRow("report parameter number too")
        << "N" << 0 << "P"
        << "»1 or 1=1« v polju »Kraj« ni število. Pišite ga z decimalno vejico, npr. 1.000,50.";
}

void TestFPrintReport::defaultsAreChecked()
{
    QFETCH(QString, type);
    QFETCH(int, op);
    QFETCH(QString, kind);
    QFETCH(QString, result);
    ReportParameter row;
    row.id = 1;
    row.field = QStringLiteral("{X}");
    row.caption = QStringLiteral("Kraj");
    row.kind = kind;
    row.dataType = type;
    row.op = op;
    row.defaultValue = QStringLiteral("|NAPAD|");
    QString got;
    ReportParameters::FillFieldsTarget target;
    // Nothing is typed, so the default is what FillFields converts; got keeps the last condition
    // or parameter value, or the message.
    target.input = [](const ReportParameter &) { return ParameterInput{}; };
    target.addSelection = [&](const QString &condition) { got = condition; };
    target.setParameter = [&](const QString &, const QString &value) { got = value; };
    ReportParameters::RunState state;
    try {
        ReportParameters::FillFields({row}, target, state);
    } catch (const EConvertError &e) {
        got = e.message();
    }
    QCOMPARE(got, result);

    // A number from the file in the system's format reaches the formula as a number.
    row.dataType = QStringLiteral("N");
    // Op 1 on a number with |ZNESEK|, 1.000,50 in Report.ini, must give >1000.50.
    row.op = 1;
    row.kind = QStringLiteral("S");
    row.defaultValue = QStringLiteral("|ZNESEK|");
    // The target and state of the first call are reused.
    ReportParameters::FillFields({row}, target, state);
    QCOMPARE(got, QStringLiteral("{X}>1000.50"));
}

void TestFPrintReport::selectionBrackets_data()
{
    // BracketSelection brackets the stored selection; AppendCondition adds each condition as " and
    // (...)" on a line of its own, so an or in either part cannot bind across them.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("conditions");
    QTest::addColumn<QStringList>("selection");

    QTest::newRow("stored or and the filter")
        << QStringList{"A = 77 or A = 0"} << QStringList{"{REPORT_SQL.COMPUTER} = 'x'"}
        << QStringList{"(A = 77 or A = 0)", " and ({REPORT_SQL.COMPUTER} = 'x')"};
    // Without a stored selection the first condition gets no " and ".
    QTest::newRow("no stored selection") << QStringList{} << QStringList{"A = 1", "B = 2 or C = 3"}
                                         << QStringList{"(A = 1)", " and (B = 2 or C = 3)"};
    // Blank stored lines count as no stored selection.
    QTest::newRow("blank stored lines") << QStringList{"", " "} << QStringList{"C"} << QStringList{"(C)"};
    // The brackets go on the first and last stored lines.
    QTest::newRow("stored selection of two lines") << QStringList{"A = 1", "or B = 2"} << QStringList{"C"}
                                                   << QStringList{"(A = 1", "or B = 2)", " and (C)"};
    // A bracket after a comment would be commented out.
    QTest::newRow("comment in the stored selection")
        << QStringList{"A = 1 // star pogoj"} << QStringList{"C"}
        << QStringList{"(", "A = 1 // star pogoj", ")", " and (C)"};
    // The closing bracket after a condition ending in a comment goes to a line of its own.
    QTest::newRow("comment in a filter")
        << QStringList{"A"} << QStringList{"B // x"} << QStringList{"(A)", " and (B // x", ")"};
}

void TestFPrintReport::selectionBrackets()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, conditions);
    QFETCH(QStringList, selection);
    // Starts from the bracketed stored selection and appends the conditions in order.
    QStringList formula = ReportParameters::BracketSelection(stored);
    for (const QString &condition : conditions)
        formula = ReportParameters::AppendCondition(formula, condition);
    QCOMPARE(formula, selection);
}

void TestFPrintReport::aRunWritesItsSelection()
{
    TFPrintReport window;
    QVERIFY(window.Open(3));
    auto *org = window.ui.PFields->findChild<QComboBox *>(QStringLiteral("S_11"));
    // The list gets an item of its own with key 1, so the condition has a known value.
    org->addItem(QStringLiteral("Ljubljana"), QStringLiteral("1"));
    org->setCurrentIndex(0);
    window.ui.PFields->findChild<QLineEdit *>(QStringLiteral("S_12"))->setText(QStringLiteral("1003"));
    window.ui.PFields->findChild<TDateEdit *>(QStringLiteral("S_13"))->setText(QStringLiteral("30.6.2026"));
    TRpe *job = window.Job();
    job->setOutput(toExport);
    job->ExportOptions()->FileType = AdobeAcrobatPDF;
    job->ExportOptions()->FileName = m_folder->file(QStringLiteral("pogodbe.pdf"));
    // ExecuteReport writes the selection to Formula.log and exports the PDF set above.
    QVERIFY(window.ExecuteReport());
    QFile log(SqlLogDir() + QStringLiteral("Formula.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList written = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first bracketed line is the selection the run starts from; each filled field adds one "
    // and (...)" line, and 30.6.2026 becomes Date(2026,06,30).
    QCOMPARE(written, (QStringList{"({POG.DAN} <= {?DatumDo})", " and ({POG.SFORG}>=1)",
                                   " and ({POG.IDPOG}>1003)", " and ({POG.DAN}<=Date(2026,06,30))"}));
    // One line per filled visible field, caption first.
    QCOMPARE(window.state().filterLines,
             (QStringList{"Org. enota 1 - ", "Pogodbe nad številko > 1003", "Sklenjene do <= 30.06.2026"}));
    QVERIFY(QFile::exists(m_folder->file(QStringLiteral("pogodbe.pdf"))));
}

void TestFPrintReport::everyDemoReportRunsWithItsDefaults()
{
    // Every non-SQL demo report must run on its defaults alone; UPPER makes the .sql check
    // independent of case.
    const QStringList ids = column(QStringLiteral(
        "SELECT ID_POROCILA FROM POROCILA WHERE UPPER(DATOTEKA_POR) NOT LIKE '%.SQL' ORDER BY ID_POROCILA"));
    QVERIFY(!ids.isEmpty());
    for (const QString &id : ids) {
        // Cleared per report, so a message is charged to the report that showed it.
        DialogHook::clearShown();
        TFPrintReport window;
        QVERIFY(window.Open(id.toLongLong()));
        TRpe *job = window.Job();
        job->setOutput(toExport);
        job->ExportOptions()->FileType = AdobeAcrobatPDF;
        const QString pdf = m_folder->file(QStringLiteral("porocilo_%1.pdf").arg(id));
        job->ExportOptions()->FileName = pdf;
        // An exception escaping the run fails the test with the report's id instead of ending the
        // whole test run.
        try {
            QVERIFY2(window.ExecuteReport(), qPrintable(id));
        } catch (const std::exception &e) {
            QFAIL(qPrintable(QStringLiteral("report %1: %2").arg(id, QString::fromUtf8(e.what()))));
        }
        // A run that shows any message counts as failed, whatever ExecuteReport returned.
        QVERIFY2(DialogHook::shown().isEmpty(),
                 qPrintable(QStringLiteral("report %1: %2").arg(id, DialogHook::shown().value(0).text)));
        QVERIFY2(QFile::exists(pdf), qPrintable(id));
    }
}

void TestFPrintReport::sqlReportShowsItsLastSelect()
{
    // It names itself as its script: it runs once, and the last SELECT is shown.
    m_folder->writeFile(
        QStringLiteral("Report/poizvedba.sql"),
        QStringLiteral("INSERT INTO REPORT_SQL (COMPUTER, SFOSB, NZV) VALUES ({?COMPUTER}, 7, 'Test');\n"
                       "SELECT NZV FROM OSB;\n"
                       "SELECT SFOSB, NZV FROM REPORT_SQL WHERE COMPUTER = {?COMPUTER};\n"));
    // Both DATOTEKA_POR and OPIS_POROCILA name the script.
    m_data->DB.execute(
        QStringLiteral("INSERT INTO POROCILA (ID_POROCILA, ID_KATEGORIJA, STEVILKA_POR, NASLOV_POR, "
                       "DATOTEKA_POR, OPIS_POROCILA) VALUES (90, 10000002, 9, 'Poizvedba', "
                       "'poizvedba.sql', 'poizvedba.sql')"));
    // A hidden script parameter whose default |COMPUTER| fills {?COMPUTER} in the script.
    m_data->DB.execute(
        QStringLiteral("INSERT INTO POROCILA_PAR (ID_PARAMETRA, ID_POROCILA, POLJE, NASLOV_PAR, "
                       "PREVERI, PRIVZETO, VIDNO, TIP_PAR, TIP_PODATKA, SORTIRANJE, KLJUC) VALUES "
                       "(900, 90, '{?COMPUTER}', 'Računalnik', 0, '|COMPUTER|', 0, 'F', 'S', 90, 'N')"));
    const QString saved = m_folder->file(QStringLiteral("izvoz.xls"));
    // Answers the save dialog with the path of izvoz.xls.
    DialogHook::setAnswerer([&](const DialogRequest &request) {
        if (request.value)
            *request.value = saved;
        return MsgResult::None;
    });
    TFPrintReport window;
    QVERIFY(window.Open(90));
    QStringList lines;
    QString caption;
    QTimer poll;
    // The result viewer is modal too: the timer reads its caption and lines, saves through
    // BitBtn1Click and closes it.
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *viewer = qobject_cast<TfPrintSql *>(w);
            if (viewer && viewer->isVisible()) {
                caption = viewer->pCaption->text();
                lines = viewer->ResultLines();
                viewer->BitBtn1Click();
                viewer->reject();
            }
        }
    });
    poll.start(50);
    window.BPregledClick();
    QCOMPARE(caption, QStringLiteral("Poizvedba"));
    // Only the last SELECT is shown, header first; the SELECT of OSB before it shows nothing.
    QCOMPARE(lines, (QStringList{"SFOSB\tNZV", "7\tTest"}));
    // The saved file has tab-separated columns and CRLF line ends.
    QCOMPARE(m_folder->readFile(QStringLiteral("izvoz.xls")), QStringLiteral("SFOSB\tNZV\r\n7\tTest\r\n"));
    // One row: the script ran once although it is both the report and its script.
    QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM REPORT_SQL WHERE SFOSB = 7")), QStringList{"1"});
}

void TestFPrintReport::sqlReportWithoutItsFile()
{
    // The file ends in .SQL but does not exist; the preview shows one message with the full path
    // under ReportDir.
    m_data->DB.execute(
        QStringLiteral("INSERT INTO POROCILA (ID_POROCILA, ID_KATEGORIJA, STEVILKA_POR, NASLOV_POR, "
                       "DATOTEKA_POR) VALUES (91, 10000002, 10, 'Brez datoteke', 'ni.SQL')"));
    TFPrintReport window;
    QVERIFY(window.Open(91));
    window.ui.BPregled->click();
    QCOMPARE(DialogHook::shown().size(), 1);
    QCOMPARE(DialogHook::shown().front().text,
             QStringLiteral("Unknown SQL skript %1!").arg(m_data->ReportDir + QStringLiteral("ni.SQL")));
}

void TestFPrintReport::demoSqlReportShowsPartners()
{
    // The demo's SQL report 6 must show rows, and the saved file must hold the viewer's lines,
    // header included.
    const QString saved = m_folder->file(QStringLiteral("partnerji.xls"));
    DialogHook::setAnswerer([&](const DialogRequest &request) {
        if (request.value)
            *request.value = saved;
        return MsgResult::None;
    });
    TFPrintReport window;
    QVERIFY(window.Open(6));
    int rows = 0;
    QStringList lines;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *viewer = qobject_cast<TfPrintSql *>(w);
            if (viewer && viewer->isVisible()) {
                rows = viewer->Grid->model()->rowCount();
                lines = viewer->ResultLines();
                viewer->BitBtn1->click();
                viewer->reject();
            }
        }
    });
    poll.start(50);
    window.ui.BPregled->click();
    QVERIFY(rows > 0);
    // ResultLines() is the header plus one line per grid row.
    QCOMPARE(lines.size(), rows + 1);
    const QStringList written =
        m_folder->readFile(QStringLiteral("partnerji.xls")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(written, lines);
    QVERIFY(lines.front().contains(QLatin1Char('\t')));
}

void TestFPrintReport::mailHandsTheExportOver()
{
    QString attachment;
    bool attachmentThere = false;
    MapiMessage sent;
    // The hand-over keeps the message and checks that the attachment exists while it is handed
    // over; 0 is its result.
    MapiMail::setHandOver([&](const MapiMessage &message, QString &) {
        sent = message;
        attachment = message.attachments.value(0);
        attachmentThere = QFile::exists(attachment);
        return 0;
    });
    TFPrintReport window;
    QVERIFY(window.Open(7));
    auto *person = window.ui.PFields->findChild<QComboBox *>(QStringLiteral("S_27"));
    // An item with key 3 gives the recipient.
    person->addItem(QStringLiteral("Zupančič"), QStringLiteral("3"));
    person->setCurrentIndex(0);
    window.ui.cbExport->setCurrentText(QStringLiteral("XLS"));
    window.ui.bEmail->click();
    // Restored right after the click so no later test uses this hand-over.
    MapiMail::clearHandOver();
    QVERIFY2(DialogHook::shown().isEmpty(), qPrintable(DialogHook::shown().value(0).text));
    // The spreadsheet is a workbook and is named as one.
    QCOMPARE(attachment, SqlLogDir() + QStringLiteral("Report.xlsx"));
    QVERIFY(attachmentThere);
    // The export exists during the hand-over and is removed afterwards.
    QVERIFY(!QFile::exists(attachment));
    QCOMPARE(sent.subject, QStringLiteral("Naslovne nalepke"));
    QCOMPARE(sent.recipients.size(), 1);
    QCOMPARE(sent.recipients.front().address, QStringLiteral("SMTP:marko.zupancic@ovo-finance.example"));
    QCOMPARE(sent.recipients.front().name, QStringLiteral("Zupančič Marko"));
    // The job's Excel type is Excel8.
    QCOMPARE(window.Job()->ExportOptions()->Excel.XlsType, Excel8);
    // The run's start is in the activity log.
    QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM ACT WHERE SfAct = 'P' AND Id = '7'")),
             QStringList{"1"});
}

void TestFPrintReport::unknownExportFormatRunsNothing()
{
    bool handedOver = false;
    MapiMail::setHandOver([&](const MapiMessage &, QString &) {
        handedOver = true;
        return 0;
    });
    TFPrintReport window;
    QVERIFY(window.Open(7));
    // With "pdf" in lower case the mail is refused before any job: no hand-over, one message.
    window.ui.cbExport->setCurrentText(QStringLiteral("pdf"));
    window.ui.bEmail->click();
    MapiMail::clearHandOver();
    QVERIFY(!handedOver);
    QCOMPARE(DialogHook::shown().size(), 1);
    QCOMPARE(DialogHook::shown().front().text, QStringLiteral("Unknown export format!"));
    // An empty ReportName shows no report was loaded into the job.
    QVERIFY(window.Job()->ReportName().isEmpty());
}

void TestFPrintReport::numbersInTheWindow_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");     // the edit's text after the typing
    QTest::addColumn<QString>("condition"); // the selection line, or the message when it is refused

    // Report 3: S_12 "Pogodbe nad številko" (number, greater); S_96 a number list of the test.
    QTest::newRow("decimal comma") << "S_12"
                                   << "1000,5"
                                   << "1000,5"
                                   << " and ({POG.IDPOG}>1000.5)";
    // A single number takes no thousands points as it is typed.
    QTest::newRow("thousands points are refused while typing") << "S_12"
                                                               << "1.000,50"
                                                               << "1000,50"
                                                               << " and ({POG.IDPOG}>1000.50)";
    // The edit takes two decimals; the third digit is not accepted.
    QTest::newRow("a third decimal is refused while typing") << "S_12"
                                                             << "-7,125"
                                                             << "-7,12"
                                                             << " and ({POG.IDPOG}>-7.12)";
    // In a list the thousands point is accepted by the edit and removed in the condition.
    QTest::newRow("list separated by semicolons") << "S_96"
                                                  << "1001; 1.003"
                                                  << "1001; 1.003"
                                                  << " and ({POG.IDPOG} in [1001, 1003])";
    // Commas do not separate numbers: the list is refused when the run starts.
    QTest::newRow("list separated by commas") << "S_96"
                                              << "1001, 1003"
                                              << "1001, 1003"
                                              << "»1001, 1003« v polju »Izbrane pogodbe« ni seznam števil. "
                                                 "Števila ločite s podpičjem, npr. 1.000,50; 2.";
}

void TestFPrintReport::numbersInTheWindow()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, condition);
    // Adds row 96 to report 3, a number list with op 6, whose control is S_96.
    m_data->DB.execute(
        QStringLiteral("INSERT INTO POROCILA_PAR (ID_PARAMETRA, ID_POROCILA, POLJE, NASLOV_PAR, "
                       "PREVERI, VIDNO, TIP_PAR, TIP_PODATKA, SORTIRANJE, KLJUC) VALUES "
                       "(96, 3, '{POG.IDPOG}', 'Izbrane pogodbe', 6, 1, 'S', 'N', 99, 'N')"));
    TFPrintReport window;
    QVERIFY(window.Open(3));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *edit = window.ui.PFields->findChild<QLineEdit *>(control);
    QVERIFY(edit);
    // Typed key by key, as the user types it.
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);
    // A condition starting with " and " means the run must pass; otherwise the column holds the
    // refusal.
    if (condition.startsWith(QLatin1String(" and "))) {
        exportTo(window, m_folder->file(QStringLiteral("pogodbe.pdf")));
        OVO_TRY(QVERIFY(window.ExecuteReport()));
        QVERIFY2(DialogHook::shown().isEmpty(), qPrintable(DialogHook::shown().value(0).text));
        QVERIFY2(formulaLog().split(QLatin1Char('\n')).contains(condition), qPrintable(formulaLog()));
    } else {
        // Refused before anything ran: no job, no selection written, the field has the focus.
        QTest::mouseClick(window.ui.BPregled, Qt::LeftButton);
        QCOMPARE(DialogHook::shown().size(), 1);
        QCOMPARE(DialogHook::shown().front().text, condition);
        QVERIFY(window.Job()->ReportName().isEmpty());
        // No Formula.log: the selection was never written.
        QVERIFY(!QFile::exists(SqlLogDir() + QStringLiteral("Formula.log")));
        // The refused edit keeps the focus for correcting.
        QVERIFY(edit->hasFocus());
    }
}

void TestFPrintReport::numberDefaultsInTheWindow()
{
    // Report.ini [VALUES]: ZNESEK=1.000,50, NAPAD=1 or 1=1.
    addReport(98, QStringLiteral("pogodbe_org.rpt"), QString(), QString(),
              {{980, "{POG.IDPOG}", "Znesek", 1, "|ZNESEK|", true, "S", "N"},
               {981, "{POG.IDPOG}", "Kupec", 3, "1003", true, "S", "T"},
               {982, "{POG.IDPOG}", "Prazno", 3, QString(), true, "S", "N"},
               {983, "{POG.IDPOG}", "Napad", 3, "|NAPAD|", true, "S", "N"}});
    // Report 98 has four number rows: |ZNESEK| with op 1, the T code 1003 with op 3, an empty row
    // and |NAPAD|.
    TFPrintReport window;
    QVERIFY(window.Open(98));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto edit = [&](const char *name) { return window.ui.PFields->findChild<TFloatEdit *>(name); };
    QVERIFY(edit("S_980") && edit("S_981") && edit("S_982") && edit("S_983"));
    // The system's format of the default is shown as the edit writes numbers.
    QCOMPARE(edit("S_980")->text(), QStringLiteral("1000,50"));
    // An N row shows two decimals.
    QCOMPARE(edit("S_980")->Digits(), 2);
    // A code has no decimals.
    QCOMPARE(edit("S_981")->text(), QStringLiteral("1003"));
    // A T row takes no decimals.
    QCOMPARE(edit("S_981")->Digits(), 0);
    // A default that is no number is kept for the run to refuse, naming the field.
    QTest::mouseClick(window.ui.BPregled, Qt::LeftButton);
    // The |NAPAD| default reaches the run unchanged and is refused there under the caption Napad.
    QTRY_COMPARE(DialogHook::shown().size(), 1);
    QCOMPARE(DialogHook::shown().front().text,
             QStringLiteral(
                 "»1 or 1=1« v polju »Napad« ni število. Pišite ga z decimalno vejico, npr. 1.000,50."));
    QVERIFY(window.Job()->ReportName().isEmpty());
    // Leaving the edit with it is refused too: the edit comes back empty, with the focus.
    DialogHook::clearShown();
    edit("S_983")->setFocus();
    QTRY_VERIFY(edit("S_983")->hasFocus());
    QTest::mouseClick(edit("S_980"), Qt::LeftButton);
    QTRY_COMPARE(DialogHook::shown().size(), 1);
    // On leaving, the message asks for a number without repeating the text.
    QCOMPARE(DialogHook::shown().front().text, QStringLiteral("V polje »Napad« vpišite število."));
    QTRY_VERIFY(edit("S_983")->hasFocus());
    // The text is cleared, so the run below no longer sees it.
    QCOMPARE(edit("S_983")->text(), QString());
    // Passing through an empty edit leaves it empty: no condition, not 0.
    DialogHook::clearShown();
    edit("S_982")->setFocus();
    QTRY_VERIFY(edit("S_982")->hasFocus());
    QTest::keyClick(edit("S_982"), Qt::Key_Tab);
    QTRY_VERIFY(!edit("S_982")->hasFocus());
    QCOMPARE(edit("S_982")->text(), QString());
    QVERIFY(DialogHook::shown().isEmpty());
    // The run takes the defaults as numbers.
    exportTo(window, m_folder->file(QStringLiteral("zneski.pdf")));
    // With S_983 cleared and S_982 empty, the run now passes.
    OVO_TRY(QVERIFY(window.ExecuteReport()));
    QVERIFY2(DialogHook::shown().isEmpty(), qPrintable(DialogHook::shown().value(0).text));
    const QStringList lines = formulaLog().split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(QStringLiteral(" and ({POG.IDPOG}>1000.50)")), qPrintable(formulaLog()));
    // Op 3 compares with <, and the T code keeps no decimals.
    QVERIFY2(lines.contains(QStringLiteral(" and ({POG.IDPOG}<1003)")), qPrintable(formulaLog()));
}

void TestFPrintReport::impossibleDateRunsNothing()
{
    TFPrintReport window;
    QVERIFY(window.Open(3));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *date = window.ui.PFields->findChild<TDateEdit *>(QStringLiteral("S_13"));
    // Lets the shown window's pending events finish before the focus is set.
    QCoreApplication::processEvents();
    date->setFocus();
    QTRY_VERIFY(date->hasFocus());
    // Over the default date, selected as the user would.
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(date, QStringLiteral("31.02.2020"));
    QCOMPARE(date->text(), QStringLiteral("31.02.2020"));
    const QString message = QStringLiteral(
        "»31.02.2020« v polju »Sklenjene do« ni veljaven datum. Vpišite ga v obliki dd.mm.llll.");
    // Leaving it is refused, and the focus comes back.
    QTest::keyClick(date, Qt::Key_Tab);
    QTRY_COMPARE(DialogHook::shown().size(), 1);
    QCOMPARE(DialogHook::shown().front().text, message);
    QTRY_VERIFY(date->hasFocus());
    // A run started anyway stops before anything: one message, no job, no selection.
    DialogHook::clearShown();
    QTest::mouseClick(window.ui.BPregled, Qt::LeftButton);
    // A short wait lets the click's events finish before the count.
    QTest::qWait(20);
    QCOMPARE(DialogHook::shown().size(), 1);
    QCOMPARE(DialogHook::shown().front().text, message);
    // No report loaded and no selection written: the date check stopped the run before the job.
    QVERIFY(window.Job()->ReportName().isEmpty());
    QVERIFY(!QFile::exists(SqlLogDir() + QStringLiteral("Formula.log")));
    QVERIFY(date->hasFocus());
}

void TestFPrintReport::failingScriptStopsTheMail_data()
{
    // Each row puts one statement second in a script; the message begins "Stavek 2" because the
    // DELETE is statement 1.
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("message");
    const QString insert = QStringLiteral("INSERT INTO REPORT_SQL (COMPUTER, SFOSB, NZV, DAN)");
    // {?DAN} has no default and nothing is typed, so the script cannot fill it.
    QTest::newRow("empty date the script needs")
        << insert + "\nSELECT {?COMPUTER}, SFOSB, NZV, {?DAN} FROM OSB;"
        << "Stavek 2 (" + insert + "): Parameter »Stanje na dan« nima datuma.";
    // The database's own text follows the prefix and is not compared.
    QTest::newRow("statement the database refuses") << "INSERT INTO NI_TABELE VALUES (1);"
                                                    << "Stavek 2 (INSERT INTO NI_TABELE VALUES (1)): ";
}

void TestFPrintReport::failingScriptStopsTheMail()
{
    QFETCH(QString, statement);
    QFETCH(QString, message);
    // The script empties this computer's rows, runs the row's statement and inserts a last row
    // 'Zadnji'.
    addReport(93, QStringLiteral("partnerji_seznam.rpt"),
              QStringLiteral("DELETE FROM REPORT_SQL WHERE COMPUTER = {?COMPUTER};\n") + statement +
                  QStringLiteral(
                      "\nINSERT INTO REPORT_SQL (COMPUTER, SFOSB, NZV) VALUES ({?COMPUTER}, 1, 'Zadnji');\n"),
              QStringLiteral("{REPORT_SQL.COMPUTER} = '|COMPUTER|'"),
              {{930, "{?DAN}", "Stanje na dan", 0, QString(), true, "F", "D"},
               {931, "{?COMPUTER}", "Računalnik", 0, "|COMPUTER|", false, "F", "S"}});
    bool handedOver = false;
    MapiMail::setHandOver([&](const MapiMessage &, QString &) {
        handedOver = true;
        return 0;
    });
    TFPrintReport window;
    QVERIFY(window.Open(93));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.ui.bEmail, Qt::LeftButton);
    MapiMail::clearHandOver();
    QVERIFY(!handedOver);
    QCOMPARE(DialogHook::shown().size(), 1);
    const QString shown = DialogHook::shown().front().text;
    QVERIFY2(shown.startsWith(message), qPrintable(shown));
    // The closing sentence follows two carriage returns after the statement's message.
    QVERIFY2(shown.endsWith(QLatin1String("\r\rPriprava podatkov ni uspela; izpis je prekinjen.")),
             qPrintable(shown));
    // No PDF export file was written for the mail.
    QVERIFY(!QFile::exists(TFPrintReport::ExportFileName(QStringLiteral("PDF"))));
    // The script ran to its end as designed; the report job never started.
    QCOMPARE(
        column(QStringLiteral("SELECT NZV FROM REPORT_SQL WHERE COMPUTER = '%1'").arg(m_data->ComputerName)),
        QStringList{"Zadnji"});
    // No start of the run in the activity log.
    QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM ACT WHERE SfAct = 'P' AND Id = '93'")),
             QStringList{"0"});
}

void TestFPrintReport::periodAtTheReportDate_data()
{
    QTest::addColumn<QString>("defaultDate");
    QTest::addColumn<QString>("typedDate");
    // A visible and a hidden |IDOBD| default, the hidden written in lower case, each reach the
    // script.
    QTest::addColumn<qint64>("shown");  // the visible default; 0: today's period
    QTest::addColumn<qint64>("hidden"); // the hidden default the script gets

    // 0 marks rows whose expected period is today's, filled in by the test.
    const qint64 today = 0;
    // The demo's periods are the months from January 2006: November 2006 is 11.
    QTest::newRow("default date of the report") << "15.11.2006"
                                                << "" << qint64(11) << qint64(11);
    // The visible default was filled at Open from 15.11.2006 and stays 11; the hidden one is taken
    // at the run from the typed 1.3.2007, which counts 12 + 3 = 15.
    QTest::newRow("date typed before the run") << "15.11.2006"
                                               << "1.3.2007" << qint64(11) << qint64(15);
    // Without a date both take today's period.
    QTest::newRow("no date: today's period") << ""
                                             << "" << today << today;
}

void TestFPrintReport::periodAtTheReportDate()
{
    QFETCH(QString, defaultDate);
    QFETCH(QString, typedDate);
    QFETCH(qint64, shown);
    QFETCH(qint64, hidden);
    // Today's period comes from IdObdAt; any date after November 2006 gives more than 11.
    if (shown == 0) {
        shown = hidden = ReportFormulas::IdObdAt(QDate::currentDate());
        QVERIFY(shown > 11);
    }
    // The script writes the visible period into INTID and the hidden one into INT1.
    addReport(94, QStringLiteral("partnerji_seznam.rpt"),
              QStringLiteral("DELETE FROM REPORT_SQL WHERE COMPUTER = {?COMPUTER};\n"
                             "INSERT INTO REPORT_SQL (COMPUTER, SFOSB, INTID, INT1) "
                             "VALUES ({?COMPUTER}, 1, {?VIDNO}, {?SKRITO});\n"),
              QString(),
              {{940, "{?DAN}", "Na dan", 0, defaultDate.isEmpty() ? QString() : defaultDate, true, "F", "D"},
               {941, "{?VIDNO}", "Obdobje", 0, "|IDOBD|", true, "F", "N"},
               {942, "{?SKRITO}", "Obdobje", 0, "|idobd|", false, "F", "N"},
               {943, "{?COMPUTER}", "Računalnik", 0, "|COMPUTER|", false, "F", "S"}});
    TFPrintReport window;
    QVERIFY(window.Open(94));
    // S_941 shows the visible period right after Open.
    QCOMPARE(window.ui.PFields->findChild<QLineEdit *>(QStringLiteral("S_941"))->text(),
             QString::number(shown));
    if (!typedDate.isEmpty()) {
        auto *date = window.ui.PFields->findChild<TDateEdit *>(QStringLiteral("S_940"));
        // Cleared first so the typed date replaces the default instead of adding to it.
        date->clear();
        QTest::keyClicks(date, typedDate);
    }
    exportTo(window, m_folder->file(QStringLiteral("obdobje.pdf")));
    OVO_TRY(QVERIFY(window.ExecuteReport()));
    // One row of this computer, as "visible/hidden".
    QCOMPARE(column(QStringLiteral("SELECT INTID || '/' || INT1 FROM REPORT_SQL WHERE COMPUTER = '%1'")
                        .arg(m_data->ComputerName)),
             QStringList{QStringLiteral("%1/%2").arg(shown).arg(hidden)});
}

void TestFPrintReport::storedOrKeepsItsPrecedence()
{
    // The report's own selection has an "or"; the catalogue filter keeps to this computer's rows.
    QString rpt = m_folder->readFile(QStringLiteral("Report/partnerji_seznam.rpt"));
    // The stored selection is put after the tables of a copy of partnerji_seznam.rpt.
    rpt.replace(QStringLiteral("</tables>"),
                QStringLiteral("</tables>\n  <selection>{REPORT_SQL.SFOSB} = 77 or "
                               "{REPORT_SQL.SFOSB} = 0</selection>"));
    m_folder->writeFile(QStringLiteral("Report/oklepaji.rpt"), rpt);
    // The catalogue filter's |COMPUTER| expands to this computer's name.
    addReport(95, QStringLiteral("oklepaji.rpt"), QString(),
              QStringLiteral("{REPORT_SQL.COMPUTER} = '|COMPUTER|'"), {});
    // Three rows of this computer with SFOSB 77, 0 and 5, and one of another computer with 77:
    // only the first two may print.
    m_data->DB.execute(
        QStringLiteral("INSERT INTO REPORT_SQL (COMPUTER, SFOSB, NZV) VALUES ('%1', 77, 'Moja stranka'), "
                       "('%1', 0, 'Ničelna stranka'), ('%1', 5, 'Druga stranka'), "
                       "('TUJI-PC', 77, 'Tuja stranka')")
            .arg(m_data->ComputerName));
    TFPrintReport window;
    QVERIFY(window.Open(95));
    const QString pdf = m_folder->file(QStringLiteral("oklepaji.pdf"));
    exportTo(window, pdf);
    OVO_TRY(QVERIFY(window.ExecuteReport()));
    // Formula.log holds the bracketed stored selection and the filter, one per line.
    QCOMPARE(formulaLog(), QStringLiteral("({REPORT_SQL.SFOSB} = 77 or {REPORT_SQL.SFOSB} = 0)\n"
                                          " and ({REPORT_SQL.COMPUTER} = '%1')\n")
                               .arg(m_data->ComputerName));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QLatin1String("Moja stranka")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Ničelna stranka")), qPrintable(text));
    // Without the brackets "or" would let another computer's row through.
    QVERIFY(!text.contains(QLatin1String("Druga stranka")));
    QVERIFY(!text.contains(QLatin1String("Tuja stranka")));
}

void TestFPrintReport::scriptValuesByType()
{
    // A code list of a key list, a number with a decimal comma and a code that is
    // also a column's name, all typed or picked in the window, reach the script.
    addReport(97, QStringLiteral("partnerji_seznam.rpt"),
              QStringLiteral("DELETE FROM REPORT_SQL WHERE COMPUTER = {?COMPUTER};\n"
                             "INSERT INTO REPORT_SQL (COMPUTER, SFOSB, NZV, TXT1, ZNS, KONTO)\n"
                             "SELECT {?COMPUTER}, SFOSB, NZV, SFDRZ, {?ZNESEK}, {?PK} FROM OSB\n"
                             "WHERE SFDRZ IN ({?DRZAVE});\n"),
              QString(),
              {{970, "{?DRZAVE}", "Države", 6, QString(), true, "F", "K", "Y", "T"},
               {971, "{?ZNESEK}", "Znesek", 0, QString(), true, "F", "N"},
               {972, "{?PK}", "Konto", 0, QString(), true, "F", "K"},
               {973, "{?COMPUTER}", "Računalnik", 0, "|COMPUTER|", false, "F", "S"}});
    // The key list gets HR and AT, the amount is typed with a thousands point and a decimal comma,
    // and the word KONTO is typed as the account.
    TFPrintReport window;
    QVERIFY(window.Open(97));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *countries = window.ui.PFields->findChild<QComboBox *>(QStringLiteral("S_970"));
    countries->addItem(QStringLiteral("Hrvaška"), QStringLiteral("HR"));
    countries->addItem(QStringLiteral("Avstrija"), QStringLiteral("AT"));
    countries->setCurrentIndex(0);
    auto *amount = window.ui.PFields->findChild<QLineEdit *>(QStringLiteral("S_971"));
    amount->setFocus();
    // Typed key by key, 1.000,5 must reach the script as 1000.5.
    QTest::keyClicks(amount, QStringLiteral("1.000,5"));
    auto *account = window.ui.PFields->findChild<QLineEdit *>(QStringLiteral("S_972"));
    account->setFocus();
    // KONTO is also a column name; it must reach the script as text, so the KONTO column receives
    // the word.
    QTest::keyClicks(account, QStringLiteral("KONTO"));
    exportTo(window, m_folder->file(QStringLiteral("drzave.pdf")));
    OVO_TRY(QVERIFY(window.ExecuteReport()));
    QVERIFY2(DialogHook::shown().isEmpty(), qPrintable(DialogHook::shown().value(0).text));
    // The amount compared as a number: a server writes a NUMERIC(p,2) with its decimals.
    const QStringList rows =
        column(QStringLiteral(
                   "SELECT DISTINCT TXT1 || '/' || CASE WHEN ZNS = 1000.5 THEN '1000.5' ELSE 'drug znesek' "
                   "END || '/' || KONTO FROM REPORT_SQL WHERE COMPUTER = '%1' ORDER BY 1")
                   .arg(m_data->ComputerName));
    // The same countries read from OSB directly, with the expected amount and account.
    const QStringList expected = column(QStringLiteral("SELECT DISTINCT SFDRZ || '/1000.5/KONTO' FROM OSB "
                                                       "WHERE SFDRZ IN ('HR', 'AT') ORDER BY 1"));
    // An empty expected list would pass trivially.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(rows, expected);
}

QTEST_MAIN(TestFPrintReport)
#include "tst_fprintreport.moc"
