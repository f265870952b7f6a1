/*
 * Drives the form translation engine TOvoPrevod against the demo database of a temporary program
 * folder, embedded or on a PostgreSQL server. Each test writes OvoTrans.ini or OvoTranslation.ini
 * into the folder and seeds PREVOD_FORME, PREVOD_ORG and PREVOD_DATA through exec and addText. It
 * then constructs a TOvoPrevod for a window from newWindow or FOkno and reads back widget texts,
 * table counts, cache files and logs. init builds a fresh folder and data module for every test
 * row, and cleanup drops them in reverse order after uninstalling any TranslationManager and
 * clearing the DialogHook record, so no state carries over into the next row.
 */
#include "base/IniFile.h"
#include "controls/DataSetGridModel.h"
#include "controls/XPanel.h"
#include "data/SqlFileReader.h"
#include "dialogs/DialogHook.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"
#include "translation/Frame.h"
#include "translation/OvoPrevod.h"
#include "translation/Translatable.h"
#include "translation/TranslationManager.h"
#include "translation/TranslationRequests.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// A small catalogue-like window; the names are the text keys.
std::unique_ptr<QMainWindow> newWindow(const QString &name)
{
    // Builds a window whose object names are the keys the engine looks up, such as MDatoteka,
    // LNaziv or GridPor. Every widget ends up owned by the QMainWindow, so the returned unique_ptr
    // frees the whole tree.
    auto w = std::make_unique<QMainWindow>();
    w->setObjectName(name);
    w->setWindowTitle(QStringLiteral("Poročila"));
    QMenu *menu = w->menuBar()->addMenu(QStringLiteral("Datoteka"));
    menu->setObjectName(QStringLiteral("MDatoteka"));
    QAction *exit = menu->addAction(QStringLiteral("Izhod"));
    exit->setObjectName(QStringLiteral("MIzhod"));
    exit->setProperty("tag", 1); // menu items are translated all the same
    menu->addSeparator();
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    auto *label = new QLabel(QStringLiteral("Naziv d'poročila"));
    label->setObjectName(QStringLiteral("LNaziv"));
    auto *fixed = new QLabel(QStringLiteral("Stalno"));
    fixed->setObjectName(QStringLiteral("LStalno"));
    // A tag of 1 on a label keeps it out of translation:
    // translatesWindowAndReadsUnchangedFormFromCache expects its source text back, and
    // writeModeRecordsNewTextsOnce leaves it out of the nine recorded rows.
    fixed->setProperty("tag", 1);
    auto *button = new QPushButton(QStringLiteral("Pregled"));
    button->setObjectName(QStringLiteral("BPregled"));
    auto *tabs = new QTabWidget;
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TSPrvi"));
    tabs->addTab(page, QStringLiteral("Prvi"));
    auto *grid = new QTableView;
    grid->setObjectName(QStringLiteral("GridPor"));
    // The tests key this column as GridPor.Column.IDPOG, which is the grid name followed by the
    // field name.
    grid->setModel(new DataSetGridModel({{QStringLiteral("IDPOG"), QStringLiteral("Pogodba")}}, grid));
    auto *panel = new TXPanel;
    panel->setObjectName(QStringLiteral("XPanel1"));
    // The leading '!' of the first item survives translation: the stored key XPanel1.Item.0 holds
    // the text without it, and the test still expects "!Print".
    panel->setItems({QStringLiteral("!Izpis"), QStringLiteral("F2-Novo")});
    panel->Loaded();
    for (QWidget *child :
         {static_cast<QWidget *>(label), static_cast<QWidget *>(fixed), static_cast<QWidget *>(button),
          static_cast<QWidget *>(tabs), static_cast<QWidget *>(grid), static_cast<QWidget *>(panel)})
        layout->addWidget(child);
    w->setCentralWidget(central);
    return w;
}

// A snapshot of every translatable text of a newWindow window, one field per key, so a test can
// compare them all after the engine has run.
struct Texts
{
    QString title, menu, item, label, fixed, button, tab, column, panelItem;
};

