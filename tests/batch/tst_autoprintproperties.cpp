/*
 * Tests the automatic-print settings window over a fresh demo installation. exec opens the window
 * modally and runs a test's actions from a zero timer inside the window's event loop. The helpers
 * click the tab holding a control before typing into it or ticking it, so the input reaches a
 * visible widget the way a user's would. What Shrani wrote is read back with rows() from the
 * RPT_SETTINGS rows of the computer chosen by start. DialogHook records every message or file
 * dialog the window shows, and in browseButtons it answers them.
 */
#include "batch/AutoPrintSettings.h"
#include "batch/FAutoPrintProperties.h"
#include "dialogs/DialogHook.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

// The settings window over the demo installation, opened modally as the
// automatic preparation opens it and driven by keys and clicks on its
// controls; what it wrote is read back from RPT_SETTINGS.
class TestAutoPrintProperties : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void init();
    void cleanup();

    void settingLookupIgnoresLetterCase();
    void opensWithTheComputersSettings();
    void saveRules_data();
    void saveRules();
    void computerWithoutRows();
    void browseButtons_data();
    void browseButtons();
    void databaseErrorKeepsTheWindowOpen();
    void passwordReachesNoLog();

private:
    // Sets the computer that both the window and rows() use, then inserts each stored entry split
    // at its first '='. For example, "a=b=c" is stored as name "a" with value "b=c".
    void start(const QString &computer, const QStringList &stored = {});
    // Opens the window modally, runs act inside it and returns how it closed.
    int exec(const std::function<void(TFAutoPrintProperties &)> &act);
    QStringList rows(const QString &name = {}) const;

    static void showTabOf(TFAutoPrintProperties &window, QWidget *control);
    static void replaceText(TFAutoPrintProperties &window, QWidget *control, const QString &text);
    static void clickCheck(TFAutoPrintProperties &window, QCheckBox *box);
    static QString shown(QWidget *control);

    // Made anew by every init and released by every cleanup, so rows inserted by one test never
    // reach the next.
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
};

void TestAutoPrintProperties::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    m_data = std::make_unique<TD>(
        QStringList{"porocila", "/LOG", "ADMIN", "ovo", "ovo", "/PRG", "POROCILA", "/CR", "ORACLE", "LB"},
        true);
}

void TestAutoPrintProperties::cleanup()
{
    m_data.reset();
    m_folder.reset();
    // A later test must not have its dialogs answered by a lambda that captures a finished test's
    // locals, nor see its recorded dialogs.
    DialogHook::clearAnswerer();
    DialogHook::clearShown();
}

void TestAutoPrintProperties::start(const QString &computer, const QStringList &stored)
{
    m_data->ComputerName = computer;
    for (const QString &row : stored)
        m_data->DB.execute(
            QStringLiteral("INSERT INTO RPT_SETTINGS (COMPUTER, NAME, VALUE) VALUES (:C, :N, :V)"),
            {{QStringLiteral("C"), computer},
             {QStringLiteral("N"), row.section(QLatin1Char('='), 0, 0)},
             {QStringLiteral("V"), row.section(QLatin1Char('='), 1)}});
}

int TestAutoPrintProperties::exec(const std::function<void(TFAutoPrintProperties &)> &act)
{
    TFAutoPrintProperties window;
    // The timer fires only once window.exec has started its loop, so act runs while the window is
    // the active modal widget, which the first check confirms.
    QTimer::singleShot(0, this, [&] {
        QCOMPARE(QApplication::activeModalWidget(), &window);
        act(window);
        // A window the test left open must not keep the test waiting.
        if (window.isVisible())
            window.reject();
    });
    // Accepted when the window closed itself through Shrani, Rejected when the lambda had to close
    // it.
    return window.exec();
}

// This computer's rows of one setting (letter case ignored), or all of them, as NAME=VALUE.
QStringList TestAutoPrintProperties::rows(const QString &name) const
{
    // Ordered by NAME, so the expected lists in the tests are written in that order.
    QSqlQuery q = m_data->DB.execute(
        QStringLiteral("SELECT NAME, VALUE FROM RPT_SETTINGS WHERE COMPUTER = :C ORDER BY NAME"),
        {{QStringLiteral("C"), m_data->ComputerName}});
    QStringList list;
    while (q.next())
        if (name.isEmpty() || q.value(0).toString().compare(name, Qt::CaseInsensitive) == 0)
            list << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
    return list;
}

