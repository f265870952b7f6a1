/*
 * Computes the next key of a catalogue table from the highest key in either the standard range or
 * the users' range. If another session takes that key first, the insert is retried with a new key.
 */
#include "catalogue/CatalogueIds.h"

#include "base/Errors.h"
#include "data/Database.h"
#include "shell/DbShortcuts.h"

namespace CatalogueIds {

qint64 FollowingId(qint64 maximum, bool userRange)
{
    // For example, an empty users' range gives a maximum of 0 and therefore key 10000001, while a
    // maximum of 10000005 gives 10000006.
    if (userRange && maximum < UserRangeStart)
        return UserRangeStart + 1;
    return maximum + 1;
}

qint64 NextId(const QString &table, const QString &column, bool userRange)
{
    // The where clause keeps the maximum inside the chosen range: column>=10000000 for users,
    // column<10000000 for the standard catalogue.
    const QString where =
        column + (userRange ? QStringLiteral(">=") : QStringLiteral("<")) + QString::number(UserRangeStart);
    const qint64 maximum =
        LookupIntegerOf(QStringLiteral("LB"), table, QStringLiteral("MAXID"),
                        QStringLiteral("MAX(") + column + QStringLiteral(") AS MAXID"), where);
    return FollowingId(maximum, userRange);
}

qint64 InsertWithNextId(const QString &table, const QString &column, bool userRange,
                        const std::function<void(qint64 id)> &insert)
{
    // A server aborts a whole transaction on a failed insert: inside one there is no second try.
    const bool retry = !Database::require(QStringLiteral("LB")).inTransaction();
    for (int attempt = 1;; ++attempt) {
        const qint64 id = NextId(table, column, userRange);
        try {
            insert(id);
            return id;
        } catch (const EDatabaseError &) {
            // The failure counts as a lost race only if a row with the tried key now exists. Only
            // then, outside a transaction and for fewer than 50 attempts, is a fresh key fetched
            // and the insert repeated.
            const bool taken = LookupInteger(QStringLiteral("LB"), table, column,
                                             column + QLatin1Char('=') + QString::number(id)) == id;
            if (!retry || !taken || attempt >= 50)
                throw;
        }
    }
}

} // namespace CatalogueIds