// Looks each widget up by object name and dereferences the result unchecked, so this works only on
// windows built by newWindow. If the panel has no items, panelItem is empty through
// QStringList::value.
Texts textsOf(QMainWindow &w)
{
    auto *menu = w.findChild<QMenu *>(QStringLiteral("MDatoteka"));
    auto *tabs = w.findChild<QTabWidget *>();
    auto *grid = w.findChild<QTableView *>(QStringLiteral("GridPor"));
    return {w.windowTitle(),
            menu->title(),
            w.findChild<QAction *>(QStringLiteral("MIzhod"))->text(),
            w.findChild<QLabel *>(QStringLiteral("LNaziv"))->text(),
            w.findChild<QLabel *>(QStringLiteral("LStalno"))->text(),
            w.findChild<QPushButton *>(QStringLiteral("BPregled"))->text(),
            tabs->tabText(0),
            grid->model()->headerData(0, Qt::Horizontal).toString(),
            w.findChild<TXPanel *>()->Items().value(0)};
}

// A translated window with a frame between its own texts, a radio group and a
// tool button with a hint.
class FOkno : public TTranslatable<QWidget>
{
public:
    // Translate() is called only after every child has been built, so the walk sees the whole
    // tree, including the frame's own child.
    FOkno()
    {
        setObjectName(QStringLiteral("FOkno"));
        auto *layout = new QVBoxLayout(this);
        // The frame has its own form record, FrSkupni, and holds LDatum as a child. LDatum2
        // carries the same source text outside the frame, which lets framesRadioGroupsAndHints
        // check that the lookup returns to the window's record after the frame.
        auto *frame = new TFrame;
        frame->setObjectName(QStringLiteral("FrSkupni"));
        auto *inFrame = new QLabel(QStringLiteral("Datum"), frame);
        inFrame->setObjectName(QStringLiteral("LDatum"));
        auto *after = new QLabel(QStringLiteral("Datum"));
        after->setObjectName(QStringLiteral("LDatum2"));
        auto *group = new QGroupBox(QStringLiteral("Izpis"));
        group->setObjectName(QStringLiteral("RGIzpis"));
        // This property marks the group box so that its radio buttons are keyed by the group name
        // and an index. In the test, RGIzpis_1 is the second button.
        group->setProperty("radioGroup", true);
        auto *groupLayout = new QVBoxLayout(group);
        for (const char *item : {"Zaslon", "Tiskalnik"})
            groupLayout->addWidget(new QRadioButton(QString::fromUtf8(item)));
        auto *tool = new QToolButton;
        tool->setObjectName(QStringLiteral("SBIsci"));
        tool->setText(QStringLiteral("Išči"));
        // The tooltip is keyed by the button's name with _Hint appended, as SBIsci_Hint is in
        // framesRadioGroupsAndHints.
        tool->setToolTip(QStringLiteral("Iskanje"));
        layout->addWidget(frame);
        layout->addWidget(after);
        layout->addWidget(group);
        layout->addWidget(tool);
        Translate();
    }
};

// The translators' window as the engine sees it: every question answered
// with a text, and from the first answer on the walk only records.
class AnsweringManager : public TranslationManager
{
public:
    // Holds the keys in the order translateText was asked for them; writeModeAsksOnRetranslation
    // expects Title alone.
    QStringList asked;
    TextAnswer translateText(TOvoPrevod &, const QString &key) override
    {
        asked << key;
        return {QStringLiteral("Odgovor"), false, true};
    }
    // Opens nothing, so a test that calls ShowFormList through this manager shows no window.
    void showFormList(TOvoPrevod &) override {}
    // Empty by default, which editSettings hands back as a cancelled dialog.
    // settingsAreSavedForTheNextStart fills it in to stand for a confirmed dialog.
    std::optional<Settings> settings;
    std::optional<Settings> editSettings(TOvoPrevod &) override { return settings; }
};

} // namespace

