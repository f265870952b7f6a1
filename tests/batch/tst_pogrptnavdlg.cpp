/*
 * Each test calls EditInstruction, which runs the dialog modally and returns true only after a
 * save. Before that call it queues a zero-delay timer, and the timer fires inside the dialog's own
 * modal loop. The timer's lambda finds the active modal widget, runs the test's checks and input
 * on it, and rejects it if it is still visible. When the call has returned, the test reads the
 * results from the database: the RPT_POG row by id, the counter in the ID table and the row count.
 * init builds a demo folder and its data for each test, and cleanup removes them and the
 * DialogHook state in the reverse order.
 */
#include "base/Errors.h"
#include "batch/ContractInstructions.h"
#include "batch/PogRptNavDlg.h"
#include "dialogs/DialogHook.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// The delivery instruction dialog over the demo installation, opened through
// EditInstruction as the automatic preparation opens it, driven by keys and
// clicks; the rows of RPT_POG and the ID counter are read back.
class TestPogRptNavDlg : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void init();
    void cleanup();

    void newInstruction();
    void savedWithoutCode();
    void existingInstructionKeepsKindAndContract();
    void refusalKeepsTheDialogOpen_data();
    void refusalKeepsTheDialogOpen();
    void missingInstructionEndsBeforeTheDialog();

private:
    // Opens the dialog through EditInstruction and runs act inside it.
    bool edit(qint64 id, qint64 contract, const QString &kind,
              const std::function<void(TfPogRptNavDlg &)> &act);
    // The row as IDREPORT|IDPOG|VRSTA|NAVODILO|EMAIL|EMAIL1|EMAIL2|AKT, NULL written as "<null>".
    QString row(qint64 id) const;
    // The last instruction id handed out, or -1 if the ID row with Id 1 is missing. A new
    // instruction takes counter() + 1, and a successful save raises the counter by one.
    qint64 counter() const;
    // The number of all RPT_POG rows, or -1 if the count query returns no row.
    int instructionCount() const;

    static void choose(QComboBox *combo, const QString &typed);
    static void replaceText(QLineEdit *edit, const QString &text);

    // Made in init and reset in cleanup for every test, so no dialog or database state carries
    // over between tests.
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
};

void TestPogRptNavDlg::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    // The folder is created before m_data, and cleanup resets them in the reverse order.
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    m_data = std::make_unique<TD>(
        QStringList{"porocila", "/LOG", "ADMIN", "ovo", "ovo", "/PRG", "POROCILA", "/CR", "ORACLE", "LB"},
        true);
}

void TestPogRptNavDlg::cleanup()
{
    m_data.reset();
    m_folder.reset();
    // DialogHook's answerer and its list of shown dialogs are cleared so the next test starts
    // empty. refusalKeepsTheDialogOpen compares the whole list, so a message left from an earlier
    // test would break it.
    DialogHook::clearAnswerer();
    DialogHook::clearShown();
}

bool TestPogRptNavDlg::edit(qint64 id, qint64 contract, const QString &kind,
                            const std::function<void(TfPogRptNavDlg &)> &act)
{
    // The zero-delay timer only fires once an event loop runs, and here that loop is the dialog's
    // modal loop inside EditInstruction. Capturing by reference works because EditInstruction does
    // not return before the dialog closes.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<TfPogRptNavDlg *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(*dialog);
        // A dialog the test left open must not keep the test waiting.
        if (dialog->isVisible())
            dialog->reject();
    });
    // true means the dialog saved. false covers both cancelling and a refused save, as the tests
    // here use it.
    return TfPogRptNavDlg::EditInstruction(id, contract, kind);
}

QString TestPogRptNavDlg::row(qint64 id) const
{
    QSqlQuery q = m_data->DB.execute(
        QStringLiteral("SELECT IDREPORT, IDPOG, VRSTA, NAVODILO, EMAIL, EMAIL1, EMAIL2, AKT FROM RPT_POG "
                       "WHERE IDRPTPOG = :ID"),
        {{QStringLiteral("ID"), id}});
    // An id without a row gives a marker string, so a comparison fails with readable output.
    if (!q.next())
        return QStringLiteral("<no row>");
    QStringList values;
    // The eight columns follow the SELECT list. NULL is kept apart from an empty string, which
    // savedWithoutCode relies on.
    for (int i = 0; i < 8; ++i)
        values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
    return values.join(QLatin1Char('|'));
}

