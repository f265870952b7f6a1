#pragma once

#include <QString>
#include <exception>

// Errors travel as exceptions carrying a message text. className() names the
// kind of error, because some messages are composed from it (the sequence error
// text starts with the caught error's class name).
class EError : public std::exception
{
public:
    explicit EError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    // logMessage: the longer text the error log keeps where the message shown
    // is cut short for the user (a failed statement's whole text).
    EError(QString message, QString logMessage) : EError(std::move(message))
    {
        m_logMessage = std::move(logMessage);
    }
    const QString &message() const { return m_message; }
    const QString &logMessage() const { return m_logMessage.isEmpty() ? m_message : m_logMessage; }
    virtual QString className() const { return QStringLiteral("Exception"); }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QString m_logMessage;
    QByteArray m_utf8;
};

#define OVO_DECLARE_ERROR(Name, Base)                                                                        \
    class Name : public Base                                                                                 \
    {                                                                                                        \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
        QString className() const override { return QStringLiteral(#Name); }                                 \
    };

// A failure reported by the database or the database layer. One that concerns
// a statement keeps its whole text, so that an error about it is not given the
// statement a second time on its way up.
class EDatabaseError : public EError
{
public:
    using EError::EError;
    EDatabaseError(QString message, QString logMessage, QString statement)
        : EError(std::move(message), std::move(logMessage)), m_statement(std::move(statement))
    {
    }
    QString className() const override { return QStringLiteral("EDatabaseError"); }
    // Empty when the error concerns no particular statement.
    const QString &statement() const { return m_statement; }

private:
    QString m_statement;
};
// A statement the query component refuses to build.
OVO_DECLARE_ERROR(ESQLError, EDatabaseError)
// A text that does not convert to the wanted type.
OVO_DECLARE_ERROR(EConvertError, EError)
// A file that cannot be written or read.
OVO_DECLARE_ERROR(EInOutError, EError)
// Index outside a list.
OVO_DECLARE_ERROR(EListError, EError)

// Thrown where the program must end at once (the start-up checks). The entry
// catches it and returns the exit code; a test catches it instead of dying.
class EProcessExit : public std::exception
{
public:
    explicit EProcessExit(int code) : m_code(code) {}
    int exitCode() const { return m_code; }
    const char *what() const noexcept override { return "process exit"; }

private:
    int m_code;
};