class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void init();
    void cleanup();
    void importScriptStatements_data();
    void importScriptStatements();
    void translatesWindowAndReadsUnchangedFormFromCache();
    void writeModeRecordsNewTextsOnce();
    void deleteRequests();
    void importRequests();
    void walkErrorKeepsTextsSoFar();
    void framesRadioGroupsAndHints();
    void writeModeAsksOnRetranslation();
    void settingsAreSavedForTheNextStart();
    void changeDateIsSetWhenMissing_data();
    void changeDateIsSetWhenMissing();

private:
    void exec(const QString &sql);
    int count(const QString &sql);
    void addText(int org, const QString &key, const QString &source, const QString &translation);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
};

// Skips the row when its database cannot be reached, before any folder is made. The Demo folder
// holds the schema and the demo data. The connection is then checked, so a failed login fails here
// rather than inside a test body.
void TestTranslation::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    m_data = std::make_unique<TD>(TestProgramFolder::demoCommandLine(), true);
    QVERIFY(m_data->DB.connected());
}

void TestTranslation::cleanup()
{
    // The manager is uninstalled first because a test's AnsweringManager lives on that test's
    // stack and is already gone. The data module is reset before the folder, so the database
    // closes before the temporary directory is removed.
    TranslationManager::install(nullptr);
    DialogHook::clearShown();
    m_data.reset();
    m_folder.reset();
}

// QFAIL records the failure and returns from exec only; the calling test goes on to its next step.
void TestTranslation::exec(const QString &sql)
{
    try {
        m_data->DB.execute(sql);
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
}

// Returns the first column of the first row, or -1 when the query yields no row, so an absent form
// reads as -1 rather than 0. Exceptions from execute are not caught here.
int TestTranslation::count(const QString &sql)
{
    QSqlQuery q = m_data->DB.execute(sql);
    return q.next() ? q.value(0).toInt() : -1;
}

// Inserts the source row and one translated ENG row under form 100, using org for both ids. Values
// are spliced in as given, so callers double their apostrophes themselves. For example,
// addText(103, "LNaziv", "Naziv d''poročila", …) gives (100, 103, 'LNaziv', 'Naziv d''poročila').
void TestTranslation::addText(int org, const QString &key, const QString &source, const QString &translation)
{
    exec(QStringLiteral("INSERT INTO PREVOD_ORG VALUES (100, %1, '%2', '%3')").arg(org).arg(key, source));
    exec(QStringLiteral("INSERT INTO PREVOD_DATA VALUES (100, %1, %1, '%2', '%3', 'Y', 'ENG')")
             .arg(org)
             .arg(key, translation));
}

// Each row pairs raw script lines with the statements expected back. A statement may span several
// lines, which are joined with a newline and trimmed, and its semicolon is dropped.
void TestTranslation::importScriptStatements_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("comments and blank lines skipped, lines trimmed")
        << QStringList{QStringLiteral("-- header"),         QStringLiteral(""),
                       QStringLiteral("  delete from a ;"), QStringLiteral("  -- note"),
                       QStringLiteral("insert into b"),     QStringLiteral(" values (1);")}
        << QStringList{QStringLiteral("delete from a"), QStringLiteral("insert into b\nvalues (1)")};
    QTest::newRow("last statement without a semicolon runs in full")
        << QStringList{QStringLiteral("delete from a;"), QStringLiteral("insert into b"),
                       QStringLiteral("values (2)"), QStringLiteral("")}
        << QStringList{QStringLiteral("delete from a"), QStringLiteral("insert into b\nvalues (2)")};
    // Empty statements between semicolons are not reported at all.
    QTest::newRow("a lone semicolon adds nothing")
        << QStringList{QStringLiteral("update a set x=1"), QStringLiteral(";"), QStringLiteral(";")}
        << QStringList{QStringLiteral("update a set x=1")};
}

// Joins the lines with newlines and parses them as a file named t.sql. Each statement is trimmed
// before the comparison, so surrounding whitespace in the reader's output does not count.
void TestTranslation::importScriptStatements()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, statements);
    // The import scripts are read as every SQL file of the program is.
    QStringList joined;
    for (const SqlFileStatement &s :
         SqlFileReader::parse(lines.join(QLatin1Char('\n')).toUtf8(), QStringLiteral("t.sql")))
        joined << s.text().trimmed();
    QCOMPARE(joined, statements);
}

