/*
 * Registers a catalogue callback that opens a new automatic-printing window over the active window
 * and deletes it when it closes.
 */
#include "batch/BatchServices.h"

#include "batch/FAutoPrinting.h"
#include "catalogue/Porocila.h"

#include <QApplication>

void InstallBatchServices()
{
    CatalogueServices::instance().automaticPreparation = [] {
        auto *window = new TFAutoPrinting(QApplication::activeWindow());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowFlag(Qt::Window);
        window->show();
    };
}
