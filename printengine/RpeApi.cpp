// The engine's C entry points: each checks its arguments, works on the
// C++ objects behind the job number, and turns every exception into the
// job's error code and text. Nothing thrown leaves this file.
#include "printengine/PrintEngine.h"
#include "printengine/PrintJob.h"
#include "printengine/ReportFile.h"
#include "printengine/RpeError.h"
#include "printengine/RpeExportFormats.h"
#include "printengine/RpeTextHandle.h"
#include "printengine/rpe32.h"

#include "base/ProgramFolder.h"
#include "data/Database.h"

#include <QColor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QWidget>
#include <cstring>

namespace {

// Every use of the engine in this file goes through this call, so error records, jobs, hooks and
// global options are all read and written on the object that PrintEngine::instance() returns.
PrintEngine &engine()
{
    return PrintEngine::instance();
}

// Runs body and returns its result; if body throws, the exception becomes an error record on job
// and the caller gets failure instead. The catch order matters: RpeError keeps its own code, any
// EError becomes an internal error with its message, and std::bad_alloc must come before
// std::exception because it derives from it and would otherwise be reported as internal. The last
// handler catches throws of any other type. Entry points that have no job yet pass 0 as job.
template <typename R, typename F> R guarded(int job, R failure, F &&body)
{
    try {
        // The body's return value passes straight through, so each entry point's success value is
        // whatever its lambda returns, usually 1.
        return body();
    } catch (const RpeError &e) {
        engine().setError(job, e.code(), e.message());
    } catch (const EError &e) {
        engine().setError(job, RPE_ERR_INTERNAL, e.message());
    } catch (const std::bad_alloc &) {
        engine().setError(job, RPE_ERR_NO_MEMORY, QStringLiteral("Out of memory"));
    } catch (const std::exception &e) {
        engine().setError(job, RPE_ERR_INTERNAL, QString::fromUtf8(e.what()));
    } catch (...) {
        engine().setError(job, RPE_ERR_INTERNAL, QStringLiteral("Unknown failure inside the print engine"));
    }
    // Reached only after one of the handlers has recorded the error, so a failure value always
    // comes with a code and text for the job.
    return failure;
}

// Several entry points call this without using the result, before they touch anything else in the
// job.
PrintJob &jobOf(int16_t job)
{
    return engine().job(job);
}

// The message is the entry point's name, a colon and the reason, for example "RpeSetMargins:
// margins cannot be negative". Marked noreturn so callers can use it as the last step of a branch.
[[noreturn]] void badArgument(const char *entry, const QString &what)
{
    throw RpeError(RPE_ERR_BAD_ARGUMENT, QStringLiteral("%1: %2").arg(QLatin1String(entry), what));
}

// Gives the caller's fixed-size record after two checks: the pointer is present and its StructSize
// equals sizeof(T) exactly. A record of any other size, smaller or larger, fails with
// RPE_ERR_BAD_STRUCT_SIZE before any field is read or written, so no call reads or writes past the
// end of a record of another layout.
template <typename T> T &record(T *p, const char *entry)
{
    if (!p)
        badArgument(entry, QStringLiteral("the record argument is missing"));
    // Exact equality, unlike optionsOf below, which accepts shorter records.
    if (p->StructSize != sizeof(T))
        throw RpeError(RPE_ERR_BAD_STRUCT_SIZE,
                       QStringLiteral("%1: record size %2 does not match this engine's %3")
                           .arg(QLatin1String(entry))
                           .arg(p->StructSize)
                           .arg(sizeof(T)));
    return *p;
}

// Output pointers are checked one at a time as they are used, so when a later pointer is null, the
// values written through earlier ones stay written.
template <typename T> T &out(T *p, const char *entry)
{
    if (!p)
        badArgument(entry, QStringLiteral("an output argument is missing"));
    return *p;
}

// A null pointer gives a null QString, which callers treat as empty text; other input is read as
// UTF-8 up to its first zero byte.
QString text(const char *s)
{
    return s ? QString::fromUtf8(s) : QString();
}

// Writes s as UTF-8 into dst of size bytes and always ends it with a zero byte, so at most size -
// 1 bytes of text fit; size must be at least 1. Trace with size 4 and "a" followed by the euro
// sign, bytes 61 E2 82 AC: the four bytes do not fit, the cut leaves 61 E2 82, the loop drops the
// continuation byte 82, the lead byte E2 is dropped next, and "a" is written with its terminator.
void copyText(char *dst, size_t size, const QString &s)
{
    QByteArray utf8 = s.toUtf8();
    // The text is cut only when it and its terminator would not fit: three bytes of text fit into
    // size 4, four bytes do not.
    if (utf8.size() >= qsizetype(size)) {
        utf8.truncate(qsizetype(size) - 1);
        // Do not leave half a character at the cut.
        while (!utf8.isEmpty() && (uchar(utf8.back()) & 0xC0) == 0x80)
            utf8.chop(1);
        // After the loop the last byte may be the lead byte (top bits 11) of the character just
        // cut apart; it is dropped too. An ASCII byte has top bit 0 and is kept by both steps.
        if (!utf8.isEmpty() && (uchar(utf8.back()) & 0xC0) == 0xC0)
            utf8.chop(1);
    }
    // The copy length is the possibly shortened byte count, and the terminator goes right after
    // it.
    std::memcpy(dst, utf8.constData(), size_t(utf8.size()));
    dst[utf8.size()] = 0;
}

// Takes N from the array type, so a record's text field is always filled up to its own declared
// size.
template <size_t N> void copyText(char (&dst)[N], const QString &s)
{
    copyText(dst, N, s);
}

// Hands s to the caller as a new text handle holding its UTF-8 bytes, with length set to the byte
// count plus one for a terminator. Example: "abc" gives a handle of 3 bytes and length 4. The
// length is capped at 32767 to fit int16_t, while the handle still holds every byte of a longer
// text.
void giveText(const QString &s, RpeTextHandle *handle, int16_t *length, const char *entry)
{
    // Both output pointers are checked before the handle is made, so a null length never leaves a
    // new handle without an owner.
    if (!handle || !length)
        badArgument(entry, QStringLiteral("the text handle or length argument is missing"));
    const QByteArray utf8 = s.toUtf8();
    *handle = rpeTextHandleNew(utf8.constData(), uint32_t(utf8.size()));
    // A null handle is taken as an allocation failure: std::bad_alloc reaches guarded and is
    // reported as RPE_ERR_NO_MEMORY.
    if (!*handle)
        throw std::bad_alloc();
    *length = int16_t(qMin<qsizetype>(utf8.size() + 1, 32767));
}

// Accepts 0 to n - 1 and returns the index as int16_t for use as a list subscript. With n = 0
// every index fails, and the message shows the range as "0 to -1"; callers pass 0 on purpose to
// report that a list is always empty.
int16_t checkedIndex(qsizetype n, int index, const char *entry)
{
    if (index < 0 || index >= n)
        throw RpeError(RPE_ERR_BAD_INDEX, QStringLiteral("%1: index %2 is out of range (0 to %3)")
                                              .arg(QLatin1String(entry))
                                              .arg(index)
                                              .arg(n - 1));
    return int16_t(index);
}

// Converts points to twips, 20 per point, rounding half away from zero: 36 pt gives 720, 0.03 pt
// gives 0.6 + 0.5 = 1.1 and so 1, and -0.03 pt gives -1.
int twips(double points)
{
    return int(points * 20 + (points >= 0 ? 0.5 : -0.5));
}

// Exact inverse of twips for whole values: 720 twips is 36 pt and 250 twips is 12.5 pt.
double points(int twips)
{
    return twips / 20.0;
}

// Puts a field name into braces for callers: "Orders.Amount" gives "{Orders.Amount}" and "@Total"
// gives "{@Total}".
QString braced(const QString &field)
{
    if (field.startsWith(u'@'))
        return QStringLiteral("{@%1}").arg(field.mid(1));
    return u'{' + field + u'}';
}

// Accepts a field name with or without braces and surrounding spaces: " { Orders.Amount } " and
// "Orders.Amount" both give "Orders.Amount". Only one pair of braces is removed.
QString unbraced(const QString &field)
{
    QString f = field.trimmed();
    if (f.startsWith(u'{') && f.endsWith(u'}'))
        f = f.mid(1, f.size() - 2).trimmed();
    return f;
}

// Sections.
ReportSection &sectionByCode(ReportDefinition &r, int code, const char *entry)
{
    // Linear search over the report's sections; the first section whose code() matches is returned
    // by reference into r.sections.
    for (ReportSection &s : r.sections) {
        if (s.code() == code)
            return s;
    }
    throw RpeError(
        RPE_ERR_BAD_SECTION,
        QStringLiteral("%1: the report has no section with code %2").arg(QLatin1String(entry)).arg(code));
}

// An area code carries the area in its thousands and, for group areas, the group in its remainder.
// Example: code 5001 gives area 5 and group 5001 % 25 + 1 = 2. Since 1000 is a multiple of 25, a
// code area * 1000 + n gives group n + 1 for n from 0 to 24.
QList<ReportSection *> sectionsOfArea(ReportDefinition &r, int areaCode, const char *entry)
{
    // Integer division drops the remainder, so every code from area * 1000 to area * 1000 + 999
    // names the same area.
    const int area = areaCode / 1000;
    const int group = areaCode % 25 + 1;
    QList<ReportSection *> list;
    for (ReportSection &s : r.sections) {
        // Sections of other areas are returned whenever their area matches, so an area with
        // several sections yields all of them in report order; group header and footer sections
        // must also belong to the decoded group.
        if (int(s.area) == area &&
            ((s.area != ReportSection::GroupHeader && s.area != ReportSection::GroupFooter) ||
             s.group == group))
            list << &s;
    }
    // An area with no sections is an error rather than an empty list, so callers may take first()
    // of the result.
    if (list.isEmpty())
        throw RpeError(RPE_ERR_BAD_SECTION, QStringLiteral("%1: the report has no area with code %2")
                                                .arg(QLatin1String(entry))
                                                .arg(areaCode));
    return list;
}

// Object handles name a section and an object of the job's report.
RpeObjectHandle objectHandle(const ReportDefinition &r, const ReportSection &s, int index)
{
    // The section's index comes from its address within r.sections, so s must be an element of
    // that list and not a copy.
    const int si = int(&s - r.sections.constData());
    // Packs section index + 1 into the high 16 bits and object index + 1 into the low 16. Example:
    // section 0, object 2 gives 1 << 16 | 3 = 65539. Both parts start at 1, so no object ever has
    // handle 0, the failure value of the entry points that return handles.
    return RpeObjectHandle((si + 1) << 16 | (index + 1));
}

// Decodes a handle made by objectHandle: 65539 gives section 65539 >> 16 = 1, minus 1 is 0, and
// object 65539 & 0xFFFF = 3, minus 1 is 2. A handle names positions, not objects, so it names
// whatever is at those positions when it is used.
ReportObject &objectOf(ReportDefinition &r, RpeObjectHandle h, ReportSection **section, const char *entry)
{
    const int si = int(h >> 16) - 1;
    const int oi = int(h & 0xFFFF) - 1;
    // Handle 0 decodes to section -1 and always fails here with RPE_ERR_NOT_FOUND.
    if (si < 0 || si >= r.sections.size() || oi < 0 || oi >= r.sections[si].objects.size())
        throw RpeError(RPE_ERR_NOT_FOUND,
                       QStringLiteral("%1: object handle %2 does not name an object of the report")
                           .arg(QLatin1String(entry))
                           .arg(h));
    // The section pointer is optional; callers that need the object's section code pass one.
    if (section)
        *section = &r.sections[si];
    return r.sections[si].objects[oi];
}

// An unknown handle fails in objectOf with RPE_ERR_NOT_FOUND; a known object of the wrong kind
// fails here with RPE_ERR_BAD_ARGUMENT.
ReportObject &objectOfKind(ReportDefinition &r, RpeObjectHandle h, ReportObject::Kind kind, const char *entry)
{
    ReportObject &o = objectOf(r, h, nullptr, entry);
    if (o.kind != kind)
        throw RpeError(RPE_ERR_BAD_ARGUMENT,
                       QStringLiteral("%1: object %2 is of another kind").arg(QLatin1String(entry)).arg(h));
    return o;
}

// Maps a report object's kind to the object type code the caller sees.
int objectType(const ReportObject &o)
{
    switch (o.kind) {
    case ReportObject::Text:
        return RPE_OBJ_TEXT;
    case ReportObject::Line:
        return RPE_OBJ_LINE;
    case ReportObject::Box:
        return RPE_OBJ_BOX;
    case ReportObject::Picture:
        return RPE_OBJ_PICTURE;
    case ReportObject::Subreport:
        return RPE_OBJ_SUBREPORT;
    // Every kind not listed above, such as database, formula, parameter and summary fields,
    // reports as a field object.
    default:
        return RPE_OBJ_FIELD;
    }
}

// Parameters.
ReportDefinition &reportNamed(PrintJob &job, const char *reportName, const char *entry)
{
    // An empty name, or the name this job was opened under, selects the job's own report.
    const QString name = text(reportName).trimmed();
    if (name.isEmpty() || name.compare(job.subreportName(), Qt::CaseInsensitive) == 0)
        return job.report();
    // Other names are looked up among the main job's subreports by their uppercased name, so a
    // subreport job can name a sibling subreport of the same main report.
    const auto sub = job.mainJob().report().subreports.value(name.toUpper());
    if (!sub)
        throw RpeError(RPE_ERR_BAD_NAME,
                       QStringLiteral("%1: the report has no subreport %2").arg(QLatin1String(entry), name));
    return *sub;
}

// Finds a parameter of the named report or subreport. The name may come braced and with a leading
// question mark: "{?Region}", "?Region" and "Region" all look up "Region".
ParameterFieldDef &parameterNamed(PrintJob &job, const char *name, const char *reportName, const char *entry)
{
    ReportDefinition &r = reportNamed(job, reportName, entry);
    QString n = unbraced(text(name));
    if (n.startsWith(u'?'))
        n = n.mid(1);
    const int i = r.parameterIndex(n);
    if (i < 0)
        throw RpeError(
            RPE_ERR_BAD_NAME,
            QStringLiteral("%1: the report has no parameter field %2").arg(QLatin1String(entry), n));
    // Returns a reference into the report's parameter list, so callers change the definition in
    // place.
    return r.parameters[i];
}

// Pads to at least two digits: 7 gives "07", 12 gives "12", 123 stays "123".
QString two(int v)
{
    return QString::number(v).rightJustified(2, u'0');
}

// RpeValueInfo to the engine's text form; the value type decides.
QString valueText(const RpeValueInfo &v)
{
    // The record's ValueType picks which union-like field is read; the others are ignored.
    switch (v.ValueType) {
    case RPE_VI_NUMBER:
        // Up to 15 significant digits in the shortest of fixed or exponent form: 0.1 gives "0.1"
        // and 1e20 gives "1e+20".
        return QString::number(v.Number, 'g', 15);
    case RPE_VI_CURRENCY:
        return QString::number(v.Currency, 'g', 15);
    case RPE_VI_BOOLEAN:
        return v.Boolean ? QStringLiteral("True") : QStringLiteral("False");
    case RPE_VI_DATE:
        // Year as given, then month and day padded to two digits, comma-separated: month 3 and day
        // 9 come out as "03" and "09".
        return QStringLiteral("%1,%2,%3").arg(v.Date[0]).arg(two(v.Date[1]), two(v.Date[2]));
    case RPE_VI_STRING:
        // Reads up to the field's size or its first zero byte, whichever comes first, so a full
        // field without a terminator is still read correctly.
        return QString::fromUtf8(v.String, int(strnlen(v.String, sizeof v.String)));
    case RPE_VI_DATETIME:
        // The date part as above, then hour, minute and second padded to two digits and joined by
        // colons.
        return QStringLiteral("%1,%2,%3 %4:%5:%6")
            .arg(v.DateTime[0])
            .arg(two(v.DateTime[1]), two(v.DateTime[2]), two(v.DateTime[3]), two(v.DateTime[4]),
                 two(v.DateTime[5]));
    case RPE_VI_TIME:
        return QStringLiteral("%1:%2:%3").arg(two(v.Time[0]), two(v.Time[1]), two(v.Time[2]));
    case RPE_VI_INTEGER:
        return QString::number(v.Integer);
    case RPE_VI_COLOR:
        return QString::number(v.Color);
    case RPE_VI_CHAR:
        // The single byte is read as Latin-1, one character long.
        return QString(QChar::fromLatin1(v.Char));
    case RPE_VI_LONG:
        return QString::number(v.Long);
    case RPE_VI_NOVALUE:
        // No value is the empty text, which the callers below store as an absent bound or range
        // end.
        return QString();
    }
    // Reached only for a ValueType outside the listed codes; the caller's guarded reports
    // RPE_ERR_BAD_VALUE.
    throw RpeError(RPE_ERR_BAD_VALUE, QStringLiteral("Unknown value type %1").arg(v.ValueType));
}

// The engine's text form to an RpeValueInfo of the given type.
bool fillValue(const QString &textValue, int type, RpeValueInfo *v)
{
    // The caller's StructSize is kept across the clearing of the record, so the record still
    // passes record() on its next use.
    const uint16_t size = v->StructSize;
    std::memset(v, 0, sizeof *v);
    v->StructSize = size;
    v->ValueType = uint16_t(type);
    // Parsing uses the trimmed text; only the string case below copies the text as given.
    const QString t = textValue.trimmed();
    bool ok = true;
    switch (type) {
    case RPE_VI_NUMBER:
    case RPE_VI_CURRENCY: {
        QString s = t;
        // A comma is taken as the decimal point: "3,5" gives 3.5. A text with both, such as
        // "1,234.5", becomes "1.234.5" and fails.
        s.replace(u',', u'.');
        const double d = s.toDouble(&ok);
        (type == RPE_VI_NUMBER ? v->Number : v->Currency) = d;
        // An empty text stores 0 and counts as success; any other text that does not parse fails.
        return ok || t.isEmpty();
    }
    case RPE_VI_BOOLEAN: {
        // The parse result in ok is not consulted, so every text is accepted as a boolean.
        const FormulaValue b = ReportRunner::fromEngineText(t, ParameterFieldDef::Boolean, &ok);
        // True is stored as -1 and false as 0.
        v->Boolean = b.toBool() ? -1 : 0;
        return true;
    }
    case RPE_VI_DATE: {
        // An empty date leaves all three parts at zero and succeeds.
        if (t.isEmpty())
            return true;
        const FormulaValue d = ReportRunner::fromEngineText(t, ParameterFieldDef::Date, &ok);
        if (!ok)
            return false;
        v->Date[0] = int16_t(d.toDate().year());
        v->Date[1] = int16_t(d.toDate().month());
        v->Date[2] = int16_t(d.toDate().day());
        return true;
    }
    case RPE_VI_DATETIME: {
        if (t.isEmpty())
            return true;
        const FormulaValue d = ReportRunner::fromEngineText(t, ParameterFieldDef::DateTime, &ok);
        if (!ok)
            return false;
        const QDateTime dt = d.toDateTime();
        // The six parts in order year, month, day, hour, minute, second, copied in one step into
        // the record's array.
        const int16_t parts[6] = {int16_t(dt.date().year()),   int16_t(dt.date().month()),
                                  int16_t(dt.date().day()),    int16_t(dt.time().hour()),
                                  int16_t(dt.time().minute()), int16_t(dt.time().second())};
        std::memcpy(v->DateTime, parts, sizeof parts);
        return true;
    }
    case RPE_VI_TIME: {
        if (t.isEmpty())
            return true;
        const FormulaValue d = ReportRunner::fromEngineText(t, ParameterFieldDef::Time, &ok);
        if (!ok)
            return false;
        v->Time[0] = int16_t(d.toDateTime().time().hour());
        v->Time[1] = int16_t(d.toDateTime().time().minute());
        v->Time[2] = int16_t(d.toDateTime().time().second());
        return true;
    }
    case RPE_VI_STRING:
        // The untrimmed text is copied, cut to the field's size by copyText without splitting a
        // character.
        copyText(v->String, textValue);
        return true;
    case RPE_VI_INTEGER:
        // The trimmed text is parsed as a whole decimal number; an empty text gives 0 and
        // succeeds, other unparsable text fails.
        v->Integer = int16_t(t.toInt(&ok));
        return ok || t.isEmpty();
    case RPE_VI_COLOR:
        // Parsed as an unsigned decimal number.
        v->Color = t.toUInt(&ok);
        return ok || t.isEmpty();
    case RPE_VI_CHAR:
        // Only the first character is kept; QChar::toLatin1 gives 0 for a character outside
        // Latin-1.
        v->Char = t.isEmpty() ? 0 : char(t.at(0).toLatin1());
        return true;
    case RPE_VI_LONG:
        v->Long = t.toInt(&ok);
        return ok || t.isEmpty();
    case RPE_VI_NOVALUE:
        // Only IsNull is set; every other field stays zero from the clearing above.
        v->IsNull = 1;
        return true;
    }
    // An unknown type leaves the record cleared, with its size and the requested type, and reports
    // failure.
    return false;
}

// A value of the parameter's own type, checked.
QString parameterText(const ParameterFieldDef &p, const RpeValueInfo &v, const char *entry)
{
    // The record's value type must be the parameter's own, compared by number. Number and currency
    // may stand in for each other; every other mismatch fails with RPE_ERR_BAD_VALUE before
    // anything is stored.
    if (v.ValueType != p.type && !(p.type == ParameterFieldDef::Number && v.ValueType == RPE_VI_CURRENCY) &&
        !(p.type == ParameterFieldDef::Currency && v.ValueType == RPE_VI_NUMBER))
        throw RpeError(RPE_ERR_BAD_VALUE, QStringLiteral("%1: parameter %2 takes values of type %3, not %4")
                                              .arg(QLatin1String(entry), p.name)
                                              .arg(int(p.type))
                                              .arg(v.ValueType));
    // The stored form is the engine's text form of the value, as produced by valueText.
    return valueText(v);
}

// Parses value with the parameter's own type and throws when the parse fails; the parsed result is
// discarded, since only the check matters to callers.
void checkParameterValue(const ParameterFieldDef &p, const QString &value, const char *entry)
{
    bool ok = false;
    ReportRunner::fromEngineText(value, p.type, &ok);
    if (!ok)
        throw RpeError(RPE_ERR_BAD_VALUE, QStringLiteral("%1: \"%2\" is not a valid value for parameter %3")
                                              .arg(QLatin1String(entry), value, p.name));
}

// Every refusal of a feature the engine does not have goes through here with RPE_ERR_NOT_AVAILABLE
// and the reason after the entry point's name.
[[noreturn]] void notAvailable(const char *entry, const QString &why)
{
    throw RpeError(RPE_ERR_NOT_AVAILABLE,
                   QStringLiteral("%1 is not available in this engine: %2").arg(QLatin1String(entry), why));
}

// Reads a fixed-size text field up to its first zero byte or n bytes, then trims surrounding
// spaces.
QString fixedText(const char *s, size_t n)
{
    return QString::fromUtf8(s, int(strnlen(s, n))).trimmed();
}

// Reads an options record whose first two bytes give its own size. Any size from minimum to
// sizeof(T) is accepted; bytes, when not 0, must repeat that size. Example: with minimum 10, a
// record declaring 12 bytes passes when bytes is 0 or 12, and fails when bytes is 14.
template <typename T> T optionsOf(const void *p, uint16_t bytes, uint16_t minimum, const char *entry)
{
    if (!p)
        badArgument(entry, QStringLiteral("the options record is missing"));
    T t{};
    uint16_t size = 0;
    // The size is copied out byte-wise, so the record's address needs no particular alignment.
    std::memcpy(&size, p, sizeof size);
    if (size < minimum || size > sizeof(T) || (bytes && bytes != size))
        throw RpeError(RPE_ERR_BAD_STRUCT_SIZE,
                       QStringLiteral("%1: options record of %2 bytes is not a valid size")
                           .arg(QLatin1String(entry))
                           .arg(size));
    // Only size bytes are copied into a zero-initialized T, so fields beyond a shorter record read
    // as zero.
    std::memcpy(&t, p, size);
    return t;
}

// The report options as the engine always applies them. Flags compare as
// true or false; the other fields by value. CanSelectDistinctRecords is only
// reported.
struct ReportOptionRule
{
    // Used only in the text of refusals.
    const char *name;
    // Member pointer to the option's field in RpeReportOptions, read and written through o.*field.
    int16_t RpeReportOptions::*field;
    // The one value the engine works with for this option.
    int16_t value;
    // True when the field is compared only as zero or non-zero.
    bool flag;
};
// Both RpeGetReportOptions and RpeSetReportOptions walk this table, so a rule added here is
// reported and enforced at once.
const ReportOptionRule reportOptionRules[] = {
    // A report exported to the report format carries its records; summaries are computed from them.
    {"SaveDataWithReport", &RpeReportOptions::SaveDataWithReport, 1, true},
    {"SaveSummariesWithReport", &RpeReportOptions::SaveSummariesWithReport, 0, true},
    // The selection goes to the database, which uses its indexes.
    {"UseIndexForSpeed", &RpeReportOptions::UseIndexForSpeed, 1, true},
    {"TranslateDOSStrings", &RpeReportOptions::TranslateDOSStrings, 0, true},
    {"TranslateDOSMemos", &RpeReportOptions::TranslateDOSMemos, 0, true},
    // Date-times stay date-times.
    {"ConvertDateTimeType", &RpeReportOptions::ConvertDateTimeType, 2, false},
    {"ConvertNullFieldToDefault", &RpeReportOptions::ConvertNullFieldToDefault, 0, true},
    // Failures come back as error codes and texts, never as message boxes.
    {"PrintEngineErrorMessages", &RpeReportOptions::PrintEngineErrorMessages, 0, true},
    {"CaseInsensitiveSQLData", &RpeReportOptions::CaseInsensitiveSQLData, 0, true},
    // Every start plans its statement against the database as it is.
    {"VerifyOnEveryPrint", &RpeReportOptions::VerifyOnEveryPrint, 1, true},
    {"CreateGroupTree", &RpeReportOptions::CreateGroupTree, 0, true},
    {"NoDataForHiddenObjects", &RpeReportOptions::NoDataForHiddenObjects, 0, true},
    {"PerformGroupingOnServer", &RpeReportOptions::PerformGroupingOnServer, 0, true},
    {"ZoomMode", &RpeReportOptions::ZoomMode, 0, false},
    {"AsyncQuery", &RpeReportOptions::AsyncQuery, 0, true},
    {"PromptMode", &RpeReportOptions::PromptMode, 0, false},
    {"SelectDistinctRecords", &RpeReportOptions::SelectDistinctRecords, 0, true},
    // The database sorts.
    {"AlwaysSortLocally", &RpeReportOptions::AlwaysSortLocally, 0, true},
    {"IsReadOnly", &RpeReportOptions::IsReadOnly, 0, true},
};

} // namespace

