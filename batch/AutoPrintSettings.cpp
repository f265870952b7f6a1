/*
 * Keeps one computer's RPT_SETTINGS rows in memory and writes changes back through four statements
 * built once in the constructor: a select, an insert, an update and a delete, each bound to the
 * computer. load replaces the cached rows with what the select returns. value and hasRow search
 * only that cache with a case-insensitive match, so they see rows only after load or save. save
 * picks a statement from whether a cached row exists and whether the value is blank, then mirrors
 * the write in the cache.
 */
#include "batch/AutoPrintSettings.h"

#include <algorithm>

namespace {
// Every cache lookup goes through this, so "printer" finds a row named "PRINTER".
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

AutoPrintSettings::AutoPrintSettings(const QString &computer) : m_computer(computer)
{
    qSet.setSqlLines(
        {QStringLiteral("select * from RPT_SETTINGS"), QStringLiteral("WHERE COMPUTER = :COMPUTER")});
    iSet.setSqlLines({QStringLiteral("insert into RPT_SETTINGS (COMPUTER, NAME, VALUE) "),
                      QStringLiteral("values"), QStringLiteral("(:COMPUTER, :NAME, :VALUE)")});
    uSet.setSqlLines({QStringLiteral("UPDATE RPT_SETTINGS "), QStringLiteral("SET VALUE = :VALUE"),
                      QStringLiteral("WHERE "), QStringLiteral("COMPUTER = :COMPUTER "),
                      QStringLiteral("AND NAME = :NAME")});
    dSet.setSqlLines({QStringLiteral("DELETE FROM RPT_SETTINGS "), QStringLiteral("WHERE "),
                      QStringLiteral("COMPUTER = :COMPUTER "), QStringLiteral("AND NAME = :NAME")});
}

void AutoPrintSettings::load()
{
    // The cache is emptied before the query runs, so rows deleted from the table since the last
    // load disappear from it.
    m_rows.clear();
    qSet.setParam(QStringLiteral("COMPUTER"), m_computer);
    qSet.open();
    // The field pointers are taken once after open and read again on each row as the cursor moves.
    Field *name = qSet.fieldByName(QStringLiteral("NAME"));
    Field *value = qSet.fieldByName(QStringLiteral("VALUE"));
    for (qSet.first(); !qSet.eof(); qSet.next())
        m_rows.append({name->asString(), value->asString()});
    qSet.close();
}

QString AutoPrintSettings::value(const QString &name) const
{
    // Linear search in database order; when several rows differ only in letter case, the first one
    // wins.
    for (const AutoPrintSetting &row : m_rows)
        if (sameName(row.name, name))
            return row.value;
    return QString();
}

bool AutoPrintSettings::hasRow(const QString &name) const
{
    return std::any_of(m_rows.cbegin(), m_rows.cend(),
                       [&](const AutoPrintSetting &row) { return sameName(row.name, name); });
}

void AutoPrintSettings::save(const QString &name, const QString &value)
{
    // A value of only spaces counts as blank, so "   " deletes an existing row and inserts
    // nothing.
    const bool blank = value.trimmed().isEmpty();
    // The rows follow what was written, so that saving again after a failure
    // updates a row inserted the first time instead of inserting it twice.
    const auto exact = [&](const AutoPrintSetting &row) { return row.name == name; };
    if (hasRow(name)) {
        // Blank picks the delete, otherwise the update; the delete has no VALUE parameter, so
        // VALUE is bound only for the update.
        TFQuery &statement = blank ? dSet : uSet;
        if (!blank)
            statement.setParam(QStringLiteral("VALUE"), value);
        statement.setParam(QStringLiteral("COMPUTER"), m_computer);
        statement.setParam(QStringLiteral("NAME"), name);
        // The cache is changed only after execSql returns, so a statement that throws leaves the
        // cached rows as they were.
        statement.execSql();
        if (blank) {
            // Removes each cached row whose name equals name exactly, the same rows the DELETE
            // removes.
            m_rows.removeIf(exact);
        } else {
            for (AutoPrintSetting &row : m_rows)
                if (exact(row))
                    row.value = value;
        }
    } else if (!blank) {
        iSet.setParam(QStringLiteral("COMPUTER"), m_computer);
        iSet.setParam(QStringLiteral("NAME"), name);
        iSet.setParam(QStringLiteral("VALUE"), value);
        iSet.execSql();
        // The new row goes to the end of the cache, so a second save under the same name takes the
        // update path.
        m_rows.append({name, value});
    }
}

void AutoPrintSettings::save(const QList<AutoPrintSetting> &settings)
{
    // Each call sees the cache as the previous call left it.
    for (const AutoPrintSetting &setting : settings)
        save(setting.name, setting.value);
}

const QStringList &AutoPrintSettings::names()
{
    // A function-local static, built on the first call and shared by every later one.
    static const QStringList list{QStringLiteral("Printer"),
                                  QStringLiteral("PDFFile"),
                                  QStringLiteral("smtp"),
                                  QStringLiteral("title"),
                                  QStringLiteral("email"),
                                  QStringLiteral("copyemail"),
                                  QStringLiteral("avtorizacija"),
                                  QStringLiteral("directexport"),
                                  QStringLiteral("email_username"),
                                  QStringLiteral("email_password"),
                                  QStringLiteral("zunanjetiskanje"),
                                  QStringLiteral("porocilo_sendemail"),
                                  QStringLiteral("porocilo_email"),
                                  QStringLiteral("vrstatiskanja"),
                                  QStringLiteral("datotekatiskanja")};
    return list;
}

QString AutoPrintSettings::flag(bool on)
{
    // The same coding that isOn reads back: only "D" is on.
    return on ? QStringLiteral("D") : QStringLiteral("N");
}
