/*
 * Builds the fixed-size delivery instruction dialog. It adds a bold, sunken heading for the
 * contract and a two-column grid of captions and controls for report kind, instruction, three
 * email addresses and the active flag. A Shrani and Prekliči row sits at the right. The caption
 * lambda creates each label, ties it to its control and puts it in column 0 of the given row. Only
 * the first email field gets a caption; Email1 and Email2 sit below it in column 1.
 */
#include "batch/PogRptNavDlgUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

constexpr int addressLength = 200; // EMAIL, EMAIL1 and EMAIL2 of RPT_POG
} // namespace

void PogRptNavDlgUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("fPogRptNavDlg"));
    dialog->setWindowTitle(QStringLiteral("Navodilo za pošiljanje reportinga"));
    // These flags give a titled dialog with a system menu and close button but no minimize or
    // maximize button.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto *outer = new QVBoxLayout(dialog);
    // SetFixedSize makes the dialog take its layout's size hint and prevents resizing.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(8);

    LPog = named(new QLabel(dialog), "LPog");
    LPog->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LPog->setMargin(4);
    QFont heading = LPog->font();
    heading.setBold(true);
    LPog->setFont(heading);
    outer->addWidget(LPog);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // Column 1 holds the controls and is at least 320 px wide, taking any extra width.
    grid->setColumnMinimumWidth(1, 320);
    grid->setColumnStretch(1, 1);
    const auto caption = [&](const char *name, const QString &text, QWidget *buddy, int row) {
        auto *label = named(new QLabel(text, dialog), name);
        label->setBuddy(buddy);
        grid->addWidget(label, row, 0);
        return label;
    };

    Idreport = named(new QComboBox(dialog), "Idreport");
    LabelIdreport = caption("LabelIdreport", QStringLiteral("Vrsta izpisa"), Idreport, 0);
    grid->addWidget(Idreport, 0, 1);
    NAVODILO = named(new QComboBox(dialog), "NAVODILO");
    LabelNAVODILO = caption("LabelNAVODILO", QStringLiteral("Navodilo"), NAVODILO, 1);
    grid->addWidget(NAVODILO, 1, 1);
    Email = named(new QLineEdit(dialog), "Email");
    Email1 = named(new QLineEdit(dialog), "Email1");
    Email2 = named(new QLineEdit(dialog), "Email2");
    LabelEmail = caption("LabelEmail", QStringLiteral("Email"), Email, 2);
    // Row trace: Email goes in row 2, Email1 in row 3 and Email2 in row 4, which leaves row at 5
    // for AKT.
    int row = 2;
    for (QLineEdit *edit : {Email, Email1, Email2}) {
        // Each address field accepts at most 200 characters.
        edit->setMaxLength(addressLength);
        grid->addWidget(edit, row++, 1);
    }
    AKT = named(new QCheckBox(QStringLiteral("Aktiven"), dialog), "AKT");
    grid->addWidget(AKT, row, 1);
    outer->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    bShrani = named(new QPushButton(QStringLiteral("Shrani"), dialog), "bShrani");
    bShrani->setDefault(true);
    bPreklici = named(new QPushButton(QStringLiteral("Prekliči"), dialog), "bPreklici");
    // With autoDefault off, Prekliči does not become the default when focused, so Enter keeps
    // triggering Shrani.
    bPreklici->setAutoDefault(false);
    buttons->addWidget(bShrani);
    buttons->addWidget(bPreklici);
    outer->addLayout(buttons);
}
