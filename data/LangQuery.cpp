/*
 * TLangQuery assembles SQL from pieces rather than taking text. AddField collects column
 * assignments for insert and update, AddCondition and AddConditionOp collect conditions joined by
 * "and", and member clauses (tables, columns, from, free where text, group, having, order) fill in
 * the rest. Each Exec... method checks that there is a table, calls its optional hook, builds the
 * lines, logs them, hands them to the Query base through setSqlLines and runs them. Select() opens
 * a result instead and records in m_noRows whether it came back empty.
 */
#include "data/LangQuery.h"

#include "base/Errors.h"
#include "base/LogFiles.h"
#include "base/ProgramFolder.h"

#include <QDir>
#include <QFile>

TLangQuery::TLangQuery(QObject *parent) : Query(parent) {}

void TLangQuery::AddField(const QString &name, const QString &value, bool quoted)
{
    TFd fd;
    fd.Name = name;
    // An empty value always becomes an unquoted NULL, whatever the quoted flag says. Other values
    // are trimmed, so AddField("X", " 5 ", true) gives X='5'.
    if (value.isEmpty()) {
        fd.Value = QStringLiteral("NULL");
        fd.Quoted = 0;
    } else {
        fd.Value = value.trimmed();
        fd.Quoted = quoted ? 1 : 0;
    }
    m_assignments.append(fd);
}

void TLangQuery::AddCondition(const QString &prefix, const QString &field, QChar kind, const QString &value)
{
    AddConditionOp(prefix, field, QStringLiteral("="), kind, value);
}

void TLangQuery::AddConditionOp(const QString &prefix, const QString &field, const QString &op, QChar kind,
                                const QString &value)
{
    const QString left = prefix.isEmpty() ? field : prefix + QLatin1Char('.') + field;
    const bool bare = kind == QLatin1Char('F') || kind == QLatin1Char('I') || kind == QLatin1Char('N');
    m_conditions.append(bare ? left + op + value : left + op + QLatin1Char('\'') + value + QLatin1Char('\''));
}

void TLangQuery::ClearFields()
{
    m_assignments.clear();
}

void TLangQuery::ClearConditions()
{
    m_conditions.clear();
    // Also drops the free where text, so nothing of the previous statement's filter remains.
    m_whereClause.clear();
}

QStringList TLangQuery::whereLines() const
{
    QStringList lines;
    const bool freeText = !m_whereClause.trimmed().isEmpty();
    // Without conditions, the free text alone is wrapped in parentheses: "X>1" gives Where (X>1).
    // With neither conditions nor free text there are no Where lines.
    if (m_conditions.isEmpty()) {
        if (freeText)
            lines.append(QStringLiteral("Where (") + m_whereClause + QLatin1Char(')'));
        return lines;
    }
    lines.append(QStringLiteral("Where "));
    // Every condition but the last ends with "and". The free text follows the last condition
    // without brackets: c1, c2 and X>1 give the lines Where / c1 and / c2 and / X>1.
    for (qsizetype i = 0; i + 1 < m_conditions.size(); ++i)
        lines.append(m_conditions.at(i) + QStringLiteral(" and"));
    if (freeText) {
        lines.append(m_conditions.last() + QStringLiteral(" and"));
        lines.append(m_whereClause);
    } else {
        lines.append(m_conditions.last());
    }
    return lines;
}

QStringList TLangQuery::selectLines() const
{
    QStringList lines;
    lines.append(QStringLiteral("Select ") + m_columns);
    lines.append(QStringLiteral("From ") + m_fromClause);
    lines += whereLines();
    // Optional clauses appear only when they are not blank, and always in this order.
    if (!m_groupByClause.trimmed().isEmpty())
        lines.append(QStringLiteral("Group by ") + m_groupByClause);
    if (!m_havingClause.trimmed().isEmpty())
        lines.append(QStringLiteral("Having ") + m_havingClause);
    if (!m_orderByClause.trimmed().isEmpty())
        lines.append(QStringLiteral("Order By ") + m_orderByClause);
    return lines;
}

void TLangQuery::requireTable() const
{
    if (m_tables.isEmpty())
        throw ESQLError(QStringLiteral("Table name missing."));
}

namespace {
void requireAssignments(const QList<TFd> &assignments)
{
    // Building a statement without assignments reads before the start of the list.
    if (assignments.isEmpty())
        throw EListError(QStringLiteral("List index out of bounds (-1)"));
}
} // namespace

