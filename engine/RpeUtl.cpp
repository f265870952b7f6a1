/*
 * Converts between the report engine's records and the texts users and settings files hold.
 * Section codes are built from an area table, a group number and a letter index, and turned back
 * into names such as "GH2b". Value records are parsed from and written to text by value type, with
 * dates as comma-separated numbers, times with colons and numbers written with a decimal comma.
 * The rest are small text helpers used by these conversions and elsewhere: number tests, token
 * splitting, error texts, alias folders, line breaks, temp folder and twip conversion.
 */
#include "engine/RpeUtl.h"

#include "base/IniFile.h"
#include "base/ProgramFolder.h"
#include "data/Database.h"
#include "engine/RpeDynamic.h"
#include "engine/RpeLibraryFile.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <cstring>
#include <limits>

namespace RpeUtl {

// The area names and base codes are parallel: the name at each index belongs to the base code at
// the same index.
const char *const AreaNames[7] = {"RH", "PH", "GH", "D", "GF", "PF", "RF"};
const int AreaBaseCodes[7] = {1000, 2000, 3000, 4000, 5000, 7000, 8000};
// A section's letter index is its position here, 0 to 39; StrToSectionCode multiplies it by 25.
const char *const SectionLetters[40] = {"a",  "b",  "c",  "d",  "e",  "f",  "g",  "h",  "i",  "j",
                                        "k",  "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",
                                        "u",  "v",  "w",  "x",  "y",  "z",  "aa", "ab", "ac", "ad",
                                        "ae", "af", "ag", "ah", "ai", "aj", "ak", "al", "am", "an"};
const char *const DefaultStringValue = "Value";

namespace {

// The characters a numeric text may hold; decimal marks are allowed only by IsFloatText.
bool isNumericChar(QChar c)
{
    return c.isDigit() || c == QLatin1Char('$') || c == QLatin1Char('(') || c == QLatin1Char(')') ||
           c == QLatin1Char('-');
}

// The value of a text that passed IsNumeric or IsFloatText: currency signs
// dropped, either decimal mark accepted. Brackets around the number are the
// accounting form of a negative amount, "(5)" = -5; a bracket anywhere else
// makes no number.
bool numberOf(const QString &s, double &value)
{
    // For example "($1,5)": the dollar sign goes, the brackets make it negative, the comma becomes
    // a point, giving -1.5. A comma is always a decimal mark, so "1,234" reads as 1.234.
    QString t = s.trimmed();
    RemoveChar(t, QLatin1Char('$'));
    t = t.trimmed();
    bool negative = false;
    if (t.size() >= 2 && t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    if (t.contains(QLatin1Char('(')) || t.contains(QLatin1Char(')')))
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = t.toDouble(&ok);
    if (negative)
        value = -value;
    // Infinite and NaN results count as failures.
    return ok && std::isfinite(value);
}

// A number as the user's side reads it: the system's decimal comma.
QString userNumber(double value, char format, int precision)
{
    // For example 1.5 with 'f' and 2 becomes "1,50".
    QString text = QString::number(value, format, precision);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// A numeric part of a date, time or integer value; numbers outside 16 bits
// are refused rather than wrapped.
bool int16Of(const QString &s, int16_t &value)
{
    if (!IsNumeric(s))
        return false;
    double d = 0;
    // IsNumeric already refuses decimal marks, and the range test keeps values within -32768 to
    // 32767, so "40000" fails instead of wrapping.
    if (!numberOf(s, d) || d != std::floor(d) || d < std::numeric_limits<int16_t>::min() ||
        d > std::numeric_limits<int16_t>::max())
        return false;
    value = int16_t(d);
    return true;
}

bool int32Of(const QString &s, int64_t minimum, int64_t maximum, int64_t &value)
{
    if (!IsNumeric(s))
        return false;
    double d = 0;
    // The limits are passed as 64-bit values so a caller can accept the whole unsigned 32-bit
    // range.
    if (!numberOf(s, d) || d != std::floor(d) || d < double(minimum) || d > double(maximum))
        return false;
    value = int64_t(d);
    return true;
}

// At most 255 bytes of UTF-8, not cutting a character in two.
void copyString(char (&target)[256], const QString &text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() > 255) {
        qsizetype n = 255;
        // If the first byte cut off is a continuation byte, the cut moves back to its lead byte.
        // With 254 ASCII bytes followed by a two-byte character, the cut lands at 254 and the
        // whole character goes.
        while (n > 0 && (uchar(bytes[n]) & 0xC0) == 0x80)
            --n;
        bytes.truncate(n);
    }
    // At most 255 bytes are copied, so the last byte stays NUL.
    std::memset(target, 0, sizeof target);
    std::memcpy(target, bytes.constData(), size_t(bytes.size()));
}

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString dateText(int year, int month, int day)
{
    // Year padded to four digits, month and day to two, with commas between.
    return QStringLiteral("%1,%2,%3").arg(year, 4, 10, QLatin1Char('0')).arg(two(month), two(day));
}

QString timeText(int hour, int minute, int second)
{
    return two(hour) + QLatin1Char(':') + two(minute) + QLatin1Char(':') + two(second);
}

} // namespace

bool IsBlank(const QString &s)
{
    return s.trimmed().isEmpty();
}

bool IsNumeric(const QString &s)
{
    const QString t = s.trimmed();
    bool digit = false;
    for (QChar c : t) {
        if (!isNumericChar(c))
            return false;
        digit = digit || c.isDigit();
    }
    return digit;
}

bool IsFloatText(const QString &s)
{
    const QString t = s.trimmed();
    bool digit = false;
    bool mark = false;
    for (QChar c : t) {
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (mark)
                return false;
            mark = true;
        } else if (!isNumericChar(c)) {
            return false;
        }
        digit = digit || c.isDigit();
    }
    return digit;
}

bool IsQuotedText(const QString &s)
{
    const QString t = s.trimmed();
    // An empty or all-blank text counts as quoted; otherwise both ends must be the same quote
    // sign, so a lone quote is not quoted.
    if (t.isEmpty())
        return true;
    if (t.size() < 2)
        return false;
    const QChar q = t.front();
    return (q == QLatin1Char('\'') || q == QLatin1Char('"')) && t.back() == q;
}

QString SplitToken(QString &s, const QString &sep)
{
    // For example "a,b,c" with "," returns "a" and leaves "b,c". A blank text, an empty separator,
    // a missing separator or one found at position 256 or later returns the whole text and empties
    // s.
    const qsizetype pos = IsBlank(s) || sep.isEmpty() ? -1 : s.indexOf(sep);
    if (pos < 0 || pos >= 256) {
        const QString all = s;
        s.clear();
        return all;
    }
    const QString token = s.left(pos);
    s.remove(0, pos + sep.size());
    return token;
}

QString AddBackslash(const QString &s)
{
    QString t = s.trimmed();
    // Only texts of four or more characters after trimming get a trailing slash, so "/tmp" becomes
    // "/tmp/" while "/a" stays as it is.
    if (t.size() >= 4 && !t.endsWith(QLatin1Char('/')))
        t += QLatin1Char('/');
    return t;
}

QString ErrorNumberOf(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // For "12:text" this gives "12" and ErrorTextOf gives "text"; without a colon the whole text
    // is the number and the text is empty.
    return colon < 0 ? text : text.left(colon);
}

QString ErrorTextOf(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : text.mid(colon + 1);
}

QString GetVersionInfo(const QString &file, const QString &key, int &errorNumber)
{
    QString value;
    if (RpeLibraryFile::readVersionString(file, key, value, errorNumber))
        return value;
    // Returned when the file or the key is missing or the file cannot be opened; errorNumber tells
    // an open failure apart.
    return QStringLiteral("7,0,0,0");
}

bool GetPathFromAlias(const QString &text, QString &folder)
{
    // One character is dropped from each end of the text to get the alias name.
    const QString alias = text.mid(1, text.size() - 2);
    const IniFile ini(Database::aliasFileName());
    if (alias.isEmpty() || !ini.sectionExists(alias))
        return false;
    const QStringList lines = ini.sectionLines(alias);
    auto valueOf = [&](const QString &key) {
        for (const QString &line : lines) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
                return line.mid(eq + 1).trimmed();
        }
        return QString();
    };
    // A relative file is resolved against the program folder, and the folder holding the file is
    // returned.
    auto folderOf = [](const QString &file) {
        if (file.isEmpty())
            return QString();
        // A relative database file of the embedded driver lies in the program folder.
        const QFileInfo info(QDir(ProgramFolder::path()), file);
        return info.absolutePath();
    };
    // PATH comes first, then DATABASE NAME, then DATABASE, then the value of the section's first
    // line. True is returned once the section exists, even if no folder was found.
    folder = valueOf(QStringLiteral("PATH"));
    if (folder.isEmpty())
        folder = folderOf(valueOf(QStringLiteral("DATABASE NAME")));
    if (folder.isEmpty())
        folder = folderOf(valueOf(QStringLiteral("DATABASE")));
    if (folder.isEmpty() && !lines.isEmpty())
        folder = folderOf(lines.front().mid(lines.front().indexOf(QLatin1Char('=')) + 1).trimmed());
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return true;
}