void TestTranslation::translatesWindowAndReadsUnchangedFormFromCache()
{
    // The language is written in lower case here; the engine upper-cases it, as the Language check
    // below shows.
    m_folder->writeFile(QStringLiteral("OvoTrans.ini"), QStringLiteral("[OVO]\nLANGUAGE=eng\nTRANSLATE=1\n"));
    exec(QStringLiteral("INSERT INTO PREVOD_FORME VALUES (100, 'FTest', 'MAVLIT', '2026-12-01 10:00:00')"));
    // Every key of form 100 (FTest) gets an ENG translation. The stored texts double their
    // apostrophes, so single ones are expected back in the window.
    addText(100, QStringLiteral("Title"), QStringLiteral("Poročila"), QStringLiteral("Reports"));
    addText(101, QStringLiteral("MDatoteka"), QStringLiteral("Datoteka"), QStringLiteral("File"));
    addText(102, QStringLiteral("MIzhod"), QStringLiteral("Izhod"), QStringLiteral("Exit"));
    addText(103, QStringLiteral("LNaziv"), QStringLiteral("Naziv d''poročila"),
            QStringLiteral("Report''s title"));
    addText(104, QStringLiteral("LStalno"), QStringLiteral("Stalno"), QStringLiteral("Fixed"));
    addText(105, QStringLiteral("BPregled"), QStringLiteral("Pregled"), QStringLiteral("Preview"));
    addText(106, QStringLiteral("TSPrvi"), QStringLiteral("Prvi"), QStringLiteral("First"));
    addText(107, QStringLiteral("GridPor.Column.IDPOG"), QStringLiteral("Pogodba"),
            QStringLiteral("Contract"));
    addText(108, QStringLiteral("XPanel1.Item.0"), QStringLiteral("Izpis"), QStringLiteral("Print"));

    auto first = newWindow(QStringLiteral("FTest"));
    // Constructing TOvoPrevod with a window translates that window at once; no further call is
    // needed.
    TOvoPrevod prevod(first.get());
    QCOMPARE(prevod.Language, QStringLiteral("ENG"));
    const Texts t = textsOf(*first);
    QCOMPARE(t.title, QStringLiteral("Reports"));
    QCOMPARE(t.menu, QStringLiteral("File"));
    QCOMPARE(t.item, QStringLiteral("Exit"));
    QCOMPARE(t.label, QStringLiteral("Report's title"));
    QCOMPARE(t.fixed, QStringLiteral("Stalno")); // Tag 1
    QCOMPARE(t.button, QStringLiteral("Preview"));
    QCOMPARE(t.tab, QStringLiteral("First"));
    QCOMPARE(t.column, QStringLiteral("Contract"));
    // The '!' prefix of the panel item is put back around the translated text.
    QCOMPARE(t.panelItem, QStringLiteral("!Print"));
    // A translated window gets the tag -1. The next block relies on this mark to show that
    // TranslateWindow skips the window, and walkErrorKeepsTextsSoFar checks that it stays 0 after
    // an error.
    QCOMPARE(first->property("tag").toInt(), -1);
    // The run writes a cache file named after the program and the language into LNG/, and adds a
    // line for the form to PrevodForme.Log.
    QVERIFY(QFile::exists(m_folder->file(QStringLiteral("LNG/MAVLIT_ENG.lng"))));
    QVERIFY(m_folder->readFile(QStringLiteral("PrevodForme.Log")).startsWith(QStringLiteral("FTest=00:00:")));

    // The same instance is not translated twice.
    first->findChild<QPushButton *>(QStringLiteral("BPregled"))->setText(QStringLiteral("Pregled"));
    // Because the tag is already -1, the button text that was just put back stays as it is.
    prevod.TranslateWindow(first.get());
    QCOMPARE(textsOf(*first).button, QStringLiteral("Pregled"));

    // A translation changed without a new change date is not seen: the
    // unchanged form comes from the cache file.
    exec(QStringLiteral("UPDATE PREVOD_DATA SET TRANSLTEXT='Show' WHERE NAME='BPregled' AND ID_PREVODA=100"));
    // A new window of the same name still shows the cached Preview, because the form's change date
    // has not moved since the cache was written.
    auto second = newWindow(QStringLiteral("FTest"));
    TOvoPrevod secondPrevod(second.get());
    QCOMPARE(textsOf(*second).button, QStringLiteral("Preview"));
    QCOMPARE(textsOf(*second).label, QStringLiteral("Report's title"));

    // Moving the change date past the cached one makes the engine read the database again, so the
    // updated Show appears.
    exec(QStringLiteral("UPDATE PREVOD_FORME SET DT_CHANGE='2026-12-02 08:00:00' WHERE ID_PREVODA=100"));
    auto third = newWindow(QStringLiteral("FTest"));
    TOvoPrevod thirdPrevod(third.get());
    QCOMPARE(textsOf(*third).button, QStringLiteral("Show"));
}