// Clicks the header of the tab whose page contains control, as a user would, and checks that the
// click made it current. The test fails when no page holds the control.
void TestAutoPrintProperties::showTabOf(TFAutoPrintProperties &window, QWidget *control)
{
    QTabWidget *tabs = window.ui.PageControl;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(control)) {
            QTabBar *bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            QCOMPARE(tabs->currentIndex(), i);
            return;
        }
    }
    QFAIL("the control is on no tab");
}

// Ctrl+A selects everything and Backspace erases it before text is typed, so the old value is
// replaced rather than extended; an empty text leaves the control empty. For an editable combo the
// keys go to its line edit.
void TestAutoPrintProperties::replaceText(TFAutoPrintProperties &window, QWidget *control,
                                          const QString &text)
{
    showTabOf(window, control);
    auto *combo = qobject_cast<QComboBox *>(control);
    QWidget *edit = combo ? combo->lineEdit() : control;
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void TestAutoPrintProperties::clickCheck(TFAutoPrintProperties &window, QCheckBox *box)
{
    showTabOf(window, box);
    // Clicks the centre of the check box's indicator as the style places it, rather than the
    // centre of the widget.
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
}

// Returns the text of a line edit or combo, otherwise "ticked" or "unticked"; any other control is
// taken to be a QCheckBox.
QString TestAutoPrintProperties::shown(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    return qobject_cast<QCheckBox *>(control)->isChecked() ? QStringLiteral("ticked")
                                                           : QStringLiteral("unticked");
}

void TestAutoPrintProperties::settingLookupIgnoresLetterCase()
{
    // Names that differ only in letter case may both be stored; the first row read counts.
    start(QStringLiteral("TEST-PC"),
          {"smtp=prvi.example.com", "SMTP=drugi.example.com", "Printer=Print to File"});
    AutoPrintSettings settings(QStringLiteral("TEST-PC"));
    OVO_TRY(settings.load());
    // All three rows are loaded, although two names differ only in letter case.
    QCOMPARE(settings.rows().size(), 3);
    // The expected smtp value is whichever of the two case variants load placed first, since the
    // test does not fix that order.
    const auto firstSmtp =
        std::find_if(settings.rows().cbegin(), settings.rows().cend(), [](const auto &row) {
            return row.name.compare(QLatin1String("smtp"), Qt::CaseInsensitive) == 0;
        });
    QCOMPARE(settings.value(QStringLiteral("Smtp")), firstSmtp->value);
    QCOMPARE(settings.value(QStringLiteral("PRINTER")), QStringLiteral("Print to File"));
    QVERIFY(settings.hasRow(QStringLiteral("printer")));
    // Another computer's rows are not this computer's settings.
    QCOMPARE(settings.value(QStringLiteral("vrstatiskanja")), QString());
    QVERIFY(!settings.hasRow(QStringLiteral("vrstatiskanja")));
    // A setting with no row at all counts as off.
    QVERIFY(!settings.isOn(QStringLiteral("directexport")));

    // The demo already holds rows for this computer: an external print kind and direct export
    // turned on.
    AutoPrintSettings office(QStringLiteral("PISARNA-01"));
    OVO_TRY(office.load());
    QCOMPARE(office.value(QStringLiteral("VRSTATISKANJA")), QStringLiteral("XEROX"));
    QVERIFY(office.isOn(QStringLiteral("DirectExport")));
}

void TestAutoPrintProperties::opensWithTheComputersSettings()
{
    start(QStringLiteral("RACUNOVODSTVO-02"));
    exec([&](TFAutoPrintProperties &w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Nastavitve tiskanja RACUNOVODSTVO-02"));
        QCOMPARE(w.ui.PageControl->count(), 3);
        const QList<QPair<QWidget *, QString>> tabs{{w.ui.tsSplosne, "Splošne"},
                                                    {w.ui.tsExternal, "Zunanji sistem"},
                                                    {w.ui.tsSporocanje, "Sporočanje"}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(w.ui.PageControl->widget(i), tabs.at(i).first);
            QCOMPARE(w.ui.PageControl->tabText(i), tabs.at(i).second);
        }
        // Shrani is SpeedButton1, the button every save in these tests presses.
        QCOMPARE(w.ui.SpeedButton1->text(), QStringLiteral("Shrani"));

        // Each setting's control by name, with its caption and what it loaded.
        const QList<std::tuple<const char *, const char *, QString>> controls{
            {"CBPrinter", "PDF tiskalnik", "Print to File"},
            {"PDFFile", "PDF datoteka", "/tmp/ovo/pdf/izpis.pdf"},
            {"smtp", "Email strežnik", "posta.ovo-finance.example"},
            {"title", "Prikazni naziv", "OVO finance d.d. - računovodstvo"},
            {"email", "Povratni email naslov", "racunovodstvo@ovo-finance.example"},
            {"copyemail", "Pošlji kopijo na email", ""},
            {"avtorizacija", "Avtorizacija pri pošiljanju", "ticked"},
            {"CBDirectExport", "Direct export", "unticked"},
            {"email_username", "Upor. ime", "racunovodstvo"},
            {"email_password", "Geslo", "Zima2026"},
            {"CBZunanjiSistemTiskanja", "Zunanji sistem tiskanja", "unticked"},
            {"CBporocilo_sendemail", "Pošlji poročilo na email", "ticked"},
            {"porocilo_email", nullptr, "mojca.kralj@ovo-finance.example"},
            {"CBVRSTA_ZUNANJI", "Vrsta sistema", ""},
            {"EIZVOZNA_DATOTEKA", "Izvozna datoteka", ""}};
        for (const auto &[name, caption, value] : controls) {
            auto *control = w.findChild<QWidget *>(QLatin1String(name));
            QVERIFY2(control, name);
            if (auto *box = qobject_cast<QCheckBox *>(control)) {
                QCOMPARE(box->text(), QString::fromUtf8(caption));
            } else {
                auto *label = w.findChild<QLabel *>(QStringLiteral("Label") + QLatin1String(name));
                // A missing label compares as an empty string, which matches the empty text made
                // from a null caption.
                QCOMPARE(label ? label->text() : QString(), QString::fromUtf8(caption));
                QVERIFY(!label || label->buddy() == control);
            }
            QCOMPARE(shown(control), value);
        }
        QCOMPARE(w.ui.email_password->echoMode(), QLineEdit::Password);
        QCOMPARE(w.ui.btnSavePdf->text(), QStringLiteral("..."));
        QCOMPARE(w.ui.SpeedButton2->text(), QStringLiteral("..."));

        // The installed printers and the engine's print-to-file printer, any of them or free text.
        QStringList printers;
        for (int i = 0; i < w.ui.CBPrinter->count(); ++i)
            printers << w.ui.CBPrinter->itemText(i);
        QCOMPARE(printers, TFAutoPrintProperties::printerNames());
        QCOMPARE(printers.count(QStringLiteral("Print to File")), 1);
        QVERIFY(w.ui.CBPrinter->isEditable());
        // The kind of external system offers a single item.
        QCOMPARE(w.ui.CBVRSTA_ZUNANJI->count(), 1);
        QCOMPARE(w.ui.CBVRSTA_ZUNANJI->itemText(0), QStringLiteral("XEROX"));
    });
}

void TestAutoPrintProperties::saveRules_data()
{
    // Each row opens the window with the given stored rows, checks what the control shows, acts on
    // it, presses Shrani, and compares the rows of name in any letter case.
    QTest::addColumn<QStringList>("stored"); // this computer's rows before the window opens
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("loaded"); // what the control shows on opening
    QTest::addColumn<QString>("action"); // "tick", "untick", "keep", or the text typed over the old one
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("saved"); // the setting's rows afterwards, any letter case

    // Rows are saved under the table's name, which may differ from the control's: CBDirectExport
    // saves "directexport", EIZVOZNA_DATOTEKA saves "datotekatiskanja" and CBPrinter saves
    // "Printer".
    QTest::newRow("new text inserted under the name of the table")
        << QStringList{} << "smtp"
        << ""
        << "mail.example.com"
        << "smtp" << QStringList{"smtp=mail.example.com"};
    QTest::newRow("stored text updated") << QStringList{"title=Stari naziv"} << "title"
                                         << "Stari naziv"
                                         << "Novi naziv"
                                         << "title" << QStringList{"title=Novi naziv"};
    // Values are stored exactly as typed, surrounding spaces included, as long as something other
    // than spaces remains.
    QTest::newRow("spaces around a new value kept")
        << QStringList{} << "email"
        << ""
        << "  porocila@example.com "
        << "email" << QStringList{"email=  porocila@example.com "};
    QTest::newRow("spaces around an updated value kept")
        << QStringList{"copyemail=arhiv@example.com"} << "copyemail"
        << "arhiv@example.com"
        << " kopija@example.com  "
        << "copyemail" << QStringList{"copyemail= kopija@example.com  "};
    // An empty or blank text deletes an existing row and inserts none.
    QTest::newRow("cleared text deletes its row") << QStringList{"email_username=jan"} << "email_username"
                                                  << "jan"
                                                  << ""
                                                  << "email_username" << QStringList{};
    QTest::newRow("spaces only delete the row")
        << QStringList{"porocilo_email=it@example.com"} << "porocilo_email"
        << "it@example.com"
        << "   "
        << "porocilo_email" << QStringList{};
    QTest::newRow("spaces only write no new row") << QStringList{} << "EIZVOZNA_DATOTEKA"
                                                  << ""
                                                  << "  "
                                                  << "datotekatiskanja" << QStringList{};
    // The password follows the same rules as any other text and is stored as typed.
    QTest::newRow("password stored as entered")
        << QStringList{"email_password=staro"} << "email_password"
        << "staro"
        << " Novo geslo1"
        << "email_password" << QStringList{"email_password= Novo geslo1"};
    // Flags are stored as "D" when ticked and "N" when unticked.
    QTest::newRow("unticked flag stores N") << QStringList{"avtorizacija=D"} << "avtorizacija"
                                            << "ticked"
                                            << "untick"
                                            << "avtorizacija" << QStringList{"avtorizacija=N"};
    QTest::newRow("ticked flag stores D") << QStringList{"directexport=N"} << "CBDirectExport"
                                          << "unticked"
                                          << "tick"
                                          << "directexport" << QStringList{"directexport=D"};
    // Only "D" ticks a box; saving it unticked writes "N" over the odd value.
    QTest::newRow("flag other than D shown unticked")
        << QStringList{"zunanjetiskanje=d"} << "CBZunanjiSistemTiskanja"
        << "unticked"
        << "keep"
        << "zunanjetiskanje" << QStringList{"zunanjetiskanje=N"};
    // A flag is written even when its box was left untouched, so a flag without a row gains an "N"
    // row.
    QTest::newRow("flag without a row inserted as N")
        << QStringList{} << "CBporocilo_sendemail"
        << "unticked"
        << "keep"
        << "porocilo_sendemail" << QStringList{"porocilo_sendemail=N"};
    QTest::newRow("printer typed as free text")
        << QStringList{} << "CBPrinter"
        << ""
        << "Tiskalnik v 2. nadstropju"
        << "Printer" << QStringList{"Printer=Tiskalnik v 2. nadstropju"};
    QTest::newRow("kind of print system cleared") << QStringList{"vrstatiskanja=XEROX"} << "CBVRSTA_ZUNANJI"
                                                  << "XEROX"
                                                  << ""
                                                  << "vrstatiskanja" << QStringList{};
    // The statements compare NAME exactly: the row is loaded, then left as it was.
    QTest::newRow("other letter case loaded, not updated") << QStringList{"PDFFILE=/tmp/a.pdf"} << "PDFFile"
                                                           << "/tmp/a.pdf"
                                                           << "/tmp/b.pdf"
                                                           << "PDFFile" << QStringList{"PDFFILE=/tmp/a.pdf"};
    QTest::newRow("other letter case loaded, not deleted") << QStringList{"SMTP=star.example.com"} << "smtp"
                                                           << "star.example.com"
                                                           << ""
                                                           << "smtp" << QStringList{"SMTP=star.example.com"};
    QTest::newRow("flag in other letter case loaded, nothing inserted")
        << QStringList{"Avtorizacija=D"} << "avtorizacija"
        << "ticked"
        << "untick"
        << "avtorizacija" << QStringList{"Avtorizacija=D"};
}

// After saving, the window must have been accepted and no dialog shown; a second opening must show
// what was saved.
void TestAutoPrintProperties::saveRules()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, control);
    QFETCH(QString, loaded);
    QFETCH(QString, action);
    QFETCH(QString, name);
    QFETCH(QStringList, saved);

    start(QStringLiteral("TEST-PC"), stored);
    const int result = exec([&](TFAutoPrintProperties &w) {
        auto *widget = w.findChild<QWidget *>(control);
        QVERIFY(widget);
        QCOMPARE(shown(widget), loaded);
        if (auto *box = qobject_cast<QCheckBox *>(widget)) {
            // A box is clicked only when the action would change it: a ticked box is clicked for
            // "untick", an unticked one for "tick", and "keep" never clicks.
            if (action == (box->isChecked() ? QLatin1String("untick") : QLatin1String("tick")))
                clickCheck(w, box);
        } else {
            replaceText(w, widget, action);
        }
        QTest::mouseClick(w.ui.SpeedButton1, Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(rows(name), saved);
    QCOMPARE(DialogHook::shown(), QList<ShownDialog>());

    // Opened again, the window shows what was saved.
    exec([&](TFAutoPrintProperties &w) {
        // The first saved row's value, or empty when no row is left; for a check box only "D"
        // means ticked. For example, the row "Avtorizacija=D" left in place shows the box ticked
        // again.
        QString expected = saved.isEmpty() ? QString() : saved.first().section(QLatin1Char('='), 1);
        if (w.findChild<QCheckBox *>(control))
            expected = expected == QLatin1String("D") ? QStringLiteral("ticked") : QStringLiteral("unticked");
        QCOMPARE(shown(w.findChild<QWidget *>(control)), expected);
    });
}

// A computer with no rows opens with every edit empty and every box unticked. Setting three
// controls and saving writes those three rows plus "N" for each untouched flag, and no row for the
// empty texts.
void TestAutoPrintProperties::computerWithoutRows()
{
    start(QStringLiteral("NOV-RACUNALNIK"));
    exec([&](TFAutoPrintProperties &w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Nastavitve tiskanja NOV-RACUNALNIK"));
        for (QLineEdit *edit : w.findChildren<QLineEdit *>())
            QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
        for (QCheckBox *box : w.findChildren<QCheckBox *>())
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        replaceText(w, w.ui.smtp, QStringLiteral("127.0.0.1"));
        replaceText(w, w.ui.CBVRSTA_ZUNANJI, QStringLiteral("XEROX"));
        clickCheck(w, w.ui.avtorizacija);
        QTest::mouseClick(w.ui.SpeedButton1, Qt::LeftButton);
    });
    QCOMPARE(rows(), (QStringList{"avtorizacija=D", "directexport=N", "porocilo_sendemail=N",
                                  "smtp=127.0.0.1", "vrstatiskanja=XEROX", "zunanjetiskanje=N"}));
}

// When the typed name has no extension, one is added: ".PDF" for the PDF file and ".txt" for the
// export file. Cancelling leaves the edit as it was.
void TestAutoPrintProperties::browseButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed"); // empty: the dialog is cancelled
    QTest::addColumn<QString>("after");

    QTest::newRow("PDF file, extension added") << "btnSavePdf"
                                               << "PDFFile"
                                               << "Shrani PDF datoteko iz"
                                               << "/tmp/ovo/star.pdf"
                                               << "/tmp/ovo/Porocilo"
                                               << "/tmp/ovo/Porocilo.PDF";
    QTest::newRow("PDF file with its own extension") << "btnSavePdf"
                                                     << "PDFFile"
                                                     << "Shrani PDF datoteko iz"
                                                     << ""
                                                     << "/tmp/ovo/izpis.pdf"
                                                     << "/tmp/ovo/izpis.pdf";
    QTest::newRow("PDF file, cancelled") << "btnSavePdf"
                                         << "PDFFile"
                                         << "Shrani PDF datoteko iz"
                                         << "/tmp/ovo/star.pdf"
                                         << ""
                                         << "/tmp/ovo/star.pdf";
    QTest::newRow("export file, extension added") << "SpeedButton2"
                                                  << "EIZVOZNA_DATOTEKA"
                                                  << "Shrani izvozno datoteko"
                                                  << ""
                                                  << "/tmp/ovo/xerox_%YYYY%%MM%%DD%"
                                                  << "/tmp/ovo/xerox_%YYYY%%MM%%DD%.txt";
    QTest::newRow("export file, cancelled") << "SpeedButton2"
                                            << "EIZVOZNA_DATOTEKA"
                                            << "Shrani izvozno datoteko"
                                            << "/tmp/ovo/x.txt"
                                            << ""
                                            << "/tmp/ovo/x.txt";
}

// The answerer stands in for the file dialog: it records the path it was offered, returns typed in
// its place, and answers Cancel when typed is empty.
void TestAutoPrintProperties::browseButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, edit);
    QFETCH(QString, title);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);

    start(QStringLiteral("TEST-PC"));
    QString suggested = QStringLiteral("(none)");
    DialogHook::setAnswerer([&](const DialogRequest &request) {
        suggested = *request.value;
        *request.value = typed;
        return typed.isEmpty() ? MsgResult::Cancel : MsgResult::OK;
    });
    exec([&](TFAutoPrintProperties &w) {
        auto *path = w.findChild<QLineEdit *>(edit);
        replaceText(w, path, before);
        // The edit must show the chosen path as soon as the button returns, with the extension
        // rule applied.
        QTest::mouseClick(w.findChild<QToolButton *>(button), Qt::LeftButton);
        QCOMPARE(path->text(), after);
    });
    // Each press shows exactly one dialog, with the caption the button gives it.
    QCOMPARE(DialogHook::shown().size(), 1);
    QCOMPARE(DialogHook::shown().first().caption, title);
    // The dialog starts from the path in the edit.
    QCOMPARE(suggested, before);
}

