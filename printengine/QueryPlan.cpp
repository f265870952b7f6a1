/*
 * Turns a report into one SQL statement plus the parts of its record selection that must still be
 * evaluated per record. QueryPlanner::plan either wraps the report's own statement in a subquery,
 * to add subreport link filters and ordering, or builds SELECT, FROM, WHERE and ORDER BY from the
 * report's tables, links and fields. The selection is split at its top-level "and"s, and each
 * conjunct that toSql can translate goes to the WHERE clause and plan.pushed; the rest go to
 * plan.residual. Names that plan puts into the text first pass an identifier check, and values go
 * through literal. FieldCheck checks field references against column lists that it fetches once
 * per table and caches.
 */
#include "printengine/QueryPlan.h"

#include "printengine/FormulaParser.h"

#include <cmath>

namespace {

// Returns false as soon as the node or any descendant is a field, a formula reference or a special
// field; only then may a subtree be handed to the constant evaluator.
bool hasNoRecordReference(const FormulaNode *node)
{
    if (node->kind == FormulaNode::Field || node->kind == FormulaNode::FormulaRef ||
        node->kind == FormulaNode::Special)
        return false;
    for (const auto &c : node->children) {
        if (!hasNoRecordReference(c.get()))
            return false;
    }
    return true;
}

// Maps "TABLE.FIELD" to "alias.FIELD"; the table part may be an alias or a table name, since
// tableIndex tries both. For example, with a table named orders and aliased O, "orders.AMOUNT"
// gives "O.AMOUNT". A field without a dot, or with the dot first (dot 0), sets *ok false.
QString columnRef(const ReportDefinition &report, const QString &field, bool *ok)
{
    const int dot = field.lastIndexOf(u'.');
    *ok = dot > 0 && report.tableIndex(field.left(dot)) >= 0 &&
          FormulaParser::isIdentifier(QStringView(field).mid(dot + 1));
    if (!*ok)
        return {};
    const ReportTable &t = report.tables[report.tableIndex(field.left(dot))];
    *ok = FormulaParser::isIdentifier(t.alias);
    if (!*ok)
        return {};
    return t.alias + u'.' + field.mid(dot + 1);
}

// A column of the report's own statement, by its name without the alias.
QString resultColumn(const QString &field, bool *ok)
{
    // Without a dot, lastIndexOf gives -1, so the whole text is the name.
    const QString name = field.mid(field.lastIndexOf(u'.') + 1);
    *ok = FormulaParser::isIdentifier(name);
    return *ok ? name : QString();
}

// A value side of a comparison: a field column or a constant.
bool operand(const ReportDefinition &report, const FormulaNode *node,
             const QueryPlanner::ConstantEvaluator &constant, QString *sql, bool *isField,
             FormulaValue *value)
{
    // A field side must resolve through columnRef; any other side counts as a value only if it
    // reads no record and the evaluator can compute it.
    if (node->kind == FormulaNode::Field) {
        bool ok = false;
        *sql = columnRef(report, node->name, &ok);
        *isField = true;
        return ok;
    }
    *isField = false;
    // A constant without an exact literal (a Boolean, a Null, a list) makes the comparison
    // untranslatable, so it stays residual.
    if (!hasNoRecordReference(node) || !constant(node, value))
        return false;
    bool ok = false;
    *sql = QueryPlanner::literal(*value, &ok);
    return ok;
}

// Builds the SQL test for one item of an "in" list: equality for a plain value, bounds for a
// range. With the range 1 to 10 including both ends, the column O.X gives "(O.X >= 1 AND O.X <=
// 10)".
QString membership(const QString &column, const FormulaValue &item, bool *ok)
{
    *ok = true;
    // A range's items are its lower and upper bound; a Null bound leaves that side open.
    if (item.type() == FormulaValue::Range) {
        QStringList parts;
        const FormulaValue &from = item.items().at(0);
        const FormulaValue &to = item.items().at(1);
        if (!from.isNull())
            parts << column + (item.includeFrom() ? QStringLiteral(" >= ") : QStringLiteral(" > ")) +
                         QueryPlanner::literal(from, ok);
        // When the lower literal fails, the upper one is skipped, and *ok stays false for the
        // caller to reject the item.
        if (*ok && !to.isNull())
            parts << column + (item.includeTo() ? QStringLiteral(" <= ") : QStringLiteral(" < ")) +
                         QueryPlanner::literal(to, ok);
        // With both bounds open, the range matches any non-null value.
        if (parts.isEmpty())
            parts << column + QStringLiteral(" IS NOT NULL");
        return QStringLiteral("(") + parts.join(QStringLiteral(" AND ")) + QStringLiteral(")");
    }
    return column + QStringLiteral(" = ") + QueryPlanner::literal(item, ok);
}

} // namespace

