/*
 * Implements the numeric edit's rules on a text and selection it keeps itself. Each typed
 * character is checked against the sign, the separator and the number of decimals before it goes
 * in, and values are clamped to the range and formatted with the fixed decimals. enter() must run
 * before leave() or Escape, since both fall back on the value it remembered. setDigits, setMin and
 * setMax read the current value under the old setting and write it back under the new one.
 */
#include "controls/FloatEditRules.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

FloatEditRules::FloatEditRules(QChar decimalSeparator) : m_separator(decimalSeparator) {}

void FloatEditRules::tell(const QString &message) const
{
    // Messages are dropped when no sink is set.
    if (m_sink)
        m_sink(message);
}

void FloatEditRules::tellError() const
{
    // The stock text is never shown: an owner that wants a message sets its own.
    if (m_errorMessage != defaultErrorMessage())
        tell(m_errorMessage);
}

void FloatEditRules::setText(const QString &text)
{
    m_text = text;
    // Puts the caret after the last character with nothing selected, as after typing.
    m_selStart = int(text.size());
    m_selLength = 0;
}

void FloatEditRules::setSelection(int start, int length)
{
    const int size = int(m_text.size());
    // Both values are clamped so the selection always lies within the text: with 4 characters,
    // start 6 and length 3 become start 4 and length 0.
    m_selStart = std::clamp(start, 0, size);
    m_selLength = std::clamp(length, 0, size - m_selStart);
}

std::optional<long double> FloatEditRules::convert(const QString &text) const
{
    const QString sep = QRegularExpression::escape(QString(m_separator));
    // Accepts an optional sign and digits with the separator before, after or between them, such
    // as "12", "12," or ",5", with spaces around; a lone sign or separator does not match. The
    // separator is escaped so that a '.' is not read as any character.
    const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(%1\\d*)?|%1\\d+)\\s*$").arg(sep));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    QString plain = text.trimmed();
    plain.replace(m_separator, QLatin1Char('.'));
    // The separator becomes '.' so that strtold reads the decimals.
    return std::strtold(plain.toLatin1().constData(), nullptr);
}