QString SectionAreaName(int16_t code)
{
    const int area = RpeDynamic::SectionAreaType(code);
    for (int i = 0; i < 7; ++i) {
        // The area matches the thousands digit of a base code; group areas add the 1-based group
        // number, so group 1 reads "GH2".
        if (AreaBaseCodes[i] / 1000 != area)
            continue;
        QString name = QString::fromLatin1(AreaNames[i]);
        if (area == RPE_AREA_GROUP_HEADER || area == RPE_AREA_GROUP_FOOTER)
            name += QString::number(RpeDynamic::SectionGroupN(code) + 1);
        return name;
    }
    return {};
}

QString SectionName(int16_t code)
{
    const QString area = SectionAreaName(code);
    const int n = RpeDynamic::SectionN(code);
    // A letter index outside 0 to 39 or an unknown area gives an empty name.
    if (area.isEmpty() || n < 0 || n > 39)
        return {};
    return area + QString::fromLatin1(SectionLetters[n]);
}

bool StrToSectionCode(const QString &name, int16_t &code)
{
    const QString t = name.trimmed();
    if (t.isEmpty())
        return false;
    QString area;
    QString letters;
    int group = 0;
    const QChar first = t.front().toUpper();
    if (first == QLatin1Char('D')) {
        area = QStringLiteral("D");
        letters = t.mid(1);
    } else if (first == QLatin1Char('G')) {
        // A lone "G" means the group header; digits after the two area letters give the 1-based
        // group, and only characters above code 64 count as section letters.
        area = t.size() == 1 ? QStringLiteral("GH") : t.left(2);
        qsizetype i = 2;
        QString digits;
        while (i < t.size() && t[i].isDigit())
            digits += t[i++];
        if (!digits.isEmpty())
            group = digits.toInt() - 1;
        for (; i < t.size(); ++i)
            if (t[i].unicode() > 64)
                letters += t[i];
    } else {
        area = t.size() == 1 ? QStringLiteral("RH") : t.left(2);
        letters = t.mid(2);
    }
    // No letters means the first section, "a".
    if (letters.isEmpty())
        letters = QStringLiteral("a");
    int areaIndex = -1;
    for (int i = 0; i < 7 && areaIndex < 0; ++i)
        if (area.compare(QLatin1String(AreaNames[i]), Qt::CaseInsensitive) == 0)
            areaIndex = i;
    int letterIndex = -1;
    for (int i = 0; i < 40 && letterIndex < 0; ++i)
        if (letters.compare(QLatin1String(SectionLetters[i]), Qt::CaseInsensitive) == 0)
            letterIndex = i;
    if (areaIndex < 0 || letterIndex < 0 || group < 0)
        return false;
    // For example "GH2b": area base 3000, group 2 gives 1, letter "b" gives 1 times 25, so the
    // code is 3026. "D" alone gives 4000.
    code = int16_t(AreaBaseCodes[areaIndex] + group + letterIndex * 25);
    return true;
}

