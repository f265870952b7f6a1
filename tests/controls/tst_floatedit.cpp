// The numeric edit: its rules driven key by key without a widget, the
// properties that reformat and bound the value, and the widget as the user
// meets it with real key and focus events.

#include "controls/FloatEdit.h"
#include "controls/FloatEditRules.h"
#include "dialogs/DialogHook.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using Key = FloatEditRules::Key;
// Registers the key outcome with Qt's meta-type system, so it can serve as a QTest data column and
// be fetched in keys().
Q_DECLARE_METATYPE(FloatEditRules::Key)

class TestFloatEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void keys_data();
    void keys();
    void properties();
    void reading_data();
    void reading();
    void leaving_data();
    void leaving();
    void typedInTheWidget_data();
    void typedInTheWidget();
    void widgetRefusesBadTextOnLeaving();
    void escapeBringsBackTheEnteredValue();

private:
    // A window holding the numeric edit with a line edit after it, so Tab has a place to move the
    // focus.
    struct Form
    {
        QWidget window;
        TFloatEdit *edit = nullptr;
        QLineEdit *next = nullptr;
    };
    // Shows the window, waits until it is exposed, activates it and focuses the edit. Focus events
    // only arrive in an exposed, active window.
    static void build(Form &form);
};

void TestFloatEdit::init()
{
    // Also under a real display no box may wait for a user.
    DialogHook::setUnattended(true);
    DialogHook::clearShown();
}

void TestFloatEdit::keys_data()
{
    // Each row sets the text, selection, Digits and Min on rules without a widget, types one
    // character, and expects the resulting text, selection and outcome. Inserted means the key
    // went in as typed, Rewritten means the rules replaced the text, Discarded means nothing
    // changed, and Ordinary is the backspace row.
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<int>("digits");
    QTest::addColumn<double>("min");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("selStartAfter");
    QTest::addColumn<int>("selLengthAfter");
    QTest::addColumn<Key>("outcome");

    // Every row that lets a minus in uses this Min; the rows with Min 0 or 5 show the minus
    // refused.
    const double negative = FloatEditRules::DefaultMin;
    QTest::newRow("digit into empty")
        << "" << 0 << 0 << QChar('5') << 2 << negative << "5" << 1 << 0 << Key::Inserted;
    // Trace: empty text, caret at 0, "," gives "0,0" with selection start 2 and length 1. The last
    // 0 is selected, so the next digit replaces it.
    QTest::newRow("separator into empty gives 0,0 with the last 0 selected")
        << "" << 0 << 0 << QChar(',') << 2 << negative << "0,0" << 2 << 1 << Key::Rewritten;
    QTest::newRow("separator over the whole selected text")
        << "12,50" << 0 << 5 << QChar(',') << 2 << negative << "0,0" << 2 << 1 << Key::Rewritten;
    QTest::newRow("minus into empty with a negative Min gives -0 with the 0 selected")
        << "" << 0 << 0 << QChar('-') << 2 << negative << "-0" << 1 << 1 << Key::Rewritten;
    // "-0" with the 0 selected (start 1, length 1): typing 7 replaces it and leaves the caret at
    // 2.
    QTest::newRow("digit over the selected 0 of -0")
        << "-0" << 1 << 1 << QChar('7') << 2 << negative << "-7" << 2 << 0 << Key::Inserted;
    QTest::newRow("minus with Min 0 is ignored")
        << "" << 0 << 0 << QChar('-') << 2 << 0.0 << "" << 0 << 0 << Key::Discarded;
    QTest::newRow("minus with a positive Min is ignored")
        << "12" << 0 << 0 << QChar('-') << 2 << 5.0 << "12" << 0 << 0 << Key::Discarded;
    QTest::newRow("minus at the front of a number")
        << "12" << 0 << 0 << QChar('-') << 2 << negative << "-12" << 1 << 0 << Key::Inserted;
    QTest::newRow("minus after the first character")
        << "12" << 1 << 0 << QChar('-') << 2 << negative << "12" << 1 << 0 << Key::Discarded;
    QTest::newRow("a second minus") << "-12" << 0 << 0 << QChar('-') << 2 << negative << "-12" << 0 << 0
                                    << Key::Discarded;
    // The minus replaces the selected minus, so the text is unchanged while the caret moves from 0
    // to 1.
    QTest::newRow("minus over a selected minus")
        << "-12" << 0 << 1 << QChar('-') << 2 << negative << "-12" << 1 << 0 << Key::Inserted;
    // Only the decimals are capped: at caret 4 a third decimal is refused, but the next row takes
    // a digit at caret 0 into the same "1,25".
    QTest::newRow("third decimal with Digits 2")
        << "1,25" << 4 << 0 << QChar('3') << 2 << negative << "1,25" << 4 << 0 << Key::Discarded;
    QTest::newRow("digit before the separator when the decimals are full")
        << "1,25" << 0 << 0 << QChar('3') << 2 << negative << "31,25" << 1 << 0 << Key::Inserted;
    QTest::newRow("decimal over a selected decimal")
        << "1,25" << 3 << 1 << QChar('9') << 2 << negative << "1,29" << 4 << 0 << Key::Inserted;
    QTest::newRow("separator with Digits 0")
        << "12" << 2 << 0 << QChar(',') << 0 << negative << "12" << 2 << 0 << Key::Discarded;
    // Three decimals would follow it: the separator cannot go in there.
    QTest::newRow("separator that would leave too many decimals")
        << "1234" << 1 << 0 << QChar(',') << 2 << negative << "1234" << 1 << 0 << Key::Discarded;
    QTest::newRow("a second separator")
        << "1,2" << 3 << 0 << QChar(',') << 2 << negative << "1,2" << 3 << 0 << Key::Discarded;
    // A separator replaces the selected separator, so the text stays "1,2" and the caret ends
    // after it at 2.
    QTest::newRow("separator over the selected separator")
        << "1,2" << 1 << 1 << QChar(',') << 2 << negative << "1,2" << 2 << 0 << Key::Inserted;
    QTest::newRow("a point is not this edit's separator")
        << "12" << 2 << 0 << QChar('.') << 2 << negative << "12" << 2 << 0 << Key::Discarded;
    QTest::newRow("letter") << "12" << 2 << 0 << QChar('a') << 2 << negative << "12" << 2 << 0
                            << Key::Discarded;
    QTest::newRow("blank") << "12" << 2 << 0 << QChar(' ') << 2 << negative << "12" << 2 << 0
                           << Key::Discarded;
    // QChar(8) is the backspace character, which the rules leave alone here.
    QTest::newRow("backspace takes its ordinary course")
        << "12" << 2 << 0 << QChar(8) << 2 << negative << "12" << 2 << 0 << Key::Ordinary;
}

