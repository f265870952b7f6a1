#pragma once

#include "mail/MailSendingUi.h"

#include <QDialog>
#include <QString>
#include <QStringList>

// The mail window "Poštar": it holds one message, shows its body and the
// client's status while SmtpClient sends it. SendMail creates one for each
// message and releases it when the message is gone.
class TMailSending : public QDialog
{
    Q_OBJECT
public:
    explicit TMailSending(QWidget *parent = nullptr);

    MailSendingUi ui;

    // The values of one message.
    QString SenderName;
    QString SenderAddress;
    QString Recipients;
    QString SmtpHost;
    QString Subject;
    QStringList CopyList;
    QStringList Attachments;
    // The server's reply that accepted the last message sent.
    QString ServerReply;
    bool Authenticate = false;
    QString UserName;
    QString Password;
    bool CloseAfterSending = false;
    bool MailLog = false; // the protocol log Log/Mail.log

    // The body goes to Memo1; the lines are sent as given unless the user
    // changed the memo.
    void setBody(const QStringList &lines);
    QStringList body() const;

    // Sends the message when the recipients hold an address; true when it
    // was sent. Throws ESmtpError, with the window ready for another try.
    bool SendIndyButtonClick();
    void iSMTPStatus(const QString &text);

private:
    void iSMTPProgress(qint64 sent, qint64 total);

    QStringList m_body;
};

// Sends one HTML message, showing the mail window while it goes when
// showWindow is set. mailLog appends the conversation to Log/Mail.log of the
// program folder (the main data module's MailLog). Returns 1 when the message
// was handed to the server, 0 when the recipients hold no "@" and nothing was
// sent. serverReply, when given, receives the server's reply that accepted
// the message. Throws ESmtpError when connecting, authenticating or sending fails.
int SendMail(const QString &senderName, const QString &senderAddress, const QString &recipients,
             bool showWindow, const QString &password, const QString &userName, bool authenticate,
             bool sendAtOnce, const QStringList &copyList, const QStringList &attachments,
             const QStringList &body, const QString &smtpHost, const QString &subject, bool mailLog,
             QString *serverReply = nullptr);
