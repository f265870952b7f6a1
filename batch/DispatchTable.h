#pragma once

#include "batch/DeliveryLedger.h"

#include <QList>
#include <QString>
#include <QStringList>

// The dispatch preview as a table: a row per contract and channel with
// whether the contract gets it and why, and a row for each contract that
// gets nothing at all. The window shows it in a grid; an unattended run
// writes it as a tab-separated file.
namespace DispatchTable {

QStringList header();
// The channel's name as the table shows it ("arhiv", "e-pošta", ...).
QString channelCaption(DeliveryLedger::Channel channel);
QList<QStringList> rows(const QList<DeliveryLedger::Delivery> &preview);
// The table in UTF-8, fields separated by tabs (tabs and line breaks in a
// field become blanks), lines ended by LF.
QByteArray tabSeparated(const QList<DeliveryLedger::Delivery> &preview);

} // namespace DispatchTable
