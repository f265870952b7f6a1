/*
 * Computes the entry box's pixel geometry from dialog units. The client area, the buttons and the
 * prompt's origin are fixed in units; the prompt's size and the edit's height come from the
 * widgets.
 */
#include "dialogs/InputQueryLayout.h"

#include "dialogs/DialogUnits.h"

InputQueryLayout InputQueryLayout::compute(const DialogUnits &units, QSize promptSize, int editHeight,
                                           const QRect &screen)
{
    InputQueryLayout layout;
    layout.clientSize = QSize(units.x(180), units.y(63));
    layout.promptRect = QRect(QPoint(units.x(8), units.y(8)), promptSize);
    // Half a line of air between the prompt and the field it describes.
    layout.editRect =
        QRect(units.x(8), layout.promptRect.bottom() + 1 + units.y(4), units.x(164), editHeight);
    layout.okRect = QRect(units.x(38), units.y(41), units.x(50), units.y(14));
    layout.cancelRect = QRect(units.x(92), units.y(41), units.x(50), units.y(14));
    // Adding screen.topLeft() keeps the box centred on a screen that does not start at the origin.
    layout.position = screen.topLeft() + QPoint((screen.width() - layout.clientSize.width()) / 2,
                                                (screen.height() - layout.clientSize.height()) / 2);
    return layout;
}