QString FieldNameInBraces(const QString &name, const QString &family)
{
    QString t = name.trimmed();
    if (!t.startsWith(QLatin1Char('{')))
        t.prepend(QLatin1Char('{'));
    if (!t.endsWith(QLatin1Char('}')))
        t += QLatin1Char('}');
    const QString f = family.toLower();
    QChar prefix;
    if (f == QLatin1String("formulas"))
        prefix = QLatin1Char('@');
    else if (f == QLatin1String("paramfields"))
        prefix = QLatin1Char('?');
    else if (f == QLatin1String("runningtotals"))
        prefix = QLatin1Char('%');
    else if (f == QLatin1String("sqlexpressions"))
        prefix = QLatin1Char('#');
    // For example "Total" in family "formulas" becomes "{@Total}"; a prefix already after the
    // brace is not added twice.
    if (!prefix.isNull() && (t.size() < 2 || t[1] != prefix))
        t.insert(1, prefix);
    return t;
}

bool StrToValueInfo(const QString &text, RpeValueInfo &record)
{
    switch (record.ValueType) {
    case RPE_VI_NUMBER:
    case RPE_VI_CURRENCY: {
        double value = 0;
        if (!IsFloatText(text) || !numberOf(text, value))
            return false;
        (record.ValueType == RPE_VI_NUMBER ? record.Number : record.Currency) = value;
        return true;
    }
    case RPE_VI_BOOLEAN:
        if (text.isEmpty())
            return false;
        // True is stored as -1, false as 0.
        record.Boolean = StrToBoolean(text) ? -1 : 0;
        return true;
    case RPE_VI_DATE: {
        QString rest = text.trimmed();
        const QString year = SplitToken(rest, QStringLiteral(","));
        const QString month = SplitToken(rest, QStringLiteral(","));
        // The date is read as "year,month,day", and anything after a space following the day is
        // dropped.
        const QString day = SplitToken(rest, QStringLiteral(" "));
        int16_t y, m, d;
        if (!int16Of(year, y) || !int16Of(month, m) || !int16Of(day, d))
            return false;
        record.Date[0] = y;
        record.Date[1] = m;
        record.Date[2] = d;
        return true;
    }
    case RPE_VI_STRING:
        copyString(record.String, text);
        return true;
    case RPE_VI_DATETIME: {
        QString rest = text.trimmed();
        QStringList parts;
        parts << SplitToken(rest, QStringLiteral(",")) << SplitToken(rest, QStringLiteral(","))
              << SplitToken(rest, QStringLiteral(" "));
        rest = rest.trimmed();
        // After the date, hours and minutes end at colons and whatever remains is the seconds.
        parts << SplitToken(rest, QStringLiteral(":")) << SplitToken(rest, QStringLiteral(":")) << rest;
        int16_t v[6];
        for (int i = 0; i < 6; ++i)
            if (!int16Of(parts[i], v[i]))
                return false;
        std::memcpy(record.DateTime, v, sizeof v);
        return true;
    }
    case RPE_VI_TIME: {
        QString rest = text.trimmed();
        const QString hour = SplitToken(rest, QStringLiteral(":"));
        const QString minute = SplitToken(rest, QStringLiteral(":"));
        // A fraction after the seconds is dropped.
        const QString second = SplitToken(rest, QStringLiteral("."));
        int16_t v[3];
        if (!int16Of(hour, v[0]) || !int16Of(minute, v[1]) || !int16Of(second, v[2]))
            return false;
        std::memcpy(record.Time, v, sizeof v);
        return true;
    }
    case RPE_VI_INTEGER:
        return int16Of(text, record.Integer);
    case RPE_VI_COLOR: {
        int64_t v = 0;
        // Values from -2147483648 to 4294967295 are accepted, and negative ones wrap, so "-1"
        // becomes 4294967295. Text that cannot be read also stores 4294967295, and the call still
        // returns true.
        record.Color =
            int32Of(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max(), v)
                ? uint32_t(v)
                : uint32_t(-1);
        return true;
    }
    case RPE_VI_CHAR:
        if (text.isEmpty())
            return false;
        // Only the first character is kept, as Latin-1.
        record.Char = text.front().toLatin1();
        return true;
    case RPE_VI_LONG: {
        int64_t v = 0;
        // Text that cannot be read stores 0, and the call still returns true.
        record.Long =
            int32Of(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v)
                ? int32_t(v)
                : 0;
        return true;
    }
    default:
        return false;
    }
}

