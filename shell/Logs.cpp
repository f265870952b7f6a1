#include "shell/Logs.h"

#include "dialogs/MessageDialog.h"

void LogError(const QString &message)
{
    WriteErrorLine(message);
    ShowError(message);
}

void LogError(const std::exception &error)
{
    LogError(ErrorMessage(error));
}

void LogErrorWithText(const QString &text, const std::exception &error)
{
    const QString message = ErrorMessage(error);
    WriteErrorLine(message);
    ShowError(text + QStringLiteral("\r\r") + message);
}