// A table name may be a single identifier or whatever FormulaParser::isFieldName accepts.
bool QueryPlanner::isTableName(const QString &name)
{
    return FormulaParser::isIdentifier(name) || FormulaParser::isFieldName(name);
}

// Writes a value as a SQL literal and sets *ok false for types it cannot write exactly (everything
// except numbers, strings, dates and date-times); callers then either keep the test out of SQL or
// turn it into "1 = 0".
QString QueryPlanner::literal(const FormulaValue &v, bool *ok)
{
    *ok = true;
    switch (v.type()) {
    case FormulaValue::Number:
        // "inf" or "nan" would read as a column name.
        *ok = std::isfinite(v.toNumber());
        // Seventeen significant digits are enough to read back the same double.
        return *ok ? QString::number(v.toNumber(), 'g', 17) : QString();
    case FormulaValue::String: {
        QString s = v.toStringValue();
        // Doubling each quote keeps it inside the literal: O'Brien becomes 'O''Brien'.
        s.replace(u'\'', QStringLiteral("''"));
        return u'\'' + s + u'\'';
    }
    // Dates are kept as ISO text, which also reads as a date literal on the servers.
    case FormulaValue::Date:
        // In a Qt date format each doubled quote prints one quote character, so the text comes out
        // wrapped in single quotes.
        return v.toDate().toString(QStringLiteral("''yyyy-MM-dd''"));
    case FormulaValue::DateTime:
        return v.toDateTime().toString(QStringLiteral("''yyyy-MM-dd HH:mm:ss''"));
    default:
        *ok = false;
        return {};
    }
}

// Flattens nested "and" nodes into their leaves, so "a and (b and c)" gives [a, b, c]; "or" nodes
// stay whole, and a null selection adds nothing.
void QueryPlanner::splitConjuncts(const FormulaNode *node, QList<const FormulaNode *> *out)
{
    if (!node)
        return;
    if (node->kind == FormulaNode::Binary && node->name == QLatin1String("and")) {
        splitConjuncts(node->children[0].get(), out);
        splitConjuncts(node->children[1].get(), out);
        return;
    }
    out->append(node);
}

