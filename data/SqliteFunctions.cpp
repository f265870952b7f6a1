/*
 * Implements server-dialect SQL functions as SQLite scalar callbacks, and install() registers them
 * on a connection. Dates travel as text: arguments are parsed with DateText, and results are
 * written with DateText or in the form "yyyy-MM-dd HH:mm:ss". All text passes to and from SQLite
 * as UTF-8. Most of the functions return NULL when the first argument is NULL. Bad input is
 * reported through sqlite3_result_error, which makes the statement fail with that message.
 */
#include "data/SqliteFunctions.h"

#include "base/DateText.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <sqlite3.h>

namespace {
QString textArg(sqlite3_value *v)
{
    // sqlite3_value_text also converts numbers to text. The byte count is read after that
    // conversion, so it is the length of the UTF-8 text; a NULL value gives a null QString.
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because utf8 is destroyed on
    // return.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context *ctx, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

// Returns an invalid QDateTime for text that does not parse, and every caller checks for that.
QDateTime dateArg(sqlite3_value *v)
{
    return DateText::parse(textArg(v));
}

void toDate(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = textArg(argv[0]);
    // TO_DATE with one argument rewrites stored date text into DateText's form and refuses text
    // that does not parse.
    if (argc < 2) {
        const QDateTime stored = DateText::parse(text);
        if (!stored.isValid()) {
            resultError(ctx, QStringLiteral("TO_DATE: '%1' ni veljaven datum.").arg(text));
            return;
        }
        resultText(ctx, DateText::fromDateTime(stored));
        return;
    }
    const QString format = textArg(argv[1]);
    const QDateTime value = DateText::parseWithFormat(text, format);
    if (!value.isValid()) {
        // Empty input gets its own message naming the expected format, apart from text that does
        // not fit the format.
        resultError(ctx,
                    text.trimmed().isEmpty()
                        ? QStringLiteral("TO_DATE: datum ni vpisan (pričakovana oblika '%1').").arg(format)
                        : QStringLiteral("TO_DATE: '%1' ni veljaven datum v obliki '%2'.").arg(text, format));
        return;
    }
    resultText(ctx, DateText::fromDateTime(value));
}

void toChar(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const int type = sqlite3_value_type(argv[0]);
    // A format is applied only to text that parses as a date. Numbers, other text and the
    // one-argument form return the argument's text.
    if (argc >= 2 && type == SQLITE_TEXT) {
        const QDateTime value = dateArg(argv[0]);
        if (value.isValid()) {
            resultText(ctx, DateText::formatWithModel(value, textArg(argv[1])));
            return;
        }
    }
    resultText(ctx, textArg(argv[0]));
}

void toNumber(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = textArg(argv[0]).trimmed();
    bool ok = false;
    // Whole numbers are tried first so that "12" stays an integer; otherwise a comma counts as the
    // decimal point, so "12,5" gives 12.5.
    const qlonglong whole = text.toLongLong(&ok);
    if (ok) {
        sqlite3_result_int64(ctx, whole);
        return;
    }
    const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) {
        resultError(ctx, QStringLiteral("TO_NUMBER: '%1' ni število").arg(text));
        return;
    }
    sqlite3_result_double(ctx, value);
}

void nvl(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // The chosen value is returned as it is, whatever its type.
    sqlite3_result_value(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? argv[1] : argv[0]);
}

// DECODE(expr, search1, result1, ..., [default]); NULL matches NULL, as on the server.
void decode(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // Registered with a variable argument count, so the minimum of three is checked here at call
    // time.
    if (argc < 3) {
        resultError(ctx, QStringLiteral("DECODE: premalo argumentov"));
        return;
    }
    sqlite3_value *expr = argv[0];
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        sqlite3_value *search = argv[i];
        const bool exprNull = sqlite3_value_type(expr) == SQLITE_NULL;
        const bool searchNull = sqlite3_value_type(search) == SQLITE_NULL;
        bool equal = exprNull && searchNull;
        if (!exprNull && !searchNull) {
            // Values that read as numbers compare by value, so 1 and 1.0 are equal; any other pair
            // compares as text, where 'a' and 'A' differ.
            const int te = sqlite3_value_numeric_type(expr);
            const int ts = sqlite3_value_numeric_type(search);
            if ((te == SQLITE_INTEGER || te == SQLITE_FLOAT) && (ts == SQLITE_INTEGER || ts == SQLITE_FLOAT))
                equal = sqlite3_value_double(expr) == sqlite3_value_double(search);
            else
                equal = textArg(expr) == textArg(search);
        }
        if (equal) {
            sqlite3_result_value(ctx, argv[i + 1]);
            return;
        }
    }
    // An argument left over after the pairs is the default: in DECODE(x, 1, 'a', 'b') with argc 4,
    // the loop stops at i = 3 and returns 'b'.
    if (i < argc)
        sqlite3_result_value(ctx, argv[i]);
    else
        sqlite3_result_null(ctx);
}