// With WRITE.TRANS and AUTOCREATE set, the engine records every translatable text of an unknown
// form as untranslated. A second pass over the same form checks that nothing is recorded twice.
void TestTranslation::writeModeRecordsNewTextsOnce()
{
    m_folder->writeFile(QStringLiteral("OvoTrans.ini"),
                        QStringLiteral("[OVO]\nLANGUAGE=ENG\nTRANSLATE=1\nWRITE.TRANS=1\nAUTOCREATE=1\n"));
    for (int pass = 0; pass < 2; ++pass) {
        auto w = newWindow(QStringLiteral("FNova"));
        TOvoPrevod prevod(w.get());
        QVERIFY(!prevod.formId().isEmpty());
        QCOMPARE(textsOf(*w).label, QStringLiteral("Naziv d'poročila"));
        // newWindow never creates a QShortcut, so finding one shows that the engine added it in
        // write mode.
        QVERIFY(w->findChild<QShortcut *>());
    }
    const QString form = QStringLiteral(" FROM PREVOD_FORME WHERE FORMNAME='FNova' AND PROGRAMNAME='MAVLIT'");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*)") + form), 1);
    const QString id = QString::number(count(QStringLiteral("SELECT ID_PREVODA") + form));
    // Title, menu, menu item, the label without Tag 1, button, tab, column
    // and the two key-bar items.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PREVOD_ORG WHERE ID_PREVODA=") + id), 9);
    // All nine data rows are untranslated, one for each PREVOD_ORG row.
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) FROM PREVOD_DATA WHERE TRANSLATED='N' AND ID_PREVODA=") + id),
        9);
    // The source text is stored with its apostrophe; the doubled quote in this query is what
    // matches it.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PREVOD_ORG WHERE NAME='LNaziv' AND "
                                  "ORGTEXT='Naziv d''poročila' AND ID_PREVODA=") +
                   id),
             1);
    // The Prevod_data key counter grows by exactly the nine data rows, so the second pass took no
    // new ids.
    QCOMPARE(count(QStringLiteral("SELECT STEVEC FROM S_KLJUCI WHERE IDKLJUC='Prevod_data'")), 92 + 9);
}

// DELETE requests run whenever a TOvoPrevod is constructed, even without a window. Keys match form
// names regardless of case, so fprintreport removes form 2. Entries set to 0 are left alone, and
// every processed key is reset to 0 in the file.
void TestTranslation::deleteRequests()
{
    m_folder->writeFile(QStringLiteral("OvoTranslation.ini"),
                        QStringLiteral("[DELETE]\nfprintreport=1\nFPorocila=0\n"));
    TOvoPrevod prevod(nullptr);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PREVOD_ORG WHERE ID_PREVODA=2")), 0);
    // FPorocila=0 leaves form 1 with all its demo rows.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PREVOD_ORG WHERE ID_PREVODA=1")), 35);
    QVERIFY(
        m_folder->readFile(QStringLiteral("OvoTranslation.ini")).contains(QStringLiteral("fprintreport=0")));

    m_folder->writeFile(QStringLiteral("OvoTranslation.ini"),
                        QStringLiteral("[DELETE]\nALL=1\nFPorocila=1\n"));
    TOvoPrevod again(nullptr);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PREVOD_FORME")), 0);
    const QString ini = m_folder->readFile(QStringLiteral("OvoTranslation.ini"));
    QVERIFY(ini.contains(QStringLiteral("ALL=0")));
    QVERIFY(ini.contains(QStringLiteral("FPorocila=1"))); // not processed after ALL
}