extern "C" {

// ---- Engine and jobs ----

RpeBool RpeOpenEngine(void)
{
    // qobject_cast gives null when there is no application object or only a non-GUI
    // QCoreApplication, and the engine is then not opened.
    return guarded<RpeBool>(0, 0, [] {
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            throw RpeError(RPE_ERR_ENGINE_NOT_OPEN,
                           QStringLiteral("The print engine needs a running Qt GUI application"));
        // Errors of the engine-wide calls are recorded on job 0, since no job exists yet.
        engine().open();
        return 1;
    });
}

RpeBool RpeCloseEngine(void)
{
    // Returns 1 once close() returns; any throw becomes failure on job 0.
    return guarded<RpeBool>(0, 0, [] {
        engine().close();
        return 1;
    });
}

// Checks run in order: engine open, a path given, the file present, the file readable as a report,
// a job number free. Each failure is recorded on job 0 and the call returns 0, which is never a
// job number.
int16_t RpeOpenPrintJob(const char *reportFilePath)
{
    return guarded<int16_t>(0, 0, [&] {
        if (!engine().isOpen())
            throw RpeError(RPE_ERR_ENGINE_NOT_OPEN, QStringLiteral("The print engine is not open"));
        const QString path = text(reportFilePath).trimmed();
        if (path.isEmpty())
            badArgument("RpeOpenPrintJob", QStringLiteral("no report file is named"));
        // The existence check comes first so a missing file gets its own message instead of a read
        // error.
        if (!QFileInfo::exists(path))
            throw RpeError(RPE_ERR_REPORT_FILE, QStringLiteral("Report file %1 does not exist").arg(path));
        // ReportFile::read fills error when it fails, and error.text(path) turns it into the
        // message.
        ReportFileError error;
        auto report = ReportFile::read(path, &error);
        if (!report)
            throw RpeError(RPE_ERR_REPORT_FILE, error.text(path));
        // nextJobNumber returns 0 when no number is free.
        const int n = engine().nextJobNumber();
        if (n == 0)
            throw RpeError(RPE_ERR_NO_MEMORY, QStringLiteral("Too many open print jobs"));
        // The new job owns the report, and the number addJob returns is the handle every later
        // call uses.
        return int16_t(engine().addJob(std::make_unique<PrintJob>(n, report)));
    });
}

RpeBool RpeClosePrintJob(int16_t printJob)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // A refresh of the preview runs the job while the window takes events.
        if (jobOf(printJob).status == RPE_JOB_IN_PROGRESS)
            throw RpeError(RPE_ERR_JOB_BUSY, QStringLiteral("Print job %1 is running").arg(printJob));
        // Subreport jobs of this job close with it.
        QList<int> children;
        // Children are collected first and removed afterwards, so the engine's job list does not
        // change while it is being walked.
        for (auto &entry : engine().jobs()) {
            // A child is any job with a parent whose main job is the job being closed, excluding
            // that job itself.
            if (entry.second->parentJob() && &entry.second->mainJob() == engine().findJob(printJob) &&
                entry.first != printJob)
                children << entry.first;
        }
        for (int c : children)
            engine().removeJob(c);
        // The job itself goes last, after every subreport job that refers to it.
        engine().removeJob(printJob);
        return 1;
    });
}

// The second argument is accepted and ignored.
RpeBool RpeStartPrintJob(int16_t printJob, RpeBool)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // start() decides what happens from the output chosen earlier through RpeOutputToWindow,
        // RpeOutputToPrinter or RpeExportTo.
        jobOf(printJob).start();
        return 1;
    });
}

RpeBool RpeIsPrintJobFinished(int16_t printJob)
{
    // Failure is -1, distinct from 0, which means the job is still running.
    return guarded<RpeBool>(printJob, -1,
                            [&] { return RpeBool(jobOf(printJob).status != RPE_JOB_IN_PROGRESS); });
}

int32_t RpeGetJobStatus(int16_t printJob, RpeJobInfo *jobInfo)
{
    // Returns the job's status code and fills the record with its counters; -1 means the call
    // failed.
    return guarded<int32_t>(printJob, -1, [&] {
        PrintJob &j = jobOf(printJob);
        RpeJobInfo &info = record(jobInfo, "RpeGetJobStatus");
        info.NumRecordsRead = uint32_t(j.recordsRead);
        info.NumRecordsSelected = uint32_t(j.recordsSelected);
        // Both the printed and the selected count report recordsSelected.
        info.NumRecordsPrinted = uint32_t(j.recordsSelected);
        // The displayed page is always reported as 1.
        info.DisplayPageN = 1;
        info.LatestPageN = uint16_t(j.pagesPrinted);
        info.StartPageN = uint16_t(j.startPageNumber);
        info.PrintEnded = j.printEnded ? 1 : 0;
        return int32_t(j.status);
    });
}

int16_t RpeGetVersion(int16_t versionRequested)
{
    // Any other request is refused; both accepted requests get the same number.
    return guarded<int16_t>(0, -1, [&] {
        if (versionRequested != RPE_GV_DLL && versionRequested != RPE_GV_ENGINE)
            badArgument(
                "RpeGetVersion",
                QStringLiteral("ask for %1 (library) or %2 (engine)").arg(RPE_GV_DLL).arg(RPE_GV_ENGINE));
        // Major version in the high byte and minor in the low: major 2, minor 3 give 0x0203, 515.
        return int16_t(RPE_VERSION_MAJOR << 8 | RPE_VERSION_MINOR);
    });
}

int16_t RpeGetErrorCode(int16_t printJob)
{
    // Reads the stored code without guarded, so asking for the code never writes an error record
    // itself.
    return int16_t(engine().errorCode(printJob));
}

RpeBool RpeGetErrorText(int16_t printJob, RpeTextHandle *textHandle, int16_t *textLength)
{
    // A failure here is recorded on job 0, so unless printJob is 0 it does not replace the text
    // being asked for.
    return guarded<RpeBool>(0, 0, [&] {
        giveText(engine().errorText(printJob), textHandle, textLength, "RpeGetErrorText");
        return 1;
    });
}

RpeBool RpeGetReportVersion(int16_t printJob, RpeReportVersionInfo *version)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // The job number is checked even though the answer does not depend on the job.
        jobOf(printJob);
        RpeReportVersionInfo &v = record(version, "RpeGetReportVersion");
        v.Major = RPE_VERSION_MAJOR;
        v.Minor = RPE_VERSION_MINOR;
        // The letter is a single space.
        v.Letter = ' ';
        return 1;
    });
}

RpeBool RpeGetReportOptions(int16_t printJob, RpeReportOptions *options)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        jobOf(printJob);
        RpeReportOptions &o = record(options, "RpeGetReportOptions");
        // Assigning an empty record clears every field, including StructSize, which is set again
        // next.
        o = RpeReportOptions{};
        o.StructSize = sizeof(RpeReportOptions);
        // Each option gets the value from reportOptionRules, the same table RpeSetReportOptions
        // checks against.
        for (const ReportOptionRule &rule : reportOptionRules)
            o.*rule.field = rule.value;
        return 1;
    });
}

RpeBool RpeSetReportOptions(int16_t printJob, RpeReportOptions *options)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        jobOf(printJob);
        const RpeReportOptions &o = record(options, "RpeSetReportOptions");
        // Each option is how the engine works; a record that asks for
        // another way is refused rather than kept and ignored.
        QStringList refused;
        for (const ReportOptionRule &rule : reportOptionRules) {
            const int16_t v = o.*rule.field;
            // Flags compare as zero or non-zero: SaveDataWithReport 5 matches the rule's 1 and
            // passes. Other fields must equal exactly: ConvertDateTimeType 1 against the rule's 2
            // is refused.
            if (rule.flag ? (v != 0) != (rule.value != 0) : v != rule.value)
                refused << QStringLiteral("%1 %2 (the engine works with %3)")
                               .arg(QLatin1String(rule.name))
                               .arg(v)
                               .arg(rule.value);
        }
        // Every refused option is named in one message, and nothing is stored whether the record
        // passes or not.
        if (!refused.isEmpty())
            notAvailable(
                "RpeSetReportOptions",
                QStringLiteral("these report options cannot be changed: %1").arg(refused.join(", ")));
        return 1;
    });
}

int16_t RpeOpenSubreport(int16_t parentJob, const char *subreportName)
{
    return guarded<int16_t>(parentJob, 0, [&] {
        PrintJob &parent = jobOf(parentJob);
        const QString name = text(subreportName).trimmed();
        // The name is looked up in the main job's report even when parentJob is itself a subreport
        // job.
        const auto sub = parent.mainJob().report().subreports.value(name.toUpper());
        if (!sub)
            throw RpeError(RPE_ERR_BAD_NAME, QStringLiteral("The report has no subreport %1").arg(name));
        const int n = engine().nextJobNumber();
        if (n == 0)
            throw RpeError(RPE_ERR_NO_MEMORY, QStringLiteral("Too many open print jobs"));
        // The new job's parent is the main job, not necessarily parentJob, and it keeps the
        // trimmed name as given for matching in reportNamed.
        return int16_t(engine().addJob(std::make_unique<PrintJob>(n, sub, &parent.mainJob(), name)));
    });
}

RpeBool RpeCloseSubreport(int16_t printJob)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // Only jobs with a parent can be closed here; main jobs close through RpeClosePrintJob.
        if (!jobOf(printJob).parentJob())
            badArgument("RpeCloseSubreport", QStringLiteral("job %1 is not a subreport").arg(printJob));
        engine().removeJob(printJob);
        return 1;
    });
}

int16_t RpeGetNSubreportsInSection(int16_t printJob, int16_t sectionCode)
{
    return guarded<int16_t>(printJob, -1, [&] {
        // Counts subreport objects only; a bool adds 0 or 1.
        int n = 0;
        for (const ReportObject &o :
             sectionByCode(jobOf(printJob).report(), sectionCode, "RpeGetNSubreportsInSection").objects)
            n += o.kind == ReportObject::Subreport;
        return int16_t(n);
    });
}

RpeObjectHandle RpeGetNthSubreportInSection(int16_t printJob, int16_t sectionCode, int16_t subreportN)
{
    return guarded<RpeObjectHandle>(printJob, 0, [&] {
        ReportDefinition &r = jobOf(printJob).report();
        ReportSection &s = sectionByCode(r, sectionCode, "RpeGetNthSubreportInSection");
        int n = 0;
        // subreportN counts subreports only, from 0, while the handle uses the object's position
        // among all objects. Example: objects text, subreport, box, subreport with subreportN 1
        // give the handle of object 3. A negative subreportN never matches.
        for (int i = 0; i < s.objects.size(); ++i) {
            if (s.objects[i].kind == ReportObject::Subreport && n++ == subreportN)
                return objectHandle(r, s, i);
        }
        throw RpeError(RPE_ERR_BAD_INDEX,
                       QStringLiteral("Section %1 has no subreport %2").arg(s.name()).arg(subreportN));
    });
}

