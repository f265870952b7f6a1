/*
 * Turns query results into SQL insert statements and appends them to a file. InsertBlock opens a
 * select, builds the column list from the field definitions, and produces one insert line per row
 * from ScriptLiterals. ExportCatalogue collects the blocks of all three catalogue tables in memory
 * before a single append, so a failed read leaves the file unchanged.
 */
#include "catalogue/CatalogueExport.h"

#include "base/DateText.h"
#include "base/Errors.h"
#include "base/SqlLiterals.h"
#include "data/Query.h"
#include "data/ScriptLiterals.h"

#include <QFile>
#include <QLocale>

#include <cmath>

namespace {
struct CatalogueTable
{
    const char *name;
    const char *select;
};

// The key first in each table: ordering by it makes two exports of the same
// catalogue identical, whatever order the database keeps its rows in.
constexpr CatalogueTable CatalogueTables[] = {
    {"Kategorije", "select * from kategorije order by 1"},
    {"Porocila", "select * from Porocila order by 1"},
    {"Porocila_par", "select * from Porocila_par order by 1"},
};

} // namespace

QStringList CatalogueExport::InsertBlock(const QString &table, const QString &select)
{
    Query query;
    query.setSql(select);
    query.open();
    QStringList names;
    for (const FieldDef &def : query.fieldDefs())
        names.append(def.name);
    const QString head = QStringLiteral("Insert into ") + table + QStringLiteral(" (") +
                         names.join(QLatin1Char(',')) + QStringLiteral(") values (");
    QStringList lines;
    // Each row becomes one line, so a value's literal must not contain a line break that would
    // split the statement.
    for (query.first(); !query.eof(); query.next()) {
        QStringList values;
        for (const Field *field : query.fields()) {
            try {
                values.append(ScriptLiterals::Value(field->value(), field->dataType()));
            } catch (const EConvertError &error) {
                throw EConvertError(QStringLiteral("Tabela %1, stolpec %2: %3")
                                        .arg(table, field->fieldName(), error.message()));
            }
        }
        lines.append(head + values.join(QLatin1Char(',')) + QStringLiteral(");"));
    }
    // Two empty lines end each block and separate it from the next table's block.
    lines.append(QString());
    lines.append(QString());
    return lines;
}

void CatalogueExport::ExportTableAsInserts(const QString &file, const QString &table, const QString &select)
{
    append(file, InsertBlock(table, select));
}

void CatalogueExport::ExportCatalogue(const QString &file)
{
    QStringList lines;
    for (const CatalogueTable &t : CatalogueTables)
        lines += InsertBlock(QString::fromLatin1(t.name), QString::fromLatin1(t.select));
    append(file, lines);
}

void CatalogueExport::append(const QString &file, const QStringList &lines)
{
    QFile f(file);
    // ReadWrite is needed so the last byte can be peeked below; opening for writing creates the
    // file when it is missing.
    if (!f.open(QIODevice::ReadWrite | QIODevice::Append))
        throw EInOutError(QStringLiteral("Ne morem pisati v datoteko %1: %2").arg(file, f.errorString()));
    QByteArray text;
    // Old content without a final line break would swallow the first statement.
    if (f.size() > 0 && f.seek(f.size() - 1) && f.peek(1) != "\n")
        text += '\n';
    for (const QString &line : lines)
        text += line.toUtf8() + '\n';
    // Moves back from the last byte read by the line-break check to the end of the file.
    f.seek(f.size());
    // A short write or a failed flush is thrown like a failed open, with Qt's error string.
    if (f.write(text) != text.size() || !f.flush())
        throw EInOutError(QStringLiteral("Ne morem pisati v datoteko %1: %2").arg(file, f.errorString()));
}
