/*
 * Exercises the translators' window TFOvoPrevod, which TFOvoPrevod::Register in init makes the
 * TranslationManager the engine calls, over the demo database in a temporary program folder. Modal
 * questions and the settings dialog are answered by a QTimer::singleShot(0) lambda, which runs
 * only once the dialog's event loop has started. Nonmodal list windows are found among the
 * top-level widgets by the object name FOvoPrevod. cleanup uninstalls the manager and deletes any
 * such window before dropping the data module and then the folder.
 */
#include "base/IniFile.h"
#include "controls/DataSetGridModel.h"
#include "dialogs/DialogHook.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"
#include "translation/FOvoPrevod.h"
#include "translation/OvoPrevod.h"
#include "translation/TranslationManager.h"
#include "translation/TranslationTransfer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

// Holds three keys — Title, LNaziv and BPregled — which are exactly the rows the list shows after
// writeMode.
std::unique_ptr<QMainWindow> newWindow()
{
    auto w = std::make_unique<QMainWindow>();
    w->setObjectName(QStringLiteral("FNova"));
    w->setWindowTitle(QStringLiteral("Nova"));
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    auto *label = new QLabel(QStringLiteral("Naziv d'poročila"));
    label->setObjectName(QStringLiteral("LNaziv"));
    auto *button = new QPushButton(QStringLiteral("Pregled"));
    button->setObjectName(QStringLiteral("BPregled"));
    layout->addWidget(label);
    layout->addWidget(button);
    w->setCentralWidget(central);
    return w;
}

// Returns the first visible top-level widget named FOvoPrevod, or null. A closed window is
// therefore not found, which savedInListShowsOnTranslatingAgain uses to check closing.
TFOvoPrevod *openManager()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FOvoPrevod") && w->isVisible())
            return static_cast<TFOvoPrevod *>(w);
    return nullptr;
}

// Returns the NAME column of every list row in model order, so a caller sorts the result when the
// order is not under test.
QStringList names(const TFOvoPrevod &window)
{
    QStringList result;
    for (int row = 0; row < window.listModel()->rowCount(); ++row)
        result << window.listModel()->value(row, QStringLiteral("NAME")).toString();
    return result;
}

} // namespace

class TestTranslationManager : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void init();
    void cleanup();
    void savedInListShowsOnTranslatingAgain();
    void singleTextAnswers_data();
    void singleTextAnswers();
    void suggestionsAreOtherTranslationsOfTheSameText();
    void deletedTextLeavesTheCacheFile();
    void transferScriptImportsTheSameTranslations();
    void commandsWriteInstructions_data();
    void commandsWriteInstructions();
    void settingsAndLanguages();

private:
    void exec(const QString &sql);
    QStringList rows(const QString &sql);
    void writeMode();

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
};

void TestTranslationManager::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    m_data = std::make_unique<TD>(TestProgramFolder::demoCommandLine(), true);
    QVERIFY(m_data->DB.connected());
    // Register makes this window the manager that TOvoPrevod and TranslationManager::installed()
    // reach.
    TFOvoPrevod::Register();
}

void TestTranslationManager::cleanup()
{
    TranslationManager::install(nullptr);
    DialogHook::clearShown();
    // Deletes every manager window a test left behind, visible or not, so none leaks into the next
    // row.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FOvoPrevod"))
            delete w;
    m_data.reset();
    m_folder.reset();
}

void TestTranslationManager::exec(const QString &sql)
{
    OVO_TRY(m_data->DB.execute(sql));
}

