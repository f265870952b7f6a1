/*
 * Builds literal text for SQL statements and report formulas: dates and timestamps in the DB2 or
 * Oracle form, numbers with four decimals, escaped strings, and dates put into text through %..%
 * macros. The one-argument overloads take the dialect from HostContext; any dialect other than
 * exactly "DB2", including an empty one, gets the Oracle TO_DATE form.
 */
#include "base/SqlLiterals.h"

#include "base/Errors.h"
#include "base/Formats.h"
#include "base/HostContext.h"

namespace {
QString currentDialect()
{
    return HostContext::currentDialect();
}

// Pads to at least two digits with zeros, e.g. 5 gives "05"; wider numbers such as 2004 are kept
// whole.
QString two(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Month first, then day, then the year padded to four digits: 7 May 2004 gives "05/07/2004".
QString usDate(const QDate &d)
{
    return two(d.month()) + QLatin1Char('/') + two(d.day()) + QLatin1Char('/') +
           QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
}
} // namespace

QString SqlDate(const QDate &date)
{
    return SqlDate(date, currentDialect());
}

QString SqlDate(const QDate &date, const QString &dialect)
{
    // DB2 takes the quoted text '05/07/2004'; every other dialect gets
    // TO_DATE('05/07/2004','mm/dd/yyyy').
    if (dialect == QLatin1String("DB2"))
        return QLatin1Char('\'') + usDate(date) + QLatin1Char('\'');
    return QStringLiteral("TO_DATE('") + usDate(date) + QStringLiteral("','mm/dd/yyyy')");
}

QString SqlDateTime(const QDateTime &value)
{
    return SqlDateTime(value, currentDialect());
}

QString SqlDateTime(const QDateTime &value, const QString &dialect)
{
    const QDate d = value.date();
    const QTime t = value.time();
    if (dialect == QLatin1String("DB2"))
        return QLatin1Char('\'') + QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')) +
               QLatin1Char('-') + two(d.month()) + QLatin1Char('-') + two(d.day()) + QLatin1Char('-') +
               two(t.hour()) + QLatin1Char('.') + two(t.minute()) + QLatin1Char('.') + two(t.second()) +
               QLatin1Char('.') + QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) +
               QLatin1Char('\'');
    return QStringLiteral("TO_DATE('") + usDate(d) + QLatin1Char(' ') + two(t.hour()) + QLatin1Char(':') +
           two(t.minute()) + QLatin1Char(':') + two(t.second()) +
           QStringLiteral("','mm/dd/yyyy hh24:mi:ss')");
}

QString SqlDateFromText(const QString &text)
{
    return SqlDateFromText(text, currentDialect());
}

QString SqlDateFromText(const QString &text, const QString &dialect)
{
    // The text must parse in the short date form; otherwise an EConvertError naming the text is
    // thrown and no literal is built.
    const QDate date = Formats::readShortDate(text);
    if (!date.isValid())
        throw EConvertError(QStringLiteral("'%1' ni veljaven datum").arg(text));
    return SqlDate(date, dialect);
}

QString FormulaDate(const QDate &date)
{
    // Year padded to four digits, month and day to two, e.g. Date(2004,05,07).
    return QStringLiteral("Date(") + QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')) +
           QLatin1Char(',') + two(date.month()) + QLatin1Char(',') + two(date.day()) + QLatin1Char(')');
}

QString LinesToFormula(const QStringList &lines)
{
    QStringList quoted;
    // Each line is wrapped in apostrophes as it stands, without doubling apostrophes inside it.
    for (const QString &line : lines)
        quoted.append(QLatin1Char('\'') + line + QLatin1Char('\''));
    return quoted.join(QStringLiteral("+Chr(13)+"));
}

QString FloatToSql(double value)
{
    // Always four decimals with a '.' separator, e.g. 1234.5 gives "1234.5000".
    return QString::number(value, 'f', 4);
}

QString DoubleQuotes(const QString &text)
{
    QString out = text;
    // Both kinds of quote are doubled, e.g. O'Neil "x" becomes O''Neil ""x"".
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return out;
}

QString JoinQuoted(const QStringList &lines)
{
    QString out;
    // The escaped lines are joined with no separator between them.
    for (const QString &line : lines)
        out += DoubleQuotes(line);
    return out;
}

QString ExpandDateMacros(const QString &text, const QDate &date)
{
    QString out = text;
    // For 7 May 2004: %YY% gives "04", %YYYY% "2004", %MM% "05", %M% "5", %DD% "07" and %D% "7".
    out.replace(QStringLiteral("%YY%"), two(date.year() % 100), Qt::CaseInsensitive);
    out.replace(QStringLiteral("%YYYY%"), QString::number(date.year()), Qt::CaseInsensitive);
    out.replace(QStringLiteral("%MM%"), two(date.month()), Qt::CaseInsensitive);
    out.replace(QStringLiteral("%M%"), QString::number(date.month()), Qt::CaseInsensitive);
    out.replace(QStringLiteral("%DD%"), two(date.day()), Qt::CaseInsensitive);
    out.replace(QStringLiteral("%D%"), QString::number(date.day()), Qt::CaseInsensitive);
    return out;
}

QString SqlEscape(const QString &text)
{
    // Only apostrophes are doubled; double quotes are left as they are.
    return QString(text).replace(QLatin1Char('\''), QStringLiteral("''"));
}
