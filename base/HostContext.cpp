/*
 * Keeps the registered HostContext in a file-level pointer and answers the static queries from it,
 * or from defaults when none is registered. The pointer does not own the context, so the context
 * has to outlive its registration.
 */
#include "base/HostContext.h"

#include "base/ProgramFolder.h"

#include <QSysInfo>

namespace {
const HostContext *g_current = nullptr;
} // namespace

const HostContext *HostContext::current()
{
    return g_current;
}

void HostContext::setCurrent(const HostContext *context)
{
    g_current = context;
}

QString HostContext::currentDialect()
{
    return g_current ? g_current->dialect() : QStringLiteral("ORACLE");
}

QString HostContext::currentComputerName()
{
    if (g_current)
        return g_current->computerName();
    const QString host = QSysInfo::machineHostName();
    return host.isEmpty() ? QStringLiteral("BLANK") : host;
}

QString HostContext::currentErrorLogFile()
{
    return g_current ? g_current->errorLogFile() : ProgramFolder::file(QStringLiteral("Crerror.log"));
}