// Joins each row with '|' and shows nulls as <null>, so a single string such as "Preview|Y" checks
// TRANSLTEXT and TRANSLATED at once.
QStringList TestTranslationManager::rows(const QString &sql)
{
    QStringList result;
    QSqlQuery q = m_data->DB.execute(sql);
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

// Every text of a new window recorded untranslated, no questions asked.
void TestTranslationManager::writeMode()
{
    m_folder->writeFile(QStringLiteral("OvoTrans.ini"),
                        QStringLiteral("[OVO]\nLANGUAGE=ENG\nTRANSLATE=1\nWRITE.TRANS=1\nAUTOCREATE=1\n"));
}

void TestTranslationManager::savedInListShowsOnTranslatingAgain()
{
    writeMode();
    // The second window reads its texts as recorded by the first: untranslated.
    auto first = newWindow();
    TOvoPrevod recorder(first.get());
    // Removing the cache file makes the second TOvoPrevod load its texts from the tables.
    QVERIFY(QFile::remove(m_folder->file(QStringLiteral("LNG/MAVLIT_ENG.lng"))));
    auto w = newWindow();
    TOvoPrevod prevod(w.get());
    // Opens the nonmodal manager in list mode on the current form, showing its untranslated texts.
    prevod.ShowFormList();
    TFOvoPrevod *manager = openManager();
    QVERIFY(manager);
    QVERIFY(manager->listMode());
    QCOMPARE(manager->ui.PageControl->currentWidget(), manager->ui.TSTransList);
    QCOMPARE(manager->ui.PFormList->text(), QStringLiteral("FNova"));
    QCOMPARE(manager->ui.SB1Language->text(), QStringLiteral("ENG English"));
    QStringList unsorted = names(*manager);
    unsorted.sort(); // no order asked for yet
    QCOMPARE(unsorted,
             (QStringList{QStringLiteral("BPregled"), QStringLiteral("LNaziv"), QStringLiteral("Title")}));

    // Sorted by the source text: "Naziv..." < "Nova" < "Pregled".
    manager->ui.DBGridList->horizontalHeader()->sectionClicked(1);
    QCOMPARE(manager->orderBy(), QStringLiteral(" ORDER BY b.ORGTEXT"));
    QCOMPARE(names(*manager),
             (QStringList{QStringLiteral("LNaziv"), QStringLiteral("Title"), QStringLiteral("BPregled")}));

    manager->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(manager));
    manager->ui.DBGridList->setFocus();
    manager->ui.DBGridList->selectRow(0);
    // Return on the selected row opens that text on the translation page.
    QTest::keyClick(manager->ui.DBGridList, Qt::Key_Return);
    QCOMPARE(manager->ui.PageControl->currentWidget(), manager->ui.TSTranslation);
    QCOMPARE(manager->ui.PControl->text(), QStringLiteral("LNaziv"));
    QCOMPARE(manager->ui.MOriginal->toPlainText(), QStringLiteral("Naziv d'poročila"));
    // The translation starts selected: typing replaces it.
    QTest::keyClicks(manager->ui.MTranslation, QStringLiteral("Report's title"));
    // F9 saves the text and returns to the list. The list then drops the now-translated LNaziv and
    // places the cursor on its last row.
    QTest::keyClick(manager->ui.MTranslation, Qt::Key_F9);
    QVERIFY(manager->saved());
    QCOMPARE(manager->ui.PageControl->currentWidget(), manager->ui.TSTransList);
    QCOMPARE(names(*manager), (QStringList{QStringLiteral("Title"), QStringLiteral("BPregled")}));
    QCOMPARE(manager->ui.DBGridList->currentIndex().row(), 1); // the end of the list
    // Saving in the manager does not translate the window again, so its tag stays 0.
    QCOMPARE(w->property("tag").toInt(), 0);

    // Switches the list to translated texts and clears the ordering.
    manager->ui.BTranslated->click();
    QCOMPARE(manager->orderBy(), QString());
    QCOMPARE(names(*manager), QStringList{QStringLiteral("LNaziv")});
    manager->close();
    QApplication::processEvents();
    QVERIFY(!openManager());

    // Translating again asks for the texts still untranslated; the first
    // question is answered with "only create".
    QTimer::singleShot(0, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            QTest::keyClick(modal, Qt::Key_F4);
    });
    w->activateWindow();
    prevod.TranslateAgain();
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("LNaziv"))->text(), QStringLiteral("Report's title"));
    QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("BPregled"))->text(), QStringLiteral("Pregled"));
    // Once TranslateAgain has finished, the window is marked as translated.
    QCOMPARE(w->property("tag").toInt(), -1);
}

void TestTranslationManager::singleTextAnswers_data()
{
    // key packs a Qt key and its modifiers into one int. typed goes into the translation box.
    // text, abort and onlyCreate are the expected answer, and stored is the expected
    // "TRANSLTEXT|TRANSLATED".
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("abort");
    QTest::addColumn<bool>("onlyCreate");
    QTest::addColumn<QString>("stored");
    // Only the first line of a multi-line entry is kept as the translation.
    QTest::newRow("F9 saves the first line")
        << int(Qt::Key_F9) << QStringLiteral("Preview\nmore") << QStringLiteral("Preview") << false << false
        << QStringLiteral("Preview|Y");
    QTest::newRow("Esc keeps the source text")
        << int(Qt::Key_Escape) << QStringLiteral("Preview") << QStringLiteral("Pregled") << false << false
        << QStringLiteral("Pregled|N");
    QTest::newRow("F4 goes on only recording")
        << int(Qt::Key_F4) << QStringLiteral("Preview") << QStringLiteral("Pregled") << false << true
        << QStringLiteral("Pregled|N");
    QTest::newRow("Shift+Esc stops the walk")
        << int(Qt::Key_Escape) + int(Qt::ShiftModifier) << QStringLiteral("Preview")
        << QStringLiteral("Pregled") << true << false << QStringLiteral("Pregled|N");
}