void TestTranslation::importRequests()
{
    // The script holds a two-line statement with a doubled apostrophe, a statement on a table that
    // does not exist, and a last statement without a semicolon. Two IMPORT keys point at this same
    // file.
    m_folder->writeFile(QStringLiteral("Prenos.sql"),
                        QStringLiteral("-- translations\n"
                                       "INSERT INTO PREVOD_JEZIKI VALUES ('ITA',\n"
                                       "  'Italiano d''oggi');\n"
                                       "INSERT INTO NIMA_TABELE VALUES (1);\n"
                                       "INSERT INTO PREVOD_JEZIKI VALUES ('FRA', 'Français')\n"));
    m_folder->writeFile(
        QStringLiteral("OvoTranslation.ini"),
        QStringLiteral("[IMPORT]\nPRENOS=1\nISTO=1\n[FILES]\nPRENOS=Prenos.sql\nISTO=Prenos.sql\n"));
    // A failing statement does not stop the script: the FRA insert after it still lands, and the
    // failed statement heads Prenos.sql.log.
    TOvoPrevod prevod(nullptr);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PREVOD_JEZIKI WHERE OPIS='Italiano d''oggi'")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PREVOD_JEZIKI WHERE KODA_JEZIKA='FRA'")), 1);
    const QString log = m_folder->readFile(QStringLiteral("Prenos.sql.log"));
    QVERIFY2(log.startsWith(QStringLiteral("INSERT INTO NIMA_TABELE VALUES (1)\n")), qPrintable(log));
    QVERIFY(log.contains(QStringLiteral("NIMA_TABELE"), Qt::CaseInsensitive));
    const QString ini = m_folder->readFile(QStringLiteral("OvoTranslation.ini"));
    // Both keys are reset to 0 even though the file was run only once.
    QVERIFY(ini.contains(QStringLiteral("PRENOS=0")) && ini.contains(QStringLiteral("ISTO=0")));
    // The same file is run once in a pass: its failing statement is logged once.
    QCOMPARE(log.split(QLatin1Char('\n')).count(QStringLiteral("INSERT INTO NIMA_TABELE VALUES (1)")), 1);
}

void TestTranslation::walkErrorKeepsTextsSoFar()
{
    m_folder->writeFile(QStringLiteral("OvoTrans.ini"),
                        QStringLiteral("[OVO]\nLANGUAGE=ENG\nTRANSLATE=1\nWRITE.TRANS=1\nAUTOCREATE=1\n"));
    exec(QStringLiteral("INSERT INTO PREVOD_FORME VALUES (100, 'FTest', 'MAVLIT', '2026-12-01 10:00:00')"));
    addText(100, QStringLiteral("LNaziv"), QStringLiteral("Naziv"), QStringLiteral("Title"));
    // A trigger makes recording BPregled fail. Each driver needs its own syntax: a plpgsql
    // function on PostgreSQL, and RAISE(ABORT) on the embedded database.
    if (TestDatabases::currentDriver() == QLatin1String("QPSQL")) {
        exec(QStringLiteral("CREATE FUNCTION NO_BUTTON() RETURNS TRIGGER LANGUAGE plpgsql AS $$ BEGIN "
                            "RAISE EXCEPTION 'no buttons'; END $$"));
        exec(QStringLiteral("CREATE TRIGGER NO_BUTTON BEFORE INSERT ON PREVOD_DATA FOR EACH ROW "
                            "WHEN (NEW.NAME = 'BPregled') EXECUTE FUNCTION NO_BUTTON()"));
    } else {
        exec(QStringLiteral("CREATE TRIGGER NO_BUTTON BEFORE INSERT ON PREVOD_DATA WHEN NEW.NAME='BPregled' "
                            "BEGIN SELECT RAISE(ABORT, 'no buttons'); END"));
    }
    auto w = newWindow(QStringLiteral("FTest"));
    TOvoPrevod prevod(w.get());
    // The error surfaces as exactly one dialog recorded by DialogHook, and that dialog carries the
    // database's message.
    QCOMPARE(DialogHook::shown().size(), 1);
    const QString shown = DialogHook::shown().at(0).text;
    QVERIFY2(shown.startsWith(QStringLiteral("Error translating form in application.\n\n")),
             qPrintable(shown));
    QVERIFY(shown.contains(QStringLiteral("no buttons")));
    // LNaziv was translated before the failure and keeps its text. The tab keeps its source text,
    // so the walk stopped at the error.
    QCOMPARE(textsOf(*w).label, QStringLiteral("Title"));
    QCOMPARE(textsOf(*w).tab, QStringLiteral("Prvi"));
    QVERIFY(w->isEnabled());
    QCOMPARE(w->property("tag").toInt(), 0); // not marked: it is translated again next time
}