RpeBool RpeGetSubreportInfo(int16_t printJob, RpeObjectHandle subreportHandle, RpeSubreportInfo *info)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportObject &o = objectOfKind(jobOf(printJob).report(), subreportHandle, ReportObject::Subreport,
                                       "RpeGetSubreportInfo");
        RpeSubreportInfo &i = record(info, "RpeGetSubreportInfo");
        // The subreport's name comes from the object's text, cut to the field's size.
        copyText(i.Name, o.text);
        i.NLinks = int16_t(o.links.size());
        // On-demand, external and re-import are always reported as off.
        i.OnDemand = 0;
        i.IsExternal = 0;
        i.ReImportOption = 0;
        return 1;
    });
}

RpeBool RpeSetDialogParentWindow(int16_t printJob, RpeWindowHandle parentWindow)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // The window handle is cast to a QWidget pointer and stored without a check.
        jobOf(printJob).dialogParent = static_cast<QWidget *>(parentWindow);
        return 1;
    });
}

RpeBool RpeEnableProgressDialog(int16_t printJob, RpeBool enable)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // Any non-zero value turns the progress dialog on.
        jobOf(printJob).progressDialog = enable != 0;
        return 1;
    });
}

RpeBool RpeGetAllowPromptDialog(int16_t printJob)
{
    // The engine never prompts: a parameter without a value takes its default.
    return guarded<RpeBool>(printJob, 0, [&] {
        jobOf(printJob);
        // The job is checked even though the answer is fixed.
        return RpeBool(0);
    });
}

RpeBool RpeSetAllowPromptDialog(int16_t printJob, RpeBool allow)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        PrintJob &j = jobOf(printJob);
        // A request to allow prompts is refused; a request to forbid them is accepted and changes
        // nothing in effect.
        if (allow)
            notAvailable("RpeSetAllowPromptDialog",
                         QStringLiteral("the engine does not prompt for parameter values; give each "
                                        "parameter a current or a default value"));
        j.allowPromptDialog = false;
        return 1;
    });
}

RpeBool RpeGetPrintDate(int16_t printJob, int16_t *year, int16_t *month, int16_t *day)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        PrintJob &j = jobOf(printJob);
        // With no print date set, the current date at the time of this call is reported.
        const QDate d = j.printDate.isValid() ? j.printDate : QDate::currentDate();
        // Each output is written as soon as its pointer is checked, so a null month fails after
        // year was already written.
        out(year, "RpeGetPrintDate") = int16_t(d.year());
        out(month, "RpeGetPrintDate") = int16_t(d.month());
        out(day, "RpeGetPrintDate") = int16_t(d.day());
        return 1;
    });
}

RpeBool RpeSetPrintDate(int16_t printJob, int16_t year, int16_t month, int16_t day)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // QDate rejects month 13, day 0 or February 30, and such dates are refused.
        const QDate d(year, month, day);
        if (!d.isValid())
            badArgument("RpeSetPrintDate",
                        QStringLiteral("%1-%2-%3 is not a date").arg(year).arg(month).arg(day));
        // The job is looked up only after the date passes, so an invalid date is reported even for
        // an unknown job.
        jobOf(printJob).printDate = d;
        return 1;
    });
}

// ---- Groups and sections ----

int16_t RpeGetNGroups(int16_t printJob)
{
    // Counts groups, not group sections.
    return guarded<int16_t>(printJob, -1, [&] { return int16_t(jobOf(printJob).report().groups.size()); });
}

static GroupDef &groupOfSection(ReportDefinition &r, int sectionCode, const char *entry)
{
    // Section group numbers start at 1 and the groups list at 0, hence group - 1 below.
    const ReportSection &s = sectionByCode(r, sectionCode, entry);
    if (s.area != ReportSection::GroupHeader && s.area != ReportSection::GroupFooter)
        throw RpeError(
            RPE_ERR_BAD_SECTION,
            QStringLiteral("%1: section %2 is not a group section").arg(QLatin1String(entry), s.name()));
    return r.groups[s.group - 1];
}

RpeBool RpeGetGroupCondition(int16_t printJob, int16_t sectionCode, RpeTextHandle *conditionField,
                             int16_t *conditionFieldLength, int16_t *condition, int16_t *sortDirection)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        GroupDef &g = groupOfSection(jobOf(printJob).report(), sectionCode, "RpeGetGroupCondition");
        // The group field is given in braces, as callers pass fields back.
        giveText(braced(g.field), conditionField, conditionFieldLength, "RpeGetGroupCondition");
        // The condition is always 0; groups break on every change of their field.
        out(condition, "RpeGetGroupCondition") = 0;
        out(sortDirection, "RpeGetGroupCondition") = g.descending ? RPE_SF_DESCENDING : RPE_SF_ASCENDING;
        return 1;
    });
}

RpeBool RpeSetGroupCondition(int16_t printJob, int16_t sectionCode, const char *conditionField,
                             int16_t condition, int16_t sortDirection)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        GroupDef &g = groupOfSection(jobOf(printJob).report(), sectionCode, "RpeSetGroupCondition");
        // A date-period condition is refused before the field is looked at.
        if (condition != 0)
            notAvailable("RpeSetGroupCondition",
                         QStringLiteral(
                             "groups break on every change of their field; date periods are not supported"));
        // Braces are optional: "{Orders.Date}" and "Orders.Date" are stored alike as
        // "Orders.Date".
        const QString f = unbraced(text(conditionField));
        // Only a table field with a dot or a formula with a leading @ is accepted.
        if (!f.contains(u'.') && !f.startsWith(u'@'))
            badArgument("RpeSetGroupCondition", QStringLiteral("%1 is not a field").arg(f));
        g.field = f;
        // Any direction other than descending sorts ascending.
        g.descending = sortDirection == RPE_SF_DESCENDING;
        return 1;
    });
}

RpeBool RpeGetGroupOptions(int16_t printJob, int16_t groupN, RpeGroupOptions *options)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportDefinition &r = jobOf(printJob).report();
        // groupN is a position in the groups list, from 0, not a section code.
        const GroupDef &g = r.groups[checkedIndex(r.groups.size(), groupN, "RpeGetGroupOptions")];
        RpeGroupOptions &o = record(options, "RpeGetGroupOptions");
        // Clearing the record keeps the caller's StructSize, as in fillValue.
        const uint16_t size = o.StructSize;
        std::memset(&o, 0, sizeof o);
        o.StructSize = size;
        copyText(o.FieldName, braced(g.field));
        o.SortDirection = g.descending ? RPE_SF_DESCENDING : RPE_SF_ASCENDING;
        // RepeatGroupHeader is the only stored option besides field and direction.
        o.RepeatGroupHeader = g.repeatHeader;
        o.KeepGroupTogether = 0;
        return 1;
    });
}

RpeBool RpeSetGroupOptions(int16_t printJob, int16_t groupN, RpeGroupOptions *options)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportDefinition &r = jobOf(printJob).report();
        GroupDef &g = r.groups[checkedIndex(r.groups.size(), groupN, "RpeSetGroupOptions")];
        const RpeGroupOptions &o = record(options, "RpeSetGroupOptions");
        // Any of these set refuses the whole record before the group changes.
        if (o.TopOrBottomNGroups || o.HierarchicalSorting || o.Condition || o.KeepGroupTogether)
            notAvailable("RpeSetGroupOptions",
                         QStringLiteral("top/bottom N groups, hierarchical groups, date periods and "
                                        "keeping a group on one page are not supported"));
        const QString f =
            unbraced(QString::fromUtf8(o.FieldName, int(strnlen(o.FieldName, sizeof o.FieldName))));
        // An empty field name keeps the group's current field; the name may be braced or not.
        if (!f.isEmpty())
            g.field = f;
        // Direction and repeat flag are always overwritten.
        g.descending = o.SortDirection == RPE_SF_DESCENDING;
        g.repeatHeader = o.RepeatGroupHeader != 0;
        return 1;
    });
}

int16_t RpeGetNSections(int16_t printJob)
{
    // Counts every section of the report.
    return guarded<int16_t>(printJob, -1, [&] { return int16_t(jobOf(printJob).report().sections.size()); });
}

int16_t RpeGetSectionCode(int16_t printJob, int16_t sectionN)
{
    return guarded<int16_t>(printJob, -1, [&] {
        ReportDefinition &r = jobOf(printJob).report();
        // sectionOrder gives section indexes in print order, and sectionN indexes that list.
        // Example: order 2, 0, 1 with sectionN 0 gives the code of sections[2].
        const QList<int> order = r.sectionOrder();
        return int16_t(r.sections[order[checkedIndex(order.size(), sectionN, "RpeGetSectionCode")]].code());
    });
}

RpeBool RpeGetMinimumSectionHeight(int16_t printJob, int16_t sectionCode, int16_t *height)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // The height is kept in points and given in twips: 36 pt gives 720.
        out(height, "RpeGetMinimumSectionHeight") = int16_t(
            twips(sectionByCode(jobOf(printJob).report(), sectionCode, "RpeGetMinimumSectionHeight").height));
        return 1;
    });
}

RpeBool RpeSetMinimumSectionHeight(int16_t printJob, int16_t sectionCode, int16_t height)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // Zero is accepted; only negative heights are refused.
        if (height < 0)
            badArgument("RpeSetMinimumSectionHeight", QStringLiteral("a height cannot be negative"));
        // The height arrives in twips: 720 gives 36 pt.
        sectionByCode(jobOf(printJob).report(), sectionCode, "RpeSetMinimumSectionHeight").height =
            points(height);
        return 1;
    });
}

RpeBool RpeGetSectionHeight(int16_t printJob, int16_t sectionCode, int16_t *height)
{
    // Section height and minimum height are one value here; both calls read and write the same
    // field.
    return RpeGetMinimumSectionHeight(printJob, sectionCode, height);
}

RpeBool RpeSetSectionHeight(int16_t printJob, int16_t sectionCode, int16_t height)
{
    // Writes the same field as RpeSetMinimumSectionHeight.
    return RpeSetMinimumSectionHeight(printJob, sectionCode, height);
}

// Fills the section options record from the section; fields the engine has no setting for get
// fixed values.
static void readFormat(const ReportSection &s, RpeSectionOptions &o)
{
    o.Visible = !s.suppress;
    o.NewPageBefore = s.newPageBefore;
    o.NewPageAfter = s.newPageAfter;
    o.KeepTogether = s.keepTogether;
    o.SuppressBlankSection = 0;
    o.ResetPageNAfter = s.resetPageNumberAfter;
    o.PrintAtBottomOfPage = s.printAtBottom;
    // A section without a background color reports white.
    const QColor c(s.backgroundColor.isEmpty() ? QStringLiteral("#ffffff") : s.backgroundColor);
    // Packed with red in the low byte: "#ff8000" gives 255 | 128 << 8 | 0 << 16 = 33023.
    o.BackgroundColor = uint32_t(c.red() | c.green() << 8 | c.blue() << 16);
    o.UnderlaySection = 0;
    o.ShowArea = 1;
    o.FreeFormPlacement = 1;
    o.ReserveMinimumPageFooter = 0;
}

// All checks run before the first assignment, so a refused record leaves the section as it was.
// Background color and the fixed fields of readFormat are not written back.
static void writeFormat(ReportSection &s, const RpeSectionOptions &o, const char *entry)
{
    if (o.UnderlaySection || o.SuppressBlankSection)
        notAvailable(entry,
                     QStringLiteral("underlaid sections and suppressing blank sections are not supported"));
    // KeepTogether cleared is refused; the value stored below is therefore always set.
    if (!o.KeepTogether)
        notAvailable(entry, QStringLiteral("a section never splits across pages (KeepTogether must be set)"));
    // A hidden section is stored as suppressed.
    s.suppress = !o.Visible;
    s.newPageBefore = o.NewPageBefore;
    s.newPageAfter = o.NewPageAfter;
    s.keepTogether = o.KeepTogether;
    s.resetPageNumberAfter = o.ResetPageNAfter;
    s.printAtBottom = o.PrintAtBottomOfPage;
}

RpeBool RpeGetSectionFormat(int16_t printJob, int16_t sectionCode, RpeSectionOptions *options)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // The record is checked before the section is formatted from it.
        readFormat(sectionByCode(jobOf(printJob).report(), sectionCode, "RpeGetSectionFormat"),
                   record(options, "RpeGetSectionFormat"));
        return 1;
    });
}

RpeBool RpeSetSectionFormat(int16_t printJob, int16_t sectionCode, RpeSectionOptions *options)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        writeFormat(sectionByCode(jobOf(printJob).report(), sectionCode, "RpeSetSectionFormat"),
                    record(options, "RpeSetSectionFormat"), "RpeSetSectionFormat");
        return 1;
    });
}

RpeBool RpeGetAreaFormat(int16_t printJob, int16_t areaCode, RpeSectionOptions *options)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // The first section of the area answers for the whole area.
        readFormat(*sectionsOfArea(jobOf(printJob).report(), areaCode, "RpeGetAreaFormat").first(),
                   record(options, "RpeGetAreaFormat"));
        return 1;
    });
}

RpeBool RpeSetAreaFormat(int16_t printJob, int16_t areaCode, RpeSectionOptions *options)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // The record is checked once and applied to every section of the area. writeFormat's
        // checks depend only on the record, so a refusal comes on the first section before any
        // section changes.
        const RpeSectionOptions &o = record(options, "RpeSetAreaFormat");
        for (ReportSection *s : sectionsOfArea(jobOf(printJob).report(), areaCode, "RpeSetAreaFormat"))
            writeFormat(*s, o, "RpeSetAreaFormat");
        return 1;
    });
}

// Changes the font of field objects, text objects or both in one section. The unnamed arguments
// are accepted and ignored.
RpeBool RpeSetFont(int16_t printJob, int16_t sectionCode, int16_t scopeCode, const char *faceName, int16_t,
                   int16_t, int16_t, int16_t pointSize, int16_t isItalic, int16_t isUnderlined, int16_t,
                   int16_t weight)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // Scope: 1 field objects, 2 text objects, 3 both.
        if (scopeCode < 1 || scopeCode > 3)
            badArgument("RpeSetFont",
                        QStringLiteral("scope %1 is not 1 (fields), 2 (texts) or 3 (both)").arg(scopeCode));
        // Only objects of the named section change, in place.
        for (ReportObject &o : sectionByCode(jobOf(printJob).report(), sectionCode, "RpeSetFont").objects) {
            const bool field = o.isField();
            const bool textObject = o.kind == ReportObject::Text;
            // Scope 1 picks fields, 2 texts, 3 both, tested as bits.
            if (!((field && (scopeCode & 1)) || (textObject && (scopeCode & 2))))
                continue;
            // A null or empty face name keeps each object's current family.
            if (faceName && *faceName)
                o.font.family = text(faceName);
            // A size of 0 or less keeps each object's current size.
            if (pointSize > 0)
                o.font.size = pointSize;
            // Italic, underline and bold are always overwritten, even when only the face or size
            // was meant to change.
            o.font.italic = isItalic;
            o.font.underline = isUnderlined;
            // Weight 600 or more is bold: 700 gives bold, 400 gives regular.
            o.font.bold = weight >= 600;
        }
        return 1;
    });
}

// ---- Formulas ----

int16_t RpeGetNFormulas(int16_t printJob)
{
    // Counts the report's named formulas.
    return guarded<int16_t>(printJob, -1, [&] { return int16_t(jobOf(printJob).report().formulas.size()); });
}

RpeBool RpeGetNthFormula(int16_t printJob, int16_t formulaN, RpeTextHandle *nameHandle, int16_t *nameLength,
                         RpeTextHandle *textHandle, int16_t *textLength)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportDefinition &r = jobOf(printJob).report();
        // formulaN is a position in the report's formula list, from 0.
        const NamedFormula &f = r.formulas[checkedIndex(r.formulas.size(), formulaN, "RpeGetNthFormula")];
        giveText(f.name, nameHandle, nameLength, "RpeGetNthFormula");
        giveText(f.text, textHandle, textLength, "RpeGetNthFormula");
        return 1;
    });
}

// Braces and a leading @ are optional: "{@Total}", "@Total" and "Total" all look up "Total".
static NamedFormula &formulaNamed(ReportDefinition &r, const char *name, const char *entry)
{
    QString n = unbraced(text(name));
    if (n.startsWith(u'@'))
        n = n.mid(1);
    const int i = r.formulaIndex(n);
    if (i < 0)
        throw RpeError(RPE_ERR_BAD_NAME,
                       QStringLiteral("%1: the report has no formula %2").arg(QLatin1String(entry), n));
    // A reference into the report's formula list, so callers change the formula in place.
    return r.formulas[i];
}

RpeBool RpeGetFormula(int16_t printJob, const char *formulaName, RpeTextHandle *textHandle,
                      int16_t *textLength)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        giveText(formulaNamed(jobOf(printJob).report(), formulaName, "RpeGetFormula").text, textHandle,
                 textLength, "RpeGetFormula");
        return 1;
    });
}

RpeBool RpeSetFormula(int16_t printJob, const char *formulaName, const char *formulaText)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // The new text is stored without any check of its syntax; a null pointer stores empty
        // text.
        formulaNamed(jobOf(printJob).report(), formulaName, "RpeSetFormula").text = text(formulaText);
        return 1;
    });
}

RpeBool RpeGetSelectionFormula(int16_t printJob, RpeTextHandle *textHandle, int16_t *textLength)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // The report's record selection formula, given through a new text handle.
        giveText(jobOf(printJob).report().selection, textHandle, textLength, "RpeGetSelectionFormula");
        return 1;
    });
}

RpeBool RpeSetSelectionFormula(int16_t printJob, const char *formulaText)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // Replaces the selection formula; null stores empty text.
        jobOf(printJob).report().selection = text(formulaText);
        return 1;
    });
}

RpeBool RpeGetGroupSelectionFormula(int16_t printJob, RpeTextHandle *textHandle, int16_t *textLength)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // The report's group selection formula, given through a new text handle.
        giveText(jobOf(printJob).report().groupSelection, textHandle, textLength,
                 "RpeGetGroupSelectionFormula");
        return 1;
    });
}

RpeBool RpeSetGroupSelectionFormula(int16_t printJob, const char *formulaText)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // Replaces the group selection formula; null stores empty text.
        jobOf(printJob).report().groupSelection = text(formulaText);
        return 1;
    });
}

