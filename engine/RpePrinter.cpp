/*
 * Holds one printer choice (name, driver, port, orientation, device mode and the report settings
 * to keep) and moves it between the report engine's print job, the system printer selection and
 * the Qt print dialog. Retrieve and readSelected read the job's printer, Send writes the choice
 * back through RpeSelectPrinter, and ShowPrintDlg lets the user change printer, copies and page
 * range in the shared print options. SetCurrent, GetCurrent and takeCurrent copy the system's
 * current printer into the members. Send and preserveReportSettings need an open print job; Send
 * does nothing when there is none.
 */
#include "engine/RpePrinter.h"

#include "dialogs/DialogHook.h"
#include "engine/Rpe.h"
#include "engine/RpeContainer.h"
#include "engine/RpeDynamic.h"
#include "engine/RpePrintOptions.h"
#include "engine/RpeSystemPrinter.h"

#include <QPrintDialog>
#include <QPrinter>

namespace dyn = RpeDynamic;

namespace {

// Codes 1 for portrait and 2 for landscape, the same codes Retrieve decodes; Send calls this only
// for a non-default orientation.
int16_t orientationCode(TRpeOrientation orientation)
{
    return orientation == orLandscape ? 2 : 1;
}

// Pages the print dialog offers: everything a 16-bit page number reaches.
constexpr int lastPage = 65535;

} // namespace

// PreserveRptSettings is cleared as well, so a later Send does nothing until a name, an
// orientation or a preserve flag is set again.
void TRpePrinter::Clear()
{
    Name.clear();
    Driver.clear();
    Port.clear();
    Orientation = orDefault;
    PreserveRptSettings = 0;
    m_deviceMode.reset();
}

// Reads the job's current printer into the four outputs, with StructSize filled in before the
// call; texts come back in the order driver, name, port. On engine failure mode stays a zeroed
// record apart from StructSize and the strings are left as they were.
bool TRpePrinter::readSelected(RpeDeviceMode &mode, QString &driver, QString &name, QString &port)
{
    RpeTextHandle texts[3] = {};
    int16_t lengths[3] = {};
    mode = RpeDeviceMode{};
    mode.StructSize = sizeof mode;
    Rpe->UseHandle();
    if (!dyn::RpeGetSelectedPrinter(Rpe->PrintJobs(0), &texts[0], &lengths[0], &texts[1], &lengths[1],
                                    &texts[2], &lengths[2], &mode))
        return false;
    driver = RpeText::take(texts[0]);
    name = RpeText::take(texts[1]);
    port = RpeText::take(texts[2]);
    return true;
}

bool TRpePrinter::Retrieve()
{
    // When no job can be opened the members stay as they were.
    if (!Rpe->OpenPrintJob())
        return false;
    RpeDeviceMode mode;
    QString driverText, nameText, portText;
    if (!readSelected(mode, driverText, nameText, portText)) {
        Name.clear();
        Driver.clear();
        Port.clear();
        m_deviceMode.reset();
        Orientation = orDefault;
        return false;
    }
    if (mode.Fields == 0) {
        // No settings of its own: the report prints on the default printer.
        Orientation = orDefault;
        RpeSystemPrinter::selectDefault();
        GetCurrent();
    } else {
        // The orientation counts only when its flag is set and the code is 1 or 2; any other code
        // gives orDefault.
        Orientation = !(mode.Fields & RPE_DM_ORIENTATION) ? orDefault
                      : mode.Orientation == 1             ? orPortrait
                      : mode.Orientation == 2             ? orLandscape
                                                          : orDefault;
        Name = nameText;
        Driver = driverText;
        Port = portText;
        m_deviceMode = mode;
    }
    // True only for a fully named printer; a job whose settings lack a driver or port returns
    // false even though the members were updated.
    return !blank(Name) && !blank(Driver) && !blank(Port);
}

void TRpePrinter::takeCurrent(const std::optional<RpeDeviceMode> &mode)
{
    QString driver = RpeSystemPrinter::driver();
    QString port = RpeSystemPrinter::port();
    // A port taken over from a spooler entry names the spooler first.
    if (port.startsWith(QLatin1String("winspool,"), Qt::CaseInsensitive))
        port = port.mid(9);
    Name = RpeSystemPrinter::current();
    Driver = driver;
    Port = port;
    m_deviceMode = mode;
}

