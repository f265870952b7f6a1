/*
 * Reads and writes the POROCILA_PAR parameter rows of reports. fromRow turns a data set's current
 * row into a ParameterDefinition, and assign writes a definition's columns into a TLangQuery.
 * insert and update run that query and then record the change through log. ParameterVocabulary
 * supplies the coded lists the editors show and maps list positions and items to their codes and
 * back. scriptPlaceholders and scriptFilePlaceholders collect the {?name} placeholders of script
 * text.
 */
#include "catalogue/ParameterStore.h"

#include "base/Errors.h"
#include "base/SqlLiterals.h"
#include "catalogue/CatalogueIds.h"
#include "data/DataSet.h"
#include "shell/Data.h"

#include <QFile>
#include <QTextStream>

const QString ParameterStore::Table = QStringLiteral("POROCILA_PAR");
const QString ParameterStore::Key = QStringLiteral("ID_PARAMETRA");

namespace {

// Throws EError instead of dereferencing a null D, so log and remove fail with a message when the
// data module is missing.
TD &dataModule()
{
    if (!D)
        throw EError(QStringLiteral("Glavni podatkovni modul ni ustvarjen."));
    return *D;
}

// A missing column and a NULL value both give an empty string, so fromRow's conversions never
// fail; for example, toInt on "" gives 0, which makes an empty PREVERI operator 0.
QString text(DataSet &row, const char *name)
{
    Field *field = row.findField(QLatin1String(name));
    return field && !field->isNull() ? field->asString() : QString();
}

} // namespace

ParameterDefinition ParameterDefinition::fromRow(DataSet &row)
{
    ParameterDefinition p;
    p.field = text(row, "POLJE");
    p.caption = text(row, "NASLOV_PAR");
    p.op = text(row, "PREVERI").toInt();
    p.dataType = text(row, "TIP_PODATKA");
    p.defaultValue = text(row, "PRIVZETO");
    // Only an exact "1" after trimming counts as visible; "0", empty or any other text means
    // hidden.
    p.visible = text(row, "VIDNO").trimmed() == QLatin1String("1");
    bool whole = false;
    // Text that is not a whole number, such as "1.5" or an empty value, leaves whole false and
    // becomes "0", so sortOrder always holds digits after reading.
    const qint64 order = text(row, "SORTIRANJE").trimmed().toLongLong(&whole);
    p.sortOrder = QString::number(whole ? order : 0);
    // Compared without trimming and with case, so only "Y" sets key; "y" or " Y" read as false.
    p.key = text(row, "KLJUC") == QLatin1String("Y");
    p.table = text(row, "TABELA");
    p.keyColumn = text(row, "POLJEKLJUC");
    p.keyType = text(row, "TIPKLJUC");
    p.descriptionColumn = text(row, "POLJEOPIS");
    p.descriptionType = text(row, "TIPOPIS");
    p.source = text(row, "SOURCE");
    p.filter = text(row, "FILTER");
    return p;
}

