/*
 * Wraps the catalogue's export and import in file dialogs and registers both with
 * CatalogueServices. Export asks for a file, offering Export.por in the program folder, and
 * appends the catalogue's insert statements to it. Import runs the chosen file through
 * SqlFileRunner, shows any failed statements in one error message, and then archives a copy of the
 * file.
 */
#include "catalogue/CatalogueExchange.h"

#include "base/ProgramFolder.h"
#include "catalogue/CatalogueExport.h"
#include "catalogue/Porocila.h"
#include "catalogue/SqlFileRunner.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/MessageDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Lower case in both dialogs: on a case-sensitive file system an export
// named "X.POR" would not be listed under "*.por".
const QString Filters = QStringLiteral("Poročilo (*.por);;Vse (*)");
const QString Suffix = QStringLiteral("por");
} // namespace

void CatalogueExchange::Izvozvsehporoil1Click(QWidget *parent)
{
    const QString file = SaveFileName(parent, QStringLiteral("Export"),
                                      ProgramFolder::file(QStringLiteral("Export.por")), Filters, Suffix,
                                      false); // an existing file is appended to, not replaced
    if (file.isEmpty())
        return;
    CatalogueExport::ExportCatalogue(file);
}

void CatalogueExchange::Uvozporoila1Click(QWidget *parent)
{
    const QString file = OpenFileName(parent, QStringLiteral("Import"), QString(), Filters, Suffix);
    if (file.isEmpty())
        return;
    const SqlFileRunResult result = SqlFileRunner::RunSqlFile(file);
    if (result.failed > 0)
        ShowError(SqlFileRunner::FailureMessage(file, result));
    // The copy is archived whether or not some statements failed.
    Archive(file);
}

bool CatalogueExchange::Archive(const QString &file)
{
    const QFileInfo source(file);
    QDir folder = source.absoluteDir();
    // mkpath also succeeds when Sql_arhiv already exists, so repeated imports share it; cd moves
    // folder into it so that filePath builds the target there.
    if (!folder.mkpath(QStringLiteral("Sql_arhiv")) || !folder.cd(QStringLiteral("Sql_arhiv")))
        return false;
    const QString target = folder.filePath(source.fileName());
    // The older copy goes only once the new one is complete.
    const QString partial = target + QStringLiteral(".part");
    // QFile::copy does not overwrite, so a .part file left by an interrupted copy would make the
    // copy fail.
    QFile::remove(partial);
    if (!QFile::copy(file, partial))
        return false;
    // QFile::rename does not replace an existing file, so the older archive copy is removed first.
    QFile::remove(target);
    return QFile::rename(partial, target);
}

void InstallCatalogueExchange()
{
    CatalogueServices &services = CatalogueServices::instance();
    // The active window is looked up each time the command runs, not when the services are
    // installed.
    services.exportCatalogue = [] { CatalogueExchange::Izvozvsehporoil1Click(QApplication::activeWindow()); };
    services.importCatalogue = [] { CatalogueExchange::Uvozporoila1Click(QApplication::activeWindow()); };
}
