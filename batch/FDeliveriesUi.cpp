/*
 * Lays out the delivery ledger dialog in three rows. The top row holds the run combo and its
 * caption, and the failed and uncertain grid takes all extra height. The bottom row holds "Tudi
 * negotove", the resend button, a stretching status label and the close button. The layout is
 * installed directly on the dialog, so setupUi must run once on a dialog that has no layout yet.
 */
#include "batch/FDeliveriesUi.h"

#include "controls/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Sets objectName and returns the pointer unchanged, so creation and naming fit in one expression.
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
} // namespace

void FDeliveriesUi::setupUi(QDialog *window)
{
    window->setObjectName(QStringLiteral("FDeliveries"));
    window->setWindowTitle(QStringLiteral("Evidenca dostave"));
    window->resize(1060, 460);

    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);

    auto *top = new QHBoxLayout;
    LObdelava = named(new QLabel(QStringLiteral("Obdelava"), window), "LObdelava");
    cbObdelava = named(new QComboBox(window), "cbObdelava");
    // The width leaves room for the run caption built from id, start time, kind and state.
    cbObdelava->setMinimumWidth(420);
    LObdelava->setBuddy(cbObdelava);
    top->addWidget(LObdelava);
    top->addWidget(cbObdelava);
    top->addStretch();
    outer->addLayout(top);

    LNeuspesne = named(new QLabel(QStringLiteral("Neuspešne in negotove dostave"), window), "LNeuspesne");
    GridNeuspesne = NewDataGrid(window, QStringLiteral("GridNeuspesne"));
    LNeuspesne->setBuddy(GridNeuspesne);
    outer->addWidget(LNeuspesne);
    // Stretch 1 gives the grid all spare height.
    outer->addWidget(GridNeuspesne, 1);

    auto *bottom = new QHBoxLayout;
    cbNegotove = named(new QCheckBox(QStringLiteral("Tudi negotove"), window), "cbNegotove");
    cbNegotove->setToolTip(QStringLiteral("Pošlji znova tudi e-pošto, ki je bila na poti, ko se je obdelava "
                                          "prekinila; prejemnik jo je morda že dobil."));
    bPonovnoPoslji = named(new QPushButton(QStringLiteral("Ponovno pošlji"), window), "bPonovnoPoslji");
    LStatus = named(new QLabel(window), "LStatus");
    bZapri = named(new QPushButton(QStringLiteral("Zapri"), window), "bZapri");
    bottom->addWidget(cbNegotove);
    bottom->addWidget(bPonovnoPoslji);
    // The stretching status label pushes bZapri to the right edge.
    bottom->addWidget(LStatus, 1);
    bottom->addWidget(bZapri);
    outer->addLayout(bottom);
}
