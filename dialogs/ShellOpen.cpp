/*
 * Sends a desktop "open" request down one of three routes: the handler installed by setHandler if
 * one is set, else a line on standard error in a run without a display, else Qt's desktop
 * services.
 */
#include "dialogs/ShellOpen.h"

#include "dialogs/DialogHook.h"

#include <QDesktopServices>
#include <QUrl>

#include <cstdio>

namespace ShellOpen {
namespace {
Handler &handler()
{
    static Handler h;
    return h;
}
} // namespace

bool open(const QString &path)
{
    if (handler())
        return handler()(path);
    if (DialogHook::isUnattended()) {
        const QByteArray line = (QStringLiteral("Odpri: ") + path).toUtf8();
        std::fprintf(stderr, "%s\n", line.constData());
        std::fflush(stderr);
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setHandler(Handler h)
{
    handler() = std::move(h);
}

void clearHandler()
{
    handler() = nullptr;
}

} // namespace ShellOpen