QString FloatEditRules::format(long double value) const
{
    // At most 18 significant digits, as the value's precision allows.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.17Le", value);
    long double rounded = std::strtold(buffer, nullptr);
    // Halves round away from zero, as people count, not to even as printf does.
    const long double scale = std::pow(10.0L, m_digits);
    // The rounding works on the value times 10^digits; from 1e18 up, no fraction is left to round,
    // and printf formats the value as it is.
    if (std::fabs(rounded * scale) < 1e18L)
        rounded = std::round(rounded * scale) / scale;
    rounded += 0.0L; // no "-0"
    std::snprintf(buffer, sizeof buffer, "%.*Lf", m_digits, rounded);
    QString text = QString::fromLatin1(buffer);
    // A minus left before all-zero digits is dropped as well, so "-0,00" shows as "0,00".
    if (text.startsWith(QLatin1Char('-')) && !text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        text.remove(0, 1);
    return text.replace(QLatin1Char('.'), m_separator);
}

long double FloatEditRules::value() const
{
    long double result = 0;
    // An empty text, a lone "-" or a lone separator (states that typing passes through) count as
    // 0, and a text that is no number counts as the minimum. The result is then clamped, so with
    // min 5 an empty text gives 5.
    if (!(m_text.isEmpty() || m_text == QLatin1String("-") || m_text == QString(m_separator)))
        result = convert(m_text).value_or(m_min);
    return std::min(std::max(result, m_min), m_max);
}

void FloatEditRules::setValue(long double value)
{
    // An out-of-range value is pulled to the bound after the error message, and the text is
    // rewritten with the current decimals.
    if (value > m_max && m_max != 0) {
        tellError();
        value = m_max;
    } else if (value < m_min && m_min != 0) {
        tellError();
        value = m_min;
    }
    setText(format(value));
}

void FloatEditRules::setDigits(int digits)
{
    // The count is kept within 0..MaxDigits, so -1 becomes 0 and 25 becomes 18.
    digits = std::clamp(digits, 0, MaxDigits);
    if (digits == m_digits)
        return;
    // The value is read under the old decimal count and written back under the new one, so 1,25
    // becomes 1,3 when digits goes from 2 to 1.
    const long double current = value();
    m_digits = digits;
    setValue(current);
}

void FloatEditRules::setMin(long double min)
{
    if (min == m_min)
        return;
    // A minimum above the maximum is lowered to it after the message, so min stays at or below
    // max.
    if (min > m_max) {
        tell(minAboveMaxMessage());
        min = m_max;
    }
    const long double current = value();
    m_min = min;
    setValue(current);
}

void FloatEditRules::setMax(long double max)
{
    if (max == m_max)
        return;
    if (max < m_min) {
        tell(maxBelowMinMessage());
        max = m_min;
    }
    const long double current = value();
    m_max = max;
    setValue(current);
}

void FloatEditRules::enter()
{
    // Otherwise value() is remembered, which is clamped, and is 0 or the minimum for a text that
    // is no number.
    if (m_emptyAllowed && !convert(m_text))
        m_remembered.reset();
    else
        m_remembered = value();
}

void FloatEditRules::restore()
{
    // With nothing remembered, the text goes back to empty.
    if (m_remembered)
        setValue(*m_remembered);
    else
        m_text.clear();
    selectAll();
}

bool FloatEditRules::leave()
{
    // A text of spaces only counts as empty and is cleared.
    if (m_emptyAllowed && m_text.trimmed().isEmpty()) {
        m_text.clear();
        return true;
    }
    const std::optional<long double> number = convert(m_text);
    // A number outside the range is refused here, not clamped.
    if (!number || *number < m_min || *number > m_max) {
        tellError();
        restore();
        return false;
    }
    // Reformatting first rounds the text to the fixed decimals; setValue then writes it once more
    // through the range check.
    setText(format(*number));
    setValue(convert(m_text).value_or(0));
    return true;
}

FloatEditRules::Key FloatEditRules::type(QChar c)
{
    // Escape (27) brings back the remembered value; other control characters, Backspace and Return
    // among them, are left to the control.
    if (c.unicode() == 27) {
        restore();
        return Key::Ordinary;
    }
    if (c.unicode() < 32)
        return Key::Ordinary;
    const QChar minus = QLatin1Char('-');
    if (!c.isDigit() && c != m_separator && c != minus)
        return Key::Discarded;
    // Digits other than 0-9 (Arabic-Indic and the like) are not numbers here.
    if (c.isDigit() && (c < QLatin1Char('0') || c > QLatin1Char('9')))
        return Key::Discarded;

    // The checks run on the text as it would be with the selection removed, so a selected
    // separator or minus can be typed over.
    const QString rest = QString(m_text).remove(m_selStart, m_selLength);
    if (c == m_separator && rest.contains(m_separator))
        return Key::Discarded;
    // A minus is refused when the range has no negative numbers or the text already has one.
    if (c == minus && (rest.contains(minus) || !(m_min < 0)))
        return Key::Discarded;

    const QString next = QString(rest).insert(m_selStart, c);
    const qsizetype separator = next.indexOf(m_separator);
    if (c == m_separator && m_digits == 0)
        return Key::Discarded;
    // A character that would leave more decimals than allowed is refused: with 2 digits, typing 4
    // after "12,3" gives "12,34" and passes, and a further 5 is refused.
    if (separator >= 0 && next.size() - separator - 1 > m_digits)
        return Key::Discarded;
    // A minus goes only at the start.
    if (c == minus && !next.startsWith(minus))
        return Key::Discarded;

    // A separator typed into an empty text becomes "0,0" with the last 0 selected, so the next
    // digit replaces it; a lone minus becomes "-0" in the same way.
    if (next == QString(m_separator)) {
        m_text = QStringLiteral("0") + m_separator + QStringLiteral("0");
        setSelection(2, 1);
        return Key::Rewritten;
    }
    if (next == QString(minus)) {
        m_text = QStringLiteral("-0");
        setSelection(1, 1);
        return Key::Rewritten;
    }
    m_text = next;
    setSelection(m_selStart + 1, 0);
    return Key::Inserted;
}
