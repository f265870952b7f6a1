#pragma once

#include <QString>

// What the layers below the main data module read of it: the SQL dialect, the
// computer name and the error log. The data module registers itself while it
// lives; without it (tools, the engine library) the defaults hold.
class HostContext
{
public:
    virtual ~HostContext() = default;
    virtual QString dialect() const = 0;
    virtual QString computerName() const = 0;
    virtual QString errorLogFile() const = 0;

    static const HostContext *current();
    static void setCurrent(const HostContext *context);

    // "ORACLE" without a host.
    static QString currentDialect();
    // The system's host name without a host, "BLANK" when it cannot be read.
    static QString currentComputerName();
    // Crerror.log of the program folder without a host.
    static QString currentErrorLogFile();
};