void TestAutoPrintProperties::databaseErrorKeepsTheWindowOpen()
{
    start(QStringLiteral("TEST-PC"));
    // refuseInsert returns statements that make the database reject an insert of a row named
    // "email" with the given message; they are executed one at a time.
    for (const QString &statement : TestDatabases::refuseInsert(
             QStringLiteral("NO_EMAIL"), QStringLiteral("RPT_SETTINGS"), QStringLiteral("NEW.NAME = 'email'"),
             QStringLiteral("email ni dovoljen")))
        m_data->DB.execute(statement);
    bool stayedOpen = false;
    QStringList afterFailure;
    // The first Shrani writes smtp, is refused at email and shows the error while the window stays
    // open, and no later row is written. Once the refusal is dropped, a second Shrani updates smtp
    // rather than inserting it again, writes the rest and closes the window as accepted.
    const int result = exec([&](TFAutoPrintProperties &w) {
        replaceText(w, w.ui.smtp, QStringLiteral("127.0.0.1"));
        replaceText(w, w.ui.email, QStringLiteral("porocila@example.com"));
        replaceText(w, w.ui.copyemail, QStringLiteral("arhiv@example.com"));
        QTest::mouseClick(w.ui.SpeedButton1, Qt::LeftButton);
        stayedOpen = w.isVisible();
        afterFailure = rows();

        // Shrani again once the cause is gone: what the first press wrote is updated, not inserted twice.
        m_data->DB.execute(
            TestDatabases::dropRefusal(QStringLiteral("NO_EMAIL"), QStringLiteral("RPT_SETTINGS")));
        QTest::mouseClick(w.ui.SpeedButton1, Qt::LeftButton);
    });
    QVERIFY(stayedOpen);
    // The message joins the database's text and the start of the failing statement with a carriage
    // return.
    QCOMPARE(DialogHook::shown(),
             (QList<ShownDialog>{{QStringLiteral("Napaka"),
                                  QStringLiteral("email ni dovoljen\rStavek: insert into RPT_SETTINGS "
                                                 "(COMPUTER, NAME, VALUE) \u2026")}}));
    // No transaction: the settings before the failing one stay written.
    QCOMPARE(afterFailure, (QStringList{"smtp=127.0.0.1"}));
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(rows(), (QStringList{"avtorizacija=N", "copyemail=arhiv@example.com", "directexport=N",
                                  "email=porocila@example.com", "porocilo_sendemail=N", "smtp=127.0.0.1",
                                  "zunanjetiskanje=N"}));
}