void TestTranslationManager::singleTextAnswers()
{
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(bool, abort);
    QFETCH(bool, onlyCreate);
    QFETCH(QString, stored);
    writeMode();
    auto w = newWindow();
    TOvoPrevod prevod(w.get());
    const QString dateBefore =
        rows(QStringLiteral("SELECT DT_CHANGE FROM PREVOD_FORME WHERE ID_PREVODA=") + prevod.formId())
            .value(0);
    QString form, status;
    QTimer::singleShot(0, [&] {
        auto *modal = qobject_cast<TFOvoPrevod *>(QApplication::activeModalWidget());
        if (!modal)
            return;
        form = modal->ui.PForm->text();
        status = modal->ui.SBLanguage->text();
        modal->ui.MTranslation->setPlainText(typed);
        // The int is split again with KeyboardModifierMask, so the last row sends Key_Escape with
        // ShiftModifier.
        QTest::keyClick(modal->ui.MTranslation, Qt::Key(key & ~int(Qt::KeyboardModifierMask)),
                        Qt::KeyboardModifiers(key & int(Qt::KeyboardModifierMask)));
        // Should the key miss, the test fails instead of waiting.
        if (modal->isVisible())
            modal->done(QDialog::Rejected);
    });
    // translateText blocks in the modal dialog until the timer lambda has answered.
    const TranslationManager::TextAnswer answer =
        TranslationManager::installed()->translateText(prevod, QStringLiteral("BPregled"));
    QCOMPARE(form, QStringLiteral("FNova"));
    QCOMPARE(status, QStringLiteral("ENG English"));
    QCOMPARE(answer.text, text);
    QCOMPARE(answer.abort, abort);
    QCOMPARE(answer.onlyCreate, onlyCreate);
    QCOMPARE(rows(QStringLiteral("SELECT TRANSLTEXT, TRANSLATED FROM PREVOD_DATA WHERE NAME='BPregled' AND "
                                 "ID_PREVODA=") +
                  prevod.formId()),
             QStringList{stored});
    // Only a saved answer marks the row as translated.
    const bool saved = stored.endsWith(QLatin1String("|Y"));
    if (saved) // a new change date makes the cache files stale
        QVERIFY(rows(QStringLiteral("SELECT DT_CHANGE FROM PREVOD_FORME WHERE ID_PREVODA=") + prevod.formId())
                    .value(0) >= dateBefore);

    // A key without a row asks nothing.
    QCOMPARE(TranslationManager::installed()->translateText(prevod, QStringLiteral("NiTakega")).text,
             QString());
}

