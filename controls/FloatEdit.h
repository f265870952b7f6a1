#pragma once

#include "controls/FloatEditRules.h"

#include <QLineEdit>
#include <QStringList>

// A single-line edit for a signed decimal number with a fixed number of
// decimals, kept within a range (FloatEditRules). Characters that could not
// make such a number are refused as they are typed; a text that is not a
// number when the edit is left brings back the value it had on entry and
// keeps the focus.
class TFloatEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TFloatEdit(QWidget *parent = nullptr, QChar decimalSeparator = QLatin1Char(','));

    int Digits() const { return m_rules.digits(); }
    void setDigits(int digits);
    long double Value();
    void setValue(long double value);
    long double Min() const { return m_rules.min(); }
    void setMin(long double min);
    long double Max() const { return m_rules.max(); }
    void setMax(long double max);
    QString ErrorMessage() const { return m_rules.errorMessage(); }
    void setErrorMessage(const QString &text) { m_rules.setErrorMessage(text); }
    void setEmptyAllowed(bool allowed) { m_rules.setEmptyAllowed(allowed); }
    QChar decimalSeparator() const { return m_rules.decimalSeparator(); }

signals:
    // Every typed character, also those the edit then refuses.
    void keyTyped(QChar character);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void takeState();
    void showState();
    void refuse();
    // Shows what the rules had to say.
    void tell();

    FloatEditRules m_rules;
    QStringList m_messages;
    bool m_refusing = false;
};