void TRpePrinter::GetCurrent()
{
    const QString name = RpeSystemPrinter::current();
    std::optional<RpeDeviceMode> mode;
    // With no current system printer the device mode stays empty, which later makes Send stop
    // before calling the engine.
    if (!name.isEmpty())
        mode = RpeSystemPrinter::deviceMode();
    takeCurrent(mode);
}

bool TRpePrinter::SetCurrent(const QString &name)
{
    const QString wanted = name.trimmed();
    // A display name is looked up first and its index reused in the device-name list, so both
    // lists must name the printers in the same order; a device name is accepted too.
    qsizetype i = RpeSystemPrinter::displayNames().indexOf(wanted);
    const QStringList devices = RpeSystemPrinter::deviceNames();
    if (i < 0)
        i = devices.indexOf(wanted);
    if (i < 0 || !RpeSystemPrinter::select(devices.at(i)))
        return false;
    GetCurrent();
    return true;
}

// Copies each group chosen in PreserveRptSettings (orientation, paper size, paper source) from the
// report's own device mode into mode and sets its Fields bits, so those settings survive the
// change of printer.
bool TRpePrinter::preserveReportSettings(RpeDeviceMode &mode)
{
    RpeDeviceMode report;
    QString driver, name, port;
    if (!readSelected(report, driver, name, port)) {
        RpeOutput::engineFailed(Rpe, Rpe->PrintJobs(0),
                                QStringLiteral("Printer.Send <RpeGetSelectedPrinter>"));
        return false;
    }
    if (PreserveRptSettings & prOrientation) {
        mode.Orientation = report.Orientation;
        mode.Fields |= RPE_DM_ORIENTATION;
    }
    if (PreserveRptSettings & prPaperSize) {
        mode.PaperSize = report.PaperSize;
        mode.PaperLength = report.PaperLength;
        mode.PaperWidth = report.PaperWidth;
        mode.Fields |= RPE_DM_PAPERSIZE | RPE_DM_PAPERLENGTH | RPE_DM_PAPERWIDTH;
    }
    if (PreserveRptSettings & prPaperSource) {
        mode.DefaultSource = report.DefaultSource;
        mode.Fields |= RPE_DM_DEFAULTSOURCE;
    }
    return true;
}

bool TRpePrinter::Send()
{
    // Nothing to do: no open job, or no printer, orientation or preserve choice. A true result
    // here and below means no failure, not that anything was sent.
    if (!Rpe->JobIsOpen() || (blank(Name) && Orientation == orDefault && PreserveRptSettings == 0))
        return true;
    if (blank(Name)) {
        // Only the orientation is ours; everything else stays the report's.
        const TRpeOrientation orientation = Orientation;
        // Retrieve overwrites every member, orientation included, with the report's printer, so
        // the chosen orientation is kept aside and put back.
        Retrieve();
        Orientation = orientation;
        if (!m_deviceMode)
            return true;
    }
    const qsizetype shown = RpeSystemPrinter::displayNames().indexOf(Name.trimmed());
    // A display name is replaced by the device name at the same index.
    if (shown >= 0)
        Name = RpeSystemPrinter::deviceNames().at(shown);
    // A printer already known with driver, port and mode is used as it stands; otherwise
    // SetCurrent selects it on the system and reads them back. A name that neither list knows ends
    // Send without changing the job.
    if (!((!blank(Driver) && !blank(Port) && m_deviceMode) || SetCurrent(Name)))
        return true;
    if (!m_deviceMode)
        return true;

    RpeDeviceMode mode = *m_deviceMode;
    mode.StructSize = sizeof mode;
    // Our own orientation is skipped when the report's orientation is to be kept, since
    // preserveReportSettings would overwrite it anyway.
    if (!(PreserveRptSettings & prOrientation) && Orientation != orDefault) {
        mode.Orientation = orientationCode(Orientation);
        mode.Fields |= RPE_DM_ORIENTATION;
        RpeSystemPrinter::setOrientation(mode.Orientation);
    }
    if (PreserveRptSettings != 0 && !preserveReportSettings(mode))
        return false;
    const uint16_t copies = Rpe->PrintOptions()->Copies();
    if (dyn::RpeMajor >= 7) {
        if (mode.Copies != int16_t(copies))
            mode.Copies = int16_t(copies);
    } else if (copies > 1) {
        // An older engine takes the copies with RpeOutputToPrinter; the
        // device mode must not multiply them again.
        mode.Copies = 1;
    }
    // The copies flag is set in every case, even when an older engine keeps the device mode's own
    // count.
    mode.Fields |= RPE_DM_COPIES;
    // The finished mode is stored before the hook runs, so OnPrinterSend and a later ShowPrintDlg
    // see what is sent.
    m_deviceMode = mode;

    if (Rpe->OnPrinterSend) {
        bool cancel = false;
        Rpe->OnPrinterSend(Rpe, *m_deviceMode, cancel);
        if (cancel)
            return false;
    }
    // The UTF-8 buffers live until Send returns, so the pointers handed to the engine stay valid
    // through the call.
    const QByteArray driver = Driver.toUtf8(), name = Name.toUtf8(), port = Port.toUtf8();
    Rpe->UseHandle();
    if (!dyn::RpeSelectPrinter(Rpe->PrintJobs(0), driver.constData(), name.constData(), port.constData(),
                               &*m_deviceMode)) {
        RpeOutput::engineFailed(Rpe, Rpe->PrintJobs(0), QStringLiteral("Printer.Send <RpeSelectPrinter>"));
        return false;
    }
    return true;
}