void TestTranslationManager::suggestionsAreOtherTranslationsOfTheSameText()
{
    writeMode();
    auto w = newWindow();
    TOvoPrevod prevod(w.get());
    // Demo: "Pregled" of FPrintReport is translated; give it a second language
    // and a third key with the same source text and another translation.
    exec(QStringLiteral("INSERT INTO PREVOD_DATA VALUES (2, 12, 900, 'BPregled', 'Vorschau', 'Y', 'DEU')"));
    // Key 12 of form 2 is the demo's translated BPregled. The DEU row adds Vorschau, and keys 901
    // and 902 add a second key with the same source text.
    exec(QStringLiteral("INSERT INTO PREVOD_ORG VALUES (2, 901, 'BPregled2', 'Pregled')"));
    exec(QStringLiteral("INSERT INTO PREVOD_DATA VALUES (2, 901, 901, 'BPregled2', 'Show', 'Y', 'ENG')"));
    exec(QStringLiteral("INSERT INTO PREVOD_ORG VALUES (2, 902, 'BPregled3', '&Pregled')"));
    exec(QStringLiteral("INSERT INTO PREVOD_DATA VALUES (2, 902, 902, 'BPregled3', 'Show', 'Y', 'ENG')"));
    exec(QStringLiteral(
        "UPDATE PREVOD_DATA SET TRANSLTEXT='Preview' WHERE ID_PREVOD_ORG=12 AND KODA_JEZIKA='ENG'"));
    // The current translation given elsewhere is not offered.
    exec(QStringLiteral("UPDATE PREVOD_DATA SET TRANSLTEXT='Preview' WHERE NAME='BPregled' AND ID_PREVODA=") +
         prevod.formId());

    TFOvoPrevod window(prevod);
    window.ui.PageControl->setCurrentWidget(window.ui.TSTranslation);
    // The translation page is made current before OpenText loads BPregled and fills the suggestion
    // grid.
    QVERIFY(window.OpenText(QStringLiteral("BPregled")));
    QVERIFY(window.ui.PSuggestions->isVisibleTo(&window));
    QStringList offered;
    for (int row = 0; row < window.ui.DBGrid1->rowCount(); ++row)
        offered << window.ui.DBGrid1->item(row, 0)->text();
    offered.sort();
    QCOMPARE(offered, (QStringList{QStringLiteral("Show"), QStringLiteral("Vorschau")}));
    window.ui.DBGrid1->selectRow(0);
    // Copies the selected suggestion's text into the translation box.
    window.UseSuggestion();
    QCOMPARE(window.ui.MTranslation->toPlainText(), window.ui.DBGrid1->item(0, 0)->text());

    // A text nobody else has gets no suggestion panel.
    QVERIFY(window.OpenText(QStringLiteral("LNaziv")));
    QVERIFY(!window.ui.PSuggestions->isVisibleTo(&window));
}

void TestTranslationManager::deletedTextLeavesTheCacheFile()
{
    writeMode();
    auto w = newWindow();
    TOvoPrevod prevod(w.get());
    const QString cache = m_folder->file(QStringLiteral("LNG/MAVLIT_ENG.lng"));
    // After writeMode, the cache holds an FNova section with the source texts.
    QCOMPARE(IniFile(cache).readString(QStringLiteral("FNova"), QStringLiteral("BPregled")),
             QStringLiteral("Pregled"));
    prevod.ShowFormList();
    TFOvoPrevod *manager = openManager();
    QVERIFY(manager);
    manager->ui.DBGridList->selectRow(names(*manager).indexOf(QStringLiteral("BPregled")));
    // DeleteTranslation removes the selected key from the table, from the list and from the form's
    // cache section, and leaves the other keys as they are.
    manager->DeleteTranslation();
    QStringList left = names(*manager);
    left.sort();
    QCOMPARE(left, (QStringList{QStringLiteral("LNaziv"), QStringLiteral("Title")}));
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM PREVOD_ORG WHERE NAME='BPregled' AND ID_PREVODA=") +
                  prevod.formId()),
             QStringList{QStringLiteral("0")});
    const IniFile ini(cache);
    QVERIFY(!ini.sectionKeys(QStringLiteral("FNova")).contains(QStringLiteral("BPregled")));
    QCOMPARE(ini.readString(QStringLiteral("FNova"), QStringLiteral("LNaziv")),
             QStringLiteral("Naziv d'poročila"));

    // Clearing the form takes all of it, and its cache section.
    QVERIFY(manager->ui.BClear->isHidden());
    // Ctrl+Alt+D on the list reveals the otherwise hidden clear button.
    QTest::keyClick(manager->ui.DBGridList, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(!manager->ui.BClear->isHidden());
    manager->ClearTranslations();
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM PREVOD_FORME WHERE FORMNAME='FNova'")),
             QStringList{QStringLiteral("0")});
    QVERIFY(!IniFile(cache).sectionExists(QStringLiteral("FNova")));
}