QString ValueInfoToStr(const RpeValueInfo &record)
{
    switch (record.ValueType) {
    case RPE_VI_NUMBER:
        // Fifteen significant digits with a decimal comma, so 2.5 reads "2,5".
        return userNumber(record.Number, 'g', 15);
    case RPE_VI_CURRENCY:
        return userNumber(record.Currency, 'g', 15);
    case RPE_VI_BOOLEAN:
        return BooleanToStr(record.Boolean != 0);
    case RPE_VI_DATE:
        // A date that was never set reads as today, not as year 0.
        if (record.Date[0] <= 0)
            return DateToText(QDate::currentDate());
        return dateText(record.Date[0], record.Date[1], record.Date[2]);
    case RPE_VI_STRING:
        return QString::fromUtf8(record.String, qsizetype(strnlen(record.String, sizeof record.String)));
    case RPE_VI_DATETIME:
        // As with dates, a date-time whose year is not positive reads as the current moment.
        if (record.DateTime[0] <= 0)
            return DateTimeToText(QDateTime::currentDateTime());
        return dateText(record.DateTime[0], record.DateTime[1], record.DateTime[2]) + QLatin1Char(' ') +
               timeText(record.DateTime[3], record.DateTime[4], record.DateTime[5]);
    case RPE_VI_TIME:
        if (record.Time[0] <= 0)
            return TimeToText(QTime::currentTime());
        return timeText(record.Time[0], record.Time[1], record.Time[2]);
    case RPE_VI_INTEGER:
        return QString::number(record.Integer);
    case RPE_VI_COLOR:
        return QString::number(record.Color);
    case RPE_VI_LONG:
        return QString::number(record.Long);
    case RPE_VI_CHAR:
        return record.Char ? QString(QLatin1Char(record.Char)) : QString();
    default:
        return {};
    }
}

