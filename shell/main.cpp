/*
 * Starts the program. It picks the offscreen platform when no display is set, creates the
 * QApplication and the TD data module, and installs the catalogue, run, batch, exchange and
 * translation services. It then builds the main report window. Batch switches on the command line
 * run one unattended job and return its exit code. Otherwise the window is shown and the event
 * loop runs. An EProcessExit ends the process with its own code, and any other exception is shown
 * and gives 1.
 */
#include "base/Errors.h"
#include "base/LogFiles.h"
#include "batch/BatchServices.h"
#include "batch/UnattendedRun.h"
#include "catalogue/CatalogueEditors.h"
#include "catalogue/CatalogueExchange.h"
#include "catalogue/Porocila.h"
#include "dialogs/MessageDialog.h"
#include "mail/MapiMail.h"
#include "run/RunServices.h"
#include "shell/ApplicationSetup.h"
#include "shell/BatchSwitches.h"
#include "shell/Data.h"
#include "translation/FOvoPrevod.h"
#include "translation/WindowTranslation.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // From cron or a timer there is no display: the windows are drawn off
    // screen and every dialog answers by itself.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetUpApplication();
    try {
        // This is the program itself, whatever its file is called.
        TD data(QApplication::arguments(), true);
        // The services are installed after the data module exists and before any window or batch
        // job uses them.
        MapiMail::RemoveOldHandOvers();
        InstallCatalogueServices();
        InstallRunServices();
        InstallBatchServices();
        InstallCatalogueExchange();
        TFOvoPrevod::Register();
        InstallWindowTranslation();
        // The window is built even for unattended runs, which return before it is shown.
        TFPorocila window;
        window.setWindowTitle(QStringLiteral("Ovo - Reports 8.5 "));

        const BatchSwitches batch = BatchSwitches::read(QApplication::arguments());
        switch (batch.run()) {
        case BatchSwitches::Run::AutomaticPreparation:
            // More than one worker hands the whole command line to UnattendedRun::Workers instead
            // of running the preparation here.
            if (batch.Workers > 1)
                return UnattendedRun::Workers(batch.Workers, QApplication::arguments(), batch.IdReport);
            return UnattendedRun::AutomaticPreparation(batch.IdReport, batch.Activities,
                                                       batch.processingDay(), batch.Worker);
        case BatchSwitches::Run::DispatchPreview:
            return UnattendedRun::DispatchPreview(batch.IdReport, batch.Activities, batch.processingDay());
        case BatchSwitches::Run::Resend:
            return UnattendedRun::Resend(batch.ResendRun, batch.ResendUncertain);
        case BatchSwitches::Run::StoredReportExtraction:
            return UnattendedRun::StoredReport(batch.IdRptHst);
        case BatchSwitches::Run::Interactive:
            break;
        }
        // The database did not open: the message loop ends before it starts.
        if (data.TerminateRequested)
            return 0;
        window.show();
        return app.exec();
    } catch (const EProcessExit &exit) {
        return exit.exitCode();
    } catch (const std::exception &error) {
        ShowError(ErrorMessage(error));
        return 1;
    }
}
