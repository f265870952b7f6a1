/*
 * Writes log and error lines to files and finds the SQL log folder. Each call opens its file
 * through OpenLogFile. Error lines go through ErrorLogLine and WriteErrorLine to the error log
 * that HostContext names, and SqlLogDir reads its folder from Login.ini.
 */
#include "base/LogFiles.h"

#include "base/Errors.h"
#include "base/HostContext.h"
#include "base/IniFile.h"
#include "base/ProgramFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

bool OpenLogFile(QFile &file, QIODevice::OpenMode mode)
{
    // Logs hold command lines and statements with the users' data.
    return file.open(mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void AppendLog(const QString &file, const QString &line)
{
    // A blank file name turns this log off without an error.
    if (file.trimmed().isEmpty())
        return;
    QFile f(file);
    if (!OpenLogFile(f, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw EInOutError(QStringLiteral("Ne morem pisati v datoteko %1: %2").arg(file, f.errorString()));
    f.write((line + QLatin1Char('\n')).toUtf8());
    f.flush();
}

void AppendLogLines(const QString &file, const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    QString target = file;
    // A blank name or a folder sends the lines to PrelmaTemp.log in the SQL log folder; the blank
    // line written after them separates the blocks of successive calls.
    if (target.trimmed().isEmpty() || QFileInfo(target).isDir())
        target = SqlLogDir() + QStringLiteral("PrelmaTemp.log");
    QFile f(target);
    if (!OpenLogFile(f, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw EInOutError(QStringLiteral("Ne morem pisati v datoteko %1: %2").arg(target, f.errorString()));
    for (const QString &line : lines)
        f.write((line + QLatin1Char('\n')).toUtf8());
    f.write("\n");
}

void SaveLog(const QString &file, const QStringList &lines)
{
    // The folder is created first; a file that still cannot be opened is skipped without an error.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (!OpenLogFile(f, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    for (const QString &line : lines)
        f.write((line + QLatin1Char('\n')).toUtf8());
}

QString ErrorMessage(const std::exception &error)
{
    if (const auto *e = dynamic_cast<const EError *>(&error))
        return e->message();
    return QString::fromUtf8(error.what());
}

QString ErrorLogMessage(const std::exception &error)
{
    if (const auto *e = dynamic_cast<const EError *>(&error))
        return e->logMessage();
    return QString::fromUtf8(error.what());
}

QString ErrorLogLine(const QString &message)
{
    // The line reads "dd.MM.yyyy HH:mm:ss computer : message".
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QLatin1Char(' ') +
           HostContext::currentComputerName() + QStringLiteral(" : ") + message;
}

void WriteErrorLine(const QString &message)
{
    try {
        AppendLog(HostContext::currentErrorLogFile(), ErrorLogLine(message));
    } catch (const EInOutError &) {
        // A read-only program folder must not hide the message from the user.
    }
}

QString SqlLogDir()
{
    QString path = IniFile(ProgramFolder::file(QStringLiteral("Login.ini")))
                       .readString(QStringLiteral("SQL_LOG"), QStringLiteral("PATH"),
                                   ProgramFolder::file(QStringLiteral("Log/")))
                       .trimmed();
    // Backslashes become slashes. An empty or relative path is placed under the program folder,
    // and a final '/' is added so callers can append a file name: "logs\sql" becomes the program
    // folder's "logs/sql/".
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        path = ProgramFolder::file(QStringLiteral("Log/"));
    if (QFileInfo(path).isRelative())
        path = ProgramFolder::file(path);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}