TRpeFieldValueType FieldValueTypeOf(int engineType)
{
    switch (engineType) {
    case RPE_VI_NUMBER:
        return fvNumber;
    case RPE_VI_CURRENCY:
        return fvCurrency;
    case RPE_VI_BOOLEAN:
        return fvBoolean;
    case RPE_VI_DATE:
        return fvDate;
    case RPE_VI_STRING:
        return fvString;
    case RPE_VI_DATETIME:
        return fvDateTime;
    case RPE_VI_TIME:
        return fvTime;
    case RPE_VI_INTEGER:
        return fvInt16s;
    case RPE_VI_COLOR:
        return fvInt32u;
    case RPE_VI_CHAR:
        // A single character is handed over as a string.
        return fvString;
    case RPE_VI_LONG:
        return fvInt32s;
    default:
        return fvUnknown;
    }
}

QString DrillValueText(const RpeValueInfo &record)
{
    auto joined = [](const int16_t *parts, int n, QChar separator) {
        QStringList list;
        for (int i = 0; i < n; ++i)
            list << QString::number(parts[i]);
        return list.join(separator);
    };
    // A null value gives an empty text whatever its type.
    if (record.IsNull)
        return {};
    switch (record.ValueType) {
    case RPE_VI_NUMBER:
        return userNumber(record.Number, 'f', 2);
    case RPE_VI_CURRENCY:
        return userNumber(record.Currency, 'f', 2);
    case RPE_VI_BOOLEAN:
        return record.Boolean ? QStringLiteral("True") : QStringLiteral("False");
    case RPE_VI_DATE:
        // Dates and times are joined without zero padding, unlike ValueInfoToStr, so the parts 5,
        // 3 and 7 read "5,3,7".
        return joined(record.Date, 3, QLatin1Char(','));
    case RPE_VI_DATETIME:
        return joined(record.DateTime, 3, QLatin1Char(',')) + QLatin1Char(' ') +
               joined(record.DateTime + 3, 3, QLatin1Char(':'));
    case RPE_VI_TIME:
        return joined(record.Time, 3, QLatin1Char(':'));
    default:
        // Texts, integers, colours and characters read as everywhere else.
        return ValueInfoToStr(record);
    }
}

