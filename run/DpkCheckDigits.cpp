/*
 * Derives two check digits from a control value: any part from a slash on is cut off and the rest
 * is padded to seven digits, a 3-7-1 weighted sum modulo 10 over a fixed prefix and those digits
 * gives the first, and a sum with weights 2 to 7 from the right, modulo 11, over the digits and
 * the first gives the second.
 */
#include "run/DpkCheckDigits.h"

#include "base/Errors.h"

namespace {
int digitOf(QChar c)
{
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        throw EConvertError(QStringLiteral("'%1' ni veljavno celo število.").arg(c));
    return c.unicode() - '0';
}
} // namespace

QString DpkCheckDigits(const QString &controlValue)
{
    QString value = controlValue;
    const qsizetype slash = value.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        value.truncate(slash);
    // A blank value or "00000" gets two spaces instead of digits.
    if (value.trimmed().isEmpty() || value.trimmed() == QLatin1String("00000"))
        return QStringLiteral("  ");
    // A longer value keeps only its last seven characters: the key format has room for seven.
    const QString s = (QStringLiteral("0000000") + value).right(7).trimmed();

    const QString firstDigits = QStringLiteral("9002") + s;
    static constexpr int firstWeights[] = {3, 7, 1};
    int sum = 0;
    for (qsizetype i = 0; i < firstDigits.size(); ++i)
        sum += digitOf(firstDigits.at(i)) * firstWeights[i % 3];
    // For "123": 90020000123 weighs to 61, so the first digit is 9; 00001239 read from the right
    // weighs to 40, 40 mod 11 is 7, so the second is 4 and the result is "94".
    const int first = sum % 10 == 0 ? 0 : 10 - sum % 10;

    const QString secondDigits = s + QString::number(first);
    sum = 0;
    for (qsizetype k = 0; k < secondDigits.size(); ++k)
        sum += digitOf(secondDigits.at(secondDigits.size() - 1 - k)) * int(2 + k % 6);
    const int r = sum % 11;
    const int second = r <= 1 ? 0 : 11 - r;
    return QString::number(first) + QString::number(second);
}
