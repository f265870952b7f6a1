/*
 * Lays out the dispatch preview dialog as a word-wrapped description above the grid, which takes
 * all extra height, and a close button pushed to the right. setupUi installs the layout on the
 * dialog, so it must run once on a dialog without one.
 */
#include "batch/FDispatchPreviewUi.h"

#include "controls/DataGrid.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
} // namespace

void FDispatchPreviewUi::setupUi(QDialog *window)
{
    window->setObjectName(QStringLiteral("FDispatchPreview"));
    window->setWindowTitle(QStringLiteral("Predogled dostave"));
    window->resize(960, 440);

    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);
    LOpis = named(new QLabel(QStringLiteral("Kaj bi vsaka pogodba dobila po posameznih kanalih. "
                                            "Nič se ne pripravi, ne arhivira in ne pošlje."),
                             window),
                  "LOpis");
    LOpis->setWordWrap(true);
    GridDostava = NewDataGrid(window, QStringLiteral("GridDostava"));
    outer->addWidget(LOpis);
    outer->addWidget(GridDostava, 1);

    auto *buttons = new QHBoxLayout;
    bZapri = named(new QPushButton(QStringLiteral("Zapri"), window), "bZapri");
    // As the default button, bZapri is clicked when Enter is pressed in the dialog.
    bZapri->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(bZapri);
    outer->addLayout(buttons);
}
