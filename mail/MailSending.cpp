/*
 * Provides the mail window that sends one HTML message over SMTP, and SendMail, which fills that
 * window and drives it without user input. SendMail copies its arguments into the dialog's public
 * fields, seeds the body, shows the window if asked, and then calls SendIndyButtonClick directly.
 * SendIndyButtonClick builds an SmtpClient and an SmtpMessage from those fields and sends the
 * message. While the send blocks the thread, the client's status and progress callbacks come back
 * through iSMTPStatus and iSMTPProgress. These update the status bar and progress bar and pump
 * events so the window repaints. The Send button runs the same send interactively and shows an
 * EError's message in a dialog.
 */
#include "mail/MailSending.h"

#include "base/ProgramFolder.h"
#include "dialogs/MessageDialog.h"
#include "mail/SmtpClient.h"
#include "mail/SmtpMessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

TMailSending::TMailSending(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
    // The handler catches EError, so a failed send shows its message instead of leaving the slot
    // with an exception. A send that throws has already re-enabled the button by the time the
    // exception gets here.
    connect(ui.SendButton, &QPushButton::clicked, this, [this] {
        try {
            SendIndyButtonClick();
        } catch (const EError &e) {
            ShowError(e.message());
        }
    });
    // BitBtn1 only rejects the dialog, and setupUi hides it.
    connect(ui.BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void TMailSending::setBody(const QStringList &lines)
{
    // Keeping the lines in m_body lets body() hand them back exactly as given. The memo only shows
    // them.
    m_body = lines;
    ui.Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    // Clearing the modified flag after filling the memo marks it as untouched. body() uses this
    // flag to choose between m_body and the memo's text.
    ui.Memo1->document()->setModified(false);
}

QStringList TMailSending::body() const
{
    // The memo's own text would turn no-break spaces into spaces.
    if (!ui.Memo1->document()->isModified())
        return m_body;
    // After a user edit, the memo's text is split on '\n', so an edited body "a\nb" gives two
    // lines.
    return ui.Memo1->toPlainText().split(QLatin1Char('\n'));
}

bool TMailSending::SendIndyButtonClick()
{
    // The folder is there for the log even while the log is off.
    QDir().mkpath(ProgramFolder::file(QStringLiteral("Log")));

    // A new client is made on each call, so the host, login, log file and handlers always come
    // from the current field values.
    SmtpClient client;
    client.setHost(SmtpHost);
    if (Authenticate)
        client.setLogin(UserName, Password);
    if (MailLog)
        client.setLogFile(ProgramFolder::file(QStringLiteral("Log/Mail.log")));
    client.setStatusHandler([this](const QString &text) { iSMTPStatus(text); });
    client.setProgressHandler([this](qint64 sent, qint64 total) { iSMTPProgress(sent, total); });

    SmtpMessage message;
    message.senderName = SenderName;
    message.senderAddress = SenderAddress;
    message.recipients = Recipients;
    message.copyList = CopyList;
    message.attachments = Attachments;
    message.body = body();
    message.subject = Subject;

    // The button is disabled while processEvents runs in the handlers, so no second click can
    // start another send. It is re-enabled on both the success path and the exception path.
    ui.SendButton->setEnabled(false);
    bool sent = false;
    if (message.hasRecipients()) {
        try {
            client.send(message);
            // ServerReply is written only after a send that succeeded. With no recipients, it
            // keeps its previous value.
            ServerReply = client.acceptance();
        } catch (...) {
            ui.SendButton->setEnabled(true);
            throw;
        }
        ui.SendButton->setEnabled(true);
        setResult(QDialog::Accepted);
        sent = true;
    }
    if (CloseAfterSending)
        close();
    return sent;
}

void TMailSending::iSMTPStatus(const QString &text)
{
    ui.StatusBar1->showMessage(text);
    // Pumping events here lets the status text paint while the client still holds the thread.
    QCoreApplication::processEvents();
}

void TMailSending::iSMTPProgress(qint64 sent, qint64 total)
{
    // A total of 0 means the size is not known yet, and the guard avoids dividing by it. For
    // example, 512 sent of 2048 gives 25.
    if (total > 0)
        ui.ProgressBar1->setValue(int(sent * 100 / total));
    QCoreApplication::processEvents();
}

int SendMail(const QString &senderName, const QString &senderAddress, const QString &recipients,
             bool showWindow, const QString &password, const QString &userName, bool authenticate,
             bool sendAtOnce, const QStringList &copyList, const QStringList &attachments,
             const QStringList &body, const QString &smtpHost, const QString &subject, bool mailLog,
             QString *serverReply)
{
    // The window lives on the stack and is destroyed when SendMail returns.
    TMailSending window;
    window.SenderName = senderName;
    window.SenderAddress = senderAddress;
    window.Recipients = recipients;
    window.Password = password;
    window.UserName = userName;
    window.Authenticate = authenticate;
    window.CloseAfterSending = sendAtOnce;
    window.CopyList = copyList;
    window.Attachments = attachments;
    window.SmtpHost = smtpHost;
    window.Subject = subject;
    window.MailLog = mailLog;
    window.setBody(body);
    // Showing the window and pumping events once paints it before the blocking send starts.
    if (showWindow) {
        window.show();
        QCoreApplication::processEvents();
    }
    // An exception from the send passes straight to the caller, and serverReply is then left
    // unwritten.
    const int sent = window.SendIndyButtonClick() ? 1 : 0;
    if (serverReply)
        *serverReply = window.ServerReply;
    return sent;
}