QStringList TLangQuery::insertLines() const
{
    requireTable();
    requireAssignments(m_assignments);
    QStringList names, values;
    for (const TFd &fd : m_assignments) {
        names.append(fd.Name);
        // The Quoted flag 1 decides the quotes. Names and values are joined in the same order, so
        // each value lines up with its column.
        values.append(fd.Quoted == 1 ? QLatin1Char('\'') + fd.Value + QLatin1Char('\'') : fd.Value);
    }
    const bool lastQuoted = m_assignments.last().Quoted == 1;
    return {QStringLiteral("Insert into ") + m_tables + QLatin1Char(' '),
            QStringLiteral("   (") + names.join(QStringLiteral(", ")) + QLatin1Char(')'),
            QStringLiteral("values "),
            QLatin1Char('(') + values.join(QStringLiteral(", ")) +
                (lastQuoted ? QStringLiteral(")") : QStringLiteral(") "))};
}

QStringList TLangQuery::updateLines() const
{
    requireTable();
    requireAssignments(m_assignments);
    QStringList lines{QStringLiteral("Update ") + m_tables + QLatin1Char(' '), QStringLiteral("Set ")};
    for (qsizetype i = 0; i < m_assignments.size(); ++i) {
        const TFd &fd = m_assignments.at(i);
        const bool last = i + 1 == m_assignments.size();
        QString line = QStringLiteral("    ") + fd.Name;
        if (fd.Quoted == 1)
            line += QStringLiteral("='") + fd.Value + (last ? QStringLiteral("'") : QStringLiteral("', "));
        else
            line += QLatin1Char('=') + fd.Value + (last ? QStringLiteral(" ") : QStringLiteral(", "));
        lines.append(line);
    }
    lines += whereLines();
    return lines;
}

QStringList TLangQuery::deleteLines() const
{
    requireTable();
    // Delete needs no assignments. Without conditions or free text it has no Where.
    QStringList lines{QStringLiteral("Delete from ") + m_tables};
    lines += whereLines();
    return lines;
}

void TLangQuery::logStatement(const QStringList &lines, bool change) const
{
    // Logging must never stop the statement.
    try {
        const QString folder = SqlLogDir();
        QDir().mkpath(folder);
        // Query.log is truncated each time, so it holds only the most recent statement.
        QFile last(folder + QStringLiteral("Query.log"));
        if (OpenLogFile(last, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            last.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        if (!change)
            return;
        // Change statements accumulate in Modify.log, each followed by a Go line and a blank line.
        // When Modify.log cannot be opened, the entry is appended to Datoteka.txt in the program
        // folder instead.
        const QByteArray entry = (lines.join(QLatin1Char('\n')) + QStringLiteral("\nGo\n\n")).toUtf8();
        QFile modify(folder + QStringLiteral("Modify.log"));
        if (OpenLogFile(modify, QIODevice::Append | QIODevice::Text)) {
            modify.write(entry);
            return;
        }
        QFile fallback(ProgramFolder::file(QStringLiteral("Datoteka.txt")));
        if (OpenLogFile(fallback, QIODevice::Append | QIODevice::Text))
            fallback.write(entry);
    } catch (...) {
    }
}

void TLangQuery::Select()
{
    const QStringList lines = selectLines();
    logStatement(lines, false);
    if (active())
        close();
    setSqlLines(lines);
    open();
    // m_noRows is true when the select returned no rows.
    m_noRows = isEmpty();
}

void TLangQuery::execChange(const QStringList &lines)
{
    logStatement(lines, true);
    setSqlLines(lines);
    // Change statements produce no rows.
    m_noRows = true;
    // For dtMsAccess the statement is logged and set as the query text but is not executed here.
    if (m_dataType == TDBType::dtMsAccess)
        return;
    execSql();
}

void TLangQuery::ExecInsert()
{
    requireTable();
    // requireTable runs first, so no hook is called without a table. The hook runs before the
    // lines are built, so any assignments or conditions it changes go into the statement.
    if (OnInsert)
        OnInsert(*this);
    execChange(insertLines());
}

void TLangQuery::ExecUpdate()
{
    requireTable();
    if (OnUpdate)
        OnUpdate(*this);
    execChange(updateLines());
}

void TLangQuery::ExecDelete()
{
    requireTable();
    if (OnDelete)
        OnDelete(*this);
    execChange(deleteLines());
}
