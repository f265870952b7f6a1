#include "batch/FDispatchPreview.h"

#include "batch/DispatchTable.h"

#include <QBrush>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

TFDispatchPreview::TFDispatchPreview(const QList<DeliveryLedger::Delivery> &preview, QWidget *parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    const QStringList header = DispatchTable::header();
    m_model = new QStandardItemModel(0, header.size(), this);
    m_model->setHorizontalHeaderLabels(header);
    const qsizetype gets = header.indexOf(QStringLiteral("Dobi"));
    // A channel the contract does not get stays in the list, in grey: the reason is what the user looks for.
    const QBrush grey(palette().color(QPalette::Disabled, QPalette::Text));
    for (const QStringList &row : DispatchTable::rows(preview)) {
        const bool yes = row.value(gets) == QLatin1String("da");
        QList<QStandardItem *> items;
        for (const QString &text : row) {
            auto *item = new QStandardItem(text);
            item->setEditable(false);
            item->setToolTip(text);
            if (!yes)
                item->setForeground(grey);
            items << item;
        }
        m_model->appendRow(items);
    }
    ui.GridDostava->setModel(m_model);
    // Long addresses and reasons are cut to keep every column in sight; the tooltip has them whole.
    ui.GridDostava->horizontalHeader()->setMaximumSectionSize(280);
    ui.GridDostava->resizeColumnsToContents();
    ui.GridDostava->horizontalHeader()->setStretchLastSection(true);
    connect(ui.bZapri, &QPushButton::clicked, this, &QDialog::accept);
}

TFDispatchPreview::~TFDispatchPreview() = default;