RpeBool RpeGetSectionFormatFormula(int16_t printJob, int16_t sectionCode, int16_t formulaName,
                                   RpeTextHandle *textHandle, int16_t *textLength)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportSection &s = sectionByCode(jobOf(printJob).report(), sectionCode, "RpeGetSectionFormatFormula");
        // Only the suppress formula exists for sections; any other formula name is refused.
        if (formulaName != RPE_FFN_SUPPRESS)
            notAvailable("RpeGetSectionFormatFormula",
                         QStringLiteral("only the suppress formula (%1) of a section is supported")
                             .arg(RPE_FFN_SUPPRESS));
        giveText(s.suppressFormula, textHandle, textLength, "RpeGetSectionFormatFormula");
        return 1;
    });
}

RpeBool RpeSetSectionFormatFormula(int16_t printJob, int16_t sectionCode, int16_t formulaName,
                                   const char *formulaText)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportSection &s = sectionByCode(jobOf(printJob).report(), sectionCode, "RpeSetSectionFormatFormula");
        if (formulaName != RPE_FFN_SUPPRESS)
            notAvailable("RpeSetSectionFormatFormula",
                         QStringLiteral("only the suppress formula (%1) of a section is supported")
                             .arg(RPE_FFN_SUPPRESS));
        // The formula text is stored as given; null stores empty text.
        s.suppressFormula = text(formulaText);
        return 1;
    });
}

RpeBool RpeGetAreaFormatFormula(int16_t printJob, int16_t areaCode, int16_t formulaName,
                                RpeTextHandle *textHandle, int16_t *textLength)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // The first section of the area answers for the whole area, as in RpeGetAreaFormat.
        ReportSection *s =
            sectionsOfArea(jobOf(printJob).report(), areaCode, "RpeGetAreaFormatFormula").first();
        if (formulaName != RPE_FFN_SUPPRESS)
            notAvailable("RpeGetAreaFormatFormula",
                         QStringLiteral("only the suppress formula (%1) is supported").arg(RPE_FFN_SUPPRESS));
        giveText(s->suppressFormula, textHandle, textLength, "RpeGetAreaFormatFormula");
        return 1;
    });
}

RpeBool RpeSetAreaFormatFormula(int16_t printJob, int16_t areaCode, int16_t formulaName,
                                const char *formulaText)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        if (formulaName != RPE_FFN_SUPPRESS)
            notAvailable("RpeSetAreaFormatFormula",
                         QStringLiteral("only the suppress formula (%1) is supported").arg(RPE_FFN_SUPPRESS));
        // Every section of the area gets the same formula text.
        for (ReportSection *s : sectionsOfArea(jobOf(printJob).report(), areaCode, "RpeSetAreaFormatFormula"))
            s->suppressFormula = text(formulaText);
        return 1;
    });
}

int16_t RpeGetNSQLExpressions(int16_t printJob)
{
    // Reports of this engine have no SQL expression fields.
    return guarded<int16_t>(printJob, -1, [&] {
        jobOf(printJob);
        // The job is checked even though the answer is always 0.
        return int16_t(0);
    });
}

RpeBool RpeGetNthSQLExpression(int16_t printJob, int16_t expressionN, RpeTextHandle *, int16_t *,
                               RpeTextHandle *, int16_t *)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        jobOf(printJob);
        // With a count of 0 every index fails, so this call always reports RPE_ERR_BAD_INDEX.
        checkedIndex(0, expressionN, "RpeGetNthSQLExpression");
        return 1;
    });
}

RpeBool RpeGetSQLExpression(int16_t printJob, const char *expressionName, RpeTextHandle *, int16_t *)
{
    // The return type is written out because the body only throws, so no return type could be
    // deduced from it.
    return guarded<RpeBool>(printJob, 0, [&]() -> RpeBool {
        jobOf(printJob);
        throw RpeError(RPE_ERR_BAD_NAME,
                       QStringLiteral("RpeGetSQLExpression: the report has no SQL expression %1")
                           .arg(text(expressionName)));
    });
}

} // extern "C"

extern "C" {

// ---- Parameter fields ----

int16_t RpeGetNParameterFields(int16_t printJob)
{
    return guarded<int16_t>(printJob, -1,
                            [&] { return int16_t(jobOf(printJob).report().parameters.size()); });
}

RpeBool RpeGetNthParameterField(int16_t printJob, int16_t parameterN, RpeParameterFieldInfo *info)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        PrintJob &j = jobOf(printJob);
        ReportDefinition &r = j.report();
        const ParameterFieldDef &p =
            r.parameters[checkedIndex(r.parameters.size(), parameterN, "RpeGetNthParameterField")];
        RpeParameterFieldInfo &i = record(info, "RpeGetNthParameterField");
        // Clearing keeps the caller's StructSize, as in fillValue.
        const uint16_t size = i.StructSize;
        std::memset(&i, 0, sizeof i);
        i.StructSize = size;
        i.ValueType = uint16_t(p.type);
        // The parameter's first default and first current value are the ones reported, as text.
        i.DefaultValueSet = !p.defaults.isEmpty();
        i.CurrentValueSet = !p.current.isEmpty();
        copyText(i.Name, p.name);
        copyText(i.Prompt, p.prompt);
        // Only the first default value fits the record; the rest are read through
        // RpeGetNthParameterDefaultValue.
        copyText(i.DefaultValue, p.defaults.isEmpty() ? QString() : p.defaults.first().value);
        copyText(i.CurrentValue, p.current.isEmpty() ? QString() : p.current.first());
        // A parameter without its own subreport name reports the name this job was opened under.
        copyText(i.ReportName, p.subreport.isEmpty() ? j.subreportName() : p.subreport);
        // A current value is needed only when none is set, no default exists and null is not
        // allowed.
        i.NeedsCurrentValue = !p.hasCurrentValue() && p.defaults.isEmpty() && !p.allowNull;
        i.IsLinked = 0;
        copyText(i.EditMask, p.editMask);
        i.IsLimited = p.hasLimit;
        // Bounds are stored as text; a bound that is not numeric, or empty, reports 0.
        i.MinSize = p.minimum.toDouble();
        i.MaxSize = p.maximum.toDouble();
        return 1;
    });
}

RpeBool RpeSetNthParameterField(int16_t printJob, int16_t parameterN, RpeParameterFieldInfo *info)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportDefinition &r = jobOf(printJob).report();
        ParameterFieldDef &p =
            r.parameters[checkedIndex(r.parameters.size(), parameterN, "RpeSetNthParameterField")];
        const RpeParameterFieldInfo &i = record(info, "RpeSetNthParameterField");
        // Each text field is read up to its size or its first zero byte.
        const QString prompt = QString::fromUtf8(i.Prompt, int(strnlen(i.Prompt, sizeof i.Prompt)));
        const QString def =
            QString::fromUtf8(i.DefaultValue, int(strnlen(i.DefaultValue, sizeof i.DefaultValue)));
        const QString cur =
            QString::fromUtf8(i.CurrentValue, int(strnlen(i.CurrentValue, sizeof i.CurrentValue)));
        // Both values are checked before anything is stored, so a refused record leaves the
        // parameter unchanged.
        if (i.DefaultValueSet)
            checkParameterValue(p, def, "RpeSetNthParameterField");
        if (i.CurrentValueSet)
            checkParameterValue(p, cur, "RpeSetNthParameterField");
        p.prompt = prompt;
        p.editMask = QString::fromUtf8(i.EditMask, int(strnlen(i.EditMask, sizeof i.EditMask)));
        // A new default replaces the first default or becomes the only one; other defaults stay.
        if (i.DefaultValueSet) {
            if (p.defaults.isEmpty())
                p.defaults << ParameterValue{def, QString()};
            else
                p.defaults.first().value = def;
        }
        // A record without a current value asks for the value again.
        p.ranges.clear();
        // Current values and ranges are cleared on every call, whether or not a new current value
        // is given.
        p.current.clear();
        if (i.CurrentValueSet)
            p.current << cur;
        return 1;
    });
}

RpeBool RpeConvertPFInfoToVInfo(void *value, int16_t valueType, RpeValueInfo *valueInfo)
{
    return guarded<RpeBool>(0, 0, [&] {
        if (!value)
            badArgument("RpeConvertPFInfoToVInfo", QStringLiteral("the value argument is missing"));
        RpeValueInfo &v = record(valueInfo, "RpeConvertPFInfoToVInfo");
        // The value is read as UTF-8 text up to 256 bytes or its first zero byte.
        const char *s = static_cast<const char *>(value);
        const QString t = QString::fromUtf8(s, int(strnlen(s, 256)));
        // fillValue keeps the record's StructSize and sets its type even when parsing fails.
        if (!fillValue(t, valueType, &v))
            throw RpeError(RPE_ERR_BAD_VALUE,
                           QStringLiteral("RpeConvertPFInfoToVInfo: \"%1\" is not a value of type %2")
                               .arg(t)
                               .arg(valueType));
        return 1;
    });
}

RpeBool RpeConvertVInfoToPFInfo(RpeValueInfo *valueInfo, int16_t *valueType, void *value)
{
    return guarded<RpeBool>(0, 0, [&] {
        const RpeValueInfo &v = record(valueInfo, "RpeConvertVInfoToPFInfo");
        if (!value)
            badArgument("RpeConvertVInfoToPFInfo", QStringLiteral("the value argument is missing"));
        // The value buffer must hold 256 bytes; at most 255 bytes of text and a terminator are
        // written.
        copyText(static_cast<char *>(value), 256, valueText(v));
        // The value type output is optional.
        if (valueType)
            *valueType = int16_t(v.ValueType);
        return 1;
    });
}

int16_t RpeGetNParameterDefaultValues(int16_t printJob, const char *parameterFieldName,
                                      const char *reportName)
{
    return guarded<int16_t>(printJob, -1, [&] {
        // Counts the default values of the named parameter in the named report or subreport.
        return int16_t(
            parameterNamed(jobOf(printJob), parameterFieldName, reportName, "RpeGetNParameterDefaultValues")
                .defaults.size());
    });
}

RpeBool RpeGetNthParameterDefaultValue(int16_t printJob, const char *parameterFieldName,
                                       const char *reportName, int16_t index, RpeValueInfo *value)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const ParameterFieldDef &p =
            parameterNamed(jobOf(printJob), parameterFieldName, reportName, "RpeGetNthParameterDefaultValue");
        // Fills the record with the default value parsed by the parameter's own type; a parse
        // failure is not reported by this call.
        fillValue(p.defaults[checkedIndex(p.defaults.size(), index, "RpeGetNthParameterDefaultValue")].value,
                  p.type, &record(value, "RpeGetNthParameterDefaultValue"));
        return 1;
    });
}

RpeBool RpeSetNthParameterDefaultValue(int16_t printJob, const char *parameterFieldName,
                                       const char *reportName, int16_t index, RpeValueInfo *value)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ParameterFieldDef &p =
            parameterNamed(jobOf(printJob), parameterFieldName, reportName, "RpeSetNthParameterDefaultValue");
        // The stored default is replaced by the record's value in text form after its type is
        // checked.
        p.defaults[checkedIndex(p.defaults.size(), index, "RpeSetNthParameterDefaultValue")].value =
            parameterText(p, record(value, "RpeSetNthParameterDefaultValue"),
                          "RpeSetNthParameterDefaultValue");
        return 1;
    });
}

RpeBool RpeAddParameterDefaultValue(int16_t printJob, const char *parameterFieldName, const char *reportName,
                                    RpeValueInfo *value)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ParameterFieldDef &p =
            parameterNamed(jobOf(printJob), parameterFieldName, reportName, "RpeAddParameterDefaultValue");
        // The new default goes last, with an empty description.
        p.defaults << ParameterValue{
            parameterText(p, record(value, "RpeAddParameterDefaultValue"), "RpeAddParameterDefaultValue"),
            QString()};
        return 1;
    });
}

RpeBool RpeDeleteNthParameterDefaultValue(int16_t printJob, const char *parameterFieldName,
                                          const char *reportName, int16_t index)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ParameterFieldDef &p = parameterNamed(jobOf(printJob), parameterFieldName, reportName,
                                              "RpeDeleteNthParameterDefaultValue");
        // Removing a default moves each later one down by one index.
        p.defaults.removeAt(checkedIndex(p.defaults.size(), index, "RpeDeleteNthParameterDefaultValue"));
        return 1;
    });
}

RpeBool RpeGetParameterMinMaxValue(int16_t printJob, const char *parameterFieldName, const char *reportName,
                                   RpeValueInfo *minValue, RpeValueInfo *maxValue)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const ParameterFieldDef &p =
            parameterNamed(jobOf(printJob), parameterFieldName, reportName, "RpeGetParameterMinMaxValue");
        // A null pointer skips that bound; an empty bound fills the record as no value, with
        // IsNull set.
        if (minValue)
            fillValue(p.minimum, p.minimum.isEmpty() ? RPE_VI_NOVALUE : p.type,
                      &record(minValue, "RpeGetParameterMinMaxValue"));
        if (maxValue)
            fillValue(p.maximum, p.maximum.isEmpty() ? RPE_VI_NOVALUE : p.type,
                      &record(maxValue, "RpeGetParameterMinMaxValue"));
        return 1;
    });
}

RpeBool RpeSetParameterMinMaxValue(int16_t printJob, const char *parameterFieldName, const char *reportName,
                                   RpeValueInfo *minValue, RpeValueInfo *maxValue)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ParameterFieldDef &p =
            parameterNamed(jobOf(printJob), parameterFieldName, reportName, "RpeSetParameterMinMaxValue");
        // A missing record or one of type no value clears that bound. Both bounds are replaced on
        // every call.
        const QString lo =
            minValue && record(minValue, "RpeSetParameterMinMaxValue").ValueType != RPE_VI_NOVALUE
                ? parameterText(p, *minValue, "RpeSetParameterMinMaxValue")
                : QString();
        const QString hi =
            maxValue && record(maxValue, "RpeSetParameterMinMaxValue").ValueType != RPE_VI_NOVALUE
                ? parameterText(p, *maxValue, "RpeSetParameterMinMaxValue")
                : QString();
        p.minimum = lo;
        p.maximum = hi;
        // The parameter counts as limited when either bound is set.
        p.hasLimit = !lo.isEmpty() || !hi.isEmpty();
        return 1;
    });
}

RpeBool RpeGetNthParameterValueDescription(int16_t printJob, const char *parameterFieldName,
                                           const char *reportName, int16_t index, RpeTextHandle *textHandle,
                                           int16_t *textLength)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const ParameterFieldDef &p = parameterNamed(jobOf(printJob), parameterFieldName, reportName,
                                                    "RpeGetNthParameterValueDescription");
        // Descriptions belong to default values and use the same index.
        giveText(p.defaults[checkedIndex(p.defaults.size(), index, "RpeGetNthParameterValueDescription")]
                     .description,
                 textHandle, textLength, "RpeGetNthParameterValueDescription");
        return 1;
    });
}

RpeBool RpeSetNthParameterValueDescription(int16_t printJob, const char *parameterFieldName,
                                           const char *reportName, int16_t index, const char *description)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ParameterFieldDef &p = parameterNamed(jobOf(printJob), parameterFieldName, reportName,
                                              "RpeSetNthParameterValueDescription");
        // Null stores an empty description.
        p.defaults[checkedIndex(p.defaults.size(), index, "RpeSetNthParameterValueDescription")].description =
            text(description);
        return 1;
    });
}

RpeBool RpeGetParameterPickListOption(int16_t printJob, const char *parameterFieldName,
                                      const char *reportName, RpeParameterPickListOption *option)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const ParameterFieldDef &p =
            parameterNamed(jobOf(printJob), parameterFieldName, reportName, "RpeGetParameterPickListOption");
        RpeParameterPickListOption &o = record(option, "RpeGetParameterPickListOption");
        // The three pick-list settings are copied from the definition as stored.
        o.ShowDescriptionOnly = p.descriptionOnly;
        o.SortMethod = int16_t(p.sortMethod);
        o.SortBasedOnDescription = p.sortByDescription;
        return 1;
    });
}

RpeBool RpeSetParameterPickListOption(int16_t printJob, const char *parameterFieldName,
                                      const char *reportName, RpeParameterPickListOption *option)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ParameterFieldDef &p =
            parameterNamed(jobOf(printJob), parameterFieldName, reportName, "RpeSetParameterPickListOption");
        const RpeParameterPickListOption &o = record(option, "RpeSetParameterPickListOption");
        // Sort methods 0 to 4 are accepted; the others are refused before anything changes.
        if (o.SortMethod < 0 || o.SortMethod > 4)
            badArgument("RpeSetParameterPickListOption",
                        QStringLiteral("sort method %1 is not 0 to 4").arg(o.SortMethod));
        // All three settings are always overwritten.
        p.descriptionOnly = o.ShowDescriptionOnly;
        p.sortMethod = o.SortMethod;
        p.sortByDescription = o.SortBasedOnDescription;
        return 1;
    });
}

RpeBool RpeGetParameterValueInfo(int16_t printJob, const char *parameterFieldName, const char *reportName,
                                 RpeParameterValueInfo *info)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const ParameterFieldDef &p =
            parameterNamed(jobOf(printJob), parameterFieldName, reportName, "RpeGetParameterValueInfo");
        RpeParameterValueInfo &i = record(info, "RpeGetParameterValueInfo");
        i.AllowNull = p.allowNull;
        i.AllowEditing = p.allowEditing;
        i.AllowMultipleValues = p.allowMultiple;
        // Range and discrete-and-range map to their own codes; every other kind reports as
        // discrete.
        i.ValueKind = p.valueKind == ParameterFieldDef::Range              ? RPE_PV_RANGE
                      : p.valueKind == ParameterFieldDef::DiscreteAndRange ? RPE_PV_DISCRETE_AND_RANGE
                                                                           : RPE_PV_DISCRETE;
        // Parameter groups do not exist here, so the three group fields are always 0.
        i.PartOfGroup = 0;
        i.GroupNum = 0;
        i.MutuallyExclusiveGroup = 0;
        return 1;
    });
}

RpeBool RpeSetParameterValueInfo(int16_t printJob, const char *parameterFieldName, const char *reportName,
                                 RpeParameterValueInfo *info)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ParameterFieldDef &p =
            parameterNamed(jobOf(printJob), parameterFieldName, reportName, "RpeSetParameterValueInfo");
        const RpeParameterValueInfo &i = record(info, "RpeSetParameterValueInfo");
        // A parameter in a group is refused before the value kind is looked at.
        if (i.PartOfGroup)
            notAvailable("RpeSetParameterValueInfo", QStringLiteral("parameter groups are not supported"));
        // The check relies on the codes from RPE_PV_RANGE to RPE_PV_DISCRETE_AND_RANGE being one
        // run of numbers.
        if (i.ValueKind < RPE_PV_RANGE || i.ValueKind > RPE_PV_DISCRETE_AND_RANGE)
            badArgument("RpeSetParameterValueInfo",
                        QStringLiteral("value kind %1 is unknown").arg(i.ValueKind));
        p.allowNull = i.AllowNull;
        p.allowEditing = i.AllowEditing;
        p.allowMultiple = i.AllowMultipleValues;
        // Any code in that run other than range and discrete-and-range becomes discrete.
        p.valueKind = i.ValueKind == RPE_PV_RANGE                ? ParameterFieldDef::Range
                      : i.ValueKind == RPE_PV_DISCRETE_AND_RANGE ? ParameterFieldDef::DiscreteAndRange
                                                                 : ParameterFieldDef::Discrete;
        return 1;
    });
}

