#pragma once

#include "translation/OvoPrevod.h"

#include <QShowEvent>

// The base of a translated window (Window: QMainWindow, QDialog, ...). The
// window calls Translate() at the end of its constructor, once its widgets
// exist; a window that does not is translated when first shown.
template <class Window> class TTranslatable : public Window
{
public:
    using Window::Window;

    void Translate()
    {
        if (!m_prevod)
            m_prevod = new TOvoPrevod(this);
    }
    TOvoPrevod *OvoPrevod() const { return m_prevod; }

protected:
    void showEvent(QShowEvent *event) override
    {
        Translate();
        Window::showEvent(event);
    }

private:
    TOvoPrevod *m_prevod = nullptr;
};
