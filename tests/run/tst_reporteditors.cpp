// A report defined in the catalogue's editors and then run: F2 in the
// catalogue window, the report's file and script, one parameter of each kind
// chosen from what the print engine and the script offer, and F9 opening the
// run window with their rows. With OVO_SCREENSHOT_DIR set, each editor is
// saved there as it looks (run it under a real display for that).

#include "catalogue/CatalogueEditors.h"
#include "catalogue/FParametri.h"
#include "catalogue/FSetupPorocil.h"
#include "catalogue/Porocila.h"
#include "controls/DateEdit.h"
#include "controls/FloatEdit.h"
#include "dialogs/DialogHook.h"
#include "run/FPrintReport.h"
#include "run/RunServices.h"
#include "shell/Data.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/TestProgramFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

class TestReportEditors : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void init();
    void cleanup();
    void defineAndRunAReport();

private:
    // Writes name plus ".png" into OVO_SCREENSHOT_DIR only when that variable is set and not
    // empty. The result of save is ignored.
    static void screenshot(QWidget &window, const QString &name);
    static void clickItem(QListWidget *list, const QString &text);
    static void fillParameter(TFParametri &editor, const QString &caption, const QString &dataType);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
};

void TestReportEditors::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    QVERIFY(m_folder->stageReportRuns(QStringLiteral(RPE_LIBRARY_DIR)));
    m_data = std::make_unique<TD>(TestProgramFolder::demoCommandLine(), true);
    // Both service sets are installed for each test function. Cleanup restores only the catalogue
    // services to a default object.
    InstallCatalogueServices();
    InstallRunServices();
    // Under a real display no box may wait for a user either.
    DialogHook::setUnattended(true);
    DialogHook::clearShown();
}

void TestReportEditors::cleanup()
{
    m_data.reset();
    m_folder.reset();
    CatalogueServices::instance() = CatalogueServices();
    DialogHook::setUnattended(false);
}

