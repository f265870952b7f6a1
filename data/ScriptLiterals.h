#pragma once

#include "data/Field.h"

#include <QString>
#include <QVariant>

// Values written into SQL scripts that other databases read back (the
// catalogue export, the transfer of translations): each statement on one line.
namespace ScriptLiterals {

// A value of a field of that type: NULL, a bare number, an ISO date or time
// between apostrophes, or text. Binary data is refused.
QString Value(const QVariant &value, FieldType type);
// Text between apostrophes with apostrophes doubled; control characters (line
// breaks above all) joined in as CHR(code), so the statement stays on its line.
QString Text(const QString &text);

} // namespace ScriptLiterals
