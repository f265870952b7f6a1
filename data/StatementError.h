#pragma once

#include "base/Errors.h"

#include <QString>

// Errors about one statement. The message shown gives the database's text
// and then names the statement by its first line ("Stavek: SELECT ..."); the
// error log gets the whole statement, which may run to many lines.

// The first line of the statement that is not blank, without surrounding
// blanks and cut to fit a message box; "…" marks text left out. Empty for a
// blank statement.
QString StatementHeadline(const QString &statement);

EDatabaseError StatementError(const QString &text, const QString &statement);

// The database's own text of such an error, for a caller that names the
// statement its own way (a script gives its number and first line).
QString StatementReason(const EDatabaseError &error);