int16_t RpeGetNParameterCurrentValues(int16_t printJob, const char *parameterFieldName,
                                      const char *reportName)
{
    return guarded<int16_t>(printJob, -1, [&] {
        // Counts discrete current values; ranges are counted by RpeGetNParameterCurrentRanges.
        return int16_t(
            parameterNamed(jobOf(printJob), parameterFieldName, reportName, "RpeGetNParameterCurrentValues")
                .current.size());
    });
}

RpeBool RpeGetNthParameterCurrentValue(int16_t printJob, const char *parameterFieldName,
                                       const char *reportName, int16_t index, RpeValueInfo *value)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const ParameterFieldDef &p =
            parameterNamed(jobOf(printJob), parameterFieldName, reportName, "RpeGetNthParameterCurrentValue");
        // Fills the record by the parameter's own type; a parse failure is not reported by this
        // call.
        fillValue(p.current[checkedIndex(p.current.size(), index, "RpeGetNthParameterCurrentValue")], p.type,
                  &record(value, "RpeGetNthParameterCurrentValue"));
        return 1;
    });
}

RpeBool RpeAddParameterCurrentValue(int16_t printJob, const char *parameterFieldName, const char *reportName,
                                    RpeValueInfo *value)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ParameterFieldDef &p =
            parameterNamed(jobOf(printJob), parameterFieldName, reportName, "RpeAddParameterCurrentValue");
        // The value's type is checked before the parameter's kind, so a value of the wrong type is
        // reported first even on a range-only parameter.
        const QString v =
            parameterText(p, record(value, "RpeAddParameterCurrentValue"), "RpeAddParameterCurrentValue");
        if (p.valueKind == ParameterFieldDef::Range)
            badArgument("RpeAddParameterCurrentValue",
                        QStringLiteral("parameter %1 takes ranges only").arg(p.name));
        // Without multiple values allowed, the new value replaces the existing one; ranges are
        // kept either way.
        if (!p.allowMultiple && !p.current.isEmpty())
            p.current.clear(); // one value only: the new one replaces it
        p.current << v;
        return 1;
    });
}

int16_t RpeGetNParameterCurrentRanges(int16_t printJob, const char *parameterFieldName,
                                      const char *reportName)
{
    return guarded<int16_t>(printJob, -1, [&] {
        // Counts ranges only; discrete values are counted by RpeGetNParameterCurrentValues.
        return int16_t(
            parameterNamed(jobOf(printJob), parameterFieldName, reportName, "RpeGetNParameterCurrentRanges")
                .ranges.size());
    });
}

// Maps the two include flags to the range bound code: both set, start only, end only, or neither.
static int16_t boundsOf(const ParameterRange &r)
{
    if (r.includeFrom && r.includeTo)
        return RPE_RANGE_INCLUDE_START_AND_END;
    if (r.includeFrom)
        return RPE_RANGE_INCLUDE_START_ONLY;
    if (r.includeTo)
        return RPE_RANGE_INCLUDE_END_ONLY;
    return RPE_RANGE_EXCLUDE_START_AND_END;
}

RpeBool RpeGetNthParameterCurrentRange(int16_t printJob, const char *parameterFieldName,
                                       const char *reportName, int16_t index, RpeValueInfo *rangeStart,
                                       RpeValueInfo *rangeEnd, int16_t *rangeInfo)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const ParameterFieldDef &p =
            parameterNamed(jobOf(printJob), parameterFieldName, reportName, "RpeGetNthParameterCurrentRange");
        const ParameterRange &r =
            p.ranges[checkedIndex(p.ranges.size(), index, "RpeGetNthParameterCurrentRange")];
        // An open range end is stored as empty text and reported as no value, with IsNull set.
        fillValue(r.from, r.from.isEmpty() ? RPE_VI_NOVALUE : p.type,
                  &record(rangeStart, "RpeGetNthParameterCurrentRange"));
        fillValue(r.to, r.to.isEmpty() ? RPE_VI_NOVALUE : p.type,
                  &record(rangeEnd, "RpeGetNthParameterCurrentRange"));
        // The bound code is written last, after both value records.
        out(rangeInfo, "RpeGetNthParameterCurrentRange") = boundsOf(r);
        return 1;
    });
}

RpeBool RpeAddParameterCurrentRange(int16_t printJob, const char *parameterFieldName, const char *reportName,
                                    RpeValueInfo *rangeStart, RpeValueInfo *rangeEnd, int16_t rangeInfo)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ParameterFieldDef &p =
            parameterNamed(jobOf(printJob), parameterFieldName, reportName, "RpeAddParameterCurrentRange");
        // Range and discrete-and-range parameters accept ranges; discrete ones are refused.
        if (p.valueKind == ParameterFieldDef::Discrete)
            badArgument("RpeAddParameterCurrentRange",
                        QStringLiteral("parameter %1 takes discrete values only").arg(p.name));
        // The check relies on the bound codes forming one run from include-both to exclude-both.
        if (rangeInfo < RPE_RANGE_INCLUDE_START_AND_END || rangeInfo > RPE_RANGE_EXCLUDE_START_AND_END)
            badArgument("RpeAddParameterCurrentRange",
                        QStringLiteral("range bounds %1 are unknown").arg(rangeInfo));
        const RpeValueInfo &a = record(rangeStart, "RpeAddParameterCurrentRange");
        const RpeValueInfo &b = record(rangeEnd, "RpeAddParameterCurrentRange");
        ParameterRange r;
        // No value leaves that end open as empty text; any other value must have the parameter's
        // type.
        r.from =
            a.ValueType == RPE_VI_NOVALUE ? QString() : parameterText(p, a, "RpeAddParameterCurrentRange");
        r.to = b.ValueType == RPE_VI_NOVALUE ? QString() : parameterText(p, b, "RpeAddParameterCurrentRange");
        // Start is included for include-both and start-only; end for include-both and end-only.
        r.includeFrom =
            rangeInfo == RPE_RANGE_INCLUDE_START_AND_END || rangeInfo == RPE_RANGE_INCLUDE_START_ONLY;
        r.includeTo = rangeInfo == RPE_RANGE_INCLUDE_START_AND_END || rangeInfo == RPE_RANGE_INCLUDE_END_ONLY;
        // The range is appended; discrete current values stay.
        p.ranges << r;
        return 1;
    });
}

RpeBool RpeClearParameterCurrentValuesAndRanges(int16_t printJob, const char *parameterFieldName,
                                                const char *reportName)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ParameterFieldDef &p = parameterNamed(jobOf(printJob), parameterFieldName, reportName,
                                              "RpeClearParameterCurrentValuesAndRanges");
        // Both lists are emptied, so the parameter has neither values nor ranges until new ones
        // are added.
        p.current.clear();
        p.ranges.clear();
        return 1;
    });
}

int16_t RpeGetNthParameterType(int16_t printJob, int16_t parameterN)
{
    // Every parameter field of this engine belongs to the report itself.
    return guarded<int16_t>(printJob, -1, [&] {
        ReportDefinition &r = jobOf(printJob).report();
        // The index is checked, and every valid index gets type 0.
        checkedIndex(r.parameters.size(), parameterN, "RpeGetNthParameterType");
        return int16_t(0);
    });
}

RpeBool RpeGetParameterBrowseField(int16_t printJob, const char *parameterFieldName, const char *reportName,
                                   RpeTextHandle *textHandle, int16_t *textLength)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // The browse field is given as stored, without braces.
        giveText(parameterNamed(jobOf(printJob), parameterFieldName, reportName, "RpeGetParameterBrowseField")
                     .browseField,
                 textHandle, textLength, "RpeGetParameterBrowseField");
        return 1;
    });
}

RpeBool RpeSetParameterBrowseField(int16_t printJob, const char *parameterFieldName, const char *reportName,
                                   const char *browseField)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // The browse field text is stored as given; null stores empty text.
        parameterNamed(jobOf(printJob), parameterFieldName, reportName, "RpeSetParameterBrowseField")
            .browseField = text(browseField);
        return 1;
    });
}

// ---- Sort fields ----

static QList<SortFieldDef> &sortList(PrintJob &j, bool groups)
{
    // Record sort fields and group sort fields are two separate lists; groups picks one.
    return groups ? j.report().groupSortFields : j.report().sortFields;
}

// Shared by the record and group sort field counts.
static int16_t nSort(int16_t printJob, bool groups)
{
    return guarded<int16_t>(printJob, -1, [&] { return int16_t(sortList(jobOf(printJob), groups).size()); });
}

// Shared by the record and group sort field getters; entry names the public call in error texts.
static RpeBool getSort(int16_t printJob, bool groups, int16_t n, RpeTextHandle *nameHandle,
                       int16_t *nameLength, int16_t *direction, const char *entry)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        QList<SortFieldDef> &list = sortList(jobOf(printJob), groups);
        const SortFieldDef &s = list[checkedIndex(list.size(), n, entry)];
        // The field is given in braces and the direction as ascending or descending.
        giveText(braced(s.field), nameHandle, nameLength, entry);
        out(direction, entry) = s.descending ? RPE_SF_DESCENDING : RPE_SF_ASCENDING;
        return 1;
    });
}

// Shared by the record and group sort field deletions; each later field moves down by one index.
static RpeBool deleteSort(int16_t printJob, bool groups, int16_t n, const char *entry)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        QList<SortFieldDef> &list = sortList(jobOf(printJob), groups);
        list.removeAt(checkedIndex(list.size(), n, entry));
        return 1;
    });
}

int16_t RpeGetNSortFields(int16_t printJob)
{
    return nSort(printJob, false);
}

RpeBool RpeGetNthSortField(int16_t printJob, int16_t sortFieldN, RpeTextHandle *nameHandle,
                           int16_t *nameLength, int16_t *direction)
{
    return getSort(printJob, false, sortFieldN, nameHandle, nameLength, direction, "RpeGetNthSortField");
}

RpeBool RpeSetNthSortField(int16_t printJob, int16_t sortFieldN, const char *name, int16_t direction)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // An out-of-range index goes through checkedIndex only to raise its error. Example: with
        // two sort fields, index 2 appends, and index 3 fails with range "0 to 1".
        QList<SortFieldDef> &list = sortList(jobOf(printJob), false);
        // An index one past the end adds a sort field.
        if (sortFieldN < 0 || sortFieldN > list.size())
            checkedIndex(list.size(), sortFieldN, "RpeSetNthSortField");
        const QString f = unbraced(text(name));
        // Only table fields with a dot are accepted; a formula name is refused.
        if (!f.contains(u'.'))
            badArgument("RpeSetNthSortField",
                        QStringLiteral("%1 is not a database field; sorting is done by the database").arg(f));
        // Any direction other than descending sorts ascending.
        const SortFieldDef s{f, direction == RPE_SF_DESCENDING};
        if (sortFieldN == list.size())
            list << s;
        else
            list[sortFieldN] = s;
        return 1;
    });
}

RpeBool RpeDeleteNthSortField(int16_t printJob, int16_t sortFieldN)
{
    return deleteSort(printJob, false, sortFieldN, "RpeDeleteNthSortField");
}

int16_t RpeGetNGroupSortFields(int16_t printJob)
{
    return nSort(printJob, true);
}

RpeBool RpeGetNthGroupSortField(int16_t printJob, int16_t sortFieldN, RpeTextHandle *nameHandle,
                                int16_t *nameLength, int16_t *direction)
{
    return getSort(printJob, true, sortFieldN, nameHandle, nameLength, direction, "RpeGetNthGroupSortField");
}

RpeBool RpeDeleteNthGroupSortField(int16_t printJob, int16_t sortFieldN)
{
    return deleteSort(printJob, true, sortFieldN, "RpeDeleteNthGroupSortField");
}

// ---- Tables and log-on ----

static ReportTable &tableOf(PrintJob &j, int n, const char *entry)
{
    // tableN is a position in the report's table list, from 0.
    ReportDefinition &r = j.report();
    return r.tables[checkedIndex(r.tables.size(), n, entry)];
}

int16_t RpeGetNTables(int16_t printJob)
{
    return guarded<int16_t>(printJob, -1, [&] { return int16_t(jobOf(printJob).report().tables.size()); });
}

RpeBool RpeGetNthTableType(int16_t printJob, int16_t tableN, RpeTableType *tableType)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const ReportTable &t = tableOf(jobOf(printJob), tableN, "RpeGetNthTableType");
        RpeTableType &tt = record(tableType, "RpeGetNthTableType");
        // The library and descriptive names are fixed texts; a table with an empty server gets a
        // fixed name in place of the server.
        copyText(tt.DLLName, QStringLiteral("rpedb"));
        copyText(tt.DescriptiveName,
                 QStringLiteral("SQL table on %1").arg(t.server.isEmpty() ? QStringLiteral("LB") : t.server));
        // Every table reports the same database type, 2.
        tt.DBType = 2;
        return 1;
    });
}

RpeBool RpeGetNthTableLogOnInfo(int16_t printJob, int16_t tableN, RpeLogOnInfo *logOnInfo)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const ReportTable &t = tableOf(jobOf(printJob), tableN, "RpeGetNthTableLogOnInfo");
        RpeLogOnInfo &l = record(logOnInfo, "RpeGetNthTableLogOnInfo");
        // Each log-on text is copied from the table and cut to its field's size.
        copyText(l.ServerName, t.server);
        copyText(l.DatabaseName, t.database);
        copyText(l.UserID, t.user);
        copyText(l.Password, t.password);
        return 1;
    });
}

RpeBool RpeSetNthTableLogOnInfo(int16_t printJob, int16_t tableN, RpeLogOnInfo *logOnInfo,
                                RpeBool propagateAcrossTables)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        PrintJob &j = jobOf(printJob);
        // The index is checked even when the values go to every table.
        tableOf(j, tableN, "RpeSetNthTableLogOnInfo");
        const RpeLogOnInfo &l = record(logOnInfo, "RpeSetNthTableLogOnInfo");
        auto apply = [&](ReportTable &t) {
            // An empty server keeps the table's own server (the alias).
            const QString server =
                QString::fromUtf8(l.ServerName, int(strnlen(l.ServerName, sizeof l.ServerName)));
            if (!server.isEmpty())
                t.server = server;
            // Database, user and password are overwritten even with empty text.
            t.database =
                QString::fromUtf8(l.DatabaseName, int(strnlen(l.DatabaseName, sizeof l.DatabaseName)));
            t.user = QString::fromUtf8(l.UserID, int(strnlen(l.UserID, sizeof l.UserID)));
            t.password = QString::fromUtf8(l.Password, int(strnlen(l.Password, sizeof l.Password)));
        };
        // When propagating, tableN only had to be valid; every table of the report gets the same
        // values.
        if (propagateAcrossTables) {
            for (ReportTable &t : j.report().tables)
                apply(t);
        } else {
            apply(tableOf(j, tableN, "RpeSetNthTableLogOnInfo"));
        }
        // Connections are closed after the log-on values change.
        j.closeConnections();
        return 1;
    });
}

RpeBool RpeGetNthTableLocation(int16_t printJob, int16_t tableN, RpeTableLocation *location)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const ReportTable &t = tableOf(jobOf(printJob), tableN, "RpeGetNthTableLocation");
        RpeTableLocation &l = record(location, "RpeGetNthTableLocation");
        copyText(l.Location, t.name);
        copyText(l.SubLocation, t.subLocation);
        copyText(l.ConnectBuffer, t.connectBuffer);
        return 1;
    });
}

RpeBool RpeSetNthTableLocation(int16_t printJob, int16_t tableN, RpeTableLocation *location)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportTable &t = tableOf(jobOf(printJob), tableN, "RpeSetNthTableLocation");
        const RpeTableLocation &l = record(location, "RpeSetNthTableLocation");
        // The location is read up to its field size and trimmed; an empty location is refused.
        const QString name =
            QString::fromUtf8(l.Location, int(strnlen(l.Location, sizeof l.Location))).trimmed();
        if (name.isEmpty())
            badArgument("RpeSetNthTableLocation", QStringLiteral("the location is empty"));
        // A folder in front of the name (a file database's path) is not part of an SQL table name.
        const int slash = int(qMax(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')));
        // Only the text after the last slash or backslash is kept: "data/Orders" and "db\Orders"
        // both give "Orders".
        t.name = slash >= 0 ? name.mid(slash + 1) : name;
        // Sub-location and connect buffer are stored as given, without trimming.
        t.subLocation = QString::fromUtf8(l.SubLocation, int(strnlen(l.SubLocation, sizeof l.SubLocation)));
        t.connectBuffer =
            QString::fromUtf8(l.ConnectBuffer, int(strnlen(l.ConnectBuffer, sizeof l.ConnectBuffer)));
        return 1;
    });
}

RpeBool RpeTestNthTableConnectivity(int16_t printJob, int16_t tableN)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        PrintJob &j = jobOf(printJob);
        tableOf(j, tableN, "RpeTestNthTableConnectivity");
        // The index is checked before the test runs.
        j.testTable(tableN);
        return 1;
    });
}

RpeBool RpeLogOffServer(const char *, RpeLogOnInfo *logOnInfo)
{
    return guarded<RpeBool>(0, 0, [&] {
        // The first argument is accepted and ignored; the server comes from the record.
        const RpeLogOnInfo &l = record(logOnInfo, "RpeLogOffServer");
        const QString server =
            QString::fromUtf8(l.ServerName, int(strnlen(l.ServerName, sizeof l.ServerName)));
        for (auto &entry : engine().jobs()) {
            for (const ReportTable &t : entry.second->report().tables) {
                // An empty server matches every table, so every job's connections close.
                if (server.isEmpty() || t.server.compare(server, Qt::CaseInsensitive) == 0) {
                    entry.second->closeConnections(false);
                    // One matching table is enough; each job closes its connections once.
                    break;
                }
            }
        }
        // An empty text here stands for every server, as in the loop above.
        PrintJob::closeIdleConnections(server.isEmpty() ? QString() : server);
        return 1;
    });
}

RpeBool RpeGetNthTableAliasName(int16_t printJob, int16_t tableN, RpeTextHandle *textHandle,
                                int16_t *textLength)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        giveText(tableOf(jobOf(printJob), tableN, "RpeGetNthTableAliasName").alias, textHandle, textLength,
                 "RpeGetNthTableAliasName");
        return 1;
    });
}

