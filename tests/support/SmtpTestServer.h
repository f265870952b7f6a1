#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// An SMTP server of the test's own (tests/mail/smtp_server.py): it listens on
// 127.0.0.1 and writes every message it accepts as <n>.eml and <n>.json into
// a folder. Options: --user U --password P (LOGIN), --cert C --key K
// (STARTTLS), --refuse ADDRESS (that recipient is refused).
class SmtpTestServer
{
public:
    SmtpTestServer() = default;
    ~SmtpTestServer() { stop(); }
    SmtpTestServer(const SmtpTestServer &) = delete;
    SmtpTestServer &operator=(const SmtpTestServer &) = delete;

    // Empty on success, else what went wrong.
    QString start(const QStringList &options = {});
    void stop();

    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    int port() const { return m_port; }
    void clear();
    // The messages received since the last clear, in order.
    QList<QJsonObject> messages() const;
    // The bytes of the only message received.
    QByteArray raw() const;

private:
    QProcess m_process;
    QTemporaryDir m_folder;
    int m_port = 0;
};
