#include "translation/WindowTranslation.h"

#include "controls/OvoColorForm.h"
#include "translation/OvoPrevod.h"

void InstallWindowTranslation()
{
    // The component lives with its window; with TRANSLATE off it only reads
    // the configuration.
    SetWindowTranslator([](QWidget *window) { new TOvoPrevod(window); });
}
