/*
 * Lays a dispatch preview out as table rows: rows() walks the preview's deliveries grouped by
 * contract and gives one row per delivery, plus one extra row for a contract none of whose
 * deliveries is planned. header() and channelCaption() supply the column titles and the channel
 * text. tabSeparated() writes the header and those rows as one byte block.
 */
#include "batch/DispatchTable.h"

#include <QRegularExpression>

namespace DispatchTable {

QStringList header()
{
    return {QStringLiteral("IdPog"),        QStringLiteral("Naziv"), QStringLiteral("Referenca"),
            QStringLiteral("Kanal"),        QStringLiteral("Dobi"),  QStringLiteral("Prejemniki"),
            QStringLiteral("Vir naslovov"), QStringLiteral("Razlog")};
}

QString channelCaption(DeliveryLedger::Channel channel)
{
    switch (channel) {
    case DeliveryLedger::Channel::Archive:
        return QStringLiteral("arhiv");
    case DeliveryLedger::Channel::Email:
        return QStringLiteral("e-pošta");
    case DeliveryLedger::Channel::Paper:
        return QStringLiteral("papirni izvod");
    case DeliveryLedger::Channel::PrintHouse:
        return QStringLiteral("zunanje tiskanje");
    }
    return QString();
}

QList<QStringList> rows(const QList<DeliveryLedger::Delivery> &preview)
{
    QList<QStringList> out;
    // The outer loop has no step of its own: the inner loop moves i past every adjacent delivery
    // of the same contract. A contract's deliveries must therefore lie next to each other, or the
    // contract shows up as several groups.
    for (qsizetype i = 0; i < preview.size();) {
        const qint64 contract = preview.at(i).contract;
        bool gets = false;
        // Keeps the group's first delivery so the extra "gets nothing" row can reuse its name and
        // reference.
        const DeliveryLedger::Delivery &first = preview.at(i);
        for (; i < preview.size() && preview.at(i).contract == contract; ++i) {
            const DeliveryLedger::Delivery &d = preview.at(i);
            // Only the Planned state counts as "da". For example, contract 7 with Archive Planned
            // and Email Skipped gives two rows, "da" and "ne", and no extra row.
            const bool yes = d.state == DeliveryLedger::Planned;
            gets = gets || yes;
            out << QStringList{QString::number(d.contract),
                               d.name,
                               d.reference,
                               channelCaption(d.channel),
                               yes ? QStringLiteral("da") : QStringLiteral("ne"),
                               d.recipients,
                               d.addressSource,
                               d.reason};
        }
        // Reached only when no delivery of the group was Planned.
        if (!gets)
            out << QStringList{QString::number(contract),
                               first.name,
                               first.reference,
                               QStringLiteral("-"),
                               QStringLiteral("ne"),
                               QString(),
                               QString(),
                               QStringLiteral("Pogodba ne dobi ničesar.")};
    }
    return out;
}

QByteArray tabSeparated(const QList<DeliveryLedger::Delivery> &preview)
{
    static const QRegularExpression breaks(QStringLiteral("[\\t\\r\\n]"));
    QByteArray out;
    const auto line = [&](const QStringList &fields) {
        QStringList clean;
        // f is a copy, so replace() does not touch the caller's row.
        for (QString f : fields)
            clean << f.replace(breaks, QStringLiteral(" "));
        out += clean.join(QLatin1Char('\t')).toUtf8() + '\n';
    };
    line(header());
    for (const QStringList &row : rows(preview))
        line(row);
    return out;
}

} // namespace DispatchTable
