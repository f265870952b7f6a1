/*
 * Locates the engine's shared library and reads version entries stored inside its bytes.
 * findOnSearchPath tries the program folder, then each LD_LIBRARY_PATH entry, then fixed system
 * folders, and returns the first regular file it finds. readVersionString looks for a marker in
 * the file and scans the NUL-terminated "key=value" strings that follow it. Each answer, found or
 * not, is kept in a cache shared by every call in the process, keyed by path and key, and reused
 * while the file's size and modification time stay the same.
 */
#include "engine/RpeLibraryFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>

namespace RpeLibraryFile {

QString fileName()
{
    return QStringLiteral("librpe32.so");
}

QString findOnSearchPath()
{
    QStringList folders;
    // The program folder is known only once an application object exists; without one the search
    // starts at LD_LIBRARY_PATH.
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    for (const QString &folder :
         qEnvironmentVariable("LD_LIBRARY_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << folder;
    folders << QStringLiteral("/usr/local/lib") << QStringLiteral("/usr/lib/x86_64-linux-gnu")
            << QStringLiteral("/usr/lib") << QStringLiteral("/lib");
    for (const QString &folder : folders) {
        const QFileInfo info(QDir(folder), fileName());
        if (info.isFile())
            return info.absoluteFilePath();
    }
    return {};
}

namespace {
// One cached lookup: the file's size and time when it was read, and whether and with what text the
// key was found.
struct VersionEntry
{
    qint64 size = -1;
    QDateTime modified;
    bool found = false;
    QString value;
};
} // namespace

bool readVersionString(const QString &file, const QString &key, QString &value, int &errorNumber)
{
    errorNumber = 0;
    QFile f(file);
    if (!f.exists())
        return false;
    // A job that loads the engine for each run asks again every time: the
    // answer stands while the file is the same.
    static QHash<QString, VersionEntry> cache;
    const QFileInfo info(f);
    // The newline separates the absolute path from the key inside the combined cache key.
    const QString cacheKey = info.absoluteFilePath() + QLatin1Char('\n') + key;
    const auto cached = cache.constFind(cacheKey);
    if (cached != cache.constEnd() && cached->size == info.size() &&
        cached->modified == info.lastModified()) {
        if (cached->found)
            value = cached->value;
        return cached->found;
    }
    // Open failures return before the cache is written, so the next call tries again.
    if (!f.open(QIODevice::ReadOnly)) {
        // Some failures leave errno at zero; EACCES is used then, so an open failure always
        // reports a nonzero code.
        errorNumber = errno ? errno : EACCES;
        return false;
    }
    // Mapped rather than read: the library is large and only searched.
    const qint64 size = f.size();
    uchar *mapped = size > 0 ? f.map(0, size) : nullptr;
    const QByteArray content =
        mapped ? QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), size) : f.readAll();
    // The marker's eleven bytes include its terminating NUL, so a longer name that begins with the
    // same letters does not match.
    static const QByteArray marker("RPEVERSION\0", 11);
    const QByteArray wanted = key.toUtf8() + '=';
    VersionEntry entry{info.size(), info.lastModified(), false, QString()};
    // The marker text may also occur elsewhere in the file (a reader like
    // this one carries it too): every occurrence is tried.
    for (qsizetype start = content.indexOf(marker); start >= 0 && !entry.found;
         start = content.indexOf(marker, start + 1)) {
        qsizetype pos = start + marker.size();
        while (pos < content.size()) {
            const qsizetype end = content.indexOf('\0', pos);
            // The list after a marker ends at an empty string or where no NUL follows.
            if (end < 0 || end == pos)
                break;
            const QByteArray text = content.mid(pos, end - pos);
            if (text.startsWith(wanted)) {
                entry.found = true;
                // The value is decoded into its own QString here, before the mapping is released.
                entry.value = QString::fromUtf8(text.mid(wanted.size()));
                break;
            }
            // A string without '=' ends this list, and the next occurrence of the marker is tried.
            if (!text.contains('='))
                break;
            pos = end + 1;
        }
    }
    if (mapped)
        f.unmap(mapped);
    // Not-found results are cached too, so a missing key is not searched for again until the file
    // changes.
    cache.insert(cacheKey, entry);
    if (entry.found)
        value = entry.value;
    return entry.found;
}

} // namespace RpeLibraryFile
