/*
 * ScriptLiterals writes values as SQL literal text for scripts. Value() picks the literal form
 * from the field type, writing NULL for any null value. Text types go to Text(), which quotes and
 * escapes the text and splits out control characters as CHR codes joined with ||.
 */
#include "data/ScriptLiterals.h"

#include "base/DateText.h"
#include "base/Errors.h"
#include "base/SqlLiterals.h"

#include <QLocale>
#include <QStringList>
#include <QTime>

#include <cmath>

namespace {
QString numberLiteral(double value)
{
    if (!std::isfinite(value))
        throw EConvertError(QStringLiteral("Števila %1 ni mogoče zapisati v SQL.").arg(value));
    // Four decimals as a rule, more where four would lose digits.
    const QString fixed = QString::number(value, 'f', 4);
    // 1.5 gives 1.5000. 0.0000001 gives 0.0000, which reads back as a different number, so the
    // shortest exact form 0.0000001 is used.
    if (fixed.toDouble() == value)
        return fixed;
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}
} // namespace

namespace ScriptLiterals {

QString Text(const QString &text)
{
    QStringList parts;
    QString run;
    bool inRun = false;
    for (const QChar c : text) {
        // A tab is harmless inside a literal; other control characters would
        // break the line or be lost to the import's trimming.
        if (c.unicode() < 0x20 && c != QLatin1Char('\t')) {
            if (inRun)
                parts.append(QLatin1Char('\'') + SqlEscape(run) + QLatin1Char('\''));
            run.clear();
            inRun = false;
            parts.append(QStringLiteral("CHR(%1)").arg(c.unicode()));
            continue;
        }
        run += c;
        inRun = true;
    }
    // Empty text still gives a quoted empty literal. "a\nb" gives 'a' || CHR(10) || 'b', and "\n"
    // alone gives just CHR(10).
    if (inRun || parts.isEmpty())
        parts.append(QLatin1Char('\'') + SqlEscape(run) + QLatin1Char('\''));
    return parts.join(QStringLiteral(" || "));
}

QString Value(const QVariant &value, FieldType type)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
        return QString::number(value.toLongLong());
    case FieldType::Float:
        return numberLiteral(value.toDouble());
    // ISO dates, the form the embedded database stores and the servers read.
    case FieldType::Date:
        return QLatin1Char('\'') + DateText::fromDate(value.toDate()) + QLatin1Char('\'');
    case FieldType::DateTime:
        return QLatin1Char('\'') + DateText::fromDateTime(value.toDateTime()) + QLatin1Char('\'');
    case FieldType::Time:
        return QLatin1Char('\'') + value.toTime().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('\'');
    case FieldType::Blob:
        throw EConvertError(QStringLiteral("Binarnih podatkov ni mogoče zapisati v SQL."));
    case FieldType::Boolean:
        // T and F are letters that Field::convert reads back as true and false.
        return value.toBool() ? QStringLiteral("'T'") : QStringLiteral("'F'");
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
    case FieldType::Unknown:
        break;
    }
    return Text(value.toString());
}

} // namespace ScriptLiterals
