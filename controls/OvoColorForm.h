#pragma once

#include "controls/ColorScheme.h"

#include <QWidget>
#include <functional>

// The translation engine is of a layer above the windows; the program hands
// it in here, and without it the windows show their own texts.
using WindowTranslator = std::function<void(QWidget *window)>;
void SetWindowTranslator(WindowTranslator translator);
const WindowTranslator &CurrentWindowTranslator();

// The base of the windows that carry the colour scheme and are translated
// (Window: QMainWindow, QDialog, ...). The window calls FinishCreate() at the
// end of its constructor, once its widgets exist.
template <class Window> class TOvoColorForm : public Window
{
public:
    using Window::Window;

protected:
    void FinishCreate()
    {
        // Translated first: the scheme marks the window with Tag 1, which
        // would leave its title untranslated.
        if (const WindowTranslator &translate = CurrentWindowTranslator())
            translate(this);
        ColorScheme::instance().applyOnCreate(this);
    }
};