// Translates the subset of formulas that has a SQL equivalent: not, isnull of a field, and/or of
// translatable parts, field "in" a constant list, and comparisons of a field with a field or a
// constant. Any other node returns false, so the caller keeps that conjunct for per-record
// evaluation.
bool QueryPlanner::toSql(const ReportDefinition &report, const FormulaNode *node,
                         const ConstantEvaluator &constant, QString *sql)
{
    switch (node->kind) {
    case FormulaNode::Unary:
        if (node->name == QLatin1String("not")) {
            QString inner;
            // A "not" or "and"/"or" is translated only when every part is, since a half-translated
            // condition would filter differently from the formula.
            if (!toSql(report, node->children[0].get(), constant, &inner))
                return false;
            *sql = QStringLiteral("NOT (") + inner + u')';
            return true;
        }
        return false;
    case FormulaNode::Call:
        // isnull is translated only with a bare field argument.
        if (node->name == QLatin1String("isnull") && node->children[0]->kind == FormulaNode::Field) {
            bool ok = false;
            const QString col = columnRef(report, node->children[0]->name, &ok);
            if (!ok)
                return false;
            *sql = col + QStringLiteral(" IS NULL");
            return true;
        }
        return false;
    case FormulaNode::Binary: {
        const QString &op = node->name;
        if (op == QLatin1String("and") || op == QLatin1String("or")) {
            QString l, r;
            if (!toSql(report, node->children[0].get(), constant, &l) ||
                !toSql(report, node->children[1].get(), constant, &r))
                return false;
            *sql = u'(' + l +
                   (op == QLatin1String("and") ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + r + u')';
            return true;
        }
        if (op == QLatin1String("in")) {
            // The left side must be a field and the right side a constant that reads no record.
            if (node->children[0]->kind != FormulaNode::Field)
                return false;
            bool ok = false;
            const QString col = columnRef(report, node->children[0]->name, &ok);
            FormulaValue set;
            if (!ok || !hasNoRecordReference(node->children[1].get()) ||
                !constant(node->children[1].get(), &set))
                return false;
            // A single value counts as a one-item list.
            const QList<FormulaValue> items =
                set.type() == FormulaValue::Array ? set.items() : QList<FormulaValue>{set};
            // An empty list matches no record, and "1 = 0" is a condition that is never true.
            if (items.isEmpty()) {
                *sql = QStringLiteral("1 = 0");
                return true;
            }
            QStringList parts;
            for (const FormulaValue &item : items) {
                // A Null in the list makes the formula answer unknown where SQL says false.
                if (item.isNull())
                    return false;
                parts << membership(col, item, &ok);
                if (!ok)
                    return false;
            }
            *sql = u'(' + parts.join(QStringLiteral(" OR ")) + u')';
            return true;
        }
        // These operators are written the same in the formula language and in SQL, so they pass
        // into the statement unchanged.
        static const QStringList comparisons = {QStringLiteral("="),  QStringLiteral("<>"),
                                                QStringLiteral("<"),  QStringLiteral(">"),
                                                QStringLiteral("<="), QStringLiteral(">=")};
        if (!comparisons.contains(op))
            return false;
        QString l, r;
        bool lField = false, rField = false;
        FormulaValue lv, rv;
        if (!operand(report, node->children[0].get(), constant, &l, &lField, &lv) ||
            !operand(report, node->children[1].get(), constant, &r, &rField, &rv))
            return false;
        // A comparison of two constants reads no column, so it is left to the per-record
        // evaluation.
        if (!lField && !rField)
            return false;
        *sql = l + u' ' + op + u' ' + r;
        return true;
    }
    default:
        return false;
    }
}

// Returns an empty plan and sets *error when an ordering field, a table, a field or a link cannot
// be named in SQL. The links argument pairs a subreport field with the main report value it must
// equal. The fields argument lists the fields the report reads; they become the SELECT list and,
// upper-cased, plan.columns.
QueryPlan QueryPlanner::plan(const ReportDefinition &report, const QStringList &fields,
                             const FormulaNode *selection, const QList<QPair<QString, FormulaValue>> &links,
                             const ConstantEvaluator &constant, QString *error)
{
    QueryPlan plan;
    QList<const FormulaNode *> conjuncts;
    splitConjuncts(selection, &conjuncts);

    QStringList orderBy;
    auto addOrder = [&](const QString &field, bool descending) -> bool {
        // "@" marks a formula, whose value exists only after reading, so the server cannot order
        // by it.
        if (field.startsWith(u'@')) {
            *error = QStringLiteral("Sorting or grouping on formula %1 is not available in this engine; sort "
                                    "on a database field")
                         .arg(field);
            return false;
        }
        bool ok = false;
        // plan.explicitSql is set before addOrders runs in the explicit branch, so ordering there
        // uses the statement's result column names instead of aliases.
        const QString col = plan.explicitSql ? resultColumn(field, &ok) : columnRef(report, field, &ok);
        if (!ok) {
            *error =
                plan.explicitSql
                    ? QStringLiteral("Sort or group field %1 is not a column name").arg(field)
                    : QStringLiteral("Sort or group field %1 does not name a field of a table of the report")
                          .arg(field);
            return false;
        }
        orderBy << col + (descending ? QStringLiteral(" DESC") : QString());
        return true;
    };
    // The groups' fields first, so that a group's records come together, then
    // the sort fields within a group.
    auto addOrders = [&]() -> bool {
        for (const GroupDef &g : report.groups) {
            if (!addOrder(g.field, g.descending))
                return false;
        }
        for (const SortFieldDef &s : report.sortFields) {
            if (!addOrder(s.field, s.descending))
                return false;
        }
        return true;
    };

    // The whole selection stays residual, because the statement's columns are not known as report
    // table fields.
    if (!report.sql.trimmed().isEmpty()) {
        // The report's own statement: its columns are what it returns, and
        // the whole selection is evaluated per record.
        plan.explicitSql = true;
        plan.residual = conjuncts;
        QString sql = report.sql.trimmed();
        // The statement becomes a subquery, where a trailing semicolon would not parse; only one
        // is removed.
        if (sql.endsWith(u';'))
            sql.chop(1);
        if (!addOrders())
            return {};
        QStringList where;
        for (const auto &l : links) {
            bool ok = false;
            const QString col = resultColumn(l.first, &ok);
            if (!ok) {
                *error = QStringLiteral("Subreport link field %1 is not a column name").arg(l.first);
                return {};
            }
            // A link value without an exact literal (Null, a list) links no record.
            const QString value = literal(l.second, &ok);
            where << (ok ? col + QStringLiteral(" = ") + value : QStringLiteral("1 = 0"));
        }
        // For example, "SELECT ID, NAME FROM T;" with a link on field X.ID to the value 5 and no
        // ordering gives "SELECT * FROM (SELECT ID, NAME FROM T) Q WHERE ID = 5".
        if (orderBy.isEmpty() && where.isEmpty())
            plan.sql = sql;
        else
            plan.sql =
                QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") Q") +
                (where.isEmpty() ? QString()
                                 : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))) +
                (orderBy.isEmpty() ? QString()
                                   : QStringLiteral(" ORDER BY ") + orderBy.join(QStringLiteral(", ")));
        return plan;
    }

    if (report.tables.isEmpty()) {
        *error = QStringLiteral("The report has no tables and no SQL query");
        return {};
    }
    // Table names and aliases go into FROM as written, so each must pass a name check first.
    for (const ReportTable &t : report.tables) {
        if (!isTableName(t.name) || !FormulaParser::isIdentifier(t.alias)) {
            *error = QStringLiteral("Table %1 (alias %2) is not a table name").arg(t.name, t.alias);
            return {};
        }
    }
    QStringList select;
    for (const QString &f : fields) {
        bool ok = false;
        const QString col = columnRef(report, f, &ok);
        if (!ok) {
            *error = QStringLiteral("Field {%1} is not a field of a table of the report").arg(f);
            return {};
        }
        select << col;
        plan.columns << f.toUpper();
    }
    // With no fields read, "1" keeps the SELECT list valid and still returns one row per record.
    if (select.isEmpty())
        select << QStringLiteral("1");

    // FROM: the first table, then every table reached through a link; tables
    // without a link are listed after a comma.
    QStringList joined{report.tables.first().alias.toUpper()};
    // The first table opens the FROM clause and is the first joined alias; joined holds
    // upper-cased aliases for case-insensitive matching.
    QString from = report.tables.first().name + u' ' + report.tables.first().alias;
    bool progress = true;
    QList<ReportLink> pending = report.links;
    // Repeats passes over the pending links until a pass joins nothing. A link with one side
    // joined brings in its other table; one with both sides joined is dropped; one with neither
    // waits for a later pass. With tables A, B, C and links B-C listed before A-B, the first pass
    // skips B-C and joins B, and the second joins C.
    while (progress && !pending.isEmpty()) {
        progress = false;
        for (int i = 0; i < pending.size(); ++i) {
            const ReportLink &l = pending[i];
            const QString fa = l.from.left(l.from.lastIndexOf(u'.')).toUpper();
            const QString ta = l.to.left(l.to.lastIndexOf(u'.')).toUpper();
            QString newAlias;
            if (joined.contains(fa) && !joined.contains(ta))
                newAlias = ta;
            else if (joined.contains(ta) && !joined.contains(fa))
                newAlias = fa;
            else if (joined.contains(ta) && joined.contains(fa)) {
                // Stepping i back keeps the loop on the link that slid into the removed slot.
                pending.removeAt(i--);
                continue;
            } else
                continue;
            const int ti = report.tableIndex(newAlias);
            if (ti < 0) {
                *error =
                    QStringLiteral("Link %1 = %2 names a table the report does not have").arg(l.from, l.to);
                return {};
            }
            bool ok1 = false, ok2 = false;
            const QString c1 = columnRef(report, l.from, &ok1);
            const QString c2 = columnRef(report, l.to, &ok2);
            if (!ok1 || !ok2) {
                *error = QStringLiteral("Link %1 = %2 does not join two fields of tables of the report")
                             .arg(l.from, l.to);
                return {};
            }
            from += (l.outer ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" JOIN ")) +
                    report.tables[ti].name + u' ' + report.tables[ti].alias + QStringLiteral(" ON ") + c1 +
                    QStringLiteral(" = ") + c2;
            joined << newAlias;
            pending.removeAt(i--);
            progress = true;
        }
    }
    // Tables that no link reaches are added after a comma, with no join condition.
    for (const ReportTable &t : report.tables) {
        if (!joined.contains(t.alias.toUpper())) {
            from += QStringLiteral(", ") + t.name + u' ' + t.alias;
            joined << t.alias.toUpper();
        }
    }

    QStringList where;
    for (const auto &l : links) {
        bool ok = false;
        const QString col = columnRef(report, l.first, &ok);
        if (!ok) {
            *error = QStringLiteral("Subreport link field %1 does not belong to a table of the subreport")
                         .arg(l.first);
            return {};
        }
        const QString value = literal(l.second, &ok);
        where << (ok ? col + QStringLiteral(" = ") + value : QStringLiteral("1 = 0"));
    }
    // A translated conjunct goes both into WHERE and into plan.pushed; the rest go into
    // plan.residual.
    for (const FormulaNode *c : conjuncts) {
        QString sql;
        if (toSql(report, c, constant, &sql)) {
            where << sql;
            plan.pushed << sql;
        } else {
            plan.residual << c;
        }
    }
    if (!addOrders())
        return {};
    plan.sql =
        QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from;
    if (!where.isEmpty())
        plan.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!orderBy.isEmpty())
        plan.sql += QStringLiteral(" ORDER BY ") + orderBy.join(QStringLiteral(", "));
    return plan;
}

