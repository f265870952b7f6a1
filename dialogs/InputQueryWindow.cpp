/*
 * Builds the one-line entry box: a plain-text prompt, a line edit preloaded with the value and
 * fully selected, and OK and Cancel buttons named like the message box's. InputQueryLayout places
 * them all, using the dialog's own font. OK accepts and Cancel rejects; the caller reads value()
 * after exec() returns.
 */
#include "dialogs/InputQueryWindow.h"

#include "dialogs/DialogUnits.h"
#include "dialogs/InputQueryLayout.h"
#include "dialogs/MessageDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

InputQueryWindow::InputQueryWindow(const QString &caption, const QString &prompt, const QString &value,
                                   QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(caption);

    auto *promptLabel = new QLabel(prompt, this);
    promptLabel->setObjectName(QStringLiteral("Prompt"));
    // Plain text, so markup characters in a prompt show as written.
    promptLabel->setTextFormat(Qt::PlainText);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Value"));
    m_edit->setMaxLength(MaxLength);
    m_edit->setText(value);
    m_edit->selectAll();
    // The buddy lets an & mnemonic in the prompt move focus to the field.
    promptLabel->setBuddy(m_edit);

    auto *ok = new QPushButton(Msg::buttonCaption(MsgButton::OK), this);
    ok->setObjectName(Msg::buttonName(MsgButton::OK));
    // As the default button, OK accepts the box when Enter is pressed in the field.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // QDialog already rejects on Escape, which is what Cancel answers.
    auto *cancel = new QPushButton(Msg::buttonCaption(MsgButton::Cancel), this);
    cancel->setObjectName(Msg::buttonName(MsgButton::Cancel));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const QScreen *screen = this->screen();
    // A window not yet on any screen gets an empty rectangle, so the layout can still be computed.
    const QRect screenRect = screen ? screen->geometry() : QRect();
    const InputQueryLayout layout = InputQueryLayout::compute(
        DialogUnits::fromFont(font()), promptLabel->sizeHint(), m_edit->sizeHint().height(), screenRect);
    promptLabel->setGeometry(layout.promptRect);
    m_edit->setGeometry(layout.editRect);
    ok->setGeometry(layout.okRect);
    cancel->setGeometry(layout.cancelRect);
    // The fixed size matches the fixed-size window hint, so the box cannot be resized.
    setFixedSize(layout.clientSize);
    move(layout.position);
    // Focus is set last, once all widgets exist, so typing goes to the field.
    m_edit->setFocus();
}

QString InputQueryWindow::value() const
{
    return m_edit->text();
}
