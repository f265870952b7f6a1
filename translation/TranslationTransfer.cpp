/*
 * Writes transfer requests into the instruction file and produces the matching SQL script. apply
 * and cancel set the key in the command's section to 1 or 0, and apply also names the script under
 * [FILES]. generate reads the three tables through insertBlock and appends their insert statements
 * to the script file.
 */
#include "translation/TranslationTransfer.h"

#include "base/DateText.h"
#include "base/IniFile.h"
#include "base/LogFiles.h"
#include "base/ProgramFolder.h"
#include "base/SqlLiterals.h"
#include "data/Query.h"
#include "data/ScriptLiterals.h"
#include "translation/TranslationStore.h"

namespace {

QString section(TranslationTransfer::Command command)
{
    return command == TranslationTransfer::Command::Transfer ? QStringLiteral("IMPORT")
                                                             : QStringLiteral("DELETE");
}

} // namespace

QString TranslationTransfer::instructionFile()
{
    return ProgramFolder::file(QStringLiteral("PrelmaTranslation.ini"));
}

QString TranslationTransfer::key(bool allForms, const QString &formName)
{
    return allForms ? QStringLiteral("ALL") : formName.toUpper();
}

void TranslationTransfer::apply(Command command, const QString &key, const QString &scriptName)
{
    IniFile ini(instructionFile());
    ini.writeString(section(command), key, QStringLiteral("1"));
    if (command == Command::Transfer)
        ini.writeString(QStringLiteral("FILES"), key, scriptName);
}

void TranslationTransfer::cancel(Command command, const QString &key)
{
    // Only the command's flag is reset; a [FILES] entry written by apply stays.
    IniFile(instructionFile()).writeString(section(command), key, QStringLiteral("0"));
}

QString TranslationTransfer::target(const QString &scriptName)
{
    // The comparison is exact and case-sensitive, so 'translation.sql' stays relative to the
    // current folder.
    return scriptName == QLatin1String("Translation.sql") ? ProgramFolder::file(scriptName) : scriptName;
}

void TranslationTransfer::generate(const TranslationStore &store, bool allForms, const QString &formName,
                                   const QString &file)
{
    QString where;
    // With allForms the selects have no condition and copy the rows of every program, not only
    // this one's.
    if (!allForms) {
        const QString id = store.lookup(QStringLiteral("prevod_forme"), QStringLiteral("id_prevoda"),
                                        QStringLiteral("RTrim(Upper(programname))='") +
                                            SqlEscape(store.programName().toUpper()) +
                                            QStringLiteral("' and RTrim(Upper(formname))='") +
                                            SqlEscape(formName.toUpper()) + QLatin1Char('\''));
        // A form that is not registered transfers nothing rather than everything.
        where = QStringLiteral(" where id_prevoda=") + (id.isEmpty() ? QStringLiteral("NULL") : id);
    }
    QList<QStringList> blocks;
    // Tables are taken parents first, so the script inserts a form before the rows that refer to
    // it. Every block is read before anything is written, so a database error leaves the file
    // untouched.
    for (const char *table : {"prevod_forme", "prevod_org", "prevod_data"})
        blocks << insertBlock(store.databaseName(), QLatin1String(table),
                              QStringLiteral("Select * from ") + QLatin1String(table) + where);
    // The log writer ends each block with the second empty line and takes an
    // empty name or a folder to "PrelmaTemp.log" of the log folder.
    for (const QStringList &block : std::as_const(blocks))
        AppendLogLines(file, block.mid(0, block.size() - 1));
}

QStringList TranslationTransfer::insertBlock(const QString &databaseName, const QString &table,
                                             const QString &select)
{
    Query q;
    q.setDatabaseName(databaseName);
    q.setSql(select);
    q.open();
    QStringList names;
    // Names and values come from the same field list in the same order, so each insert's columns
    // line up with its values.
    for (const Field *f : q.fields())
        names << f->fieldName();
    QStringList lines;
    for (q.first(); !q.eof(); q.next()) {
        QStringList values;
        for (const Field *f : q.fields())
            values << ScriptLiterals::Value(f->value(), f->dataType());
        lines << QStringLiteral("Insert into ") + table + QStringLiteral(" (") +
                     names.join(QLatin1Char(',')) + QStringLiteral(") values (") +
                     values.join(QLatin1Char(',')) + QStringLiteral(");");
    }
    // A table with no matching rows still yields these two empty lines, so generate writes an
    // empty block for it.
    lines << QString() << QString();
    return lines;
}
