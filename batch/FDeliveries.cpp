/*
 * Implements the delivery ledger dialog. The constructor fills the run combo from
 * DeliveryLedger::runs and preselects the run the preparation made, if any. ShowRun rebuilds the
 * grid with that run's failed and uncertain deliveries whenever the selection changes.
 * bPonovnoPosljiClick passes the selected run to AutoPreparation::ResendFailed, reports the count
 * or the error in LStatus, and redraws the grid. The dialog holds only a reference to the
 * preparation, which must outlive it.
 */
#include "batch/FDeliveries.h"

#include "base/Abort.h"
#include "base/LogFiles.h"
#include "batch/AutoPreparation.h"
#include "batch/DeliveryLedger.h"
#include "batch/DispatchTable.h"
#include "dialogs/MessageDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

TFDeliveries::TFDeliveries(AutoPreparation &preparation, QWidget *parent)
    : QDialog(parent), m_preparation(preparation)
{
    ui.setupUi(this);
    // The model is parented to the dialog, so it is freed with it.
    m_model = new QStandardItemModel(this);
    ui.GridNeuspesne->setModel(m_model);
    ui.GridNeuspesne->horizontalHeader()->setStretchLastSection(true);
    // Long addresses, reasons and replies are cut to keep every column in sight; the tooltip has them whole.
    ui.GridNeuspesne->horizontalHeader()->setMaximumSectionSize(190);
    // Runs are loaded before currentIndexChanged is connected, so filling the combo triggers no
    // ShowRun; ShowRun is called once at the end instead.
    loadRuns();
    connect(ui.cbObdelava, &QComboBox::currentIndexChanged, this, [this] {
        // Clearing LStatus keeps a resend result from showing under a different run.
        ui.LStatus->clear();
        ShowRun();
    });
    connect(ui.bPonovnoPoslji, &QPushButton::clicked, this, &TFDeliveries::bPonovnoPosljiClick);
    connect(ui.bZapri, &QPushButton::clicked, this, &QDialog::accept);
    ShowRun();
}

TFDeliveries::~TFDeliveries() = default;

void TFDeliveries::loadRuns()
{
    for (const DeliveryLedger::Run &run : DeliveryLedger::runs())
        ui.cbObdelava->addItem(
            QStringLiteral("%1 – %2 – vrsta %3 – %4")
                .arg(run.id)
                .arg(run.started.toString(QStringLiteral("dd.MM.yyyy HH:mm")), run.key.kind, run.state),
            run.id);
    // The run the window just made is the one the user came for.
    const int own = m_preparation.ledgerRun() != 0 ? ui.cbObdelava->findData(m_preparation.ledgerRun()) : -1;
    ui.cbObdelava->setCurrentIndex(own >= 0 ? own : (ui.cbObdelava->count() > 0 ? 0 : -1));
}

qint64 TFDeliveries::selectedRun() const
{
    // Each item's data is the run id; no selection gives 0, which ShowRun and the resend handler
    // treat as no run.
    return ui.cbObdelava->currentIndex() >= 0 ? ui.cbObdelava->currentData().toLongLong() : 0;
}

void TFDeliveries::ShowRun()
{
    // clear also drops the header labels, so they are set again on every rebuild.
    m_model->clear();
    m_model->setHorizontalHeaderLabels({QStringLiteral("IdPog"), QStringLiteral("Naziv"),
                                        QStringLiteral("Kanal"), QStringLiteral("Stanje"),
                                        QStringLiteral("Razlog"), QStringLiteral("Prejemniki"),
                                        QStringLiteral("Odgovor strežnika"), QStringLiteral("Čas")});
    const qint64 run = selectedRun();
    if (run != 0)
        for (const DeliveryLedger::Delivery &d :
             DeliveryLedger::rows(run, {DeliveryLedger::Failed, DeliveryLedger::Uncertain})) {
            QList<QStandardItem *> items;
            for (const QString &text :
                 {QString::number(d.contract), d.name, DispatchTable::channelCaption(d.channel), d.state,
                  d.reason, d.recipients, d.reply,
                  d.changed.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))}) {
                auto *item = new QStandardItem(text);
                item->setEditable(false);
                item->setToolTip(text);
                items << item;
            }
            m_model->appendRow(items);
        }
    ui.GridNeuspesne->resizeColumnsToContents();
    // Resend is enabled only when a run is chosen and it has at least one failed or uncertain row.
    ui.bPonovnoPoslji->setEnabled(run != 0 && m_model->rowCount() > 0);
}

void TFDeliveries::bPonovnoPosljiClick()
{
    const qint64 run = selectedRun();
    if (run == 0)
        return;
    // A resend is refused while a preparation is running, and resendStarted stays false.
    if (m_preparation.running()) {
        ShowInfo(QStringLiteral("Priprava izpisov že teče."));
        return;
    }
    // Set before the attempt, so resendStarted is true even when the resend is aborted or throws.
    m_resendStarted = true;
    ui.LStatus->clear();
    try {
        const int sent = m_preparation.ResendFailed(run, ui.cbNegotove->isChecked());
        ui.LStatus->setText(QStringLiteral("Poslanih sporočil: %1.").arg(sent));
    } catch (const EAbort &) {
    } catch (const std::exception &error) {
        ui.LStatus->setText(QStringLiteral("Ponovno pošiljanje je prekinila napaka."));
        ShowError(ErrorMessage(error));
    }
    // What went out is no longer failed; what failed again shows its new reply.
    ShowRun();
}
