/*
 * Holds the button table, the rules built on it, and the functions that show boxes. Each button
 * kind maps to an object name, a Slovenian caption with its mnemonic, and a result; the table's
 * order is the left-to-right order of buttons in a box. MessageDialog and InputQuery first offer
 * the request to DialogHook and open a window only when it returns nothing. ShowError, ShowInfo,
 * AskYesNo and InputBox are thin wrappers over them. The application title set here is the caption
 * of Custom boxes.
 */
#include "dialogs/MessageDialog.h"

#include "dialogs/DialogHook.h"
#include "dialogs/InputQueryWindow.h"
#include "dialogs/MessageBoxWindow.h"

#include <QApplication>
#include <QGuiApplication>

namespace {

// One row per button kind. name is the object name that tests look up; caption is the visible text
// with its mnemonic.
struct ButtonInfo
{
    MsgButton button;
    const char *name;
    const char *caption;
    MsgResult result;
};

// Left-to-right order of the buttons in a box.
const ButtonInfo buttonTable[] = {
    {MsgButton::Yes, "Yes", "&Da", MsgResult::Yes},
    {MsgButton::No, "No", "&Ne", MsgResult::No},
    {MsgButton::OK, "OK", "&V redu", MsgResult::OK},
    {MsgButton::Cancel, "Cancel", "&Prekliči", MsgResult::Cancel},
    {MsgButton::Abort, "Abort", "P&rekini", MsgResult::Abort},
    {MsgButton::Retry, "Retry", "P&onovi", MsgResult::Retry},
    {MsgButton::Ignore, "Ignore", "Pr&ezri", MsgResult::Ignore},
    {MsgButton::All, "All", "&Vse", MsgResult::All},
    {MsgButton::Help, "Help", "Po&moč", MsgResult::None},
};

// A linear search over the nine rows. A value without a row reaches Q_UNREACHABLE.
const ButtonInfo &infoOf(MsgButton button)
{
    for (const ButtonInfo &info : buttonTable) {
        if (info.button == button)
            return info;
    }
    Q_UNREACHABLE();
}

// Returns the first candidate in the order listed, so priority comes from the list and not from
// the flags.
std::optional<MsgButton> firstPresent(MsgButtons buttons, std::initializer_list<MsgButton> candidates)
{
    for (MsgButton candidate : candidates) {
        if (buttons.testFlag(candidate))
            return candidate;
    }
    return std::nullopt;
}

} // namespace

namespace Msg {

QString caption(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning:
        return QStringLiteral("Opozorilo");
    case MsgKind::Error:
        return QStringLiteral("Napaka");
    case MsgKind::Information:
        return QStringLiteral("Informacija");
    case MsgKind::Confirmation:
        return QStringLiteral("Potrditev");
    case MsgKind::Custom:
        break;
    }
    // Custom boxes use the application title as their caption.
    return applicationTitle();
}

namespace {
QString &title()
{
    static QString text;
    return text;
}
} // namespace

void setApplicationTitle(const QString &text)
{
    title() = text;
}

QString applicationTitle()
{
    // While no title has been set, the QGuiApplication display name is used.
    return title().isEmpty() ? QGuiApplication::applicationDisplayName() : title();
}

QString buttonName(MsgButton button)
{
    return QString::fromLatin1(infoOf(button).name);
}

QString buttonCaption(MsgButton button)
{
    return QString::fromUtf8(infoOf(button).caption);
}

MsgResult resultOf(MsgButton button)
{
    return infoOf(button).result;
}

// Help maps to None in the table, so None has to be caught first; otherwise the loop would return
// Help for None.
std::optional<MsgButton> buttonOf(MsgResult result)
{
    if (result == MsgResult::None)
        return std::nullopt;
    for (const ButtonInfo &info : buttonTable) {
        if (info.result == result)
            return info.button;
    }
    return std::nullopt;
}

QList<MsgButton> orderedButtons(MsgButtons buttons)
{
    QList<MsgButton> ordered;
    for (const ButtonInfo &info : buttonTable) {
        if (buttons.testFlag(info.button))
            ordered.append(info.button);
    }
    return ordered;
}

// e.g. Yes|No|Cancel gives Yes, OK|Cancel gives OK, and Abort|Retry|Ignore gives Retry.
std::optional<MsgButton> defaultButton(MsgButtons buttons)
{
    return firstPresent(buttons, {MsgButton::OK, MsgButton::Yes, MsgButton::Retry});
}

// e.g. Yes|No|Cancel gives Cancel, Yes|No gives No, and OK alone gives OK. Abort|Retry|Ignore has
// no escape button.
std::optional<MsgButton> escapeButton(MsgButtons buttons)
{
    return firstPresent(buttons, {MsgButton::Cancel, MsgButton::No, MsgButton::OK});
}

// Closing the window answers as the escape button would. A box without one, such as
// Abort|Retry|Ignore, answers Cancel.
MsgResult closeResult(MsgButtons buttons)
{
    const std::optional<MsgButton> escape = escapeButton(buttons);
    return escape ? resultOf(*escape) : MsgResult::Cancel;
}

// The default button comes first, then the close result: Abort|Retry|Ignore answers Retry and Help
// alone answers Cancel.
MsgResult unattendedAnswer(MsgButtons buttons)
{
    const std::optional<MsgButton> def = defaultButton(buttons);
    return def ? resultOf(*def) : closeResult(buttons);
}

} // namespace Msg

MsgResult MessageDialog(const QString &text, MsgKind kind, MsgButtons buttons, int helpContext, int left,
                        int top)
{
    const DialogRequest request{Msg::caption(kind), text, kind, buttons, nullptr};
    if (const std::optional<MsgResult> answer = DialogHook::answer(request))
        return *answer;

    // The box is parented to the active window, if there is one. exec() blocks until a button
    // press or a close sets the answer.
    MessageBoxWindow window(text, kind, buttons, helpContext, left, top, QApplication::activeWindow());
    window.exec();
    return window.answer();
}

void ShowError(const QString &text)
{
    MessageDialog(text, MsgKind::Error, MsgButton::OK);
}

void ShowInfo(const QString &text)
{
    MessageDialog(text, MsgKind::Information, MsgButton::OK);
}

MsgResult AskYesNo(const QString &text)
{
    return MessageDialog(text, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No);
}

bool InputQuery(const QString &caption, const QString &prompt, QString &value)
{
    // The answerer types into a copy so a cancelled answer leaves value alone.
    QString typed = value;
    const DialogRequest request{caption, prompt, MsgKind::Custom, MsgButton::OK | MsgButton::Cancel, &typed};
    if (const std::optional<MsgResult> answer = DialogHook::answer(request)) {
        // Only OK accepts; Cancel or any other result leaves value unchanged.
        if (*answer != MsgResult::OK)
            return false;
        value = typed;
        return true;
    }

    // The real window starts from value itself, which is replaced only when the box is accepted.
    InputQueryWindow window(caption, prompt, value, QApplication::activeWindow());
    if (window.exec() != QDialog::Accepted)
        return false;
    value = window.value();
    return true;
}

QString InputBox(const QString &caption, const QString &prompt, const QString &defaultValue)
{
    QString value = defaultValue;
    // A cancelled box gives defaultValue; an accepted one gives the typed text, even when it is
    // empty.
    return InputQuery(caption, prompt, value) ? value : defaultValue;
}
