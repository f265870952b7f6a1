#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the parameter definition editor offers from a report file: its
// tables by alias with their fields, and its parameter names, spelled as the
// report spells them.
struct ReportDesign
{
    struct Table
    {
        QString alias;
        QStringList fields;
    };
    QList<Table> tables;
    QStringList parameterNames;

    // The table of that alias, ignoring case; null when there is none.
    const Table *table(const QString &alias) const
    {
        for (const Table &t : tables)
            if (t.alias.compare(alias, Qt::CaseInsensitive) == 0)
                return &t;
        return nullptr;
    }
};
