/*
 * Checks that the catalogue, report editor and run windows of a demo installation come up in
 * English when OvoTrans.ini turns translation on, and stay Slovene when the file is missing or
 * sets TRANSLATE=0. initTestCase installs the translation hook once for the whole run. Each test
 * then calls start(), which builds a fresh demo folder, writes OvoTrans.ini into it when asked,
 * and only then opens the data over that folder. cleanup() tears this down again and reloads the
 * colour scheme, so no state carries over into the next test.
 */
#include "catalogue/FSetupPorocil.h"
#include "catalogue/Porocila.h"
#include "controls/ColorScheme.h"
#include "controls/OvoColorForm.h"
#include "controls/XPanel.h"
#include "dialogs/DialogHook.h"
#include "run/FPrintReport.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"
#include "translation/WindowTranslation.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

// The windows of the colour scheme over the demo installation, whose English
// translation OvoTrans.ini switches on.
class TestWindowTranslation : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void initTestCase();
    void init() { OVO_SKIP_UNAVAILABLE_DATABASE(); }
    void cleanup();

    void catalogueWindow_data();
    void catalogueWindow();
    void editorAndRunWindow();

private:
    void start(const QString &ovoTrans);

    // The demo folder of the running test, made by start() and released in cleanup().
    std::unique_ptr<TestProgramFolder> m_folder;
    // Opened by start() over m_folder and released before it in cleanup().
    std::unique_ptr<TD> m_data;
};

namespace {

// The visible texts of one catalogue window, gathered so that each part can be compared with the
// data column of the same name.
struct CatalogueTexts
{
    QString title;
    QStringList menus, columns, keys;
    QString button;
};

// Reads the title, the top-level menu texts, the column headers of GridKat followed by those of
// GridPor, the items of XPanel1 and the caption of BKonec. The headers of both grids are appended
// to one list, so the expected three columns are the two grids together.
CatalogueTexts textsOf(const TFPorocila &window)
{
    CatalogueTexts texts{window.windowTitle(), {}, {}, {}, {}};
    for (const QAction *menu : window.menuBar()->actions())
        texts.menus.append(menu->text());
    for (const char *name : {"GridKat", "GridPor"}) {
        const auto *grid = window.findChild<QTableView *>(QLatin1String(name));
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            texts.columns.append(grid->model()->headerData(c, Qt::Horizontal).toString());
    }
    texts.keys = window.findChild<TXPanel *>(QStringLiteral("XPanel1"))->Items();
    texts.button = window.findChild<QPushButton *>(QStringLiteral("BKonec"))->text();
    return texts;
}

} // namespace

void TestWindowTranslation::initTestCase()
{
    DialogHook::setUnattended(true);
    InstallWindowTranslation();
}

void TestWindowTranslation::cleanup()
{
    // Released in the reverse order of start(), so the data goes before the folder it was opened
    // on.
    m_data.reset();
    m_folder.reset();
    // Takes back whatever the window's colour scheme changed, before the next test opens its
    // windows.
    ColorScheme::reload();
}

void TestWindowTranslation::start(const QString &ovoTrans)
{
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    // An empty text writes no file at all, which gives the case without OvoTrans.ini.
    if (!ovoTrans.isEmpty())
        m_folder->writeFile(QStringLiteral("OvoTrans.ini"), ovoTrans);
    m_data = std::make_unique<TD>(TestProgramFolder::demoCommandLine(), true);
}

// Three rows: no file, LANGUAGE=ENG with TRANSLATE=0, and TRANSLATE=1. Only the last one should
// switch the texts to English. The "!" prefix of some keys stays the same in both languages.
void TestWindowTranslation::catalogueWindow_data()
{
    QTest::addColumn<QString>("ovoTrans");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("button");

    const QStringList slovene{"Datoteka", "Poročilo", "Orodja", "Izhod"};
    const QStringList sloveneColumns{"Kategorija", "Naziv", "Šifra"};
    const QStringList sloveneKeys{"F1-Pomoč",  "!F2-Novo",  "!F3-Spremeni",
                                  "!F9-Start", "DEL-Briši", "ESC-Izhod"};
    // The title of the form keeps its trailing blank only untranslated.
    QTest::newRow("no OvoTrans.ini: Slovene")
        << QString() << "Ovo - Reports " << slovene << sloveneColumns << sloveneKeys << "ESC - &Izhod";
    // Naming a language alone is not enough: with TRANSLATE=0 every text stays Slovene.
    QTest::newRow("TRANSLATE=0: Slovene")
        << "[OVO]\nLANGUAGE=ENG\nTRANSLATE=0\n"
        << "Ovo - Reports " << slovene << sloveneColumns << sloveneKeys << "ESC - &Izhod";
    QTest::newRow("English") << "[OVO]\nLANGUAGE=ENG\nTRANSLATE=1\n"
                             << "Ovo - Reports" << QStringList{"File", "Report", "Tools", "Exit"}
                             << QStringList{"Category", "Title", "Code"}
                             << QStringList{"F1-Help", "!F2-New",    "!F3-Change",
                                            "!F9-Run", "DEL-Delete", "ESC-Exit"}
                             << "ESC - E&xit";
}

