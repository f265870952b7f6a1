/*
 * Runs the test SMTP server script as a child process under the configured interpreter, giving it
 * a temporary folder, and reads back what it stored there. start launches the process and waits
 * for it to announce its port. messages and raw read the .json and .eml files in the folder, and
 * clear empties the folder between checks. stop ends the process by closing its input and kills it
 * if it lingers.
 */
#include "tests/support/SmtpTestServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <algorithm>

QString SmtpTestServer::start(const QStringList &options)
{
    // OVO_SMTP_PYTHON is a build-time string; when it is empty, no server is started.
    if (QStringLiteral(OVO_SMTP_PYTHON).isEmpty())
        return QStringLiteral("no python3 with aiosmtpd (tools/install-deps.sh installs it)");
    m_process.start(
        QStringLiteral(OVO_SMTP_PYTHON),
        QStringList{QStringLiteral(OVO_SMTP_SERVER), QStringLiteral("--folder"), m_folder.path()} + options);
    if (!m_process.waitForStarted(10000))
        return m_process.errorString();
    // Keeps reading while data arrives within 15 s or whole lines are still buffered, and lines
    // not starting with "PORT " are skipped. For example, "PORT 40123" sets m_port to 40123. If
    // the process exits or stays silent for 15 s first, it is killed and its stderr is returned.
    while (m_process.waitForReadyRead(15000) || m_process.canReadLine()) {
        // A partial line without its newline cannot be read yet, so the loop waits for more data.
        if (!m_process.canReadLine())
            continue;
        const QByteArray line = m_process.readLine().trimmed();
        if (line.startsWith("PORT ")) {
            m_port = line.mid(5).toInt();
            return QString();
        }
    }
    m_process.kill();
    m_process.waitForFinished();
    return QStringLiteral("the server did not start: ") + QString::fromUtf8(m_process.readAllStandardError());
}

void SmtpTestServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel(); // it ends when its input closes
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

void SmtpTestServer::clear()
{
    QDir dir(m_folder.path());
    for (const QString &name : dir.entryList(QDir::Files))
        dir.remove(name);
}

QList<QJsonObject> SmtpTestServer::messages() const
{
    QDir dir(m_folder.path());
    QList<std::pair<int, QJsonObject>> found;
    for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            found.append({name.section(QLatin1Char('.'), 0, 0).toInt(),
                          QJsonDocument::fromJson(f.readAll()).object()});
    }
    // Sorts numerically by the part of the file name before the first dot, so 10.json comes after
    // 9.json rather than after 1.json as the name order would put it. A name whose prefix is not a
    // number counts as 0.
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QJsonObject> out;
    for (const auto &m : found)
        out << m.second;
    return out;
}

QByteArray SmtpTestServer::raw() const
{
    QDir dir(m_folder.path());
    const QStringList names = dir.entryList({QStringLiteral("*.eml")}, QDir::Files);
    // Returns empty when there is no .eml file or more than one.
    if (names.size() != 1)
        return QByteArray();
    QFile f(dir.filePath(names.front()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