qint64 TestPogRptNavDlg::counter() const
{
    QSqlQuery q = m_data->DB.execute(QStringLiteral("SELECT IdRptPog FROM ID WHERE Id = 1"));
    return q.next() ? q.value(0).toLongLong() : -1;
}

int TestPogRptNavDlg::instructionCount() const
{
    QSqlQuery q = m_data->DB.execute(QStringLiteral("SELECT COUNT(*) FROM RPT_POG"));
    return q.next() ? q.value(0).toInt() : -1;
}

// Picks an item the way a user does without the mouse: focus, then the
// first letters of its caption.
void TestPogRptNavDlg::choose(QComboBox *combo, const QString &typed)
{
    // Focus comes first so the typed keys reach the combo's keyboard search. That search selects
    // the item whose caption begins with the typed text.
    combo->setFocus();
    QTest::keyClicks(combo, typed);
}

void TestPogRptNavDlg::replaceText(QLineEdit *edit, const QString &text)
{
    // Ctrl+A selects the whole text and Backspace removes it. With empty text the field is simply
    // cleared, which is how a field is emptied here.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void TestPogRptNavDlg::newInstruction()
{
    // Read before the dialog opens, so the new instruction's id must be before + 1.
    const qint64 before = counter();
    // 195 letters plus a 12-character domain make 207 characters. Only the first 200 come back,
    // both in EMAIL2 and in the reopened field.
    const QString longAddress = QString(195, QLatin1Char('a')) + QStringLiteral("@example.com");
    // Set inside the timer's lambda, so QVERIFY(shown) fails if the timer never found the dialog.
    bool shown = false;
    // Id 0 asks for a new instruction for contract 1001 with kind "2".
    const bool saved = edit(0, 1001, QStringLiteral("2"), [&](TfPogRptNavDlg &d) {
        shown = true;
        QCOMPARE(d.windowTitle(), QStringLiteral("Navodilo za pošiljanje reportinga"));
        QCOMPARE(d.ui.LPog->text(), QStringLiteral("Novak Janez - upravljanje portfelja"));
        QVERIFY(d.ui.LPog->frameShape() != QFrame::NoFrame);
        QCOMPARE(d.ui.Idreport->currentText(), QStringLiteral("Potrdila o izvršenih naročilih"));
        QCOMPARE(d.ui.Idreport->count(), 4);
        // The kinds by description, the codes in the order of their captions.
        QCOMPARE(d.ui.Idreport->itemText(0), QStringLiteral("Letno obvestilo o stroških"));
        // A new instruction starts with no delivery code selected.
        QCOMPARE(d.ui.NAVODILO->currentIndex(), -1);
        QStringList codes;
        for (int i = 0; i < d.ui.NAVODILO->count(); ++i)
            codes << d.ui.NAVODILO->itemData(i).toString() + QLatin1Char('=') + d.ui.NAVODILO->itemText(i);
        QCOMPARE(codes, (QStringList{"POSTA_DA=Pošta - Pošlji", "POSTA_NE=Pošta - Ne Pošlji",
                                     "EMAIL_DA=Email - Pošlji", "EMAIL_NE=Email - Ne Pošlji"}));
        QVERIFY(d.ui.AKT->isChecked());
        QCOMPARE(d.ui.AKT->text(), QStringLiteral("Aktiven"));
        QCOMPARE(d.ui.bShrani->text(), QStringLiteral("Shrani"));
        QCOMPARE(d.ui.bPreklici->text(), QStringLiteral("Prekliči"));
        // The kind combo holds the initial focus.
        QCOMPARE(d.focusWidget(), d.ui.Idreport);

        // "Email - " alone matches two captions. The following "P" picks "Email - Pošlji" over
        // "Email - Ne Pošlji", so the code becomes EMAIL_DA.
        choose(d.ui.NAVODILO, QStringLiteral("Email - P"));
        QCOMPARE(d.ui.NAVODILO->currentData().toString(), QStringLiteral("EMAIL_DA"));
        QTest::keyClicks(d.ui.Email, QStringLiteral("janez.novak@example.com"));
        QTest::keyClicks(d.ui.Email2, longAddress);
        QTest::mouseClick(d.ui.bShrani, Qt::LeftButton);
        // A successful save closes the dialog by itself.
        QVERIFY(!d.isVisible());
        QCOMPARE(d.instructionId(), before + 1);
    });
    QVERIFY(shown);
    QVERIFY(saved);
    QCOMPARE(counter(), before + 1);
    // Traced: IDREPORT 2 comes from the kind argument and IDPOG is 1001. VRSTA is empty, then
    // EMAIL_DA and the typed Email. EMAIL1 is empty and EMAIL2 holds the first 200 characters. The
    // ticked box is stored as D.
    QCOMPARE(row(before + 1), QStringLiteral("2|1001||EMAIL_DA|janez.novak@example.com||") +
                                  longAddress.left(200) + QStringLiteral("|D"));

    // Opened again, the dialog shows what was saved; cancelled, it reports nothing saved.
    const bool savedAgain = edit(before + 1, 1001, QString(), [&](TfPogRptNavDlg &d) {
        // The kind argument was empty here, so the kind shown comes from the saved row.
        QCOMPARE(d.ui.Idreport->currentData().toString(), QStringLiteral("2"));
        QCOMPARE(d.ui.NAVODILO->currentData().toString(), QStringLiteral("EMAIL_DA"));
        QCOMPARE(d.ui.Email->text(), QStringLiteral("janez.novak@example.com"));
        QCOMPARE(d.ui.Email1->text(), QString());
        QCOMPARE(d.ui.Email2->text(), longAddress.left(200));
        QVERIFY(d.ui.AKT->isChecked());
        QTest::mouseClick(d.ui.bPreklici, Qt::LeftButton);
    });
    // Cancelling an existing instruction returns false, just as cancelling a new one does.
    QVERIFY(!savedAgain);
}

void TestPogRptNavDlg::savedWithoutCode()
{
    const qint64 before = counter();
    // A new instruction of kind "1" for contract 1003. No delivery code is ever chosen.
    const bool saved = edit(0, 1003, QStringLiteral("1"), [&](TfPogRptNavDlg &d) {
        QCOMPARE(d.ui.Idreport->currentText(), QStringLiteral("Mesečno poročilo o stanju portfelja"));
        // The click lands at x 6 and half height, where the box is drawn. It unticks the default,
        // so AKT is saved as N.
        QTest::mouseClick(d.ui.AKT, Qt::LeftButton, {}, QPoint(6, d.ui.AKT->height() / 2));
        QTest::mouseClick(d.ui.bShrani, Qt::LeftButton);
    });
    QVERIFY(saved);
    // Empty text, not NULL: the batch run compares the code with texts.
    QCOMPARE(row(before + 1), QStringLiteral("1|1003||||||N"));
}

void TestPogRptNavDlg::existingInstructionKeepsKindAndContract()
{
    const qint64 before = counter();
    // Instruction 8 belongs to contract 1011 in the demo data, although 1001 is passed in.
    const bool saved = edit(8, 1001, QString(), [&](TfPogRptNavDlg &d) {
        QCOMPARE(d.instructionId(), 8);
        // The label shows the same text as for contract 1001 in newInstruction.
        QCOMPARE(d.ui.LPog->text(), QStringLiteral("Novak Janez - upravljanje portfelja"));
        QCOMPARE(d.ui.Idreport->currentText(), QStringLiteral("Potrdila o izvršenih naročilih"));
        QCOMPARE(d.ui.NAVODILO->currentText(), QStringLiteral("Email - Pošlji"));
        QCOMPARE(d.ui.Email->text(), QStringLiteral("janez.novak@posta.example"));
        QCOMPARE(d.ui.Email1->text(), QString());
        QCOMPARE(d.ui.Email2->text(), QStringLiteral("novak.janez@zasebno.example"));
        QVERIFY(d.ui.AKT->isChecked());

        // "Letno" selects the first item, code 3, in the combo. The row keeps kind 2 all the same.
        choose(d.ui.Idreport, QStringLiteral("Letno"));
        QCOMPARE(d.ui.Idreport->currentData().toString(), QStringLiteral("3"));
        // From "Email - Pošlji" one item up.
        QTest::keyClick(d.ui.NAVODILO, Qt::Key_Up);
        // In the order newInstruction checks, EMAIL_DA is item 2, so Up moves to item 1, POSTA_NE.
        QCOMPARE(d.ui.NAVODILO->currentData().toString(), QStringLiteral("POSTA_NE"));
        // Clearing the field stores an empty EMAIL. EMAIL2 is left untouched and keeps its old
        // value.
        replaceText(d.ui.Email, QString());
        replaceText(d.ui.Email1, QStringLiteral("tajnistvo@example.com"));
        QTest::mouseClick(d.ui.AKT, Qt::LeftButton, {}, QPoint(6, d.ui.AKT->height() / 2));
        QTest::mouseClick(d.ui.bShrani, Qt::LeftButton);
    });
    QVERIFY(saved);
    // The kind (2) and the contract (1011) stay; no new id was taken.
    QCOMPARE(row(8), QStringLiteral("2|1011||POSTA_NE||tajnistvo@example.com|novak.janez@zasebno.example|N"));
    // Editing an existing instruction takes no new id.
    QCOMPARE(counter(), before);
}

void TestPogRptNavDlg::refusalKeepsTheDialogOpen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("failure"); // the database refuses the insert
    QTest::addColumn<QString>("message");

    // Kind "99" matches none of the four kinds, so nothing is selected and saving is refused. No
    // database failure is installed for this row.
    QTest::newRow("no kind selected") << "99" << false << "Vrsta izpisa ni izbrana.";
    // Kind 1 is valid, so the insert reaches the database and is refused there. The message holds
    // the database text, a carriage return and the start of the statement.
    QTest::newRow("database error")
        << "1" << true
        << "vnos ni dovoljen\rStavek: insert into RPT_POG (IDRPTPOG, IDREPORT, IDPOG, "
           "VRSTA, NAVODILO, EMAIL, EMAIL1, EMAIL2, AKT) \u2026";
}

