#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// The uniform look of the main windows: grey windows, Tahoma fonts, white
// entry fields and grids, entry fields that turn light yellow while focused.
// "NewLook.ini" of the program folder ([OVO] NEWLOOK, USECOLORS) switches it
// for a whole installation. The integer Tag of a widget is its dynamic
// property "tag"; a widget whose window handles its focus itself carries the
// property "onEnter" or "onExit" (true) and keeps that handling.
class ColorScheme
{
public:
    bool NewLook = true;
    bool UseColors = true;
    QFont EntryFont, CaptionFont, GridFont;

    static const QColor WindowColor, EntryColor, FocusedEntryColor, GridColor;

    // The switches of the program folder, read at the first use.
    static const ColorScheme &instance();
    // Reads them again, for a program folder that has moved.
    static void reload();
    static ColorScheme fromFile(const QString &iniFile);

    // Makes Tahoma available when the system has none; false when it is nowhere.
    static bool ensureTahoma();

    // A new window of the scheme's kind: applies it when NEWLOOK is set.
    void applyOnCreate(QWidget *window) const;
    void apply(QWidget *window) const;
    // A part that a window of the scheme builds after its creation (the run
    // window's parameter fields) takes the scheme like the rest of it.
    void applyToPart(QWidget *part) const;

private:
    void colourWindow(QWidget *window) const;
    void walk(QWidget *owner) const;
    void colourControl(QWidget *control) const;
    void setFont(QWidget *control) const;
    void giveFocusHandlers(QWidget *control) const;
};
