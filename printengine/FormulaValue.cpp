/*
 * Builds the tagged values that formulas compute with and converts them. The factory functions set
 * the type tag and the one payload field that type uses. fromVariant maps database and host values
 * onto these types, and the text, variant and comparison helpers read them back. Date and DateTime
 * share m_dateTime, with a Date kept at midnight; Array and Range share m_items, and a range holds
 * exactly its two ends. An invalid date or date-time becomes the default-constructed value, and
 * compare reports through ok whether two values can be ordered at all, which operator== depends
 * on.
 */
#include "printengine/FormulaValue.h"

#include "base/DateText.h"
#include "base/Formats.h"

FormulaValue FormulaValue::number(double v)
{
    FormulaValue r;
    r.m_type = Number;
    r.m_number = v;
    return r;
}

FormulaValue FormulaValue::string(const QString &v)
{
    FormulaValue r;
    r.m_type = String;
    r.m_string = v;
    return r;
}

FormulaValue FormulaValue::boolean(bool v)
{
    FormulaValue r;
    r.m_type = Boolean;
    r.m_bool = v;
    return r;
}

// An invalid date gives the default-constructed value rather than a Date that holds nothing. The
// time is fixed at midnight so that compare can order a Date against a DateTime through the same
// QDateTime.
FormulaValue FormulaValue::date(const QDate &v)
{
    if (!v.isValid())
        return {};
    FormulaValue r;
    r.m_type = Date;
    r.m_dateTime = QDateTime(v, QTime(0, 0));
    return r;
}

// As with date, an invalid input gives the default-constructed value, so a DateTime always holds a
// valid moment.
FormulaValue FormulaValue::dateTime(const QDateTime &v)
{
    if (!v.isValid())
        return {};
    FormulaValue r;
    r.m_type = DateTime;
    r.m_dateTime = v;
    return r;
}

FormulaValue FormulaValue::array(const QList<FormulaValue> &items)
{
    FormulaValue r;
    r.m_type = Array;
    r.m_items = items;
    return r;
}

// from and to are stored as m_items[0] and m_items[1], the indices toDisplayText reads. The two
// flags say whether each end belongs to the range.
FormulaValue FormulaValue::range(const FormulaValue &from, const FormulaValue &to, bool includeFrom,
                                 bool includeTo)
{
    FormulaValue r;
    r.m_type = Range;
    r.m_items = {from, to};
    r.m_includeFrom = includeFrom;
    r.m_includeTo = includeTo;
    return r;
}

static bool looksLikeIsoDate(const QString &s)
{
    // "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss": the forms the database layer stores.
    if (s.size() != 10 && s.size() != 19)
        return false;
    // True when the n characters starting at from are all digits. The size test above keeps every
    // index inside s.
    auto digits = [&](int from, int n) {
        for (int i = from; i < from + n; ++i)
            if (!s.at(i).isDigit())
                return false;
        return true;
    };
    if (!digits(0, 4) || s.at(4) != u'-' || !digits(5, 2) || s.at(7) != u'-' || !digits(8, 2))
        return false;
    if (s.size() == 10)
        return true;
    // A 19-character value also needs a space or 'T' at index 10, and colons at 13 and 16 between
    // two-digit groups.
    return (s.at(10) == u' ' || s.at(10) == u'T') && digits(11, 2) && s.at(13) == u':' && digits(14, 2) &&
           s.at(16) == u':' && digits(17, 2);
}

FormulaValue FormulaValue::fromVariant(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::Long:
        return number(v.toDouble());
    case QMetaType::Bool:
        return boolean(v.toBool());
    case QMetaType::QDate:
        return date(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A QDateTime at exactly 00:00:00 is taken as a plain Date, so it displays as a short
        // date. Any other time keeps the DateTime type.
        return dt.time() == QTime(0, 0) ? date(dt.date()) : dateTime(dt);
    }
    // Every other type, strings among them, is first tried as ISO text. A value becomes a Date (10
    // characters) or a DateTime (19) only when it has the exact shape and DateText::parse accepts
    // it; anything else stays a String of v.toString().
    default: {
        const QString s = v.toString();
        if (looksLikeIsoDate(s)) {
            const QDateTime dt = DateText::parse(s);
            if (dt.isValid())
                return s.size() == 10 ? date(dt.date()) : dateTime(dt);
        }
        return string(s);
    }
    }
}