namespace ParameterVocabulary {

QStringList operatorCaptions()
{
    return {QStringLiteral("0 = Enako"),
            QStringLiteral("1 > Večje"),
            QStringLiteral("2 >= Večje ali enako"),
            QStringLiteral("3 < Manjše"),
            QStringLiteral("4 <= Manjše ali enako"),
            QStringLiteral("5 =<>= Med"),
            QStringLiteral("6 V Nizu"),
            QStringLiteral("7 <> Različno od")};
}

QStringList dataTypeCaptions()
{
    return {QStringLiteral("Datum"), QStringLiteral("Črke"), QStringLiteral("Številka"),
            QStringLiteral("Konto"), QStringLiteral("Kupec/Dobavitelj")};
}

// The codes run parallel to dataTypeCaptions, so index 2 ("Številka") gives "N". Any index outside
// 0 to 4, including -1, falls back to "S".
QString dataTypeAt(int index)
{
    static const QStringList codes{QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("N"),
                                   QStringLiteral("K"), QStringLiteral("T")};
    return index >= 0 && index < codes.size() ? codes.at(index) : QStringLiteral("S");
}

// Searches through dataTypeAt with case, so "N" gives 2 but "n" gives -1.
int dataTypeIndex(const QString &code)
{
    for (int i = 0; i < 5; ++i)
        if (dataTypeAt(i) == code)
            return i;
    return -1;
}

QStringList defaultMacros()
{
    return {QStringLiteral("|DATUM|"),    QStringLiteral("|MESEC|"),     QStringLiteral("|LETO|"),
            QStringLiteral("|COMPUTER|"), QStringLiteral("|UPORABNIK|"), QStringLiteral("|DVALUTA|"),
            QStringLiteral("|TVALUTA|"),  QStringLiteral("|POGODBA|"),   QStringLiteral("|OBD|")};
}

QStringList keyTypeItems()
{
    return {QStringLiteral("N Numerično"), QStringLiteral("S Tekstovno")};
}

QStringList sourceItems()
{
    return {QStringLiteral("T Table"), QStringLiteral("F File")};
}

// For example, "  N Numerično" gives "N"; an item of one word is returned whole.
QString firstWord(const QString &item)
{
    return item.trimmed().section(QLatin1Char(' '), 0, 0);
}

// Both sides are trimmed and compared without case, so " n" finds index 0 in keyTypeItems. An
// empty code matches no item of the shown lists, because a trimmed non-empty item never starts
// with a space.
int indexOfCode(const QStringList &items, const QString &code)
{
    for (int i = 0; i < items.size(); ++i)
        if (firstWord(items.at(i)).compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace ParameterVocabulary

// Text columns are trimmed and escaped with SqlEscape and passed with the quoted flag; PREVERI,
// VIDNO and SORTIRANJE go unquoted. TIP_PAR receives the kind, the same value read filters on, and
// TIPISKANJA is always "C".
void ParameterStore::assign(TLangQuery &change, const QString &kind, const ParameterDefinition &p)
{
    const auto textField = [&](const char *name, const QString &value) {
        change.AddField(QLatin1String(name), SqlEscape(value.trimmed()), true);
    };
    textField("POLJE", p.field);
    textField("NASLOV_PAR", p.caption);
    change.AddField(QStringLiteral("PREVERI"), QString::number(p.op), false);
    textField("PRIVZETO", p.defaultValue);
    change.AddField(QStringLiteral("VIDNO"), p.visible ? QStringLiteral("1") : QStringLiteral("0"), false);
    textField("TIP_PAR", kind);
    textField("TIP_PODATKA", p.dataType);
    // Digits only (the edit takes nothing else); anything else would be SQL.
    const QString order = p.sortOrder.trimmed();
    // An empty order skips the check. Text such as "12a" fails toLongLong and throws
    // EConvertError; insert and update call assign before they execute, so nothing is written.
    bool whole = order.isEmpty();
    if (!whole)
        order.toLongLong(&whole);
    if (!whole)
        throw EConvertError(QStringLiteral("Neveljavno število."));
    change.AddField(QStringLiteral("SORTIRANJE"), order, false);
    textField("KLJUC", p.key ? QStringLiteral("Y") : QStringLiteral("N"));
    textField("TABELA", p.table);
    textField("POLJEKLJUC", p.keyColumn);
    textField("TIPKLJUC", p.keyType);
    textField("POLJEOPIS", p.descriptionColumn);
    textField("TIPOPIS", p.descriptionType);
    textField("SOURCE", p.source);
    textField("FILTER", p.filter);
    textField("TIPISKANJA", QStringLiteral("C"));
}

// The activity source is opened on just the row with this key, logged through, then closed; the
// three calls must stay in this order.
void ParameterStore::log(qint64 parameterId, const QString &code)
{
    TD &d = dataModule();
    d.OpenActivitySource(Table, Key + QLatin1Char('=') + QString::number(parameterId));
    d.LogActivity(d.Act, code, Key, Table);
    d.CloseActivitySource();
}

// A report at or above CatalogueIds::UserRangeStart takes its parameter key from the user range
// too. InsertWithNextId hands the chosen key to the lambda, which writes the key, the owning
// report and then assign's columns. A failing insert throws before anything is logged.
qint64 ParameterStore::insert(qint64 reportId, const QString &kind, const ParameterDefinition &definition)
{
    const bool userRange = reportId >= CatalogueIds::UserRangeStart;
    const qint64 id = CatalogueIds::InsertWithNextId(Table, Key, userRange, [&](qint64 id) {
        TLangQuery insert;
        insert.setTables(Table);
        insert.AddField(Key, QString::number(id), false);
        insert.AddField(QStringLiteral("ID_POROCILA"), QString::number(reportId), false);
        assign(insert, kind, definition);
        insert.ExecInsert();
    });
    log(id, QStringLiteral("+"));
    return id;
}

// ID_POROCILA is not assigned, so the row stays with its report; the key condition limits the
// change to one row.
void ParameterStore::update(qint64 parameterId, const QString &kind, const ParameterDefinition &definition)
{
    TLangQuery update;
    update.setTables(Table);
    assign(update, kind, definition);
    update.AddCondition(QString(), Key, QLatin1Char('N'), QString::number(parameterId));
    update.ExecUpdate();
    log(parameterId, QStringLiteral("^"));
}

void ParameterStore::remove(DataSet &row)
{
    // The key is read before the delete, while the row is still current in the data set.
    const qint64 id = row.fieldByName(Key)->asInteger();
    TLangQuery remove;
    remove.setTables(Table);
    remove.AddCondition(QString(), Key, QLatin1Char('N'), QString::number(id));
    remove.ExecDelete();
    // The data set still shows the deleted row, which is what the log records.
    dataModule().LogActivity(row, QStringLiteral("-"), Key, Table);
}

// ClearConditions keeps the conditions of an earlier read of the same query from being added to
// this one. The second sort column orders rows with equal SORTIRANJE by key.
void ParameterStore::read(TLangQuery &list, qint64 reportId, const QString &kind)
{
    list.setColumns(QStringLiteral("*"));
    list.setFromClause(Table);
    list.setTables(Table);
    list.setOrderByClause(QStringLiteral("SORTIRANJE, ID_PARAMETRA"));
    list.ClearConditions();
    list.AddCondition(QString(), QStringLiteral("ID_POROCILA"), QLatin1Char('N'), QString::number(reportId));
    list.AddCondition(QString(), QStringLiteral("TIP_PAR"), QLatin1Char('S'), SqlEscape(kind));
    list.Select();
}

// Each line is a copy, and every spelling of a found placeholder is removed from it, so the inner
// loop always moves on. For example, "{?X} a {?x} {?Y}" yields "{?X}" (which removes both X
// spellings) and then "{?Y}".
QStringList ParameterStore::scriptPlaceholders(const QStringList &lines)
{
    QStringList found;
    for (QString line : lines) {
        for (;;) {
            const qsizetype start = line.indexOf(QLatin1String("{?"));
            if (start < 0)
                break;
            // The search starts after "{?", so "{?}" ends at its own brace and counts as a
            // placeholder with an empty name.
            const qsizetype end = line.indexOf(QLatin1Char('}'), start + 2);
            if (end < 0)
                break;
            const QString placeholder = line.mid(start, end - start + 1);
            line.remove(placeholder, Qt::CaseInsensitive);
            if (!found.contains(placeholder, Qt::CaseInsensitive))
                found << placeholder;
        }
    }
    return found;
}

QStringList ParameterStore::scriptFilePlaceholders(const QString &fileName)
{
    // Text mode lets readLine return lines without their terminators.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EError(QStringLiteral("Ne morem odpreti datoteke %1: %2").arg(fileName, file.errorString()));
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines << in.readLine();
    return scriptPlaceholders(lines);
}