// Every member is filled, whatever ValueType is, so the record reads sensibly under any type.
void DefaultValueInfo(RpeValueInfo &record)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    record.Number = 1.0;
    record.Currency = 1.0;
    record.Boolean = -1;
    record.Date[0] = int16_t(d.year());
    record.Date[1] = int16_t(d.month());
    record.Date[2] = int16_t(d.day());
    copyString(record.String, QString::fromLatin1(DefaultStringValue));
    const int16_t dt[6] = {int16_t(d.year()), int16_t(d.month()),  int16_t(d.day()),
                           int16_t(t.hour()), int16_t(t.minute()), int16_t(t.second())};
    std::memcpy(record.DateTime, dt, sizeof dt);
    record.Time[0] = int16_t(t.hour());
    record.Time[1] = int16_t(t.minute());
    record.Time[2] = int16_t(t.second());
    record.Integer = 1;
    record.Color = 0;
    record.Long = 0;
    record.Char = 'A';
}

bool StrToBoolean(const QString &s)
{
    const QString t = s.trimmed();
    const QChar c = t.isEmpty() ? QLatin1Char('F') : t.front().toUpper();
    // Only the first character counts, ignoring case: "1", "T" or "Y" is true, anything else,
    // empty text included, is false.
    return c == QLatin1Char('1') || c == QLatin1Char('T') || c == QLatin1Char('Y');
}