void TestWindowTranslation::catalogueWindow()
{
    QFETCH(QString, ovoTrans);
    // The folder and OvoTrans.ini have to exist before the window is built, because the texts are
    // set while the window is being made.
    start(ovoTrans);
    TFPorocila window;
    const CatalogueTexts texts = textsOf(window);
    QTEST(texts.title, "title");
    QTEST(texts.menus, "menus");
    QTEST(texts.columns, "columns");
    QTEST(texts.keys, "keys");
    QTEST(texts.button, "button");
    // Translated before the scheme marks the window.
    QCOMPARE(window.property("tag").toInt(), 1);
    // Under Xvfb a look at the window: OVO_SCREENSHOT_DIR=folder.
    if (const QString dir = qEnvironmentVariable("OVO_SCREENSHOT_DIR"); !dir.isEmpty()) {
        // A fixed size keeps the screenshots comparable. Each file takes its name from the row
        // tag, for example catalogue-English.png.
        window.resize(760, 480);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.grab().save(dir + QStringLiteral("/catalogue-") +
                           QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png"));
    }
}

void TestWindowTranslation::editorAndRunWindow()
{
    // Only the English case is checked here; the Slovene cases are already covered by
    // catalogueWindow.
    start(QStringLiteral("[OVO]\nLANGUAGE=ENG\nTRANSLATE=1\n"));
    // The run window loads the engine when it is created.
    QVERIFY(m_folder->stageReportRuns(QStringLiteral(RPE_LIBRARY_DIR)));
    std::unique_ptr<TFSetupPorocil> made;
    // The window is made through a pointer so that its construction can sit inside OVO_TRY; after
    // that it is used by reference.
    OVO_TRY(made = std::make_unique<TFSetupPorocil>());
    TFSetupPorocil &editor = *made;
    QCOMPARE(editor.windowTitle(), QStringLiteral("Report data:"));
    const auto *tabs = editor.findChild<QTabWidget *>(QStringLiteral("PC"));
    QCOMPARE(tabs->tabText(0), QStringLiteral("Report"));
    QCOMPARE(editor.findChild<QPushButton *>(QStringLiteral("BShrani"))->text(), QStringLiteral("&Save"));
    QCOMPARE(editor.findChild<QPushButton *>(QStringLiteral("BNovP"))->text(), QStringLiteral("&New"));
    const auto *parameters = editor.findChild<QTableView *>(QStringLiteral("GridP"));
    QStringList titles;
    for (int column = 0; column < parameters->model()->columnCount(); ++column)
        titles << parameters->model()->headerData(column, Qt::Horizontal).toString();
    // All six parameter columns, in their display order.
    QCOMPARE(titles, (QStringList{"Parameter", "Title", "Check", "Default", "Visible", "Order"}));

    std::unique_ptr<TFPrintReport> madeRun;
    OVO_TRY(madeRun = std::make_unique<TFPrintReport>());
    TFPrintReport &run = *madeRun;
    // The run window is checked only by its two buttons.
    QCOMPARE(run.findChild<QPushButton *>(QStringLiteral("BTiskaj"))->text(), QStringLiteral("&Print"));
    QCOMPARE(run.findChild<QPushButton *>(QStringLiteral("BZapri"))->text(), QStringLiteral("&Close"));
}

// Creates the application object and runs every private slot above, each row of
// catalogueWindow_data included.
QTEST_MAIN(TestWindowTranslation)
#include "tst_windowtranslation.moc"
