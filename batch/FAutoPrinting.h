#pragma once

#include "batch/AutoPreparation.h"
#include "batch/FAutoPrintingUi.h"
#include "run/RunProgress.h"

#include <QMainWindow>

#include <memory>

class DataSetGridModel;
class QModelIndex;

// "Avtomatska priprava izpisov": the kind, dates and activities of a run,
// the contracts of the kind's query with their delivery instructions, the
// run with its log and progress, the e-mail preview, the dispatch preview
// and the delivery ledger. The work is AutoPreparation's; the window shows
// it and takes the user's choices.
class TFAutoPrinting : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFAutoPrinting(QWidget *parent = nullptr);
    ~TFAutoPrinting() override;

    FAutoPrintingUi ui;
    AutoPreparation &Preparation() { return m_preparation; }

    // "Naberi podatke", "Generiranje poročil" and the commands of the menus.
    void bGetDataClick();
    void bGenRptClick();
    void bPredogledDostaveClick();
    void bDostaveClick();
    void RefreshInstructions();
    void VnosNavodilaClick();
    void GridNavDblClick();
    void PredogledClick();
    void GenerirajPdfClick();
    void OdpriGeneriranClick();
    void GenerirajXeroxClick();
    void sbEmailLoadClick();
    void NastavitveClick();
    void ADefPrinterExecute();
    void AEmailExecute();

    // The progress panel as the run shows it.
    class Progress : public RunProgress
    {
    public:
        explicit Progress(TFAutoPrinting &window) : m_window(window) {}
        void setStep(const QString &text) override;
        void setMaximum(int maximum) override;
        void setPosition(int position) override;
        bool cancelAsked() const override { return m_cancel; }
        bool m_cancel = false;

    private:
        void show();
        TFAutoPrinting &m_window;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readSelection();
    void showContracts();
    void contractChanged();
    void setRunning(bool running);
    // A command that shows its error instead of passing it on.
    void guarded(void (TFAutoPrinting::*command)());

    AutoPreparation m_preparation;
    Progress m_progress{*this};
    DataSetGridModel *m_contracts = nullptr;
    DataSetGridModel *m_instructions = nullptr;
    Query qNav;
};
