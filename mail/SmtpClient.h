#pragma once

#include "base/Errors.h"

#include <QString>

#include <functional>

struct SmtpMessage;

// A failed conversation with the mail server: the client library's message,
// and the server's last reply when it said something.
class ESmtpError : public EError
{
public:
    ESmtpError(QString message, int curlCode, long replyCode, QString serverReply)
        : EError(std::move(message)), m_curlCode(curlCode), m_replyCode(replyCode),
          m_serverReply(std::move(serverReply))
    {
    }
    QString className() const override { return QStringLiteral("ESmtpError"); }
    int curlCode() const { return m_curlCode; }
    long replyCode() const { return m_replyCode; } // 0 when the server said nothing
    const QString &serverReply() const { return m_serverReply; }

private:
    int m_curlCode;
    long m_replyCode;
    QString m_serverReply;
};

// Sends one message to an SMTP server with libcurl: greeting name "Ovo",
// STARTTLS whenever the server offers it (the certificate checked against
// the system's trust store), LOGIN authentication when a user is set. The
// conversation goes to a protocol log when one is named, every credential
// masked. Each send is one connection.
class SmtpClient
{
public:
    SmtpClient() = default;
    SmtpClient(const SmtpClient &) = delete;
    SmtpClient &operator=(const SmtpClient &) = delete;

    // "host" or "host:port"; port 25 when none is given.
    void setHost(const QString &host) { m_host = host; }
    // LOGIN authentication with these credentials; without a call, none.
    void setLogin(const QString &userName, const QString &password);
    // Appends the conversation to this file; empty for no log.
    void setLogFile(const QString &file) { m_logFile = file; }
    // Certificates to trust instead of the system's store (a test's own CA).
    void setCaFile(const QString &file) { m_caFile = file; }

    // Each step of the conversation as a short text for a status bar.
    using StatusHandler = std::function<void(const QString &text)>;
    void setStatusHandler(StatusHandler handler) { m_status = std::move(handler); }
    // Bytes of the message sent so far, of all (0 while unknown); called
    // often while the conversation runs, so a window can repaint.
    using ProgressHandler = std::function<void(qint64 sent, qint64 total)>;
    void setProgressHandler(ProgressHandler handler) { m_progress = std::move(handler); }

    // Throws ESmtpError when connecting, authenticating or sending fails.
    void send(const SmtpMessage &message);
    // The server's reply that accepted the last message sent.
    const QString &acceptance() const { return m_acceptance; }

    // "smtp://host:port/Ovo": the path is the name the client greets with.
    static QString Url(const QString &host);
    // The line with the password and the base64 forms of both credentials
    // replaced by "********"; with alsoUserName the plain user name too, for
    // the replies to the credentials (elsewhere it is often the sender's own
    // address, which the log must show).
    QString masked(const QString &line, bool alsoUserName = false) const;

private:
    QString m_host;
    bool m_authenticate = false;
    QString m_userName;
    QString m_password;
    QString m_logFile;
    QString m_caFile;
    QString m_acceptance;
    StatusHandler m_status;
    ProgressHandler m_progress;
};
