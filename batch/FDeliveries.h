#pragma once

#include "batch/FDeliveriesUi.h"

#include <QDialog>

class AutoPreparation;
class QStandardItemModel;

// "Evidenca dostave": the runs of the delivery ledger, newest first, and the
// chosen run's failed and uncertain deliveries. "Ponovno pošlji" sends the
// run's failed mails again with the archived PDF, the uncertain ones only
// when "Tudi negotove" is ticked, since their recipient may have them
// already. The caller opens it modally.
class TFDeliveries : public QDialog
{
    Q_OBJECT
public:
    explicit TFDeliveries(AutoPreparation &preparation, QWidget *parent = nullptr);
    ~TFDeliveries() override;

    FDeliveriesUi ui;

    // The run chosen in the list; 0 when the ledger has none.
    qint64 selectedRun() const;
    // Whether a resend was started: it fetched the run's own contracts.
    bool resendStarted() const { return m_resendStarted; }

    void ShowRun();
    void bPonovnoPosljiClick();

private:
    void loadRuns();

    AutoPreparation &m_preparation;
    QStandardItemModel *m_model = nullptr;
    bool m_resendStarted = false;
};
