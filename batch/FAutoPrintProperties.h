#pragma once

#include "batch/AutoPrintSettings.h"
#include "batch/FAutoPrintPropertiesUi.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QWidget;

// The settings window of the automatic preparation: this computer's
// RPT_SETTINGS rows on three tabs. "Shrani" writes every setting and closes
// the window; a database error is shown and the window stays open with the
// settings before the failing one written. The caller opens it modally and
// reads its settings again afterwards.
class TFAutoPrintProperties : public QDialog
{
    Q_OBJECT
public:
    explicit TFAutoPrintProperties(QWidget *parent = nullptr);
    ~TFAutoPrintProperties() override;

    FAutoPrintPropertiesUi ui;

    AutoPrintSettings &settings() { return m_settings; }

    // The installed printers and, last, the engine's print-to-file printer,
    // which writes a PDF to the file the run names.
    static QStringList printerNames();

    // The settings as the controls hold them, in the order they are written.
    QList<AutoPrintSetting> enteredSettings() const;

    void btnSavePdfClick();
    void SpeedButton2Click();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadControls();

    AutoPrintSettings m_settings;
};
