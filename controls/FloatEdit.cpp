/*
 * The widget holds no number rules of its own. Each operation first copies the text and selection
 * into m_rules (takeState), lets the rules act, then copies their text and selection back
 * (showState). Messages from the rules are collected rather than shown, and tell() shows them only
 * after the widget is consistent again. Leaving with a value the rules reject restores their text;
 * once the focus change is over, it shows the messages and takes the focus back.
 */
#include "controls/FloatEdit.h"

#include "dialogs/MessageDialog.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include <utility>

TFloatEdit::TFloatEdit(QWidget *parent, QChar decimalSeparator) : QLineEdit(parent), m_rules(decimalSeparator)
{
    // Collecting the messages keeps a message box from opening in the middle of a rules operation.
    m_rules.setMessageSink([this](const QString &message) { m_messages << message; });
}

void TFloatEdit::tell()
{
    // The list is emptied before anything is shown, so messages arriving while a box is open are
    // kept for the next tell().
    const QStringList messages = std::exchange(m_messages, {});
    for (const QString &message : messages)
        ShowError(message);
}

void TFloatEdit::takeState()
{
    m_rules.setText(text());
    if (hasSelectedText())
        m_rules.setSelection(selectionStart(), int(selectedText().size()));
    else
        m_rules.setSelection(cursorPosition(), 0);
}

void TFloatEdit::showState()
{
    setText(m_rules.text());
    if (m_rules.selectionLength() > 0)
        setSelection(m_rules.selectionStart(), m_rules.selectionLength());
    else
        setCursorPosition(m_rules.selectionStart());
}

void TFloatEdit::setDigits(int digits)
{
    takeState();
    const QString before = text();
    m_rules.setDigits(digits);
    // The text is written back only when the rules changed it, because setText would otherwise
    // lose the cursor and the undo history for nothing.
    if (m_rules.text() != before)
        showState();
    tell();
}

long double TFloatEdit::Value()
{
    takeState();
    return m_rules.value();
}

void TFloatEdit::setValue(long double value)
{
    takeState();
    m_rules.setValue(value);
    showState();
    tell();
}

void TFloatEdit::setMin(long double min)
{
    takeState();
    const QString before = text();
    m_rules.setMin(min);
    if (m_rules.text() != before)
        showState();
    tell();
}

void TFloatEdit::setMax(long double max)
{
    takeState();
    const QString before = text();
    m_rules.setMax(max);
    if (m_rules.text() != before)
        showState();
    tell();
}

void TFloatEdit::focusInEvent(QFocusEvent *event)
{
    // When the focus is given back after a refusal, enter() is not run a second time.
    if (!m_refusing) {
        takeState();
        m_rules.enter();
    }
    QLineEdit::focusInEvent(event);
}

void TFloatEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A message box or another window taking the focus is no leaving; nor is
    // the focus going away while a refusal gives it back.
    const Qt::FocusReason reason = event->reason();
    if (m_refusing || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    takeState();
    // An accepted value replaces the text only when the rules reformatted it.
    if (m_rules.leave()) {
        if (m_rules.text() != text())
            setText(m_rules.text());
        return;
    }
    showState();
    // The message after the focus change is complete: a box opened in the
    // middle of a mouse press would let the pressed button fire as well.
    QTimer::singleShot(0, this, &TFloatEdit::refuse);
}

void TFloatEdit::refuse()
{
    // Set before the box opens, so the focus leaving for the box and coming back passes through
    // both focus handlers unchecked.
    m_refusing = true;
    tell();
    if (!isVisible()) {
        m_refusing = false;
        return;
    }
    setFocus(Qt::OtherFocusReason);
    selectAll();
    m_refusing = false;
}

void TFloatEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Multi-character input and Ctrl or Alt combinations bypass the rules and go straight to
    // QLineEdit.
    if (typed.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar c = typed.front();
    emit keyTyped(c);
    takeState();
    switch (m_rules.type(c)) {
    case FloatEditRules::Key::Ordinary:
        // Escape (27) first restores the rules' text, then QLineEdit handles the key.
        if (c.unicode() == 27)
            showState();
        QLineEdit::keyPressEvent(event);
        break;
    case FloatEditRules::Key::Inserted:
        QLineEdit::keyPressEvent(event);
        break;
    case FloatEditRules::Key::Discarded:
        event->accept();
        break;
    case FloatEditRules::Key::Rewritten:
        // The rules have already produced the new text, so the widget shows it and swallows the
        // key.
        showState();
        event->accept();
        break;
    }
}
