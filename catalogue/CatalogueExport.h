#pragma once

#include "data/Field.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The catalogue written out as SQL insert statements that another database
// runs to receive it (see docs/catalogue-export.md). One statement per line,
// so that the import can read it line by line; values are literals that
// every supported database reads back unchanged. Nothing here shows a window:
// database and file errors are thrown.
class CatalogueExport
{
public:
    // Appends the blocks of KATEGORIJE, POROCILA and POROCILA_PAR, in that
    // order, to the file, which is created when it does not exist. The three
    // tables are read before anything is written.
    static void ExportCatalogue(const QString &file);
    // Appends the block of one statement's rows under the table name given.
    static void ExportTableAsInserts(const QString &file, const QString &table, const QString &select);

    // The block: one insert per row, then two empty lines.
    static QStringList InsertBlock(const QString &table, const QString &select);

private:
    static void append(const QString &file, const QStringList &lines);
};