void TestFloatEdit::keys()
{
    QFETCH(QString, before);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QChar, key);
    QFETCH(int, digits);
    QFETCH(double, min);
    QFETCH(QString, after);
    QFETCH(int, selStartAfter);
    QFETCH(int, selLengthAfter);
    QFETCH(Key, outcome);

    // The selection is set after the text, so its start and length refer to the text just given.
    FloatEditRules rules;
    rules.setDigits(digits);
    rules.setMin(min);
    rules.setText(before);
    rules.setSelection(selStart, selLength);
    QCOMPARE(rules.type(key), outcome);
    QCOMPARE(rules.text(), after);
    QCOMPARE(rules.selectionStart(), selStartAfter);
    QCOMPARE(rules.selectionLength(), selLengthAfter);
}

void TestFloatEdit::properties()
{
    // Collects every message the rules pass to the sink, so the checks can prove which messages
    // were told and which were not.
    QStringList told;
    FloatEditRules rules;
    rules.setMessageSink([&](const QString &m) { told << m; });

    // The stock message is never shown, even when a value is bounded.
    rules.setMax(100);
    // With Max 100, 250 is written as "100,00"; the two decimals come from the default Digits,
    // since none is set yet.
    rules.setValue(250);
    QCOMPARE(rules.text(), QStringLiteral("100,00"));
    QVERIFY(told.isEmpty());
    // 0 means no bound when a value is written.
    rules.setMax(0);
    rules.setMin(0);
    // With both bounds at 0, -3 is written as it is.
    rules.setValue(-3);
    QCOMPARE(rules.text(), QStringLiteral("-3,00"));
    rules.setMin(-10);
    rules.setMax(10);

    rules.setErrorMessage(QStringLiteral("Največ 10."));
    // 11 is above Max 10: the custom message is told once and the text is clamped to "10,00".
    rules.setValue(11);
    QCOMPARE(told, QStringList{QStringLiteral("Največ 10.")});
    QCOMPARE(rules.text(), QStringLiteral("10,00"));
    told.clear();

    // More decimals reformat the text; more than 18 are 18.
    rules.setDigits(4);
    QCOMPARE(rules.text(), QStringLiteral("10,0000"));
    // 40 decimals are capped, so digits() reads back 18.
    rules.setDigits(40);
    QCOMPARE(rules.digits(), 18);
    rules.setDigits(0);
    rules.setValue(2.5L);
    QCOMPARE(rules.text(), QStringLiteral("3")); // half away from zero, not to even

    // Min above Max and Max below Min are told and give way to the other bound.
    rules.setMax(3);
    rules.setMin(5);
    QCOMPARE(told, QStringList{FloatEditRules::minAboveMaxMessage()});
    QCOMPARE(double(rules.min()), 3.0);
    // Min -1 is accepted because it is below Max 3; Max -2 is then below Min and becomes -1.
    rules.setMin(-1);
    rules.setMax(-2);
    // Then the value, 3, is above the new Max: that is told too.
    QCOMPARE(told.mid(1), (QStringList{FloatEditRules::maxBelowMinMessage(), QStringLiteral("Največ 10.")}));
    QCOMPARE(double(rules.max()), -1.0);
    // Setting a bound to what it is already does nothing, not even reformat.
    told.clear();
    // A text that is not a number, so any reformatting by the unchanged bound would show.
    rules.setText(QStringLiteral("x"));
    rules.setMax(-1);
    QCOMPARE(rules.text(), QStringLiteral("x"));
    QVERIFY(told.isEmpty());
}

