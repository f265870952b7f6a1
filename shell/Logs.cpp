/*
 * Sends each error two ways: ErrorLogMessage's full text goes to the log, and ErrorMessage's text
 * goes to the message box, with caller text placed first in LogErrorWithText.
 */
#include "shell/Logs.h"

#include "dialogs/MessageDialog.h"

void LogError(const QString &message)
{
    WriteErrorLine(message);
    ShowError(message);
}

void LogError(const std::exception &error)
{
    WriteErrorLine(ErrorLogMessage(error));
    ShowError(ErrorMessage(error));
}

void LogErrorWithText(const QString &text, const std::exception &error)
{
    WriteErrorLine(ErrorLogMessage(error));
    ShowError(text + QStringLiteral("\r\r") + ErrorMessage(error));
}
