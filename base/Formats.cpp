/*
 * Turns numbers and date-times into display text for stored format strings, and reads the short
 * date back. formatFloat splits a number format into sections and picks one by the value's sign.
 * applySection reads that section's placeholders into a NumberLayout that fixedDigits fills
 * through layOut, and the sign is added afterwards. formatDateTime reads runs of equal letters.
 */
#include "base/Formats.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace Formats {

namespace {
// Splits at ';' outside quotes, keeping the quote characters for applySection; "0;'a;b'" gives "0"
// and "'a;b'". There is always at least one section.
QStringList splitSections(const QString &format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        if (c == QLatin1Char(';')) {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    sections.append(current);
    return sections;
}

QString applySection(const QString &section, double value)
{
    // Literal text before the first and after the last placeholder.
    QString prefix, suffix;
    // minInt counts '0' before the point, maxDec every placeholder after it, and minDec the place
    // of the last '0' after it.
    int minInt = 0, minDec = 0, maxDec = 0;
    bool thousands = false, seenPoint = false, seenPlaceholder = false;
    QChar quote;
    QString pendingLiteral;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                pendingLiteral += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!seenPlaceholder)
                prefix = pendingLiteral;
            // pendingLiteral restarts at each placeholder, so only the text before the first
            // placeholder and after the last one is kept.
            pendingLiteral.clear();
            seenPlaceholder = true;
            if (seenPoint) {
                ++maxDec;
                if (c == QLatin1Char('0'))
                    minDec = maxDec;
            } else if (c == QLatin1Char('0')) {
                ++minInt;
            }
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            if (!seenPlaceholder) {
                prefix = pendingLiteral;
                pendingLiteral.clear();
                seenPlaceholder = true;
            }
        } else if (c == QLatin1Char(',') && !seenPoint) {
            thousands = true;
        } else {
            pendingLiteral += c;
        }
    }
    if (!seenPlaceholder)
        return pendingLiteral; // a section of text only
    // Example "#,##0.0#" with 1234.5: minInt 1, maxDec 2, minDec 1 and grouping, so the digits
    // "1234.50" become "1.234,5".
    suffix = pendingLiteral;

    NumberLayout layout;
    layout.decimals = maxDec;
    layout.minDecimals = minDec;
    layout.minWholeDigits = minInt;
    if (thousands)
        layout.thousands = QStringLiteral(".");
    const QString number = fixedDigits(value, layout);
    return prefix + number + suffix;
}
} // namespace

namespace {
// The digits of |value| in the layout; shown tells whether one of them is
// not 0 (the separators may be any text, digits too).
QString layOut(double value, const NumberLayout &layout, bool *shown)
{
    const QString digits = QString::number(std::fabs(value), 'f', layout.decimals);
    *shown = std::any_of(digits.cbegin(), digits.cend(),
                         [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    QString fraction = digits.section(QLatin1Char('.'), 1, 1);
    // Zeros are trimmed only from the fraction's end and never below minDecimals: "2.50" keeps
    // "2.5" with minDecimals 1 and stays "2.50" with -1.
    if (layout.minDecimals >= 0) {
        while (fraction.size() > layout.minDecimals && fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
    }
    // With minWholeDigits 0 a lone 0 disappears: 0.5 in "#.0" writes ",5".
    if (whole == QLatin1String("0") && layout.minWholeDigits == 0)
        whole.clear();
    while (whole.size() < layout.minWholeDigits)
        whole.prepend(QLatin1Char('0'));
    if (!layout.thousands.isEmpty()) {
        // Groups are inserted from the right: "1234567" takes the separator at index 4, then at
        // index 1, giving "1.234.567".
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, layout.thousands);
    }
    return fraction.isEmpty() ? whole : whole + layout.decimal + fraction;
}
} // namespace

QString fixedDigits(double value, const NumberLayout &layout)
{
    bool shown = false;
    return layOut(value, layout, &shown);
}

QString fixedNumber(double value, const NumberLayout &layout)
{
    bool shown = false;
    const QString text = layOut(value, layout, &shown);
    // The sign follows the rounded digits: -0.004 with two decimals writes "0,00" without a minus.
    return value < 0 && shown ? QLatin1Char('-') + text : text;
}

QString formatFloat(const QString &format, double value)
{
    if (format.isEmpty())
        return floatToText(value);
    const QStringList sections = splitSections(format);
    // The zero section needs three sections with a non-empty third. The negative section gets no
    // minus, since fixedDigits writes the absolute value, so its own text has to show the sign.
    if (value == 0 && sections.size() >= 3 && !sections.at(2).isEmpty())
        return applySection(sections.at(2), value);
    if (value < 0 && sections.size() >= 2 && !sections.at(1).isEmpty())
        return applySection(sections.at(1), value);
    const QString text = applySection(sections.at(0), value);
    // A negative value that does not round to zero keeps its sign.
    if (value < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        return QLatin1Char('-') + text;
    return text;
}

QString floatToText(double value)
{
    // 'g' with 15 digits drops trailing zeros and uses exponent form for very large or small
    // values; 1e20 gives "1e+20".
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString formatDateTime(const QString &format, const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    QString out;
    const QString f = format;
    bool lastWasHour = false;
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f.at(i).toLower();
        qsizetype run = 1;
        while (i + run < f.size() && f.at(i + run).toLower() == c)
            ++run;
        const auto num = [](int v, qsizetype width) {
            return QStringLiteral("%1").arg(v, int(width), 10, QLatin1Char('0'));
        };
        if (c == QLatin1Char('y')) {
            out += run >= 3 ? num(value.date().year(), 4) : num(value.date().year() % 100, 2);
            lastWasHour = false;
        } else if (c == QLatin1Char('m')) {
            // m is the minute only after an h field; literals, n, s and z in between keep that, so
            // "hh:mm" writes minutes, while y, m and d clear it.
            const int v = lastWasHour ? value.time().minute() : value.date().month();
            // Width 1 writes no leading zero: minute 5 is "5" for "n" and "05" for "nn".
            out += num(v, run >= 2 ? 2 : 1);
            lastWasHour = false;
        } else if (c == QLatin1Char('d')) {
            out += num(value.date().day(), run >= 2 ? 2 : 1);
            lastWasHour = false;
        } else if (c == QLatin1Char('h')) {
            out += num(value.time().hour(), run >= 2 ? 2 : 1);
            lastWasHour = true;
        } else if (c == QLatin1Char('n')) {
            out += num(value.time().minute(), run >= 2 ? 2 : 1);
        } else if (c == QLatin1Char('s')) {
            out += num(value.time().second(), run >= 2 ? 2 : 1);
        } else if (c == QLatin1Char('z')) {
            // z writes the milliseconds in three digits, once per run, whatever the run's length.
            out += num(value.time().msec(), 3);
        } else {
            out += QString(run, f.at(i));
            i += run;
            continue;
        }
        i += run;
    }
    return out;
}

QString shortDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("d.M.yyyy")) : QString();
}

QString dateTimeToText(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    if (value.time() == QTime(0, 0))
        return shortDate(value.date());
    return shortDate(value.date()) + QLatin1Char(' ') + value.time().toString(QStringLiteral("H:mm:ss"));
}

QDate readShortDate(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})\\.\\s*(\\d{1,2})\\.\\s*(\\d{1,4})\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).toInt();
    // A year of one or two digits gets a century: below 50 the 2000s, so "49" is 2049 and "50" is
    // 1950. A day or month out of range gives an invalid date.
    if (m.captured(3).size() <= 2)
        year += year < 50 ? 2000 : 1900;
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

} // namespace Formats