void trunc(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const int type = sqlite3_value_type(argv[0]);
    // Text that parses as a date is cut to its day. Anything else is truncated as a number.
    if (type == SQLITE_TEXT) {
        const QDateTime value = dateArg(argv[0]);
        if (value.isValid()) {
            resultText(ctx, DateText::fromDate(value.date()));
            return;
        }
    }
    // Truncates toward zero at the given decimal places: TRUNC(5.678, 1) gives 5.6 as a double,
    // and TRUNC(-7.9) gives -7 as an integer.
    const int digits = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    const double scale = std::pow(10.0, digits);
    const double truncated = std::trunc(sqlite3_value_double(argv[0]) * scale) / scale;
    if (digits <= 0)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(truncated));
    else
        sqlite3_result_double(ctx, truncated);
}

void sysdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    // Local time to whole seconds. It is registered as non-deterministic, so SQLite does not treat
    // two calls as giving the same value.
    resultText(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void addMonths(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QDateTime value = dateArg(argv[0]);
    if (!value.isValid()) {
        resultError(ctx, QStringLiteral("ADD_MONTHS: '%1' ni datum").arg(textArg(argv[0])));
        return;
    }
    // QDate::addMonths moves to the month's last day when the day does not exist, so 31 January
    // plus one month gives the end of February.
    QDate date = value.date().addMonths(sqlite3_value_int(argv[1]));
    // The last day of a month stays the last day, as on the server.
    if (value.date().day() == value.date().daysInMonth())
        date.setDate(date.year(), date.month(), date.daysInMonth());
    resultText(ctx, DateText::fromDateTime(QDateTime(date, value.time())));
}

void lastDay(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QDateTime value = dateArg(argv[0]);
    if (!value.isValid()) {
        resultError(ctx, QStringLiteral("LAST_DAY: '%1' ni datum").arg(textArg(argv[0])));
        return;
    }
    const QDate d = value.date();
    // The time of day is kept; only the day moves to the month's last.
    resultText(ctx,
               DateText::fromDateTime(QDateTime(QDate(d.year(), d.month(), d.daysInMonth()), value.time())));
}

// The server's character of a code; catalogue exports write line breaks in
// text values with it, so that every statement stays on one line.
void chr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const sqlite3_int64 code = sqlite3_value_int64(argv[0]);
    // NULL and codes outside the Unicode range 0 to 0x10FFFF give NULL; CHR(10) gives a line feed.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || code < 0 || code > 0x10FFFF) {
        sqlite3_result_null(ctx);
        return;
    }
    const char32_t c = char32_t(code);
    resultText(ctx, QString::fromUcs4(&c, 1));
}

using Function = void (*)(sqlite3_context *, int, sqlite3_value **);
} // namespace

bool SqliteFunctions::install(sqlite3 *db)
{
    // Each row registers one arity. TO_DATE, TO_CHAR and TRUNC appear once for one argument and
    // once for two, and DECODE's -1 accepts any count.
    const struct
    {
        const char *name;
        int args;
        Function function;
        bool deterministic;
    } functions[] = {
        {"TO_DATE", 1, toDate, true},   {"TO_DATE", 2, toDate, true},       {"TO_CHAR", 1, toChar, true},
        {"TO_CHAR", 2, toChar, true},   {"TO_NUMBER", 1, toNumber, true},   {"NVL", 2, nvl, true},
        {"DECODE", -1, decode, true},   {"TRUNC", 1, trunc, true},          {"TRUNC", 2, trunc, true},
        {"SYSDATE", 0, sysdate, false}, {"ADD_MONTHS", 2, addMonths, true}, {"LAST_DAY", 1, lastDay, true},
        {"CHR", 1, chr, true},
    };
    for (const auto &f : functions) {
        // SQLITE_DETERMINISTIC tells SQLite that the same arguments always give the same result,
        // which lets it optimise calls to the function.
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // Stops at the first registration that fails and returns false; functions registered
        // before it remain installed.
        if (sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.function, nullptr, nullptr,
                                       nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}
