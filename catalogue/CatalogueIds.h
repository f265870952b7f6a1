#pragma once

#include <QString>

#include <functional>

// New keys of the catalogue tables: the highest key of a range plus one.
// Keys from 10000000 up belong to the installation's users, keys below to the
// standard catalogue that is shipped with the program. Two users who take a
// key at the same moment both find the same one; the second insert fails on
// the key, and InsertWithNextId then takes the next one and tries again.
namespace CatalogueIds {

constexpr qint64 UserRangeStart = 10000000;

// The next key of column in table; the user range starts at 10000001.
qint64 NextId(const QString &table, const QString &column, bool userRange);
// The value that follows the highest key found (0 when none) in that range.
qint64 FollowingId(qint64 maximum, bool userRange);
// Inserts the row with the next key (insert writes it) and answers the key.
// A failure whose key another user has meanwhile taken is retried with the
// key after it; any other failure is thrown as it was.
qint64 InsertWithNextId(const QString &table, const QString &column, bool userRange,
                        const std::function<void(qint64 id)> &insert);

} // namespace CatalogueIds