RpeBool RpeSetNthTableAliasName(int16_t printJob, int16_t tableN, const char *aliasName)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportTable &t = tableOf(jobOf(printJob), tableN, "RpeSetNthTableAliasName");
        const QString a = text(aliasName).trimmed();
        if (a.isEmpty())
            badArgument("RpeSetNthTableAliasName", QStringLiteral("the alias is empty"));
        // Only the table's current alias, in any case, is accepted, and nothing is stored.
        if (a.compare(t.alias, Qt::CaseInsensitive) != 0)
            notAvailable(
                "RpeSetNthTableAliasName",
                QStringLiteral("renaming a table's alias would break the report's field references"));
        return 1;
    });
}

int16_t RpeGetNDatabaseFields(int16_t printJob, int16_t tableN)
{
    return guarded<int16_t>(printJob, -1, [&] {
        PrintJob &j = jobOf(printJob);
        const ReportTable &t = tableOf(j, tableN, "RpeGetNDatabaseFields");
        // Column names are fetched from the job's connection for this table on each call.
        return int16_t(j.connection(t).columnNames(t.name).size());
    });
}

RpeBool RpeGetNthDatabaseFieldInfo(int16_t printJob, int16_t tableN, int16_t fieldN,
                                   RpeDatabaseFieldInfo *info)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        PrintJob &j = jobOf(printJob);
        const ReportTable &t = tableOf(j, tableN, "RpeGetNthDatabaseFieldInfo");
        const QStringList columns = j.connection(t).columnNames(t.name);
        // fieldN is a position in the column list as the connection gives it, from 0.
        const QString name = columns[checkedIndex(columns.size(), fieldN, "RpeGetNthDatabaseFieldInfo")];
        RpeDatabaseFieldInfo &f = record(info, "RpeGetNthDatabaseFieldInfo");
        copyText(f.FieldName, name);
        // Field types are looked up by the uppercased column name.
        const QString type = t.fieldTypes.value(name.toUpper());
        // Number, date and datetime map to their value types; any other or missing type reports as
        // string.
        f.ValueType = type == QLatin1String("number")     ? RPE_VI_NUMBER
                      : type == QLatin1String("date")     ? RPE_VI_DATE
                      : type == QLatin1String("datetime") ? RPE_VI_DATETIME
                                                          : RPE_VI_STRING;
        // Strings report 255 bytes and every other type 8.
        f.NBytes = f.ValueType == RPE_VI_STRING ? 255 : 8;
        return 1;
    });
}

// ---- SQL, title, saved data ----

RpeBool RpeGetSQLQuery(int16_t printJob, RpeTextHandle *textHandle, int16_t *textLength)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // builtSql gives the statement text for the job.
        giveText(jobOf(printJob).builtSql(), textHandle, textLength, "RpeGetSQLQuery");
        return 1;
    });
}

RpeBool RpeSetSQLQuery(int16_t printJob, const char *queryString)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        PrintJob &j = jobOf(printJob);
        // The statement is trimmed before the comparison below, so surrounding spaces make no
        // difference.
        const QString sql = text(queryString).trimmed();
        // Setting the statement the engine would build anyway keeps the built form.
        if (j.report().sql.isEmpty() && sql == j.builtSql())
            return 1;
        // From here the report carries this statement as its own; empty text is stored too.
        j.report().sql = sql;
        return 1;
    });
}

RpeBool RpeDiscardSavedData(int16_t printJob)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // Only the flag is set here; nothing else changes at this point.
        jobOf(printJob).savedDataDiscarded = true;
        return 1;
    });
}

RpeBool RpeGetReportTitle(int16_t printJob, RpeTextHandle *titleHandle, int16_t *titleLength)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        giveText(jobOf(printJob).report().title, titleHandle, titleLength, "RpeGetReportTitle");
        return 1;
    });
}

RpeBool RpeSetReportTitle(int16_t printJob, const char *title)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        jobOf(printJob).report().title = text(title);
        return 1;
    });
}

} // extern "C"

extern "C" {

// ---- Preview window ----

RpeBool RpeOutputToWindow(int16_t printJob, const char *title, int32_t left, int32_t top, int32_t width,
                          int32_t height, uint32_t style, RpeWindowHandle parentWindow)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        PrintJob &j = jobOf(printJob);
        // Only the settings are stored here; no window is made by this call.
        j.output = PrintJob::ToWindow;
        j.windowTitle = text(title);
        j.windowLeft = left;
        j.windowTop = top;
        j.windowWidth = width;
        j.windowHeight = height;
        j.windowStyle = style;
        // The parent handle is cast to a QWidget pointer and stored without a check.
        j.windowParent = static_cast<QWidget *>(parentWindow);
        return 1;
    });
}

RpeWindowHandle RpeGetWindowHandle(int16_t printJob)
{
    return guarded<RpeWindowHandle>(printJob, nullptr,
                                    [&]() -> RpeWindowHandle { return jobOf(printJob).window(); });
}

RpeBool RpeCloseWindow(int16_t printJob)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        PrintJob &j = jobOf(printJob);
        // A job without an open preview window fails with RPE_ERR_NOT_FOUND.
        if (!j.window())
            throw RpeError(RPE_ERR_NOT_FOUND,
                           QStringLiteral("Print job %1 has no open preview window").arg(printJob));
        j.closeWindow();
        return 1;
    });
}

RpeBool RpeGetWindowOptions(int16_t printJob, RpeWindowOptions *options)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // The whole record is copied, once its size matches.
        record(options, "RpeGetWindowOptions") = jobOf(printJob).windowOptions;
        return 1;
    });
}

RpeBool RpeSetWindowOptions(int16_t printJob, RpeWindowOptions *options)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // The whole record is stored, once its size matches.
        jobOf(printJob).windowOptions = record(options, "RpeSetWindowOptions");
        return 1;
    });
}

RpeBool RpeShowPrintControls(int16_t printJob, RpeBool showPrintControls)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // Any non-zero value shows the print controls.
        jobOf(printJob).printControls = showPrintControls != 0;
        return 1;
    });
}

RpeBool RpePrintControlsShowing(int16_t printJob)
{
    return guarded<RpeBool>(printJob, 0, [&] { return RpeBool(jobOf(printJob).printControls); });
}

RpeBool RpeZoomPreviewWindow(int16_t printJob, int16_t level)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // Accepted levels are 0, 1, 2 and the percentages 25 to 400; 3 and 24 are refused.
        if (!(level >= 0 && level <= 2) && !(level >= 25 && level <= 400))
            badArgument("RpeZoomPreviewWindow",
                        QStringLiteral("zoom level %1 is not 0, 1, 2 or 25 to 400").arg(level));
        jobOf(printJob).zoomWindow(level);
        return 1;
    });
}

// ---- Printer ----

RpeBool RpeOutputToPrinter(int16_t printJob, int16_t nCopies)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        PrintJob &j = jobOf(printJob);
        // The copy count is checked before the output is switched, so a refused call keeps the
        // earlier output choice.
        if (nCopies < 1)
            badArgument("RpeOutputToPrinter", QStringLiteral("%1 copies").arg(nCopies));
        j.output = PrintJob::ToPrinter;
        j.printerCopies = nCopies;
        return 1;
    });
}

RpeBool RpeSelectPrinter(int16_t printJob, const char *driverName, const char *printerName,
                         const char *portName, RpeDeviceMode *mode)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // Printer settings belong to the main job, so a call on a subreport job changes the
        // printer of the main job.
        PrintJob &j = jobOf(printJob).mainJob();
        const QString name = text(printerName).trimmed();
        // An empty name and the file printer name skip the installed-printer check.
        if (!name.isEmpty() && name != QLatin1String(RPE_FILE_PRINTER_NAME) &&
            QPrinterInfo::printerInfo(name).isNull())
            throw RpeError(RPE_ERR_PRINTER, QStringLiteral("Printer \"%1\" is not installed").arg(name));
        j.printerDriver = text(driverName);
        j.printerName = name;
        j.printerPort = text(portName);
        // Without a mode the job's device mode is reset to an empty one with only its size set.
        if (mode)
            j.deviceMode = record(mode, "RpeSelectPrinter");
        else
            j.deviceMode = RpeDeviceMode{sizeof(RpeDeviceMode), 0, 0, 0, 0, 0, 0, 0, 0, 0};
        return 1;
    });
}

RpeBool RpeGetSelectedPrinter(int16_t printJob, RpeTextHandle *driverHandle, int16_t *driverLength,
                              RpeTextHandle *printerHandle, int16_t *printerLength, RpeTextHandle *portHandle,
                              int16_t *portLength, RpeDeviceMode *mode)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        PrintJob &j = jobOf(printJob).mainJob();
        // The chosen printer comes first, then the default installed printer, then the file
        // printer when an output file name is set.
        QString name = j.printerName;
        if (name.isEmpty())
            name = QPrinterInfo::defaultPrinterName();
        // A job that prints to a file needs no installed printer.
        if (name.isEmpty() && !fixedText(j.printOptions.OutputFileName, sizeof j.printOptions.OutputFileName)
                                   .trimmed()
                                   .isEmpty())
            name = QStringLiteral(RPE_FILE_PRINTER_NAME);
        if (name.isEmpty())
            throw RpeError(RPE_ERR_NO_PRINTER,
                           QStringLiteral("The report names no printer and no printer is installed"));
        if (mode) {
            RpeDeviceMode &m = record(mode, "RpeGetSelectedPrinter");
            m = j.deviceMode;
            // What the caller did not choose is the report's own.
            if (!(m.Fields & RPE_DM_ORIENTATION)) {
                // Without a chosen orientation the report's own is reported: 2 for landscape, 1
                // for portrait.
                m.Fields |= RPE_DM_ORIENTATION;
                m.Orientation = j.report().landscape ? 2 : 1;
            }
            // Without a chosen paper, the report's page size is reported as the nearest standard
            // paper.
            if (!(m.Fields & (RPE_DM_PAPERSIZE | RPE_DM_PAPERLENGTH | RPE_DM_PAPERWIDTH))) {
                const ReportDefinition &r = j.report();
                // The shorter side is passed as width, so a landscape page still matches its
                // standard paper: 842 by 595 pt is looked up as 595 by 842, an A4 sheet.
                const QPageSize paper(
                    QSizeF(qMin(r.pageWidth, r.pageHeight), qMax(r.pageWidth, r.pageHeight)),
                    QPageSize::Point, QString(), QPageSize::FuzzyMatch);
                const QSizeF mm = paper.size(QPageSize::Millimeter);
                m.Fields |= RPE_DM_PAPERSIZE | RPE_DM_PAPERLENGTH | RPE_DM_PAPERWIDTH;
                m.PaperSize = int16_t(paper.id());
                // Paper sizes are in tenths of a millimetre: A4's 210 by 297 mm give 2100 and
                // 2970.
                m.PaperWidth = int16_t(qRound(mm.width() * 10));
                m.PaperLength = int16_t(qRound(mm.height() * 10));
            }
        }
        const bool toFile = name == QLatin1String(RPE_FILE_PRINTER_NAME);
        // A driver chosen earlier is reported as given; otherwise PDF for the file printer and
        // CUPS for any other.
        const QString driver = !j.printerDriver.isEmpty() ? j.printerDriver
                               : toFile                   ? QStringLiteral("PDF")
                                                          : QStringLiteral("CUPS");
        // A port chosen earlier is reported as given; otherwise "FILE:" for the file printer, or
        // "cups:" and the name, so a printer "Office" gives "cups:Office".
        const QString port = !j.printerPort.isEmpty() ? j.printerPort
                             : toFile                 ? QStringLiteral("FILE:")
                                                      : QStringLiteral("cups:") + name;
        giveText(driver, driverHandle, driverLength, "RpeGetSelectedPrinter");
        giveText(name, printerHandle, printerLength, "RpeGetSelectedPrinter");
        giveText(port, portHandle, portLength, "RpeGetSelectedPrinter");
        return 1;
    });
}

int16_t RpeGetNDetailCopies(int16_t printJob)
{
    // Each job keeps its own count of detail copies.
    return guarded<int16_t>(printJob, -1, [&] { return int16_t(jobOf(printJob).detailCopies); });
}

RpeBool RpeSetNDetailCopies(int16_t printJob, int16_t nDetailCopies)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // At least one copy is required.
        if (nDetailCopies < 1)
            badArgument("RpeSetNDetailCopies", QStringLiteral("%1 copies").arg(nDetailCopies));
        jobOf(printJob).detailCopies = nDetailCopies;
        return 1;
    });
}

RpeBool RpeGetPrintOptions(int16_t printJob, RpePrintOptions *options)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // Print options belong to the main job, as the printer does.
        record(options, "RpeGetPrintOptions") = jobOf(printJob).mainJob().printOptions;
        return 1;
    });
}

RpeBool RpeSetPrintOptions(int16_t printJob, RpePrintOptions *options)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const RpePrintOptions &o = record(options, "RpeSetPrintOptions");
        // StopPageN 0 means no last page; otherwise it may not come before the first page: start 5
        // and stop 3 are refused.
        if (o.StopPageN != 0 && o.StopPageN < o.StartPageN)
            badArgument("RpeSetPrintOptions", QStringLiteral("the last page %1 lies before the first page %2")
                                                  .arg(o.StopPageN)
                                                  .arg(o.StartPageN));
        jobOf(printJob).mainJob().printOptions = o;
        return 1;
    });
}

// ---- Export ----

RpeBool RpeExportTo(int16_t printJob, RpeExportOptions *options)
{
    // Turns the caller's records into one export request: format and its options, then destination
    // and its options, then refusals of what the engine lacks. The request is stored and the
    // output switched to export only when every step passes, so a failure keeps the job's earlier
    // output.
    return guarded<RpeBool>(printJob, 0, [&] {
        PrintJob &j = jobOf(printJob);
        const RpeExportOptions &o = record(options, "RpeExportTo");
        // Library names compare in lower case, so the caller's case does not matter.
        const QString format = fixedText(o.FormatDLLName, sizeof o.FormatDLLName).toLower();
        const QString dest = fixedText(o.DestinationDLLName, sizeof o.DestinationDLLName).toLower();
        PrintJob::ExportRequest req;
        ExportSettings &s = req.settings;
        const uint32_t type = o.FormatType;
        // Called when no format matches the library name and type.
        auto unknown = [&]() {
            throw RpeError(
                RPE_ERR_BAD_ARGUMENT,
                QStringLiteral("RpeExportTo: unknown export format %1 type %2").arg(format).arg(type));
        };
        // Number and date flags come from any valid record; delimiter and separator are read only
        // for the custom format and only from a record of 15 bytes or more.
        auto charSep = [&](bool custom) {
            if (!o.FormatOptions)
                return;
            const auto c =
                optionsOf<RpeCharSepOptions>(o.FormatOptions, o.NFormatOptionsBytes, 10, "RpeExportTo");
            s.useReportNumberFormat = c.UseReportNumberFormat != 0;
            s.useReportDateFormat = c.UseReportDateFormat != 0;
            if (custom && c.StructSize >= 15) {
                // A delimiter byte of 0 means no delimiter, kept as a null QChar.
                s.delimiter = c.StringDelimiter ? QChar::fromLatin1(c.StringDelimiter) : QChar();
                s.separator = QString::fromLatin1(c.FieldSeparator,
                                                  int(strnlen(c.FieldSeparator, sizeof c.FieldSeparator)));
            }
        };
        // A page range record must be at least 12 bytes.
        auto pageRange = [&]() {
            if (!o.FormatOptions)
                return;
            const auto r =
                optionsOf<RpePageRangeOptions>(o.FormatOptions, o.NFormatOptionsBytes, 12, "RpeExportTo");
            s.usePageRange = r.UsePageRange != 0;
            s.firstPage = r.FirstPageNo;
            s.lastPage = r.LastPageNo;
        };
        // The library name goes to rpeExportFormatOf as Latin-1 bytes.
        const QByteArray library = format.toLatin1();
        const RpeExportFormat *f =
            rpeExportFormatOf(std::string_view(library.constData(), size_t(library.size())), type);
        if (!f)
            unknown();
        req.format = f->format;
        // Each format kind names which options record may follow; a null options pointer keeps
        // every setting at its default.
        switch (f->options) {
        case RpeFormatOptions::None:
        case RpeFormatOptions::Odbc:
            break;
        case RpeFormatOptions::NumberAndDate:
        case RpeFormatOptions::CharSeparated:
            // The same reader serves both kinds; only the custom separated kind reads the
            // delimiter and separator.
            charSep(f->options == RpeFormatOptions::CharSeparated);
            break;
        case RpeFormatOptions::PageRange:
            pageRange();
            break;
        case RpeFormatOptions::Lines:
            // Only the lines-per-page count is taken from the record.
            if (o.FormatOptions)
                s.linesPerPage = optionsOf<RpePaginatedTextOptions>(o.FormatOptions, o.NFormatOptionsBytes, 4,
                                                                    "RpeExportTo")
                                     .LinesPerPage;
            break;
        // The spreadsheet options record may come in several sizes; fields beyond the caller's
        // size are not read.
        case RpeFormatOptions::Excel:
            if (o.FormatOptions) {
                const auto x =
                    optionsOf<RpeExcelOptions>(o.FormatOptions, o.NFormatOptionsBytes, 4, "RpeExportTo");
                s.columnHeadings = x.ColumnHeadings != 0;
                // The column width arrives in twips: 1440 gives 72 pt. It is read only from a
                // record of 12 bytes or more, and only when constant width is set.
                if (x.StructSize >= 12 && x.UseConstantColumnWidth)
                    s.excelColumnWidth = x.ColumnWidth / 20.0; // twips
                // A shorter record is an older caller's: no layout choice, totals as values.
                const auto has = [&](size_t offset) { return x.StructSize >= offset + sizeof(int16_t); };
                // A field counts only if the record reaches its end: a two-byte field at offset 12
                // needs StructSize 14 or more.
                s.excelTabular = has(offsetof(RpeExcelOptions, TabularFormat)) && x.TabularFormat != 0;
                s.excelWorksheetFunctions =
                    has(offsetof(RpeExcelOptions, WorksheetFunctions)) && x.WorksheetFunctions != 0;
                // Base area 0 and the detail area are accepted; any other area is refused.
                if (has(offsetof(RpeExcelOptions, BaseAreaType)) && x.BaseAreaType != 0 &&
                    x.BaseAreaType != ReportSection::Details)
                    notAvailable("RpeExportTo",
                                 QStringLiteral("the Excel export lays out the detail section; area type %1 "
                                                "cannot be the base area")
                                     .arg(x.BaseAreaType));
            }
            break;
        case RpeFormatOptions::Html4:
            if (o.FormatOptions) {
                const auto h =
                    optionsOf<RpeHtmlOptions>(o.FormatOptions, o.NFormatOptionsBytes, 10, "RpeExportTo");
                // A null file name pointer keeps the default file name.
                if (h.FileName)
                    s.fileName = text(h.FileName);
                s.pageNavigator = h.PageNavigator != 0;
                s.separatePages = h.SeparatePages != 0;
            }
            break;
        case RpeFormatOptions::FileName:
            if (o.FormatOptions) {
                const auto h =
                    optionsOf<RpeFileNameOptions>(o.FormatOptions, o.NFormatOptionsBytes, 10, "RpeExportTo");
                if (h.FileName)
                    s.fileName = text(h.FileName);
            }
            break;
        case RpeFormatOptions::Xml:
            if (o.FormatOptions) {
                const auto x =
                    optionsOf<RpeXmlOptions>(o.FormatOptions, o.NFormatOptionsBytes, 10, "RpeExportTo");
                if (x.FileName)
                    s.fileName = text(x.FileName);
                s.separatePages = x.SeparatePages != 0;
            }
            break;
        }

        // Destinations are named by their library name in lower case; the disk and application
        // ones differ only in where the result goes.
        if (dest == QLatin1String("rxddisk.dll") || dest == QLatin1String("rxdapp.dll")) {
            req.destination =
                dest == QLatin1String("rxddisk.dll") ? PrintJob::DestFile : PrintJob::DestApplication;
            if (o.DestinationOptions) {
                const auto d = optionsOf<RpeDiskOptions>(o.DestinationOptions, o.NDestinationOptionsBytes, 10,
                                                         "RpeExportTo");
                // A null or empty file name keeps the name set by the format options.
                if (d.FileName && *d.FileName)
                    s.fileName = text(d.FileName);
            }
        } else if (dest == QLatin1String("rxdmapi.dll") || dest == QLatin1String("rxdvim.dll")) {
            req.destination = PrintJob::DestMail;
            if (o.DestinationOptions) {
                // A mail record must be at least 34 bytes.
                const auto m = optionsOf<RpeMailOptions>(o.DestinationOptions, o.NDestinationOptionsBytes, 34,
                                                         "RpeExportTo");
                // Splits an address list on semicolons and commas and trims each entry:
                // "ann;bob,carl" gives three entries.
                auto list = [](const char *s) {
                    QStringList r;
                    for (const QString &a :
                         text(s).split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
                        r << a.trimmed();
                    return r;
                };
                req.to = list(m.ToList);
                req.cc = list(m.CCList);
                // The blind copy list is read only from a record of 42 bytes or more.
                if (m.StructSize >= 42)
                    req.bcc = list(m.BCCList);
                req.subject = text(m.Subject);
                req.message = text(m.Message);
            }
        } else if (dest == QLatin1String("rxdpost.dll")) {
            // These destinations are recognized so that the refusal below can name them.
            req.destination = PrintJob::DestExchange;
        } else if (dest == QLatin1String("rxdnotes.dll")) {
            req.destination = PrintJob::DestLotusNotes;
        } else {
            throw RpeError(RPE_ERR_BAD_ARGUMENT,
                           QStringLiteral("RpeExportTo: unknown export destination %1").arg(dest));
        }
        // Formats and destinations the engine does not have fail here, before the job starts.
        if (req.format == RpeExport::LotusWk1 || req.format == RpeExport::LotusWk3 ||
            req.format == RpeExport::LotusWks)
            notAvailable(
                "RpeExportTo",
                QStringLiteral(
                    "the WK1, WK3 and WKS spreadsheet formats are not supported; use the Excel format"));
        // The database table format passes the lookup but is refused here.
        if (req.format == RpeExport::Odbc)
            notAvailable("RpeExportTo", QStringLiteral("export to a database table is not supported"));
        if (req.destination == PrintJob::DestExchange)
            notAvailable(
                "RpeExportTo",
                QStringLiteral(
                    "export to a mail server folder is not supported; use the file or mail destination"));
        if (req.destination == PrintJob::DestLotusNotes)
            notAvailable(
                "RpeExportTo",
                QStringLiteral(
                    "export to a notes database is not supported; use the file or mail destination"));
        // Stored only after every check passed; the export runs when the job starts.
        j.exportRequest = req;
        j.output = PrintJob::ToExport;
        return 1;
    });
}

// ---- Page, summary, events ----

RpeBool RpeGetMargins(int16_t printJob, int16_t *left, int16_t *right, int16_t *top, int16_t *bottom)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const ReportDefinition &r = jobOf(printJob).report();
        // Margins are kept in points and given in twips: 36 pt gives 720.
        out(left, "RpeGetMargins") = int16_t(twips(r.marginLeft));
        out(right, "RpeGetMargins") = int16_t(twips(r.marginRight));
        out(top, "RpeGetMargins") = int16_t(twips(r.marginTop));
        out(bottom, "RpeGetMargins") = int16_t(twips(r.marginBottom));
        return 1;
    });
}