// Form 100 is the window FOkno and form 101 the frame FrSkupni. Radio buttons are keyed by the
// group name and their index, and the hint by the button name plus _Hint.
void TestTranslation::framesRadioGroupsAndHints()
{
    m_folder->writeFile(QStringLiteral("OvoTrans.ini"), QStringLiteral("[OVO]\nLANGUAGE=ENG\nTRANSLATE=1\n"));
    exec(QStringLiteral("INSERT INTO PREVOD_FORME VALUES (100, 'FOkno', 'MAVLIT', '2026-12-01 10:00:00')"));
    exec(
        QStringLiteral("INSERT INTO PREVOD_FORME VALUES (101, 'FrSkupni', 'MAVLIT', '2026-12-01 10:00:00')"));
    addText(100, QStringLiteral("LDatum2"), QStringLiteral("Datum"), QStringLiteral("Date"));
    addText(101, QStringLiteral("RGIzpis"), QStringLiteral("Izpis"), QStringLiteral("Output"));
    addText(102, QStringLiteral("RGIzpis_1"), QStringLiteral("Tiskalnik"), QStringLiteral("Printer"));
    addText(103, QStringLiteral("SBIsci"), QStringLiteral("Išči"), QStringLiteral("Find"));
    addText(104, QStringLiteral("SBIsci_Hint"), QStringLiteral("Iskanje"), QStringLiteral("Search"));
    // The frame's text is under the frame's own form record.
    exec(QStringLiteral("INSERT INTO PREVOD_ORG VALUES (101, 105, 'LDatum', 'Datum')"));
    exec(QStringLiteral("INSERT INTO PREVOD_DATA VALUES (101, 105, 105, 'LDatum', 'Day', 'Y', 'ENG')"));

    FOkno w;
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("LDatum"))->text(), QStringLiteral("Day"));
    // After the frame the window's own record holds again.
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("LDatum2"))->text(), QStringLiteral("Date"));
    QCOMPARE(w.findChild<QGroupBox *>()->title(), QStringLiteral("Output"));
    const QList<QRadioButton *> items = w.findChildren<QRadioButton *>();
    // The first radio button has no row, so it keeps its source text.
    QCOMPARE(items.at(0)->text(), QStringLiteral("Zaslon"));
    QCOMPARE(items.at(1)->text(), QStringLiteral("Printer"));
    auto *tool = w.findChild<QToolButton *>();
    QCOMPARE(tool->text(), QStringLiteral("Find"));
    QCOMPARE(tool->toolTip(), QStringLiteral("Search"));
    // The frame is marked as translated just as a window is.
    QCOMPARE(w.findChild<TFrame *>()->property("tag").toInt(), -1);
}