void TestPogRptNavDlg::refusalKeepsTheDialogOpen()
{
    QFETCH(QString, kind);
    QFETCH(bool, failure);
    QFETCH(QString, message);

    // The statements refuseInsert returns are run only for the database-error row.
    if (failure)
        for (const QString &statement :
             TestDatabases::refuseInsert(QStringLiteral("NO_POG"), QStringLiteral("RPT_POG"), QString(),
                                         QStringLiteral("vnos ni dovoljen")))
            m_data->DB.execute(statement);
    const int rows = instructionCount();
    bool stayedOpen = false;
    // Starts at -1 so that the comparison with 0 proves the id was read and that a refused save
    // leaves it at 0.
    qint64 idAfterFailure = -1;
    const bool saved = edit(0, 1002, kind, [&](TfPogRptNavDlg &d) {
        QTest::keyClicks(d.ui.Email, QStringLiteral("marija.horvat@example.com"));
        QTest::mouseClick(d.ui.bShrani, Qt::LeftButton);
        // Read straight after the click and before Cancel closes the dialog.
        stayedOpen = d.isVisible();
        idAfterFailure = d.instructionId();
        QTest::mouseClick(d.ui.bPreklici, Qt::LeftButton);
    });
    QVERIFY(stayedOpen);
    QCOMPARE(idAfterFailure, 0);
    QVERIFY(!saved);
    // Exactly one message box, recorded by DialogHook under the title "Napaka".
    QCOMPARE(DialogHook::shown(), (QList<ShownDialog>{{QStringLiteral("Napaka"), message}}));
    // A refused save adds no row.
    QCOMPARE(instructionCount(), rows);
}

void TestPogRptNavDlg::missingInstructionEndsBeforeTheDialog()
{
    bool dialogShown = false;
    // Queued before the call, so a dialog that did appear would be flagged and rejected instead of
    // blocking the test.
    QTimer::singleShot(0, this, [&] {
        if (auto *dialog = qobject_cast<TfPogRptNavDlg *>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dialog->reject();
        }
    });
    QString error;
    try {
        // Id 999 has no RPT_POG row, so EditInstruction throws EError before the dialog runs.
        TfPogRptNavDlg::EditInstruction(999, 1001, QStringLiteral("1"));
    } catch (const EError &e) {
        error = e.message();
    }
    // No modal loop ran, so the queued timer is fired here. That is what lets dialogShown prove
    // that no dialog existed.
    QCoreApplication::processEvents();
    QCOMPARE(error, QStringLiteral("Internal error: RPT_POG record not found (999)."));
    QVERIFY(!dialogShown);
    QVERIFY(QApplication::topLevelWidgets().isEmpty() || !QApplication::activeModalWidget());
}

QTEST_MAIN(TestPogRptNavDlg)
#include "tst_pogrptnavdlg.moc"
