/*
 * Builds the mail window's widgets in code. One vertical layout holds a caption, the body memo, a
 * row with the progress bar, a hidden cancel button and the send button, and a status bar, on a
 * dialog fixed at 480×320. Each widget is parented to the dialog and stored in the struct for
 * TMailSending to reach.
 */
#include "mail/MailSendingUi.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

void MailSendingUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("TMailSending"));
    dialog->setWindowTitle(QStringLiteral("Poštar"));
    // A fixed dialog border without border icons: the window closes itself.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint);

    auto *root = new QVBoxLayout(dialog);
    root->setContentsMargins(0, 4, 0, 0);
    root->setSpacing(4);

    Label1 = new QLabel(QStringLiteral("  Dodatno sporočilo :"), dialog);
    Label1->setObjectName(QStringLiteral("Label1"));
    root->addWidget(Label1);

    Memo1 = new QPlainTextEdit(dialog);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Without wrapping, each line in the memo appears as one line of the body that body() will
    // return.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *memoRow = new QHBoxLayout;
    memoRow->setContentsMargins(4, 0, 4, 0);
    memoRow->addWidget(Memo1);
    // A stretch of 1 gives the memo all the height the fixed dialog has left.
    root->addLayout(memoRow, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 0, 4, 0);
    ProgressBar1 = new QProgressBar(dialog);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The range 0–100 matches the percentage that iSMTPProgress computes.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    buttons->addWidget(ProgressBar1, 1);
    BitBtn1 = new QPushButton(QStringLiteral("prekini"), dialog);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // With auto-default off, neither button becomes the dialog's default button when it gets
    // focus, so Enter does not click it.
    BitBtn1->setAutoDefault(false);
    // The button is hidden here, and nothing in this setup shows it again.
    BitBtn1->hide();
    buttons->addWidget(BitBtn1);
    SendButton = new QPushButton(QStringLiteral("&Pošlji"), dialog);
    SendButton->setObjectName(QStringLiteral("SendButton"));
    SendButton->setAutoDefault(false);
    buttons->addWidget(SendButton);
    root->addLayout(buttons);

    // One panel: the client's status text.
    StatusBar1 = new QStatusBar(dialog);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // The size grip is off because the dialog is fixed in size.
    StatusBar1->setSizeGripEnabled(false);
    root->addWidget(StatusBar1);

    // The fixed size goes with the MSWindowsFixedSizeDialogHint border set above.
    dialog->setFixedSize(480, 320);
}