// Saves a new password over a stored one, then reads every file under the program folder except
// the database and checks that neither the new nor the old password appears in any of them.
void TestAutoPrintProperties::passwordReachesNoLog()
{
    start(QStringLiteral("TEST-PC"), {"email_password=Staro-Geslo-77"});
    const QString password = QStringLiteral("Novo-Geslo-Xq93");
    exec([&](TFAutoPrintProperties &w) {
        replaceText(w, w.ui.email_password, password);
        replaceText(w, w.ui.email_username, QStringLiteral("porocila"));
        QTest::mouseClick(w.ui.SpeedButton1, Qt::LeftButton);
    });
    QCOMPARE(rows(QStringLiteral("email_password")), QStringList{"email_password=" + password});
    QDirIterator files(m_folder->path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // The database and its journal hold the password, as they must.
        if (file.startsWith(m_folder->databaseFile()))
            continue;
        // readFile takes a path relative to the folder, so the folder's own path is cut from the
        // front.
        const QString text = m_folder->readFile(file.mid(m_folder->path().size()));
        QVERIFY2(!text.contains(password) && !text.contains(QLatin1String("Staro-Geslo-77")),
                 qPrintable(file));
    }
}

QTEST_MAIN(TestAutoPrintProperties)
#include "tst_autoprintproperties.moc"
