/*
 * Passes a prepared message to an outside mail program instead of sending it. SendMapiMail builds
 * a MapiMessage from its arguments. It then calls the hand-over installed with setHandOver, or,
 * when none is installed, the desktop hand-over. The desktop hand-over starts the mail program
 * with command-line options built from the message. Attachments are copied into a new folder under
 * Temp/Mail so the program can still read them after the caller deletes its own file. Folders
 * older than a day are removed at a later hand-over. The program runs on after the call returns,
 * so a failure that happens after it starts is reported later from the process's signals, through
 * the same error dialog.
 */
#include "mail/MapiMail.h"

#include "base/ProgramFolder.h"
#include "dialogs/DialogHook.h"
#include "dialogs/MessageDialog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace MapiMail {

namespace {
HandOver &installed()
{
    // This function-local static is created on first use and starts empty. setHandOver and
    // clearHandOver replace it.
    static HandOver handOver;
    return handOver;
}

MapiRecipient recipient(const QString &address, const QString &name)
{
    // The address gets an "SMTP:" prefix, which RecipientText strips again. The display name falls
    // back to the address.
    return MapiRecipient{name.isEmpty() ? address : name, QStringLiteral("SMTP:") + address};
}

QString withoutControls(const QString &text)
{
    QString clean;
    for (const QChar c : text)
        clean += c.category() == QChar::Other_Control ? QLatin1Char(' ') : c;
    return clean.simplified();
}

// Beside the attachment, under a name no export file has.
const char ErrorOutputName[] = ".mail-stderr";

// The mail program has long read its file by then.
constexpr qint64 HandOverLifetimeSeconds = 24 * 60 * 60;
} // namespace

MapiMessage Build(const QString &subject, const QString &body, const QString &attachment,
                  const QString &recipientAddress, const QString &recipientName, const QString &senderAddress,
                  const QString &senderName)
{
    MapiMessage m;
    m.subject = subject;
    m.body = body;
    // Each part is added only when its text is non-empty, so an empty attachment or recipient adds
    // nothing to the lists.
    if (!senderAddress.isEmpty()) {
        m.hasOriginator = true;
        m.originator = recipient(senderAddress, senderName);
    }
    if (!recipientAddress.isEmpty())
        m.recipients << recipient(recipientAddress, recipientName);
    if (!attachment.isEmpty())
        m.attachments << attachment;
    return m;
}

void setHandOver(HandOver handOver)
{
    installed() = std::move(handOver);
}

void clearHandOver()
{
    // With the hand-over cleared, SendMapiMail goes back to the desktop hand-over.
    installed() = nullptr;
}

QString RecipientText(const MapiRecipient &recipient)
{
    QString address = recipient.address;
    // The prefix match ignores case. The 5 is the length of "SMTP:".
    if (address.startsWith(QLatin1String("SMTP:"), Qt::CaseInsensitive))
        address = address.mid(5);
    address = withoutControls(address);
    const QString name = withoutControls(recipient.name);
    // With no name, or a name equal to the address, only the bare address is used.
    if (name.isEmpty() || name == address)
        return address;
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    bool quote = false;
    for (const QChar c : name)
        quote = quote || specials.contains(c);
    if (!quote)
        return name + QStringLiteral(" <") + address + QLatin1Char('>');
    QString quoted = name;
    // Backslashes are doubled before quotes are escaped, so the backslashes added for the quotes
    // are not doubled again.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + quoted + QStringLiteral("\" <") + address + QLatin1Char('>');
}

QStringList DesktopArguments(const MapiMessage &message)
{
    // --utf8 first: it applies to the options after it. Every value goes
    // behind an option, so that none is read as an option or a raw mailto
    // address of its own (which could name further attachments).
    QStringList arguments{QStringLiteral("--utf8")};
    if (!message.subject.isEmpty())
        arguments << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty())
        arguments << QStringLiteral("--body") << message.body;
    for (const QString &file : message.attachments)
        arguments << QStringLiteral("--attach") << file;
    for (const MapiRecipient &r : message.recipients)
        arguments << QStringLiteral("--to") << RecipientText(r);
    return arguments;
}

QString ReasonLine(const QByteArray &errorOutput, const QString &program)
{
    // Lines that begin with the program's own file name and a colon are preferred as the reason.
    // Otherwise the last non-blank line is used, and empty output gives an empty string.
    const QString prefix = QFileInfo(program).fileName() + QLatin1Char(':');
    QString last, own;
    for (const QString &line : QString::fromLocal8Bit(errorOutput).split(QLatin1Char('\n'))) {
        const QString text = line.trimmed();
        if (text.isEmpty())
            continue;
        last = text;
        if (text.startsWith(prefix))
            own = text;
    }
    return own.isEmpty() ? last : own;
}