QString FormulaValue::typeName(Type t)
{
    switch (t) {
    case Null:
        return QStringLiteral("null");
    case Number:
        return QStringLiteral("number");
    case String:
        return QStringLiteral("string");
    case Boolean:
        return QStringLiteral("boolean");
    case Date:
        return QStringLiteral("date");
    case DateTime:
        return QStringLiteral("date-time");
    case Array:
        return QStringLiteral("array");
    case Range:
        return QStringLiteral("range");
    }
    return {};
}

// Text for the user. Numbers and dates go through the shared Formats helpers. An array joins its
// items' texts with ", " and a range shows "from - to"; both recurse, so nested arrays flatten
// into one comma-separated list.
QString FormulaValue::toDisplayText() const
{
    switch (m_type) {
    case Null:
        return {};
    case Number:
        return Formats::floatToText(m_number);
    case String:
        return m_string;
    case Boolean:
        return m_bool ? QStringLiteral("True") : QStringLiteral("False");
    case Date:
        return Formats::shortDate(m_dateTime.date());
    case DateTime:
        return Formats::dateTimeToText(m_dateTime);
    case Array: {
        QStringList parts;
        for (const FormulaValue &v : m_items)
            parts << v.toDisplayText();
        return parts.join(QStringLiteral(", "));
    }
    case Range:
        // value(i) gives a default value for a missing index, and that value's text is empty, so
        // this never reads past m_items.
        return m_items.value(0).toDisplayText() + QStringLiteral(" - ") + m_items.value(1).toDisplayText();
    }
    return {};
}

// Text that does not depend on the locale. Numbers use up to 15 significant digits ('g' format),
// and dates are written as year, month and day separated by commas. Null, String, Array and Range
// fall back to the display text.
QString FormulaValue::toEngineText() const
{
    switch (m_type) {
    case Number:
        return QString::number(m_number, 'g', 15);
    case Boolean:
        return m_bool ? QStringLiteral("True") : QStringLiteral("False");
    case Date:
        return m_dateTime.toString(QStringLiteral("yyyy,MM,dd"));
    case DateTime:
        return m_dateTime.toString(QStringLiteral("yyyy,MM,dd HH:mm:ss"));
    default:
        return toDisplayText();
    }
}

// Arrays and ranges have no variant form and pass as their display text.
QVariant FormulaValue::toVariant() const
{
    switch (m_type) {
    case Null:
        return {};
    case Number:
        return m_number;
    case String:
        return m_string;
    case Boolean:
        return m_bool;
    case Date:
        return m_dateTime.date();
    case DateTime:
        return m_dateTime;
    default:
        return toDisplayText();
    }
}

// Orders two values and returns -1, 0 or 1. Numbers, strings and booleans compare only with their
// own type, with false before true. Date and DateTime compare with each other by the full moment.
// Any other pair, Null included, sets *ok to false and returns 0, so a caller must test ok before
// trusting a 0. ok must point to a bool.
int FormulaValue::compare(const FormulaValue &a, const FormulaValue &b, bool *ok)
{
    *ok = true;
    // Only operator< is used, so the same lambda serves double, int, QString and QDateTime.
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (a.m_type == Number && b.m_type == Number)
        return sign(a.m_number, b.m_number);
    if (a.m_type == String && b.m_type == String)
        return sign(a.m_string, b.m_string);
    if (a.m_type == Boolean && b.m_type == Boolean)
        return sign(int(a.m_bool), int(b.m_bool));
    const bool aDate = a.m_type == Date || a.m_type == DateTime;
    const bool bDate = b.m_type == Date || b.m_type == DateTime;
    if (aDate && bDate)
        return sign(a.m_dateTime, b.m_dateTime);
    *ok = false;
    return 0;
}

bool FormulaValue::operator==(const FormulaValue &o) const
{
    // Null equals only Null, whatever compare would say.
    if (m_type == Null || o.m_type == Null)
        return m_type == o.m_type;
    // Arrays and ranges compare item by item through QList's ==, which calls back into this
    // operator for each pair.
    if (m_type == Array || m_type == Range)
        return m_type == o.m_type && m_items == o.m_items;
    bool ok = false;
    // A mixed pair such as a number and a string gives ok false and so compares unequal, even
    // though compare returns 0.
    return compare(*this, o, &ok) == 0 && ok;
}