void TestFloatEdit::reading_data()
{
    // reading() bounds the rules to -50 and 100. Empty text, a lone minus and a lone comma read as
    // 0; text that does not convert reads as Min; numbers outside the bounds are clamped.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("number with the decimal comma") << "12,5" << 12.5;
    QTest::newRow("empty reads as 0") << "" << 0.0;
    QTest::newRow("minus alone reads as 0") << "-" << 0.0;
    QTest::newRow("separator alone reads as 0") << "," << 0.0;
    QTest::newRow("text that does not convert reads as Min") << "12a" << -50.0;
    QTest::newRow("below Min is raised to it") << "-80" << -50.0;
    QTest::newRow("above Max is lowered to it") << "900" << 100.0;
    // Only the comma is this edit's separator, so "1.5" does not convert and reads as Min, -50.
    QTest::newRow("a point does not convert") << "1.5" << -50.0;
}

void TestFloatEdit::reading()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    FloatEditRules rules;
    rules.setMin(-50);
    rules.setMax(100);
    rules.setText(text);
    QCOMPARE(double(rules.value()), value);
}

void TestFloatEdit::leaving_data()
{
    // entered is the text when the edit is entered and typed is the text before leaving. accepted
    // is what leave() returns, and after is the text it leaves behind.
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("emptyAllowed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("after");

    QTest::newRow("number reformatted with its decimals") << "1,00"
                                                          << "7,5" << false << true << "7,50";
    QTest::newRow("text that is not a number restores the entered value")
        << "1,00"
        << "12a" << false << false << "1,00";
    QTest::newRow("above Max restores the entered value") << "1,00"
                                                          << "101" << false << false << "1,00";
    QTest::newRow("empty text is not a number") << "1,00"
                                                << "" << false << false << "1,00";
    QTest::newRow("empty text may stay empty when the owner allows it") << "1,00"
                                                                        << "" << true << true << "";
    // "1 or 1=1" is not a number, so with empty allowed, refusing "12a" brings back an empty text
    // rather than the entered one.
    QTest::newRow("where empty is allowed, a text that was no number on entry comes back empty")
        << "1 or 1=1"
        << "12a" << true << false << "";
    // A trailing separator is accepted and filled out to the Digits: "3," becomes "3,00".
    QTest::newRow("separator at the end") << "1,00"
                                          << "3," << false << true << "3,00";
}

void TestFloatEdit::leaving()
{
    QFETCH(QString, entered);
    QFETCH(QString, typed);
    QFETCH(bool, emptyAllowed);
    QFETCH(bool, accepted);
    QFETCH(QString, after);
    QStringList told;
    FloatEditRules rules;
    rules.setMessageSink([&](const QString &m) { told << m; });
    // Max 100 is what makes the "101" row refuse.
    rules.setMax(100);
    rules.setEmptyAllowed(emptyAllowed);
    rules.setText(entered);
    // enter() must follow setText(entered); the rows expect a refused leave() to bring back the
    // text that was present at this point.
    rules.enter();
    rules.setText(typed);
    QCOMPARE(rules.leave(), accepted);
    QCOMPARE(rules.text(), after);
    // A refused leave selects the whole restored text, ready to be typed over.
    if (!accepted)
        QCOMPARE(rules.selectionLength(), int(after.size()));
    QVERIFY(told.isEmpty()); // the stock message is never shown
}

void TestFloatEdit::build(Form &form)
{
    auto *layout = new QVBoxLayout(&form.window);
    form.edit = new TFloatEdit(&form.window);
    form.next = new QLineEdit(&form.window);
    layout->addWidget(form.edit);
    layout->addWidget(form.next);
    form.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.window));
    form.window.activateWindow();
    form.edit->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(form.edit->hasFocus());
}

