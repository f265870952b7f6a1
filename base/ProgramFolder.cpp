/*
 * Resolves the program folder: a folder set through setPath wins, then the running application's
 * executable folder, then the working directory, always with a trailing '/'. setPath and reset
 * also notify the single registered follower.
 */
#include "base/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString g_override;
ProgramFolder::Follower g_follower = nullptr;

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

QString ProgramFolder::path()
{
    if (!g_override.isEmpty())
        return g_override;
    if (QCoreApplication::instance())
        return withSlash(QCoreApplication::applicationDirPath());
    return withSlash(QDir::currentPath());
}

void ProgramFolder::setPath(const QString &folder)
{
    // A relative folder is made absolute against the working directory before the slash is added;
    // an empty folder clears the override, and the follower then receives an empty string.
    g_override = folder.isEmpty() ? QString() : withSlash(QDir(folder).absolutePath());
    if (g_follower)
        g_follower(g_override);
}

void ProgramFolder::reset()
{
    setPath(QString());
}

void ProgramFolder::setFollower(Follower follower)
{
    g_follower = follower;
}
