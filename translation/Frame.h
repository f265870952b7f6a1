#pragma once

#include <QWidget>

// A part of a window that several windows share. The translation walks it
// like a window of its own (its own form record under its object name), not
// as components of the window that holds it.
class TFrame : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};
