/*
 * Edits this computer's automatic printing settings in a dialog. The constructor loads the stored
 * values for the computer name and copies them into the controls, and Shrani copies them back and
 * saves them. A file-local Control wraps each line edit, combo box or check box, so one loop can
 * read or write any of them as text. controls() lists them in the same order as
 * AutoPrintSettings::names(), and that position is what pairs each control with its setting. The
 * two browse buttons fill the PDF and export file fields from a save dialog, and a window with no
 * parent is centred on the primary screen when shown.
 */
#include "batch/FAutoPrintProperties.h"

#include "base/HostContext.h"
#include "base/LogFiles.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/MessageDialog.h"
#include "printengine/rpe32.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace {
// Every setting's control: a text (edit or drop-down) or a flag (check box).
struct Control
{
    // Must point to a QLineEdit, a QComboBox or a QCheckBox: both methods cast anything that is
    // neither an edit nor a combo box to QCheckBox.
    QWidget *widget;
    QString text() const
    {
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            return edit->text();
        if (auto *combo = qobject_cast<QComboBox *>(widget))
            return combo->currentText();
        // A check box's state is turned into text by AutoPrintSettings::flag, so loading and
        // saving go through the settings class's own form of a flag.
        return AutoPrintSettings::flag(static_cast<QCheckBox *>(widget)->isChecked());
    }
    void setValue(const QString &value) const
    {
        // The reverse of text(): a check box is ticked only when the stored value is exactly "D",
        // so an empty or any other value leaves it clear. Both combo boxes here are editable, so a
        // value outside their lists still shows.
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            edit->setText(value);
        else if (auto *combo = qobject_cast<QComboBox *>(widget))
            combo->setCurrentText(value);
        else
            static_cast<QCheckBox *>(widget)->setChecked(value == QLatin1String("D"));
    }
};

// The controls in the order of AutoPrintSettings::names().
QList<Control> controls(const FAutoPrintPropertiesUi &ui)
{
    // Position i here must be the setting at names().at(i), because loadControls and
    // enteredSettings pair the two by index only. A new control needs its name at the same place,
    // and names() needs at least as many entries as the 15 controls listed.
    return {{ui.CBPrinter},
            {ui.PDFFile},
            {ui.smtp},
            {ui.title},
            {ui.email},
            {ui.copyemail},
            {ui.avtorizacija},
            {ui.CBDirectExport},
            {ui.email_username},
            {ui.email_password},
            {ui.CBZunanjiSistemTiskanja},
            {ui.CBporocilo_sendemail},
            {ui.porocilo_email},
            {ui.CBVRSTA_ZUNANJI},
            {ui.EIZVOZNA_DATOTEKA}};
}
} // namespace

TFAutoPrintProperties::TFAutoPrintProperties(QWidget *parent)
    : QDialog(parent), m_settings(HostContext::currentComputerName())
{
    ui.setupUi(this);
    setWindowTitle(QStringLiteral("Nastavitve tiskanja ") + m_settings.computer());
    m_settings.load();
    // The items go in after load() but before loadControls(). Adding items to an empty combo makes
    // the first one current, which would otherwise overwrite the loaded printer name.
    ui.CBPrinter->addItems(printerNames());
    loadControls();

    connect(ui.btnSavePdf, &QToolButton::clicked, this, [this] { btnSavePdfClick(); });
    connect(ui.SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(ui.SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
}

TFAutoPrintProperties::~TFAutoPrintProperties() = default;

QStringList TFAutoPrintProperties::printerNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    const QString toFile = QStringLiteral(RPE_FILE_PRINTER_NAME);
    // The entry is appended only when it is absent, so an installed printer with that name is not
    // listed twice.
    if (!names.contains(toFile))
        names.append(toFile);
    return names;
}

void TFAutoPrintProperties::loadControls()
{
    const QList<Control> list = controls(ui);
    const QStringList &names = AutoPrintSettings::names();
    for (qsizetype i = 0; i < list.size(); ++i)
        list.at(i).setValue(m_settings.value(names.at(i)));
}

QList<AutoPrintSetting> TFAutoPrintProperties::enteredSettings() const
{
    const QList<Control> list = controls(ui);
    const QStringList &names = AutoPrintSettings::names();
    QList<AutoPrintSetting> settings;
    for (qsizetype i = 0; i < list.size(); ++i)
        settings.append({names.at(i), list.at(i).text()});
    return settings;
}

void TFAutoPrintProperties::btnSavePdfClick()
{
    const QString file =
        SaveFileName(this, QStringLiteral("Shrani PDF datoteko iz"), ui.PDFFile->text(),
                     QStringLiteral("PDF datoteke (*.pdf);;Vse datoteke (*)"), QStringLiteral("PDF"));
    // An empty name from the dialog leaves the field as it was.
    if (!file.isEmpty())
        ui.PDFFile->setText(file);
}

void TFAutoPrintProperties::SpeedButton2Click()
{
    const QString file =
        SaveFileName(this, QStringLiteral("Shrani izvozno datoteko"), ui.EIZVOZNA_DATOTEKA->text(),
                     QStringLiteral("Besedilne datoteke (*.txt);;Vse datoteke (*)"), QStringLiteral("txt"));
    if (!file.isEmpty())
        ui.EIZVOZNA_DATOTEKA->setText(file);
}

void TFAutoPrintProperties::SpeedButton1Click()
{
    try {
        // Settings are written in controls() order. If a write throws, the error is shown and the
        // window stays open for another try, since accept() is never reached.
        m_settings.save(enteredSettings());
    } catch (const std::exception &error) {
        ShowError(ErrorMessage(error));
        return;
    }
    accept();
}

void TFAutoPrintProperties::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a window without a parent is centred; with a parent the placement is left to QDialog.
    // Example: an available area of 1920x1040 at 0,0 has its centre at (959,519), and a 400x300
    // window's rect centre is (199,149), so the window moves to (760,370).
    if (!parentWidget()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
}
