#pragma once

#include "base/LogFiles.h"

#include <QString>
#include <exception>

// Errors that are logged and shown to the user.

// Writes the error line to Crerror.log and shows the message; the line has
// the error's whole text where the message shown is shortened.
void LogError(const std::exception &error);
void LogError(const QString &message);
// Same line; shows text, two line breaks and the message.
void LogErrorWithText(const QString &text, const std::exception &error);