void TestTranslationManager::transferScriptImportsTheSameTranslations()
{
    // An apostrophe, a double quote and a line break in texts, and a form
    // with no change date.
    exec(
        QStringLiteral("INSERT INTO PREVOD_ORG VALUES (3, 950, 'LOpis', 'Opis ''poročila'' \"x\"' || CHR(10) "
                       "|| 'druga vrstica')"));
    exec(QStringLiteral("INSERT INTO PREVOD_DATA VALUES (3, 950, 950, 'LOpis', 'Report''s \"text\"', 'Y', "
                        "'ENG')"));
    // Three selects split on ';' snapshot every translation table in a fixed order, so they can be
    // compared after the round trip.
    const QString all =
        QStringLiteral("SELECT * FROM PREVOD_FORME ORDER BY 1;SELECT * FROM PREVOD_ORG ORDER BY "
                       "2;SELECT * FROM PREVOD_DATA ORDER BY 3");
    QStringList before;
    for (const QString &select : all.split(QLatin1Char(';')))
        before += rows(select);

    TOvoPrevod prevod(nullptr);
    TFOvoPrevod window(prevod);
    // The window is shown so that isVisible reflects whether the transfer panel is really on
    // screen.
    window.OpenSettings();
    window.show();
    QVERIFY(!window.ui.PTransfer->isVisible());
    window.ui.CBTransfer->click();
    QVERIFY(window.ui.PTransfer->isVisible());
    QCOMPARE(window.ui.CBForm->currentText(), QStringLiteral("CURRENT FORM"));
    QCOMPARE(window.ui.EFile->text(), QStringLiteral("Translations.sql"));
    // Index 0 picks every form over the default CURRENT FORM, which the ALL keys written below
    // confirm.
    window.ui.CBForm->setCurrentIndex(0);
    window.ui.EFile->setText(QStringLiteral("Translation.sql")); // this name lands in the program folder
    window.ui.BApply->click();
    QCOMPARE(DialogHook::shown(),
             (QList<ShownDialog>{{QStringLiteral("Potrditev"), QStringLiteral("Generate sql file?")},
                                 {QStringLiteral("Informacija"), QStringLiteral("Success")}}));
    const IniFile instructions(m_folder->file(QStringLiteral("PrelmaTranslation.ini")));
    QCOMPARE(instructions.readString(QStringLiteral("IMPORT"), QStringLiteral("ALL")), QStringLiteral("1"));
    QCOMPARE(instructions.readString(QStringLiteral("FILES"), QStringLiteral("ALL")),
             QStringLiteral("Translation.sql"));
    const QString script = m_folder->readFile(QStringLiteral("Translation.sql"));
    QVERIFY2(script.startsWith(
                 QStringLiteral("Insert into prevod_forme (ID_PREVODA,FORMNAME,PROGRAMNAME,DT_CHANGE) "
                                "values (1,'FPorocila','MAVLIT','2026-11-20 09:15:00');\n")),
             qPrintable(script));

    // The other installation: no translations, and the instruction file
    // under the engine's name.
    for (const char *table : {"PREVOD_DATA", "PREVOD_ORG", "PREVOD_FORME"})
        exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    QVERIFY(QFile::copy(m_folder->file(QStringLiteral("PrelmaTranslation.ini")),
                        m_folder->file(QStringLiteral("OvoTranslation.ini"))));
    TOvoPrevod there(nullptr);
    QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("Translation.sql.log"))));
    QStringList after;
    for (const QString &select : all.split(QLatin1Char(';')))
        after += rows(select);
    // Every row comes back identical, including the apostrophe, the double quote, the line break
    // and the null change date.
    QCOMPARE(after, before);

    // Cancelling the command leaves it asked for no more.
    window.ui.BCancelCommand->click();
    QCOMPARE(instructions.readString(QStringLiteral("IMPORT"), QStringLiteral("ALL")), QStringLiteral("0"));
}

void TestTranslationManager::commandsWriteInstructions_data()
{
    // forms is the CBForm index (1 is the current form), and command is the CBCommand index (0
    // transfers, 1 deletes).
    QTest::addColumn<int>("forms");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("instructions");
    QTest::addColumn<QString>("script"); // what stands in the script's file, empty: none
    QTest::newRow("delete of the current form names it upper-cased, no script")
        << 1 << 1 << QStringLiteral("[DELETE]\nFPRINTREPORT=1\n") << QString();
    QTest::newRow("transfer of the current form takes its rows only")
        << 1 << 0 << QStringLiteral("[IMPORT]\nFPRINTREPORT=1\n\n[FILES]\nFPRINTREPORT=Translations.sql\n")
        << QStringLiteral("Insert into prevod_forme (ID_PREVODA,FORMNAME,PROGRAMNAME,DT_CHANGE) values "
                          "(2,'FPrintReport','MAVLIT','2026-11-20 09:40:12');\n\n\n");
}