QString BooleanToStr(bool b, bool digits)
{
    if (digits)
        return b ? QStringLiteral("1") : QStringLiteral("0");
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

namespace {

bool numberPart(const QString &s, int &value)
{
    if (!IsNumeric(s))
        return false;
    double d = 0;
    if (!numberOf(s, d))
        return false;
    // The value is cut to an int with no range test; the QDate and QTime built from it reject
    // values out of range.
    value = int(d);
    return true;
}

QString firstDigits(const QString &s)
{
    QString digits;
    // Takes the digits among the first two characters, so "7 10:00" gives "7" and "07" gives "07".
    for (QChar c : s.left(2))
        if (c.isDigit())
            digits += c;
    return digits;
}

} // namespace

bool StrToDateValue(const QString &s, QDate &date)
{
    // Texts shorter than five characters cannot hold year, month and day.
    if (s.size() < 5)
        return false;
    QString rest = s;
    int y = 0, m = 0, d = 0;
    if (!numberPart(SplitToken(rest, QStringLiteral(",")), y) ||
        !numberPart(SplitToken(rest, QStringLiteral(",")), m) || !numberPart(firstDigits(rest.trimmed()), d))
        return false;
    date = QDate(y, m, d);
    return date.isValid();
}

bool StrToDateTimeValue(const QString &s, QDateTime &dateTime)
{
    if (s.size() <= 10)
        return false;
    QString rest = s;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, ms = 0;
    if (!numberPart(SplitToken(rest, QStringLiteral(",")), y) ||
        !numberPart(SplitToken(rest, QStringLiteral(",")), mo))
        return false;
    rest = rest.trimmed();
    QString day;
    // The day either ends at a space or is the next two characters, so "12" in "...,12 10:30:00"
    // and "1210:30:00" both give day 12.
    if (rest.contains(QLatin1Char(' '))) {
        day = SplitToken(rest, QStringLiteral(" "));
    } else {
        day = rest.left(2);
        rest = rest.mid(2);
    }
    rest = rest.trimmed();
    const QString hour = SplitToken(rest, QStringLiteral(":"));
    const QString minute = SplitToken(rest, QStringLiteral(":"));
    QString second = rest;
    QString millis = QStringLiteral("0");
    // Milliseconds are read only when a point follows the seconds; otherwise they are zero.
    if (rest.contains(QLatin1Char('.'))) {
        second = SplitToken(rest, QStringLiteral("."));
        millis = rest;
    }
    if (!numberPart(day, d) || !numberPart(hour, h) || !numberPart(minute, mi) || !numberPart(second, sec) ||
        !numberPart(millis, ms))
        return false;
    dateTime = QDateTime(QDate(y, mo, d), QTime(h, mi, sec, ms));
    return dateTime.isValid();
}

bool StrToTimeValue(const QString &s, QTime &time)
{
    QString rest = s.trimmed();
    QString hour;
    // Hours and minutes either end at a colon or are two characters each, so "103000" gives 10, 30
    // and 00; only the part of the hour before a space is kept.
    if (rest.contains(QLatin1Char(':'))) {
        hour = SplitToken(rest, QStringLiteral(":"));
    } else {
        hour = rest.left(2);
        rest = rest.mid(2);
    }
    hour = hour.section(QLatin1Char(' '), 0, 0);
    QString minute;
    if (rest.contains(QLatin1Char(':'))) {
        minute = SplitToken(rest, QStringLiteral(":"));
    } else {
        minute = rest.left(2);
        rest = rest.mid(2);
    }
    const QString second = rest.contains(QLatin1Char('.')) ? SplitToken(rest, QStringLiteral(".")) : rest;
    int h = 0, m = 0, sec = 0;
    if (!numberPart(hour, h) || !numberPart(minute, m) || !numberPart(second, sec))
        return false;
    time = QTime(h, m, sec);
    return time.isValid();
}

QString DateToText(const QDate &date)
{
    return dateText(date.year(), date.month(), date.day());
}

QString DateTimeToText(const QDateTime &dateTime)
{
    const QTime t = dateTime.time();
    return DateToText(dateTime.date()) + QLatin1Char(' ') + timeText(t.hour(), t.minute(), t.second());
}

QString DateTimeToTextWithMilliseconds(const QDateTime &dateTime)
{
    // The milliseconds are always written as zero, as the engine expects.
    return dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QStringLiteral(".000");
}

QString TimeToText(const QTime &time)
{
    return timeText(time.hour(), time.minute(), time.second());
}

QString StringsText(const QStringList &lines)
{
    // Lines are joined with CR LF and any trailing line breaks are removed.
    QString text = lines.join(QStringLiteral("\r\n"));
    while (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QString NormalizeLineBreaks(const QString &s)
{
    QString t = s;
    // Every LF becomes CR LF; CR LF pairs that already existed become CR CR LF and are collapsed
    // back by the next step.
    t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    t.replace(QLatin1String("\r\r\n"), QLatin1String("\r\n"));
    QString out;
    out.reserve(t.size() + 8);
    for (qsizetype i = 0; i < t.size(); ++i) {
        out += t[i];
        // A CR not followed by LF gets one, so "a\rb\n" ends as "a\r\nb\r\n".
        if (t[i] == QLatin1Char('\r') && (i + 1 >= t.size() || t[i + 1] != QLatin1Char('\n')))
            out += QLatin1Char('\n');
    }
    return out;
}

void RemoveChar(QString &s, QChar c)
{
    s.remove(c);
}

QString TempFolder()
{
    const QString path = QDir::tempPath();
    // An empty text means no usable temporary folder; otherwise the path ends with a slash.
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return {};
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

double TwipsToPoints(int twips)
{
    // Twenty twips make a point, so 30 twips are 1.5 points.
    return twips / 20.0;
}

int PointsToTwips(double points)
{
    // Rounded to the nearest twip: 1.53 points are 30.6 twips and give 31.
    return int(std::lround(points * 20));
}

} // namespace RpeUtl
