#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts on a window of type T once the program has shown it modally: the
// action runs inside the window's own event loop, as a user's clicks would.
// A window the action leaves open is closed, so that a failed check cannot
// hang the test. Set this up before the click that opens the window.
template <typename T> void WhenModal(QObject *context, std::function<void(T &)> act, bool *acted = nullptr)
{
    auto *timer = new QTimer(context);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, context, [timer, act, acted] {
        auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(*window);
        if (acted)
            *acted = true;
        if (window->isVisible())
            window->close();
    });
    timer->start();
}