void TestReportEditors::screenshot(QWidget &window, const QString &name)
{
    const QString dir = qEnvironmentVariable("OVO_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        window.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Demands exactly one exact match; on failure it reports the text and the size of the list. It
// scrolls the item into view first, so that its visual rect lies inside the viewport, and then
// clicks the item's centre there as a mouse would.
void TestReportEditors::clickItem(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(items.size() == 1,
             qPrintable(text + QStringLiteral(" among ") + QString::number(list->count())));
    list->scrollToItem(items.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.front()).center());
}

// Sets the data type by its visible text. The box CB must end up checked.
void TestReportEditors::fillParameter(TFParametri &editor, const QString &caption, const QString &dataType)
{
    QTest::keyClicks(editor.ui.Naslov, caption);
    editor.ui.CBDt->setCurrentText(dataType);
    // On the box itself, not beside its text.
    QTest::mouseClick(editor.ui.CB, Qt::LeftButton, {}, QPoint(8, editor.ui.CB->height() / 2));
    QVERIFY(editor.ui.CB->isChecked());
}

// Defines report 42 through F2 with one parameter of each kind, opens it with F9, and then checks
// the rows stored in POROCILA_PAR.
void TestReportEditors::defineAndRunAReport()
{
    TFPorocila catalogue;
    catalogue.show();
    catalogue.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&catalogue));
    // Category "Pogodbe" is the current one.

    bool defined = false;
    // The handler is armed before F2 is pressed. The defined flag, checked once F2 returns, tells
    // whether the handler ran.
    WhenModal<TFSetupPorocil>(
        this,
        [this](TFSetupPorocil &editor) {
            QTRY_VERIFY(editor.ui.EStevilka->hasFocus());
            QTest::keyClicks(editor.ui.EStevilka, QStringLiteral("42"));
            QTest::keyClicks(editor.ui.Naslov, QStringLiteral("Pogodbe do dne"));
            QTest::keyClicks(editor.ui.Datoteka, QStringLiteral("pogodbe_org.rpt"));
            QTest::keyClicks(editor.ui.Opis, QStringLiteral("pogodbe_seznam_prip.sql"));
            screenshot(editor, QStringLiteral("FSetupPorocil-new"));
            QTest::mouseClick(editor.ui.BShrani, Qt::LeftButton);
            // After saving, the typed "42" reads back as "042".
            QCOMPARE(editor.ui.EStevilka->text(), QStringLiteral("042"));

            // There is one entry per kind. A column needs a table in LB1 and then a field in LB2,
            // while the other two kinds need only one item in LB1.
            const struct
            {
                FSetupPorocilUi::ParameterTab *tab;
                QString table, item, caption, type;
            } kinds[] = {
                // A column: table POG of the report, then its field.
                {&editor.ui.TSStolpci, QStringLiteral("POG"), QStringLiteral("IDPOG"),
                 QStringLiteral("Od pogodbe"), QStringLiteral("Številka")},
                // A parameter of the report file.
                {&editor.ui.TSParametri, QString(), QStringLiteral("DatumDo"), QStringLiteral("Sklenjene do"),
                 QStringLiteral("Datum")},
                // A placeholder of the preparatory script.
                {&editor.ui.TSSql, QString(), QStringLiteral("{?DAN}"), QStringLiteral("Stanje na dan"),
                 QStringLiteral("Datum")},
            };
            for (const auto &kind : kinds) {
                editor.ui.PC->setCurrentWidget(kind.tab->page);
                bool added = false;
                WhenModal<TFParametri>(
                    this,
                    [&](TFParametri &parameter) {
                        if (!kind.table.isEmpty()) {
                            clickItem(parameter.ui.LB1, kind.table);
                            clickItem(parameter.ui.LB2, kind.item);
                            // Picking the table and then the field writes both into Polje as
                            // "{POG.IDPOG}".
                            QCOMPARE(parameter.ui.Polje->text(), QStringLiteral("{POG.IDPOG}"));
                            screenshot(parameter, QStringLiteral("FParametri-S"));
                        } else {
                            clickItem(parameter.ui.LB1, kind.item);
                            QCOMPARE(parameter.ui.Polje->text(), kind.item);
                        }
                        fillParameter(parameter, kind.caption, kind.type);
                        QTest::mouseClick(parameter.ui.BitBtn1, Qt::LeftButton);
                        QVERIFY(!parameter.isVisible());
                    },
                    &added);
                // Pressing the tab's own new button opens the parameter editor. Each kind sits on
                // its own tab, so every grid must hold exactly one row.
                QTest::mouseClick(kind.tab->nov, Qt::LeftButton);
                QVERIFY(added);
                QCOMPARE(kind.tab->grid->model()->rowCount(), 1);
            }
            editor.ui.PC->setCurrentWidget(editor.ui.TSStolpci.page);
            screenshot(editor, QStringLiteral("FSetupPorocil-columns"));
            QTest::mouseClick(editor.ui.BitBtn9, Qt::LeftButton);
        },
        &defined);
    QTest::keyClick(&catalogue, Qt::Key_F2);
    QVERIFY(defined);
    // No box may appear while the report is defined. The failure message shows the first box's
    // text.
    QVERIFY2(DialogHook::shown().isEmpty(), qPrintable(DialogHook::shown().value(0).text));
    // The saved report gets id 10000002, and its three parameters become 10000003 to 10000005,
    // which the run window uses in its field names.
    QCOMPARE(catalogue.CurrentReportIdText(), QStringLiteral("10000002"));

    // Run from the catalogue: the run window has one row for each parameter.
    bool ran = false;
    WhenModal<TFPrintReport>(
        this,
        [](TFPrintReport &window) {
            QCOMPARE(window.windowTitle(), QStringLiteral("10000002 Pogodbe do dne"));
            QStringList captions;
            // Only the caption labels carry tag 1, and they must come in the order the parameters
            // were defined.
            for (const QLabel *label : window.ui.PFields->findChildren<QLabel *>())
                if (label->property("tag").toInt() == 1)
                    captions << label->text();
            QCOMPARE(captions, (QStringList{"Od pogodbe", "Sklenjene do", "Stanje na dan"}));
            // The Številka column gets a TFloatEdit and the two Datum parameters get TDateEdit,
            // each named "S_" plus its parameter id.
            QVERIFY(window.ui.PFields->findChild<TFloatEdit *>(QStringLiteral("S_10000003")));
            QVERIFY(window.ui.PFields->findChild<TDateEdit *>(QStringLiteral("S_10000004")));
            QVERIFY(window.ui.PFields->findChild<TDateEdit *>(QStringLiteral("S_10000005")));
            QTest::mouseClick(window.ui.BZapri, Qt::LeftButton);
        },
        &ran);
    // The catalogue is made active again so that F9 reaches it after the setup window has closed.
    catalogue.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&catalogue));
    QTest::keyClick(&catalogue, Qt::Key_F9);
    QVERIFY(ran);

    QSqlQuery q =
        m_data->DB.execute(QStringLiteral("SELECT TIP_PAR || ' ' || POLJE || ' ' || TIP_PODATKA || ' ' || "
                                          "VIDNO FROM POROCILA_PAR WHERE ID_POROCILA = 10000002 "
                                          "ORDER BY ID_PARAMETRA"));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString();
    // Each row reads kind, field, type and visibility. The column is "S {POG.IDPOG} N 1", the
    // report-file parameter "P DatumDo D 1", and the script placeholder "F {?DAN} D 1".
    QCOMPARE(rows, (QStringList{"S {POG.IDPOG} N 1", "P DatumDo D 1", "F {?DAN} D 1"}));
}

QTEST_MAIN(TestReportEditors)
#include "tst_reporteditors.moc"
