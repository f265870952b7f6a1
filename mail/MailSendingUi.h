#pragma once

class QDialog;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

// Controls and captions of the mail window "Poštar". Every control carries
// its name as objectName, which is what translations and tests find it by.
struct MailSendingUi
{
    QLabel *Label1 = nullptr; // "  Dodatno sporočilo :"
    QPlainTextEdit *Memo1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *SendButton = nullptr;
    QPushButton *BitBtn1 = nullptr; // "prekini", hidden
    QStatusBar *StatusBar1 = nullptr;

    void setupUi(QDialog *dialog);
};