RpeBool RpeSetMargins(int16_t printJob, int16_t left, int16_t right, int16_t top, int16_t bottom)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportDefinition &r = jobOf(printJob).report();
        // Each margin must be zero or more.
        if (left < 0 || right < 0 || top < 0 || bottom < 0)
            badArgument("RpeSetMargins", QStringLiteral("margins cannot be negative"));
        // The two margins together must be less than the paper's size: on a 612 pt wide page, 6120
        // twips each side add up to 612 pt and are refused.
        if (points(left + right) >= r.paperWidth() || points(top + bottom) >= r.paperHeight())
            badArgument("RpeSetMargins", QStringLiteral("the margins leave no room on the page"));
        r.marginLeft = points(left);
        r.marginRight = points(right);
        r.marginTop = points(top);
        r.marginBottom = points(bottom);
        return 1;
    });
}

RpeBool RpeGetReportSummaryInfo(int16_t printJob, RpeReportSummaryInfo *info)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const SummaryInfo &s = jobOf(printJob).report().summary;
        RpeReportSummaryInfo &i = record(info, "RpeGetReportSummaryInfo");
        // The application name is a fixed text.
        copyText(i.ApplicationName, QStringLiteral("rpe32"));
        copyText(i.Title, s.title);
        copyText(i.Subject, s.subject);
        copyText(i.Author, s.author);
        copyText(i.Keywords, s.keywords);
        copyText(i.Comments, s.comments);
        copyText(i.ReportTemplate, s.templateName);
        // No preview picture is ever saved.
        i.SavePreviewPicture = 0;
        return 1;
    });
}

RpeBool RpeSetReportSummaryInfo(int16_t printJob, RpeReportSummaryInfo *info)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        SummaryInfo &s = jobOf(printJob).report().summary;
        const RpeReportSummaryInfo &i = record(info, "RpeSetReportSummaryInfo");
        // Each field is read up to its size or first zero byte and trimmed before it is stored.
        s.title = fixedText(i.Title, sizeof i.Title);
        s.subject = fixedText(i.Subject, sizeof i.Subject);
        s.author = fixedText(i.Author, sizeof i.Author);
        s.keywords = fixedText(i.Keywords, sizeof i.Keywords);
        s.comments = fixedText(i.Comments, sizeof i.Comments);
        s.templateName = fixedText(i.ReportTemplate, sizeof i.ReportTemplate);
        return 1;
    });
}

RpeBool RpeEnableEvent(int16_t printJob, RpeEnableEventInfo *enableEventInfo)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const RpeEnableEventInfo &e = record(enableEventInfo, "RpeEnableEvent");
        // Field mapping events are refused before anything is stored.
        if (e.FieldMappingEvent)
            notAvailable("RpeEnableEvent", QStringLiteral("field mapping events are not supported"));
        // The whole record is stored as the job's set of enabled events.
        jobOf(printJob).enabledEvents = e;
        return 1;
    });
}

RpeBool RpeSetEventCallback(int16_t printJob, RpeEventCallback callback, void *userData)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        PrintJob &j = jobOf(printJob);
        // The callback and its data are stored as given, null included.
        j.callback = callback;
        j.callbackData = userData;
        return 1;
    });
}

RpeBool RpeGetFieldMappingType(int16_t printJob, int16_t *mappingType)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // Only automatic mapping, 0, is ever stored.
        out(mappingType, "RpeGetFieldMappingType") = int16_t(jobOf(printJob).fieldMapping);
        return 1;
    });
}

RpeBool RpeSetFieldMappingType(int16_t printJob, int16_t mappingType)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // Only automatic mapping: fields are looked up by name when the report runs.
        if (mappingType != 0)
            notAvailable("RpeSetFieldMappingType",
                         QStringLiteral("only automatic field mapping (0) is supported"));
        // Stores 0 only after the check above, so any other type leaves the job unchanged.
        jobOf(printJob).fieldMapping = 0;
        return 1;
    });
}

RpeBool RpeGetTrackCursorInfo(int16_t printJob, RpeTrackCursorInfo *cursorInfo)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // The whole record is copied to the caller.
        record(cursorInfo, "RpeGetTrackCursorInfo") = jobOf(printJob).cursorInfo;
        return 1;
    });
}

RpeBool RpeSetTrackCursorInfo(int16_t printJob, RpeTrackCursorInfo *cursorInfo)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // The whole record is stored, once its size matches.
        jobOf(printJob).cursorInfo = record(cursorInfo, "RpeSetTrackCursorInfo");
        return 1;
    });
}

// ---- Report objects ----

int16_t RpeGetNObjectsInSection(int16_t printJob, int16_t sectionCode)
{
    return guarded<int16_t>(printJob, -1, [&] {
        // Counts objects of every kind in the section.
        return int16_t(
            sectionByCode(jobOf(printJob).report(), sectionCode, "RpeGetNObjectsInSection").objects.size());
    });
}

RpeObjectHandle RpeGetNthObjectInSection(int16_t printJob, int16_t sectionCode, int16_t objectN)
{
    return guarded<RpeObjectHandle>(printJob, 0, [&] {
        ReportDefinition &r = jobOf(printJob).report();
        ReportSection &s = sectionByCode(r, sectionCode, "RpeGetNthObjectInSection");
        // objectN is a position among all objects of the section, from 0.
        return objectHandle(r, s, checkedIndex(s.objects.size(), objectN, "RpeGetNthObjectInSection"));
    });
}

RpeBool RpeGetObjectInfo(int16_t printJob, RpeObjectHandle object, RpeObjectInfo *info)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportSection *s = nullptr;
        // The section pointer is needed for the section code below.
        const ReportObject &o = objectOf(jobOf(printJob).report(), object, &s, "RpeGetObjectInfo");
        RpeObjectInfo &i = record(info, "RpeGetObjectInfo");
        i.ObjectType = int16_t(objectType(o));
        // Position and size are kept in points and given in twips.
        i.XOffset = twips(o.x);
        i.YOffset = twips(o.y);
        i.Width = twips(o.width);
        i.Height = twips(o.height);
        i.SectionCode = int16_t(s->code());
        return 1;
    });
}

RpeBool RpeSetObjectInfo(int16_t printJob, RpeObjectHandle object, RpeObjectInfo *info)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportSection *s = nullptr;
        ReportObject &o = objectOf(jobOf(printJob).report(), object, &s, "RpeSetObjectInfo");
        const RpeObjectInfo &i = record(info, "RpeSetObjectInfo");
        // An object stays in its section; any other section code refuses the whole record.
        if (i.SectionCode != s->code())
            notAvailable("RpeSetObjectInfo", QStringLiteral("objects cannot move to another section"));
        // Zero width or height is accepted; negative is refused before anything changes.
        if (i.Width < 0 || i.Height < 0)
            badArgument("RpeSetObjectInfo", QStringLiteral("a size cannot be negative"));
        // All four values arrive in twips: 720 gives 36 pt.
        o.x = points(i.XOffset);
        o.y = points(i.YOffset);
        o.width = points(i.Width);
        o.height = points(i.Height);
        return 1;
    });
}

// Packs a color name with red in the low byte; an empty name is black, 0.
static uint32_t colorRef(const QString &name)
{
    const QColor c(name.isEmpty() ? QStringLiteral("#000000") : name);
    return uint32_t(c.red() | c.green() << 8 | c.blue() << 16);
}

RpeBool RpeGetObjectFontColor(int16_t printJob, RpeObjectHandle object, RpeFontColorInfo *font)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const ReportObject &o = objectOf(jobOf(printJob).report(), object, nullptr, "RpeGetObjectFontColor");
        RpeFontColorInfo &f = record(font, "RpeGetObjectFontColor");
        copyText(f.FaceName, o.font.family);
        f.FontFamily = 0;
        f.FontPitch = 0;
        f.CharSet = 0;
        // The size is rounded half up: 10.5 pt gives 11 and 9.4 pt gives 9.
        f.PointSize = int16_t(o.font.size + 0.5);
        f.IsItalic = o.font.italic;
        f.IsUnderlined = o.font.underline;
        f.IsStruckOut = 0;
        // Bold reports weight 700, anything else 400.
        f.Weight = o.font.bold ? 700 : 400;
        f.Color = colorRef(o.color);
        // The same size in twips: 10.5 pt gives 210.
        f.TwipSize = int16_t(twips(o.font.size));
        return 1;
    });
}

RpeBool RpeSetObjectFontColor(int16_t printJob, RpeObjectHandle object, RpeFontColorInfo *font)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportObject &o = objectOf(jobOf(printJob).report(), object, nullptr, "RpeSetObjectFontColor");
        const RpeFontColorInfo &f = record(font, "RpeSetObjectFontColor");
        // An empty face name keeps the object's family.
        const QString face = fixedText(f.FaceName, sizeof f.FaceName);
        if (!face.isEmpty())
            o.font.family = face;
        // TwipSize wins over PointSize when both are given: 210 twips gives 10.5 pt even with
        // PointSize 12. With neither above 0 the size stays.
        if (f.TwipSize > 0)
            o.font.size = points(f.TwipSize);
        else if (f.PointSize > 0)
            o.font.size = f.PointSize;
        // Italic, underline and bold are always overwritten.
        o.font.italic = f.IsItalic;
        o.font.underline = f.IsUnderlined;
        o.font.bold = f.Weight >= 600;
        // Unpacked with red in the low byte: 0x0000FF gives "#ff0000".
        o.color = QColor(int(f.Color & 0xFF), int(f.Color >> 8 & 0xFF), int(f.Color >> 16 & 0xFF)).name();
        return 1;
    });
}

// Maps the five summaries to their codes; any other value reports as sum.
static int summaryCode(ReportObject::Summary s)
{
    switch (s) {
    case ReportObject::Sum:
        return RPE_ST_SUM;
    case ReportObject::Average:
        return RPE_ST_AVERAGE;
    case ReportObject::Maximum:
        return RPE_ST_MAXIMUM;
    case ReportObject::Minimum:
        return RPE_ST_MINIMUM;
    case ReportObject::Count:
        return RPE_ST_COUNT;
    }
    return RPE_ST_SUM;
}

RpeBool RpeChangeSummaryType(int16_t printJob, RpeObjectHandle object, int16_t summaryType)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // Only summary fields are accepted, and only the five summaries below; others are refused.
        ReportObject &o = objectOfKind(jobOf(printJob).report(), object, ReportObject::SummaryField,
                                       "RpeChangeSummaryType");
        switch (summaryType) {
        case RPE_ST_SUM:
            o.summary = ReportObject::Sum;
            break;
        case RPE_ST_AVERAGE:
            o.summary = ReportObject::Average;
            break;
        case RPE_ST_MAXIMUM:
            o.summary = ReportObject::Maximum;
            break;
        case RPE_ST_MINIMUM:
            o.summary = ReportObject::Minimum;
            break;
        case RPE_ST_COUNT:
            o.summary = ReportObject::Count;
            break;
        default:
            notAvailable("RpeChangeSummaryType",
                         QStringLiteral("only sum, average, maximum, minimum and count are supported"));
        }
        return 1;
    });
}

RpeBool RpeGetFieldObjectInfo(int16_t printJob, RpeObjectHandle object, RpeFieldObjectInfo *info)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const ReportDefinition &r = jobOf(printJob).report();
        // The report is looked up once more here, in the same way as r above, which is used for
        // parameter types.
        const ReportObject &o = objectOf(jobOf(printJob).report(), object, nullptr, "RpeGetFieldObjectInfo");
        if (!o.isField())
            throw RpeError(RPE_ERR_NOT_FOUND,
                           QStringLiteral("RpeGetFieldObjectInfo: object %1 is not a field").arg(object));
        RpeFieldObjectInfo &i = record(info, "RpeGetFieldObjectInfo");
        // This type number stays for database, formula and special fields, and for a parameter
        // whose definition is not found.
        int type = 22;
        switch (o.kind) {
        case ReportObject::DatabaseField:
            // Database fields are given in braces, formulas as {@name} and parameters as {?name}.
            copyText(i.FieldName, braced(o.text));
            i.FieldType = RPE_FIELD_DATABASE;
            break;
        case ReportObject::FormulaField:
            copyText(i.FieldName, QStringLiteral("{@%1}").arg(o.text));
            i.FieldType = RPE_FIELD_FORMULA;
            break;
        case ReportObject::ParameterField: {
            copyText(i.FieldName, QStringLiteral("{?%1}").arg(o.text));
            i.FieldType = RPE_FIELD_PARAMETER;
            // A parameter field takes its value type from its definition, looked up by name.
            const int p = r.parameterIndex(o.text);
            if (p >= 0)
                type = r.parameters[p].type;
            break;
        }
        case ReportObject::SummaryField:
            copyText(i.FieldName, braced(o.summarized));
            i.FieldType = RPE_FIELD_SUMMARY;
            // Summaries always report the number type.
            type = RPE_VI_NUMBER;
            break;
        default:
            copyText(i.FieldName, QString());
            i.FieldType = RPE_FIELD_SPECIAL;
            break;
        }
        i.ValueType = int16_t(type);
        // Numbers report 8 bytes and every other type 255.
        i.NBytes = type == RPE_VI_NUMBER ? 8 : 255;
        return 1;
    });
}

RpeBool RpeGetNthSummaryFieldInfo(int16_t printJob, RpeObjectHandle object, RpeSummaryFieldInfo *info)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const ReportObject &o = objectOfKind(jobOf(printJob).report(), object, ReportObject::SummaryField,
                                             "RpeGetNthSummaryFieldInfo");
        RpeSummaryFieldInfo &i = record(info, "RpeGetNthSummaryFieldInfo");
        copyText(i.SummarizedField, braced(o.summarized));
        i.SummaryType = int16_t(summaryCode(o.summary));
        i.SummaryParameter = 0;
        copyText(i.SecondSummarizedField, QString());
        // A group summary gives group n as area code * 1000 + n - 1, which sectionsOfArea decodes
        // back: group 2 gives remainder 1 and 1 % 25 + 1 = 2. A report summary gives the report
        // header and footer areas.
        i.HeaderAreaCode = int16_t(o.summaryGroup > 0 ? RPE_AREA_GROUP_HEADER * 1000 + o.summaryGroup - 1
                                                      : RPE_AREA_REPORT_HEADER * 1000);
        i.FooterAreaCode = int16_t(o.summaryGroup > 0 ? RPE_AREA_GROUP_FOOTER * 1000 + o.summaryGroup - 1
                                                      : RPE_AREA_REPORT_FOOTER * 1000);
        // The field name is the object's own name, not the summarized field.
        copyText(i.FieldName, o.name);
        return 1;
    });
}

