#include "controls/DataSetGridModel.h"
#include "controls/XPanel.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"
#include "translation/OvoPrevod.h"
#include "translation/TranslationRequests.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// A small catalogue-like window; the names are the text keys.
std::unique_ptr<QMainWindow> newWindow(const QString &name)
{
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
    fixed->setProperty("tag", 1);
    auto *button = new QPushButton(QStringLiteral("Pregled"));
    button->setObjectName(QStringLiteral("BPregled"));
    auto *tabs = new QTabWidget;
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TSPrvi"));
    tabs->addTab(page, QStringLiteral("Prvi"));
    auto *grid = new QTableView;
    grid->setObjectName(QStringLiteral("GridPor"));
    grid->setModel(new DataSetGridModel({{QStringLiteral("IDPOG"), QStringLiteral("Pogodba")}}, grid));
    auto *panel = new TXPanel;
    panel->setObjectName(QStringLiteral("XPanel1"));
    panel->setItems({QStringLiteral("!Izpis"), QStringLiteral("F2-Novo")});
    panel->Loaded();
    for (QWidget *child :
         {static_cast<QWidget *>(label), static_cast<QWidget *>(fixed), static_cast<QWidget *>(button),
          static_cast<QWidget *>(tabs), static_cast<QWidget *>(grid), static_cast<QWidget *>(panel)})
        layout->addWidget(child);
    w->setCentralWidget(central);
    return w;
}

struct Texts
{
    QString title, menu, item, label, fixed, button, tab, column, panelItem;
};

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

} // namespace

class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void splitScript_data();
    void splitScript();
    void translatesWindowAndReadsUnchangedFormFromCache();
    void writeModeRecordsNewTextsOnce();
    void deleteRequests();

private:
    void exec(const QString &sql);
    int count(const QString &sql);
    void addText(int org, const QString &key, const QString &source, const QString &translation);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
};

void TestTranslation::init()
{
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    m_data = std::make_unique<TD>(TestProgramFolder::demoCommandLine(), true);
    QVERIFY(m_data->DB.connected());
}

void TestTranslation::cleanup()
{
    m_data.reset();
    m_folder.reset();
}

void TestTranslation::exec(const QString &sql)
{
    try {
        m_data->DB.execute(sql);
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
}

int TestTranslation::count(const QString &sql)
{
    QSqlQuery q = m_data->DB.execute(sql);
    return q.next() ? q.value(0).toInt() : -1;
}

void TestTranslation::addText(int org, const QString &key, const QString &source, const QString &translation)
{
    exec(QStringLiteral("INSERT INTO PREVOD_ORG VALUES (100, %1, '%2', '%3')").arg(org).arg(key, source));
    exec(QStringLiteral("INSERT INTO PREVOD_DATA VALUES (100, %1, %1, '%2', '%3', 'Y', 'ENG')")
             .arg(org)
             .arg(key, translation));
}

void TestTranslation::splitScript_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("comments and blank lines skipped, lines trimmed")
        << QStringList{QStringLiteral("-- header"),         QStringLiteral(""),
                       QStringLiteral("  delete from a ;"), QStringLiteral("  -- note"),
                       QStringLiteral("insert into b"),     QStringLiteral(" values (1);")}
        << QStringList{QStringLiteral("delete from a "), QStringLiteral("insert into b\nvalues (1)")};
    QTest::newRow("last statement without a semicolon runs in full")
        << QStringList{QStringLiteral("delete from a;"), QStringLiteral("insert into b"),
                       QStringLiteral("values (2)"), QStringLiteral("")}
        << QStringList{QStringLiteral("delete from a"), QStringLiteral("insert into b\nvalues (2)")};
    QTest::newRow("a lone semicolon adds nothing")
        << QStringList{QStringLiteral("update a set x=1"), QStringLiteral(";"), QStringLiteral(";")}
        << QStringList{QStringLiteral("update a set x=1")};
}

void TestTranslation::splitScript()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, statements);
    QStringList joined;
    for (const QStringList &s : TranslationRequests::splitScript(lines))
        joined << s.join(QLatin1Char('\n'));
    QCOMPARE(joined, statements);
}