bool TRpePrinter::ShowPrintDlg()
{
    // The stored printer, with its mode when one is known, is made the system's current printer so
    // the dialog opens on it.
    if (!blank(Name)) {
        if (m_deviceMode)
            RpeSystemPrinter::select(Name.trimmed(), *m_deviceMode);
        else
            RpeSystemPrinter::select(Name.trimmed());
    }
    TRpePrintOptions &options = *Rpe->PrintOptions();
    const int start = options.StartPage();
    // A StopPage of 0 means no end and shows as the last page; only a start of 0 or 1 with no end
    // counts as all pages. For example start 3 and stop 0 offers pages 3 to 65535.
    const int stop = options.StopPage() == 0 ? lastPage : options.StopPage();
    const bool allPages = start < 2 && stop == lastPage;

    QPrinter printer(QPrinter::HighResolution);
    if (!RpeSystemPrinter::current().isEmpty())
        printer.setPrinterName(RpeSystemPrinter::current());
    if (m_deviceMode && (m_deviceMode->Fields & RPE_DM_ORIENTATION))
        printer.setPageOrientation(m_deviceMode->Orientation == 2 ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
    printer.setCopyCount(options.Copies());
    printer.setCollateCopies(options.Collation());
    printer.setFromTo(allPages ? 1 : qMax(1, start), stop);
    printer.setPrintRange(allPages ? QPrinter::AllPages : QPrinter::PageRange);

    bool accepted = false;
    // Without a display the dialog answers OK with these settings.
    const DialogRequest request{QStringLiteral("Print"), printer.printerName(), MsgKind::Custom,
                                MsgButton::OK | MsgButton::Cancel, nullptr};
    if (const std::optional<MsgResult> answer = DialogHook::answer(request)) {
        accepted = *answer == MsgResult::OK;
    } else {
        QPrintDialog dialog(&printer, Rpe->DialogParent());
        dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies |
                          QAbstractPrintDialog::PrintShowPageSize);
        dialog.setMinMax(1, lastPage);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    // A cancel returns false and leaves the print options as they were.
    if (!accepted)
        return false;

    options.setCopies(uint16_t(printer.copyCount()));
    options.setCollation(printer.collateCopies());
    if (printer.printRange() == QPrinter::PageRange) {
        // The engine refuses a range whose end lies before its start even for a moment.
        const auto from = uint16_t(printer.fromPage()), to = uint16_t(printer.toPage());
        // For example a stored range 2 to 5 changed to 10 to 12: 10 is above 5, so the stop
        // becomes 12 first and the start 10 after. Going from 1 to 20 to 3 to 4, the start is set
        // first.
        if (options.StopPage() != 0 && from > options.StopPage()) {
            options.setStopPage(to);
            options.setStartPage(from);
        } else {
            options.setStartPage(from);
            options.setStopPage(to);
        }
    } else {
        // All pages becomes 1 to 65535, the same form an open range shows in the dialog.
        options.setStartPage(1);
        options.setStopPage(lastPage);
    }
    // The dialog's own choice stands; selecting the printer again would
    // replace its settings by the printer's defaults.
    if (!printer.printerName().isEmpty())
        RpeSystemPrinter::select(printer.printerName(), RpeSystemPrinter::deviceModeOf(printer));
    // Name, driver, port and mode now follow the printer chosen in the dialog; with no printer
    // name the mode is cleared.
    takeCurrent(printer.printerName().isEmpty()
                    ? std::nullopt
                    : std::optional<RpeDeviceMode>(RpeSystemPrinter::deviceModeOf(printer)));
    return true;
}