void TestTranslation::writeModeAsksOnRetranslation()
{
    AnsweringManager manager;
    TranslationManager::install(&manager);
    m_folder->writeFile(QStringLiteral("OvoTrans.ini"),
                        QStringLiteral("[OVO]\nLANGUAGE=ENG\nTRANSLATE=1\nWRITE.TRANS=1\n"));
    auto w = newWindow(QStringLiteral("FVprasa"));
    TOvoPrevod prevod(w.get());
    // Without automatic creation the walk at creation neither records nor asks.
    QVERIFY(manager.asked.isEmpty());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PREVOD_ORG WHERE ID_PREVODA=") + prevod.formId()), 0);

    // TranslateAgain walks the window asking questions. AnsweringManager answers the first key,
    // Title, and from then on the walk only records. All nine rows, Title included, stay
    // untranslated in the table while the window shows the answer.
    prevod.TranslateAgain();
    QCOMPARE(manager.asked, QStringList{QStringLiteral("Title")});
    QCOMPARE(w->windowTitle(), QStringLiteral("Odgovor"));
    QCOMPARE(textsOf(*w).button, QStringLiteral("Pregled")); // only recorded after the answer
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PREVOD_DATA WHERE TRANSLATED='N' AND ID_PREVODA=") +
                   prevod.formId()),
             9);
}

void TestTranslation::settingsAreSavedForTheNextStart()
{
    AnsweringManager manager;
    TranslationManager::install(&manager);
    // The settings are edited without any window; an empty settings value acts as a cancelled
    // dialog.
    TOvoPrevod prevod(nullptr);
    prevod.EditSettings(); // cancelled: nothing written
    QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("Prelma.ini"))));
    // Settings{true, false, "deu", ...} ends up as Translation on, WriteMode off and Language DEU.
    // It is written to the OVO section in the order LANGUAGE, WRITE.TRANS, TRANSLATE.
    manager.settings =
        TranslationManager::Settings{true, false, QStringLiteral("deu"), QStringLiteral("Deutsch")};
    prevod.EditSettings();
    QCOMPARE(prevod.Language, QStringLiteral("DEU"));
    QVERIFY(prevod.Translation && !prevod.WriteMode);
    const IniFile ini(m_folder->file(QStringLiteral("Prelma.ini")));
    QCOMPARE(ini.sectionLines(QStringLiteral("OVO")),
             (QStringList{QStringLiteral("LANGUAGE=DEU"), QStringLiteral("WRITE.TRANS=0"),
                          QStringLiteral("TRANSLATE=1")}));
}

void TestTranslation::changeDateIsSetWhenMissing_data()
{
    // Each row sets the SQL dialect in which the engine writes the missing change date.
    QTest::addColumn<QString>("dialect");
    QTest::newRow("oracle") << QStringLiteral("ORACLE");
    QTest::newRow("db2 writes CURRENT TIMESTAMP") << QStringLiteral("DB2");
}

void TestTranslation::changeDateIsSetWhenMissing()
{
    QFETCH(QString, dialect);
    m_data->Dialect = dialect;
    m_folder->writeFile(QStringLiteral("OvoTrans.ini"), QStringLiteral("[OVO]\nLANGUAGE=ENG\nTRANSLATE=1\n"));
    // The engine must give form 3 a change date without showing an error dialog. The cache then
    // records the same date text that TranslationStore::dateText makes from the stored value.
    auto w = newWindow(QStringLiteral("FSetupPorocil")); // a demo form without a change date
    TOvoPrevod prevod(w.get());
    QVERIFY2(DialogHook::shown().isEmpty(), qPrintable(DialogHook::shown().value(0).text));
    QSqlQuery q = m_data->DB.execute(QStringLiteral("SELECT DT_CHANGE FROM PREVOD_FORME WHERE ID_PREVODA=3"));
    QVERIFY(q.next() && !q.value(0).isNull());
    const QString date = TranslationStore::dateText(q.value(0));
    QCOMPARE(TranslationCache(m_folder->file(QStringLiteral("LNG/MAVLIT_ENG.lng")))
                 .changeDate(QStringLiteral("FSetupPorocil")),
             date);
    // The engine also leaves Knjiga.Sql in the system temporary folder.
    QVERIFY(QFile(QDir::temp().filePath(QStringLiteral("Knjiga.Sql"))).exists());
}

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
