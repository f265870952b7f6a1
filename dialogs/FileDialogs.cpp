/*
 * Wraps the save and open dialogs so they pass through the dialog hook first. When the hook
 * answers, its value becomes the result and no window opens; that value is the suggested name or
 * whatever an answerer typed into it. Otherwise a modal QFileDialog runs and its first selected
 * file is returned. Both paths return an empty string on Cancel.
 */
#include "dialogs/FileDialogs.h"

#include "dialogs/DialogHook.h"

#include <QFileDialog>
#include <QFileInfo>

QString SaveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                     const QString &filters, const QString &defaultSuffix, bool confirmOverwrite)
{
    QString chosen = suggested;
    // The prompt text only names the box in the hook's record and standard-error line. The
    // answerer may overwrite chosen through the pointer.
    const DialogRequest request{caption, QStringLiteral("Shrani kot"), MsgKind::Custom,
                                MsgButton::OK | MsgButton::Cancel, &chosen};
    if (const std::optional<MsgResult> answered = DialogHook::answer(request)) {
        // An empty name counts as Cancel, so no suffix is ever added to nothing. With suffix
        // "csv", "report" becomes "report.csv" while "report.txt" stays as it is.
        if (*answered == MsgResult::Cancel || chosen.isEmpty())
            return QString();
        // What the dialog itself does with a name typed without an extension.
        if (!defaultSuffix.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
            chosen += QLatin1Char('.') + defaultSuffix;
        return chosen;
    }
    QFileDialog dialog(parent, caption, suggested, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The Qt option is the negative one, so it is set to the opposite of confirmOverwrite.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

QString OpenFileName(QWidget *parent, const QString &caption, const QString &suggested,
                     const QString &filters, const QString &defaultSuffix)
{
    QString chosen = suggested;
    const DialogRequest request{caption, QStringLiteral("Odpri"), MsgKind::Custom,
                                MsgButton::OK | MsgButton::Cancel, &chosen};
    if (const std::optional<MsgResult> answered = DialogHook::answer(request))
        return *answered == MsgResult::Cancel ? QString() : chosen;
    QFileDialog dialog(parent, caption, suggested, filters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}
