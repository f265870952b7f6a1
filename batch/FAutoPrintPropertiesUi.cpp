/*
 * Builds the auto-print settings window in code: a tab widget with three pages, each laid out on a
 * grid filled top to bottom, and a Shrani button below. Helpers in the anonymous namespace name
 * each widget, put a caption and its control (with an optional browse button) on the next grid
 * row, and create the grids with shared margins and column sizes. After the first two pages are
 * filled, the widest caption on either page sets the caption column of both, so their controls
 * line up. The outer layout fixes the window to the size of its contents.
 */
#include "batch/FAutoPrintPropertiesUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Sets objectName from the Latin-1 name and hands the widget back, so creating, naming and
// assigning fit in one expression.
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A row of a tab: the caption, then the control across the rest of the row,
// or the control with its "..." button.
QLabel *addRow(QGridLayout *grid, const char *labelName, const QString &caption, QWidget *control,
               QWidget *button = nullptr)
{
    // The caption goes on the row after those already in the grid, so rows appear in the order of
    // the calls.
    const int row = grid->rowCount();
    auto *label = named(new QLabel(caption, grid->parentWidget()), labelName);
    // The buddy ties the caption to its control, so keyboard focus through the label goes to the
    // control.
    label->setBuddy(control);
    grid->addWidget(label, row, 0);
    if (button) {
        grid->addWidget(control, row, 1);
        grid->addWidget(button, row, 2);
    } else {
        // Without a button the control spans columns 1 and 2, so its right edge lines up with the
        // browse buttons on other rows.
        grid->addWidget(control, row, 1, 1, 2);
    }
    return label;
}

void addCheck(QGridLayout *grid, QCheckBox *box)
{
    // The check box starts in column 1 and spans two columns, so it lines up with the controls and
    // leaves the caption column empty; the caption-width loop in setupUi skips such rows for that
    // reason.
    grid->addWidget(box, grid->rowCount(), 1, 1, 2);
}

QToolButton *browseButton(QWidget *parent, const char *name)
{
    auto *b = named(new QToolButton(parent), name);
    b->setText(QStringLiteral("..."));
    return b;
}

QGridLayout *tabGrid(QWidget *tab)
{
    // Because the tab is given as its parent, the grid becomes that page's layout.
    auto *grid = new QGridLayout(tab);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // Only the control column stretches, and it is at least 280 px wide; the captions and browse
    // buttons keep their hinted widths.
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 280);
    return grid;
}
} // namespace

