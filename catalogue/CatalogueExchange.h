#pragma once

#include <QString>

class QWidget;

// The menu commands "Sql Izvoz vseh poročil" and "Sql Uvoz vseh poročil":
// their file dialogs around CatalogueExport and SqlFileRunner.
class CatalogueExchange
{
public:
    // Appends the catalogue to the file the save dialog names.
    static void Izvozvsehporoil1Click(QWidget *parent);
    // Runs the file the open dialog names, shows its failures in one message
    // and keeps a copy in the subfolder "Sql_arhiv" of the file's folder.
    static void Uvozporoila1Click(QWidget *parent);
    // The copy in "Sql_arhiv", replacing an older one; false when it fails.
    static bool Archive(const QString &file);
};

// Hands the catalogue window its export and import.
void InstallCatalogueExchange();