void TestTranslation::translatesWindowAndReadsUnchangedFormFromCache()
{
    m_folder->writeFile(QStringLiteral("OvoTrans.ini"), QStringLiteral("[OVO]\nLANGUAGE=eng\nTRANSLATE=1\n"));
    exec(QStringLiteral("INSERT INTO PREVOD_FORME VALUES (100, 'FTest', 'MAVLIT', '2026-12-01 10:00:00')"));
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
    QCOMPARE(t.panelItem, QStringLiteral("!Print"));
    QCOMPARE(first->property("tag").toInt(), -1);
    QVERIFY(QFile::exists(m_folder->file(QStringLiteral("LNG/MAVLIT_ENG.lng"))));
    QVERIFY(m_folder->readFile(QStringLiteral("PrevodForme.Log")).startsWith(QStringLiteral("FTest=00:00:")));

    // The same instance is not translated twice.
    first->findChild<QPushButton *>(QStringLiteral("BPregled"))->setText(QStringLiteral("Pregled"));
    prevod.TranslateWindow(first.get());
    QCOMPARE(textsOf(*first).button, QStringLiteral("Pregled"));

    // A translation changed without a new change date is not seen: the
    // unchanged form comes from the cache file.
    exec(QStringLiteral("UPDATE PREVOD_DATA SET TRANSLTEXT='Show' WHERE NAME='BPregled' AND ID_PREVODA=100"));
    auto second = newWindow(QStringLiteral("FTest"));
    TOvoPrevod(second.get()).setParent(nullptr);
    QCOMPARE(textsOf(*second).button, QStringLiteral("Preview"));
    QCOMPARE(textsOf(*second).label, QStringLiteral("Report's title"));

    exec(QStringLiteral("UPDATE PREVOD_FORME SET DT_CHANGE='2026-12-02 08:00:00' WHERE ID_PREVODA=100"));
    auto third = newWindow(QStringLiteral("FTest"));
    TOvoPrevod(third.get()).setParent(nullptr);
    QCOMPARE(textsOf(*third).button, QStringLiteral("Show"));
}

void TestTranslation::writeModeRecordsNewTextsOnce()
{
    m_folder->writeFile(QStringLiteral("OvoTrans.ini"),
                        QStringLiteral("[OVO]\nLANGUAGE=ENG\nTRANSLATE=1\nWRITE.TRANS=1\nAUTOCREATE=1\n"));
    for (int pass = 0; pass < 2; ++pass) {
        auto w = newWindow(QStringLiteral("FNova"));
        TOvoPrevod prevod(w.get());
        QVERIFY(!prevod.formId().isEmpty());
        QCOMPARE(textsOf(*w).label, QStringLiteral("Naziv d'poročila"));
        QVERIFY(w->findChild<QShortcut *>());
    }
    const QString form = QStringLiteral(" FROM PREVOD_FORME WHERE FORMNAME='FNova' AND PROGRAMNAME='MAVLIT'");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*)") + form), 1);
    const QString id = QString::number(count(QStringLiteral("SELECT ID_PREVODA") + form));
    // Title, menu, menu item, the label without Tag 1, button, tab, column
    // and the two key-bar items.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PREVOD_ORG WHERE ID_PREVODA=") + id), 9);
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) FROM PREVOD_DATA WHERE TRANSLATED='N' AND ID_PREVODA=") + id),
        9);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PREVOD_ORG WHERE NAME='LNaziv' AND "
                                  "ORGTEXT='Naziv d''poročila' AND ID_PREVODA=") +
                   id),
             1);
    QCOMPARE(count(QStringLiteral("SELECT STEVEC FROM S_KLJUCI WHERE IDKLJUC='Prevod_data'")), 29 + 9);
}

void TestTranslation::deleteRequests()
{
    m_folder->writeFile(QStringLiteral("OvoTranslation.ini"),
                        QStringLiteral("[DELETE]\nfprintreport=1\nFPorocila=0\n"));
    TOvoPrevod prevod(nullptr);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PREVOD_ORG WHERE ID_PREVODA=2")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PREVOD_ORG WHERE ID_PREVODA=1")), 11);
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

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