void TestTranslationManager::commandsWriteInstructions()
{
    QFETCH(int, forms);
    QFETCH(int, command);
    QFETCH(QString, instructions);
    QFETCH(QString, script);
    // The default name is taken relative to the current folder.
    const QString current = QDir::currentPath();
    QVERIFY(QDir().mkpath(m_folder->file(QStringLiteral("Report"))));
    QVERIFY(QDir::setCurrent(m_folder->file(QStringLiteral("Report"))));
    m_folder->writeFile(QStringLiteral("OvoTrans.ini"), QStringLiteral("[OVO]\nLANGUAGE=ENG\nTRANSLATE=1\n"));
    TOvoPrevod prevod(nullptr);
    // Makes FPrintReport the current form without any window.
    prevod.SetFormRecord(QStringLiteral("FPrintReport"));
    TFOvoPrevod window(prevod);
    window.OpenSettings();
    window.ui.CBTransfer->click();
    window.ui.CBForm->setCurrentIndex(forms);
    window.ui.CBCommand->setCurrentIndex(command);
    window.ui.BApply->click();
    const QString written = m_folder->readFile(QStringLiteral("Report/Translations.sql"));
    QDir::setCurrent(current);
    QCOMPARE(m_folder->readFile(QStringLiteral("PrelmaTranslation.ini")), instructions);
    if (script.isEmpty()) {
        QVERIFY(written.isEmpty());
        return;
    }
    QVERIFY2(written.startsWith(script), qPrintable(written));
    // The script holds only FPrintReport's rows, together with its texts that contain '&'.
    QVERIFY(!written.contains(QStringLiteral("FPorocila")));
    QVERIFY(written.contains(QStringLiteral("'&Tiskaj'")));
}

void TestTranslationManager::settingsAndLanguages()
{
    m_folder->writeFile(QStringLiteral("OvoTrans.ini"), QStringLiteral("[OVO]\nLANGUAGE=DEU\nTRANSLATE=1\n"));
    TOvoPrevod prevod(nullptr);
    // The lambda works the modal settings dialog: it adds ITA, selects it, switches write mode on
    // and confirms with OK.
    QTimer::singleShot(0, [] {
        auto *modal = qobject_cast<TFOvoPrevod *>(QApplication::activeModalWidget());
        if (!modal)
            return;
        QCOMPARE(modal->ui.PageControl->currentWidget(), modal->ui.TSLanguage);
        QCOMPARE(modal->ui.CBTransLanguage->currentText(), QStringLiteral("DEU Deutsch"));
        // The start and write boxes mirror TRANSLATE=1 and the absence of WRITE.TRANS in the ini.
        QVERIFY(modal->ui.CBStart->isChecked() && !modal->ui.CBWrite->isChecked());
        modal->ui.BNew->click();
        QTest::keyClicks(modal->ui.EKoda, QStringLiteral("ITA"));
        QTest::keyClicks(modal->ui.EOpis, QStringLiteral("Italiano d'oggi"));
        modal->ui.BInsert->click();
        // Code order: DEU ENG HRV ITA SLO.
        QCOMPARE(modal->ui.CBTransLanguage->itemText(3), QStringLiteral("ITA Italiano d'oggi"));
        // In code order, ITA is row 4 of the language grid; choosing it locks the code field and
        // disables BUpdate until something changes.
        const QModelIndex ita = modal->ui.DBGrid2->model()->index(4, 0);
        modal->ui.DBGrid2->setCurrentIndex(ita);
        modal->ChooseLanguageRow();
        QVERIFY(modal->ui.EKoda->isReadOnly() && !modal->ui.BUpdate->isEnabled());
        QTest::keyClicks(modal->ui.EOpis, QStringLiteral("!"));
        // Editing the description enables BUpdate. It is never clicked, so the '!' is not saved
        // and LanguageText has none.
        QVERIFY(modal->ui.BUpdate->isEnabled());
        modal->ui.CBTransLanguage->setCurrentIndex(3);
        modal->ui.CBWrite->click();
        modal->ui.BOK->click();
    });
    // EditSettings blocks in the modal dialog. On OK, the language, its text and both flags go to
    // the engine, and LANGUAGE goes to Prelma.ini.
    prevod.EditSettings();
    QCOMPARE(prevod.Language, QStringLiteral("ITA"));
    QCOMPARE(prevod.LanguageText, QStringLiteral("Italiano d'oggi"));
    QVERIFY(prevod.Translation && prevod.WriteMode);
    QCOMPARE(IniFile(m_folder->file(QStringLiteral("Prelma.ini")))
                 .readString(QStringLiteral("OVO"), QStringLiteral("LANGUAGE")),
             QStringLiteral("ITA"));
}

QTEST_MAIN(TestTranslationManager)
#include "tst_translationmanager.moc"