void ShowFailure(int result, const QString &systemText)
{
    MessageDialog(QStringLiteral("Error sending mail (%1).\r\n%2").arg(result).arg(systemText),
                  MsgKind::Error, MsgButton::OK);
}

QString HandOverFolder()
{
    return ProgramFolder::file(QStringLiteral("Temp/Mail/"));
}

void RemoveOldHandOvers()
{
    // The cut-off is 24 hours before now. A folder last modified before that is removed with
    // everything in it.
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-HandOverLifetimeSeconds);
    const QFileInfoList folders =
        QDir(HandOverFolder()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &folder : folders)
        if (folder.lastModified() < limit)
            QDir(folder.absoluteFilePath()).removeRecursively();
}

int StartHandOver(const MapiMessage &message, QString &systemText, const QString &program)
{
    // findExecutable searches the PATH. If nothing is found, no folder is made and no process is
    // started.
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty()) {
        systemText = QStringLiteral("Poštnega programa %1 ni mogoče najti.").arg(program);
        return -1;
    }
    // Old folders are cleaned before the new one is created, so this call never removes its own
    // folder.
    RemoveOldHandOvers();
    QDir().mkpath(HandOverFolder());
    // The caller removes its export file as soon as we return; the mail
    // program gets a copy of its own, which outlives this call.
    QTemporaryDir folder(HandOverFolder() + QStringLiteral("XXXXXX"));
    if (!folder.isValid()) {
        systemText =
            QStringLiteral("Ne morem pripraviti mape %1: %2").arg(HandOverFolder(), folder.errorString());
        return -1;
    }
    MapiMessage handed = message;
    for (QString &file : handed.attachments) {
        // Each copy keeps the attachment's file name inside the new folder.
        const QString copy = folder.filePath(QFileInfo(file).fileName());
        QFile source(file);
        if (!source.copy(copy)) {
            systemText = QStringLiteral("Ne morem kopirati priponke %1: %2").arg(file, source.errorString());
            // Returning here, with auto-remove still on, makes QTemporaryDir delete the folder and
            // any copies already made.
            return -1;
        }
        file = copy;
    }
    // Only after every copy has succeeded does the folder outlive this function.
    folder.setAutoRemove(false);

    // The process is parented to the application object so it outlives this call. Each way it can
    // end calls deleteLater.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(executable);
    process->setArguments(DesktopArguments(handed));
    // No pipes: a mail program that outlives this one must not write into a
    // closed pipe.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    const QString errorFile = folder.filePath(QLatin1String(ErrorOutputName));
    process->setStandardErrorFile(errorFile);
    // The reason lambda captures by value because it runs from the finished signal, after this
    // function has returned.
    const auto reason = [errorFile, executable](const QString &fallback) {
        QFile f(errorFile);
        const QString line = f.open(QIODevice::ReadOnly) ? ReasonLine(f.readAll(), executable) : QString();
        return line.isEmpty() ? fallback : line;
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        // Crashes and other errors also emit finished, and that handler reports them. Only a
        // failure to start is handled here.
        if (error != QProcess::FailedToStart)
            return; // the end is reported by finished()
        ShowFailure(-1, process->errorString());
        process->deleteLater();
    });
    QObject::connect(
        process, &QProcess::finished, process, [process, reason](int exitCode, QProcess::ExitStatus status) {
            // A crash is shown as -1. A normal exit with a non-zero code is shown with that code,
            // and exit code 0 shows nothing.
            if (status != QProcess::NormalExit)
                ShowFailure(-1, reason(QStringLiteral("Poštni program se je nepričakovano končal.")));
            else if (exitCode != 0)
                ShowFailure(exitCode, reason(QStringLiteral("Poštni program ni sporočil razloga.")));
            process->deleteLater();
        });
    process->start();
    // 0 means only that the start was requested. Later failures never reach the return value.
    return 0;
}

int DesktopHandOver(const MapiMessage &message, QString &systemText)
{
    // A run without a display has nobody to finish the message.
    if (DialogHook::isUnattended()) {
        systemText = QStringLiteral("Poštni program brez zaslona ni na voljo.");
        return -1;
    }
    return StartHandOver(message, systemText);
}

} // namespace MapiMail

int SendMapiMail(const QString &subject, const QString &body, const QString &attachment,
                 const QString &recipientAddress, const QString &recipientName, const QString &senderAddress,
                 const QString &senderName)
{
    const MapiMessage message = MapiMail::Build(subject, body, attachment, recipientAddress, recipientName,
                                                senderAddress, senderName);
    QString systemText;
    // An empty std::function tests false, which selects the desktop hand-over.
    const MapiMail::HandOver &handOver = MapiMail::installed();
    const int result =
        handOver ? handOver(message, systemText) : MapiMail::DesktopHandOver(message, systemText);
    // A non-zero result opens the error dialog here. A failure after the process has started is
    // shown by its own signal handlers.
    if (result != 0)
        MapiMail::ShowFailure(result, systemText);
    return result;
}