// Keeps the report and the column lister; columns are listed only when a field of a table is first
// checked.
FieldCheck::FieldCheck(const ReportDefinition &report, ColumnLister lister)
    : m_report(report), m_lister(std::move(lister))
{
}

// Returns an empty string for a valid "TABLE.FIELD", otherwise a message naming the problem.
QString FieldCheck::fault(const QString &field)
{
    const int dot = field.lastIndexOf(u'.');
    // Without a dot, qMax turns -1 into 0, so the table part is empty.
    const QString table = field.left(qMax(0, dot));
    const int index = m_report.tableIndex(table);
    if (index < 0)
        return QStringLiteral("the report has no table %1").arg(table);
    const ReportTable &t = m_report.tables[index];
    if (!QueryPlanner::isTableName(t.name))
        return QStringLiteral("table %1 is not a table name").arg(t.name);
    // The cache holds one entry per table index, listed or not, so the lister runs at most once
    // per table.
    auto it = m_columns.find(index);
    if (it == m_columns.end()) {
        std::optional<QSet<QString>> upper;
        // When the lister cannot list the columns it returns nothing; the entry then stays empty,
        // and any identifier counts as a column of that table.
        if (const std::optional<QStringList> listed = m_lister(t)) {
            upper.emplace();
            for (const QString &c : *listed)
                upper->insert(c.toUpper());
        }
        it = m_columns.insert(index, upper);
    }
    const QString column = field.mid(dot + 1);
    if (!FormulaParser::isIdentifier(column))
        return QStringLiteral("\"%1\" is not a field name").arg(column);
    // Columns are compared upper-cased, so case differences do not count as a missing field.
    if (it.value() && !it.value()->contains(column.toUpper()))
        return QStringLiteral("table %1 has no field %2").arg(table, column);
    return {};
}

// Walks the formula depth-first and reports only the first bad field reference, with its position
// in the formula text; an empty result means every field checked out.
QString FieldCheck::checkFormula(const FormulaNode *root)
{
    if (!root)
        return {};
    if (root->kind == FormulaNode::Field) {
        const QString f = fault(root->name);
        if (!f.isEmpty())
            return QStringLiteral("Formula error at position %1: %2").arg(root->position).arg(f);
    }
    for (const auto &c : root->children) {
        const QString f = checkFormula(c.get());
        if (!f.isEmpty())
            return f;
    }
    return {};
}

// Same check for a field named outside a formula, such as a field object or a sort field.
QString FieldCheck::checkField(const QString &field)
{
    const QString f = fault(field);
    return f.isEmpty() ? QString() : QStringLiteral("Field {%1}: %2").arg(field, f);
}