void FAutoPrintPropertiesUi::setupUi(QDialog *window)
{
    window->setObjectName(QStringLiteral("FAutoPrintProperties"));
    // A fixed border: the window takes the size of its contents.
    window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto *outer = new QVBoxLayout(window);
    // SetFixedSize pins the window to the layout's size hint, so the user cannot resize it and it
    // follows any change in its contents.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(6);

    PageControl = named(new QTabWidget(window), "PageControl");
    outer->addWidget(PageControl);

    // Pages are created without a parent; addTab reparents them into the tab widget.
    tsSplosne = named(new QWidget, "tsSplosne");
    PageControl->addTab(tsSplosne, QStringLiteral("Splošne"));
    QGridLayout *general = tabGrid(tsSplosne);
    CBPrinter = named(new QComboBox(tsSplosne), "CBPrinter");
    // A printer that is not installed here may still be named.
    CBPrinter->setEditable(true);
    // NoInsert keeps typed names out of the list, while currentText still returns them, so the
    // saved value is whatever was typed.
    CBPrinter->setInsertPolicy(QComboBox::NoInsert);
    LabelCBPrinter = addRow(general, "LabelCBPrinter", QStringLiteral("PDF tiskalnik"), CBPrinter);
    PDFFile = named(new QLineEdit(tsSplosne), "PDFFile");
    btnSavePdf = browseButton(tsSplosne, "btnSavePdf");
    LabelPDFFile = addRow(general, "LabelPDFFile", QStringLiteral("PDF datoteka"), PDFFile, btnSavePdf);
    CBDirectExport = named(new QCheckBox(QStringLiteral("Direct export"), tsSplosne), "CBDirectExport");
    addCheck(general, CBDirectExport);
    smtp = named(new QLineEdit(tsSplosne), "smtp");
    Labelsmtp = addRow(general, "Labelsmtp", QStringLiteral("Email strežnik"), smtp);
    title = named(new QLineEdit(tsSplosne), "title");
    Labeltitle = addRow(general, "Labeltitle", QStringLiteral("Prikazni naziv"), title);
    email = named(new QLineEdit(tsSplosne), "email");
    Labelemail = addRow(general, "Labelemail", QStringLiteral("Povratni email naslov"), email);
    copyemail = named(new QLineEdit(tsSplosne), "copyemail");
    Labelcopyemail = addRow(general, "Labelcopyemail", QStringLiteral("Pošlji kopijo na email"), copyemail);
    avtorizacija =
        named(new QCheckBox(QStringLiteral("Avtorizacija pri pošiljanju"), tsSplosne), "avtorizacija");
    addCheck(general, avtorizacija);
    email_username = named(new QLineEdit(tsSplosne), "email_username");
    Labelemail_username = addRow(general, "Labelemail_username", QStringLiteral("Upor. ime"), email_username);
    email_password = named(new QLineEdit(tsSplosne), "email_password");
    // Typed characters are masked; the text itself is saved as entered.
    email_password->setEchoMode(QLineEdit::Password);
    Labelemail_password = addRow(general, "Labelemail_password", QStringLiteral("Geslo"), email_password);
    CBZunanjiSistemTiskanja =
        named(new QCheckBox(QStringLiteral("Zunanji sistem tiskanja"), tsSplosne), "CBZunanjiSistemTiskanja");
    addCheck(general, CBZunanjiSistemTiskanja);
    // An empty stretching row after the last one takes the spare height, keeping the rows packed
    // at the top of a page that is taller than its contents.
    general->setRowStretch(general->rowCount(), 1);

    tsExternal = named(new QWidget, "tsExternal");
    PageControl->addTab(tsExternal, QStringLiteral("Zunanji sistem"));
    QGridLayout *external = tabGrid(tsExternal);
    CBVRSTA_ZUNANJI = named(new QComboBox(tsExternal), "CBVRSTA_ZUNANJI");
    CBVRSTA_ZUNANJI->addItem(QStringLiteral("XEROX"));
    // Editable so that the kind can be cleared again, which removes its row.
    CBVRSTA_ZUNANJI->setEditable(true);
    CBVRSTA_ZUNANJI->setInsertPolicy(QComboBox::NoInsert);
    LabelCBVRSTA_ZUNANJI =
        addRow(external, "LabelCBVRSTA_ZUNANJI", QStringLiteral("Vrsta sistema"), CBVRSTA_ZUNANJI);
    EIZVOZNA_DATOTEKA = named(new QLineEdit(tsExternal), "EIZVOZNA_DATOTEKA");
    SpeedButton2 = browseButton(tsExternal, "SpeedButton2");
    LabelEIZVOZNA_DATOTEKA = addRow(external, "LabelEIZVOZNA_DATOTEKA", QStringLiteral("Izvozna datoteka"),
                                    EIZVOZNA_DATOTEKA, SpeedButton2);
    external->setRowStretch(external->rowCount(), 1);

    tsSporocanje = named(new QWidget, "tsSporocanje");
    PageControl->addTab(tsSporocanje, QStringLiteral("Sporočanje"));
    QGridLayout *report = tabGrid(tsSporocanje);
    CBporocilo_sendemail = named(new QCheckBox(QStringLiteral("Pošlji poročilo na email"), tsSporocanje),
                                 "CBporocilo_sendemail");
    // This page has no caption column: its two widgets span all three columns at fixed rows 0 and
    // 1, and row 2 stretches.
    report->addWidget(CBporocilo_sendemail, 0, 0, 1, 3);
    // The recipient has no caption of its own: it is the address the box above speaks of.
    porocilo_email = named(new QLineEdit(tsSporocanje), "porocilo_email");
    report->addWidget(porocilo_email, 1, 0, 1, 3);
    report->setRowStretch(2, 1);

    // The controls of the first two tabs start at the same place.
    int labelWidth = 0;
    // Only column 0 of the first two pages is measured. Check box rows and the stretch row have no
    // item there and are skipped. Without this, each grid would size column 0 to its own widest
    // caption.
    for (const QGridLayout *grid : {general, external})
        for (int row = 0; row < grid->rowCount(); ++row)
            if (const QLayoutItem *item = grid->itemAtPosition(row, 0))
                labelWidth = qMax(labelWidth, item->widget()->sizeHint().width());
    // The same minimum on both pages makes their control columns start at the same x.
    general->setColumnMinimumWidth(0, labelWidth);
    external->setColumnMinimumWidth(0, labelWidth);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    SpeedButton1 = named(new QPushButton(QStringLiteral("Shrani"), window), "SpeedButton1");
    // As the default button it is pressed by Enter in the dialog when the focused control does not
    // take the key itself.
    SpeedButton1->setDefault(true);
    buttons->addWidget(SpeedButton1);
    outer->addLayout(buttons);
}