void TestFloatEdit::typedInTheWidget_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("afterLeaving");

    // Trace: "," gives "0,0" with the last 0 selected, 5 replaces it to give "0,5", and leaving
    // pads it to "0,50".
    QTest::newRow("separator first gives 0,0 and the next digit replaces the last 0") << ",5"
                                                                                      << "0,5"
                                                                                      << "0,50";
    QTest::newRow("minus first gives -0 and the next digit replaces the 0") << "-12"
                                                                            << "-12"
                                                                            << "-12,00";
    // Trace: 1 goes in; a and . are refused; 2 gives "12"; "," and then 3 and 4 give "12,34"; the
    // third decimal 5 is refused. Leaving keeps "12,34", which already has two decimals.
    QTest::newRow("letters, points and a third decimal are refused") << "1a.2,345"
                                                                     << "12,34"
                                                                     << "12,34";
    // The minus after the first character is refused, so "123" is left, and leaving reformats it
    // to "123,00".
    QTest::newRow("minus inside a number is refused") << "12-3"
                                                      << "123"
                                                      << "123,00";
}

void TestFloatEdit::typedInTheWidget()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, afterLeaving);
    Form form;
    build(form);
    QList<QChar> notified;
    // Records each character the widget reports through keyTyped.
    connect(form.edit, &TFloatEdit::keyTyped, [&](QChar c) { notified << c; });
    QTest::keyClicks(form.edit, typed);
    QCOMPARE(form.edit->text(), shown);
    // The refused characters were still announced.
    QCOMPARE(notified.size(), typed.size());
    QTest::keyClick(form.edit, Qt::Key_Tab);
    // Polled because the focus change arrives through the event loop.
    QTRY_VERIFY(form.next->hasFocus());
    QCOMPARE(form.edit->text(), afterLeaving);
    QVERIFY(DialogHook::shown().isEmpty());
}

void TestFloatEdit::widgetRefusesBadTextOnLeaving()
{
    Form form;
    form.edit = nullptr;
    build(form);
    // The custom message is the one the refusal is expected to show, in a single box.
    form.edit->setErrorMessage(QStringLiteral("Vpišite število."));
    form.edit->setValue(4);
    // Entered again so that 4 is what it had when it got the focus.
    form.next->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(form.next->hasFocus());
    form.edit->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(form.edit->hasFocus());
    // Pasted text is not filtered by key: the leaving check catches it.
    form.edit->setText(QStringLiteral("12a"));
    QTest::keyClick(form.edit, Qt::Key_Tab);
    // The refusal takes the focus back, restores "4,00" and selects all of it.
    QTRY_VERIFY(form.edit->hasFocus());
    QCOMPARE(form.edit->text(), QStringLiteral("4,00"));
    QCOMPARE(form.edit->selectedText(), QStringLiteral("4,00"));
    QCOMPARE(DialogHook::shown().size(), 1);
    QCOMPARE(DialogHook::shown().front().text, QStringLiteral("Vpišite število."));
}

void TestFloatEdit::escapeBringsBackTheEnteredValue()
{
    Form form;
    build(form);
    form.edit->setValue(4);
    form.next->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(form.next->hasFocus());
    form.edit->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(form.edit->hasFocus());
    QTest::keyClick(form.edit, Qt::Key_End);
    // Trace: End puts the caret after "4,00"; three backspaces leave "4", and 9 gives "49".
    QTest::keyClicks(form.edit, QStringLiteral("\b\b\b9"));
    QCOMPARE(form.edit->text(), QStringLiteral("49"));
    // Escape brings back the text from when the edit was entered, fully selected.
    QTest::keyClick(form.edit, Qt::Key_Escape);
    QCOMPARE(form.edit->text(), QStringLiteral("4,00"));
    QCOMPARE(form.edit->selectedText(), QStringLiteral("4,00"));
}

QTEST_MAIN(TestFloatEdit)
#include "tst_floatedit.moc"
