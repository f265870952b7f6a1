#pragma once

#include "batch/DeliveryLedger.h"
#include "batch/FDispatchPreviewUi.h"

#include <QDialog>
#include <QList>

class QStandardItemModel;

// "Predogled dostave": what each fetched contract would get, channel by
// channel, and why, as the dispatch table has it. It only shows; nothing is
// rendered, archived or sent. The caller opens it modally.
class TFDispatchPreview : public QDialog
{
    Q_OBJECT
public:
    explicit TFDispatchPreview(const QList<DeliveryLedger::Delivery> &preview, QWidget *parent = nullptr);
    ~TFDispatchPreview() override;

    FDispatchPreviewUi ui;

private:
    QStandardItemModel *m_model = nullptr;
};
