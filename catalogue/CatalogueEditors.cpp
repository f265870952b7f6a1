/*
 * Registers two callbacks with the shared CatalogueServices that open TFSetupPorocil over the
 * currently active window: one creates a report in a category, the other edits an existing report.
 */
#include "catalogue/CatalogueEditors.h"

#include "catalogue/FSetupPorocil.h"
#include "catalogue/Porocila.h"

#include <QApplication>

void InstallCatalogueServices()
{
    CatalogueServices &services = CatalogueServices::instance();
    services.newReport = [](qint64 categoryId) {
        return TFSetupPorocil::NewReport(categoryId, QApplication::activeWindow());
    };
    services.changeReport = [](qint64, qint64 reportId, DataSet &report) {
        TFSetupPorocil::EditReport(reportId, report, QApplication::activeWindow());
    };
}