int32_t RpeGetTextSize(int16_t printJob, RpeObjectHandle object)
{
    return guarded<int32_t>(printJob, -1, [&] {
        // The byte count of the text in UTF-8, without a terminator.
        return int32_t(objectOfKind(jobOf(printJob).report(), object, ReportObject::Text, "RpeGetTextSize")
                           .text.toUtf8()
                           .size());
    });
}

int32_t RpeGetTextHeight(int16_t printJob, RpeObjectHandle object)
{
    return guarded<int32_t>(printJob, -1, [&] {
        // The object's height, given in twips.
        return int32_t(twips(
            objectOfKind(jobOf(printJob).report(), object, ReportObject::Text, "RpeGetTextHeight").height));
    });
}

// Unlike giveText, the length is int32_t and not capped; it counts the UTF-8 bytes plus one for a
// terminator.
RpeBool RpeGetText(int16_t printJob, RpeObjectHandle object, RpeTextHandle *textHandle, int32_t *textLength)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // The object is found before the output pointers are checked, so an unknown handle is
        // reported first.
        const QByteArray utf8 =
            objectOfKind(jobOf(printJob).report(), object, ReportObject::Text, "RpeGetText").text.toUtf8();
        if (!textHandle || !textLength)
            badArgument("RpeGetText", QStringLiteral("the text handle or length argument is missing"));
        *textHandle = rpeTextHandleNew(utf8.constData(), uint32_t(utf8.size()));
        *textLength = int32_t(utf8.size() + 1);
        return 1;
    });
}

RpeBool RpeInsertText(int16_t printJob, RpeObjectHandle object, int32_t position, const char *insert)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportObject &o = objectOfKind(jobOf(printJob).report(), object, ReportObject::Text, "RpeInsertText");
        // Positions count characters; -1 appends.
        if (position < -1 || position > o.text.size())
            badArgument("RpeInsertText", QStringLiteral("position %1 lies outside the text").arg(position));
        // Positions count UTF-16 units of the text: "abc" with "X" at 1 gives "aXbc", and both 3
        // and -1 append.
        o.text.insert(position < 0 ? o.text.size() : position, text(insert));
        return 1;
    });
}

RpeBool RpeDeleteText(int16_t printJob, RpeObjectHandle object, int32_t position, int32_t count)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportObject &o = objectOfKind(jobOf(printJob).report(), object, ReportObject::Text, "RpeDeleteText");
        // The whole span must lie inside the text; a count of 0 deletes nothing.
        if (position < 0 || count < 0 || position + count > o.text.size())
            badArgument("RpeDeleteText", QStringLiteral("characters %1 to %2 lie outside the text")
                                             .arg(position)
                                             .arg(position + count));
        // Example: "abcdef" with position 2 and count 3 gives "abf".
        o.text.remove(position, count);
        return 1;
    });
}

RpeBool RpeGetNthSubreportLink(int16_t printJob, RpeObjectHandle subreportHandle, int16_t linkN,
                               RpeTextHandle *mainFieldHandle, int16_t *mainFieldLength,
                               RpeTextHandle *subFieldHandle, int16_t *subFieldLength)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const ReportObject &o = objectOfKind(jobOf(printJob).report(), subreportHandle,
                                             ReportObject::Subreport, "RpeGetNthSubreportLink");
        // Each link is a pair: the main report field first, the subreport field second.
        const auto &l = o.links[checkedIndex(o.links.size(), linkN, "RpeGetNthSubreportLink")];
        giveText(braced(l.first), mainFieldHandle, mainFieldLength, "RpeGetNthSubreportLink");
        giveText(braced(l.second), subFieldHandle, subFieldLength, "RpeGetNthSubreportLink");
        return 1;
    });
}

RpeBool RpeGetNthSubreportLinkEx(int16_t printJob, RpeObjectHandle subreportHandle, int16_t linkN,
                                 RpeSubreportLinkInfo *link)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        const ReportObject &o = objectOfKind(jobOf(printJob).report(), subreportHandle,
                                             ReportObject::Subreport, "RpeGetNthSubreportLinkEx");
        const auto &l = o.links[checkedIndex(o.links.size(), linkN, "RpeGetNthSubreportLinkEx")];
        RpeSubreportLinkInfo &i = record(link, "RpeGetNthSubreportLinkEx");
        copyText(i.MainReportFieldName, braced(l.first));
        copyText(i.SubreportFieldName, braced(l.second));
        // Links name no parameter field, so that name is always empty.
        copyText(i.ParameterFieldName, QString());
        return 1;
    });
}

RpeBool RpeGetLineObjectInfo(int16_t printJob, RpeObjectHandle object, RpeLineObjectInfo *info)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportSection *s = nullptr;
        const ReportObject &o = objectOf(jobOf(printJob).report(), object, &s, "RpeGetLineObjectInfo");
        if (o.kind != ReportObject::Line)
            badArgument("RpeGetLineObjectInfo", QStringLiteral("object %1 is not a line").arg(object));
        RpeLineObjectInfo &i = record(info, "RpeGetLineObjectInfo");
        // Line style is always 1.
        i.LineStyle = 1;
        i.LineWidth = twips(o.lineWidth);
        i.LineColor = colorRef(o.color);
        i.LeftX = twips(o.x);
        i.TopY = twips(o.y);
        // The end point is the start plus width and height, all in twips.
        i.RightX = twips(o.x + o.width);
        i.BottomY = twips(o.y + o.height);
        // A line lies in its own section, so top and bottom report the same code.
        i.TopSectionCode = i.BottomSectionCode = int16_t(s->code());
        i.ExpandToNextSection = 0;
        return 1;
    });
}

RpeBool RpeSetLineObjectInfo(int16_t printJob, RpeObjectHandle object, RpeLineObjectInfo *info)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportSection *s = nullptr;
        ReportObject &o = objectOf(jobOf(printJob).report(), object, &s, "RpeSetLineObjectInfo");
        if (o.kind != ReportObject::Line)
            badArgument("RpeSetLineObjectInfo", QStringLiteral("object %1 is not a line").arg(object));
        const RpeLineObjectInfo &i = record(info, "RpeSetLineObjectInfo");
        // Lines cannot span sections or extend to the next one; such a record is refused before
        // anything changes.
        if (i.TopSectionCode != s->code() || i.BottomSectionCode != s->code() || i.ExpandToNextSection)
            notAvailable("RpeSetLineObjectInfo", QStringLiteral("lines stay within their own section"));
        // Line width and color come from the record; color is unpacked with red in the low byte.
        o.lineWidth = points(i.LineWidth);
        o.color = QColor(int(i.LineColor & 0xFF), int(i.LineColor >> 8 & 0xFF), int(i.LineColor >> 16 & 0xFF))
                      .name();
        o.x = points(i.LeftX);
        o.y = points(i.TopY);
        // Width and height come from the two points: LeftX 720 and RightX 2160 give 72 pt.
        o.width = points(i.RightX - i.LeftX);
        o.height = points(i.BottomY - i.TopY);
        return 1;
    });
}

RpeBool RpeGetBoxObjectInfo(int16_t printJob, RpeObjectHandle object, RpeBoxObjectInfo *info)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportSection *s = nullptr;
        const ReportObject &o = objectOf(jobOf(printJob).report(), object, &s, "RpeGetBoxObjectInfo");
        if (o.kind != ReportObject::Box)
            badArgument("RpeGetBoxObjectInfo", QStringLiteral("object %1 is not a box").arg(object));
        RpeBoxObjectInfo &i = record(info, "RpeGetBoxObjectInfo");
        i.LineStyle = 1;
        i.LineWidth = twips(o.lineWidth);
        i.LineColor = colorRef(o.color);
        // A box without fill reports 0xFFFFFFFF.
        i.FillColor = o.fill.isEmpty() ? 0xFFFFFFFFu : colorRef(o.fill);
        i.IsRoundedCorner = 0;
        i.CornerRoundingHeight = i.CornerRoundingWidth = 0;
        i.LeftX = twips(o.x);
        i.TopY = twips(o.y);
        i.RightX = twips(o.x + o.width);
        i.BottomY = twips(o.y + o.height);
        // A box lies in its own section, so top and bottom report the same code.
        i.TopSectionCode = i.BottomSectionCode = int16_t(s->code());
        i.ExtendToBottomOfSection = 0;
        i.DropShadow = 0;
        return 1;
    });
}

RpeBool RpeSetBoxObjectInfo(int16_t printJob, RpeObjectHandle object, RpeBoxObjectInfo *info)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportSection *s = nullptr;
        ReportObject &o = objectOf(jobOf(printJob).report(), object, &s, "RpeSetBoxObjectInfo");
        if (o.kind != ReportObject::Box)
            badArgument("RpeSetBoxObjectInfo", QStringLiteral("object %1 is not a box").arg(object));
        const RpeBoxObjectInfo &i = record(info, "RpeSetBoxObjectInfo");
        // Every refused feature is checked before anything changes.
        if (i.IsRoundedCorner || i.DropShadow || i.ExtendToBottomOfSection || i.TopSectionCode != s->code() ||
            i.BottomSectionCode != s->code())
            notAvailable(
                "RpeSetBoxObjectInfo",
                QStringLiteral("rounded corners, drop shadows and boxes across sections are not supported"));
        o.lineWidth = points(i.LineWidth);
        o.color = QColor(int(i.LineColor & 0xFF), int(i.LineColor >> 8 & 0xFF), int(i.LineColor >> 16 & 0xFF))
                      .name();
        // 0xFFFFFFFF stores no fill; any other value is unpacked with red in the low byte.
        o.fill = i.FillColor == 0xFFFFFFFFu ? QString()
                                            : QColor(int(i.FillColor & 0xFF), int(i.FillColor >> 8 & 0xFF),
                                                     int(i.FillColor >> 16 & 0xFF))
                                                  .name();
        o.x = points(i.LeftX);
        o.y = points(i.TopY);
        // Width and height come from the corner points, in twips converted to points.
        o.width = points(i.RightX - i.LeftX);
        o.height = points(i.BottomY - i.TopY);
        return 1;
    });
}

// ---- Miscellaneous ----

int16_t RpeGetReportStyle(int16_t printJob)
{
    // Failure is 99 here rather than -1.
    return guarded<int16_t>(printJob, 99, [&] {
        jobOf(printJob);
        return int16_t(0);
    });
}

RpeBool RpeSetReportStyle(int16_t printJob, int16_t style)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        jobOf(printJob);
        // Only the standard style, 0, is accepted, and it changes nothing.
        if (style != 0)
            notAvailable("RpeSetReportStyle", QStringLiteral("reports keep the layout of their report file; "
                                                             "only the standard style (0) is supported"));
        return 1;
    });
}

int16_t RpeGetNRunningTotals(int16_t printJob)
{
    // Reports of this engine have no running total fields.
    return guarded<int16_t>(printJob, -1, [&] {
        // The job is checked even though the answer is always 0.
        jobOf(printJob);
        return int16_t(0);
    });
}

RpeBool RpeGetNthRunningTotalName(int16_t printJob, int16_t totalN, RpeTextHandle *, int16_t *)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        jobOf(printJob);
        // With a count of 0 every index fails, so this call always reports RPE_ERR_BAD_INDEX.
        checkedIndex(0, totalN, "RpeGetNthRunningTotalName");
        return 1;
    });
}

RpeBool RpeSetFormulaSyntax(int16_t printJob, RpeFormulaSyntax *syntax)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        jobOf(printJob);
        const RpeFormulaSyntax &s = record(syntax, "RpeSetFormulaSyntax");
        // Both slots must name the native syntax.
        if (s.FormulaSyntax[0] != RPE_FORMULA_SYNTAX_NATIVE ||
            s.FormulaSyntax[1] != RPE_FORMULA_SYNTAX_NATIVE)
            notAvailable("RpeSetFormulaSyntax",
                         QStringLiteral("formulas are written in the engine's own syntax only"));
        return 1;
    });
}

RpeBool RpeGetFormulaSyntax(int16_t printJob, RpeFormulaSyntax *syntax)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        jobOf(printJob);
        RpeFormulaSyntax &s = record(syntax, "RpeGetFormulaSyntax");
        // Both slots always report the native syntax.
        s.FormulaSyntax[0] = s.FormulaSyntax[1] = RPE_FORMULA_SYNTAX_NATIVE;
        return 1;
    });
}

RpeBool RpeGetStartPageNumber(int16_t printJob, int16_t *startPageNumber)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // Each job keeps its own start page number.
        out(startPageNumber, "RpeGetStartPageNumber") = int16_t(jobOf(printJob).startPageNumber);
        return 1;
    });
}

RpeBool RpeSetStartPageNumber(int16_t printJob, int16_t startPageNumber)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // Page numbers start at 1 or more; 0 and negatives are refused.
        if (startPageNumber < 1)
            badArgument("RpeSetStartPageNumber", QStringLiteral("page numbers start at 1 or more"));
        jobOf(printJob).startPageNumber = startPageNumber;
        return 1;
    });
}

RpeBool RpeSetGlobalOptions(int16_t printJob, RpeGlobalOptions *options)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        // The job number is used only for error records; the options are engine-wide, stored as
        // decimal text under their names.
        const RpeGlobalOptions &o = record(options, "RpeSetGlobalOptions");
        // Error texts always say everything; log-on info is matched by table, so both switches are accepted
        // as they are.
        engine().globalOptions()[QStringLiteral("MatchLogOnInfo")] = QString::number(o.MatchLogOnInfo);
        engine().globalOptions()[QStringLiteral("MorePrintEngineErrorMessages")] =
            QString::number(o.MorePrintEngineErrorMessages);
        return 1;
    });
}

int16_t RpeGetNSectionsInArea(int16_t printJob, int16_t areaCode)
{
    return guarded<int16_t>(printJob, -1, [&] {
        // Counts all sections of the area, for group areas those of the decoded group.
        return int16_t(sectionsOfArea(jobOf(printJob).report(), areaCode, "RpeGetNSectionsInArea").size());
    });
}

RpeBool RpeGetSectionWidth(int16_t printJob, int16_t sectionCode, int16_t *width)
{
    return guarded<RpeBool>(printJob, 0, [&] {
        ReportDefinition &r = jobOf(printJob).report();
        sectionByCode(r, sectionCode, "RpeGetSectionWidth");
        // Every section reports the report's printable width; the section code is only checked.
        out(width, "RpeGetSectionWidth") = int16_t(twips(r.printableWidth()));
        return 1;
    });
}

RpeBool RpeSetTempFilePath(const char *tempFilePath)
{
    return guarded<RpeBool>(0, 0, [&] {
        // An empty path is accepted and passed on as empty.
        const QString path = text(tempFilePath).trimmed();
        if (!path.isEmpty() && !QFileInfo(path).isDir())
            badArgument("RpeSetTempFilePath", QStringLiteral("%1 is not a folder").arg(path));
        engine().setTempPath(path);
        return 1;
    });
}

// ---- Library helpers ----

// The version resource, also kept as text in its own section of the file so
// that a loader can read it without loading the library.
__attribute__((used, section(".rpe_version"))) static const char versionText[] =
    "RPEVERSION\0FileVersion=8.5.0." OVO_RPE_BUILD "\0ProductName=rpe32 report print engine\0";

// The record is built on the first call and the same pointer is returned after that. C++
// initializes a function-local static once, even when first calls come from several threads at the
// same time.
const RpeVersionResource *RpeGetVersionResource(void)
{
    static const RpeVersionResource resource = [] {
        RpeVersionResource r{};
        r.StructSize = sizeof(RpeVersionResource);
        r.Major = RPE_VERSION_MAJOR;
        r.Minor = RPE_VERSION_MINOR;
        r.Release = 0;
        // The build text is parsed as a number; QByteArray::toUInt gives 0 when it is not one.
        r.Build = uint16_t(QByteArray(OVO_RPE_BUILD).toUInt());
        // The file version has the form major.minor.0.build.
        copyText(r.FileVersion, QStringLiteral("%1.%2.0.%3")
                                    .arg(RPE_VERSION_MAJOR)
                                    .arg(RPE_VERSION_MINOR)
                                    .arg(QLatin1String(OVO_RPE_BUILD)));
        copyText(r.ProductName, QStringLiteral("rpe32 report print engine"));
        copyText(r.FileDescription,
                 QStringLiteral("Report print engine: report files, formulas, preview, printing and export"));
        // The company name is always empty.
        copyText(r.CompanyName, QString());
        return r;
    }();
    (void)versionText;
    return &resource;
}

RpeBool RpeSetOpenFileHook(RpeOpenFileHook hook, void *userData)
{
    return guarded<RpeBool>(0, 0, [&] {
        // A null hook puts back the default hook; otherwise the caller's function is wrapped with
        // its user data.
        engine().setOpenHook(
            hook ? PrintEngine::OpenHook([hook, userData](const QString &file, QString *error) {
                // The path is passed as UTF-8; the temporary buffer lives until the hook returns,
                // so a hook that keeps the text must copy it. A non-zero answer is success.
                if (hook(file.toUtf8().constData(), userData))
                    return true;
                *error = QStringLiteral("The application hand-over refused %1").arg(file);
                return false;
            })
                 : PrintEngine::defaultOpenHook());
        return 1;
    });
}

RpeBool RpeSetMailHook(RpeMailHook hook, void *userData)
{
    return guarded<RpeBool>(0, 0, [&] {
        // A null hook puts back the default hook. Each address list is joined with semicolons and
        // every text passed as UTF-8, valid only while the hook runs.
        engine().setMailHook(
            hook ? PrintEngine::MailHook([hook, userData](const MailHandOver &m, QString *error) {
                if (hook(m.to.join(u';').toUtf8().constData(), m.cc.join(u';').toUtf8().constData(),
                         m.bcc.join(u';').toUtf8().constData(), m.subject.toUtf8().constData(),
                         m.message.toUtf8().constData(), m.attachment.toUtf8().constData(), userData))
                    return true;
                *error = QStringLiteral("The mail hand-over refused %1").arg(m.attachment);
                return false;
            })
                 : PrintEngine::defaultMailHook());
        return 1;
    });
}

RpeBool RpeSetProgramFolder(const char *folder)
{
    return guarded<RpeBool>(0, 0, [&] {
        // A null folder sets an empty path.
        ProgramFolder::setPath(folder ? QString::fromUtf8(folder) : QString());
        return 1;
    });
}

} // extern "C"
