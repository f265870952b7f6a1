/*
 * Builds the report editor's controls into an FSetupPorocilUi. A tab widget's first page holds the
 * report fields, and each of its three further pages holds a grid with "Nov", "Spremeni" and
 * "Briši" buttons; the dialog's buttons sit below. Helpers give each widget its objectName, and
 * the widgets on the parameter pages get names ending in their kind letter. Only construction and
 * layout happen here; the owning dialog shows or hides the parameter tabs and connects the
 * buttons.
 */
#include "catalogue/FSetupPorocilUi.h"

#include "controls/DataGrid.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

template <typename T> T *named(QWidget *parent, const QString &name)
{
    auto *w = new T(parent);
    w->setObjectName(name);
    return w;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = named<QPushButton>(parent, name);
    b->setText(text);
    // Without auto-default none of these buttons becomes the default when focused, so Enter in a
    // field does not press one.
    b->setAutoDefault(false);
    return b;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, QWidget *buddy)
{
    auto *l = named<QLabel>(parent, name);
    l->setText(text);
    l->setBuddy(buddy);
    return l;
}

FSetupPorocilUi::ParameterTab parameterTab(QTabWidget *tabs, const QString &name, const QString &title,
                                           const QString &kind)
{
    FSetupPorocilUi::ParameterTab tab;
    tab.page = named<QWidget>(tabs, name);
    // Object names end in the kind, for example "GridS", "BNovS" and "BBrisiS" on the columns tab.
    tab.grid = NewDataGrid(tab.page, QStringLiteral("Grid") + kind);
    tab.nov = button(tab.page, QStringLiteral("BNov") + kind, QStringLiteral("&Nov"));
    tab.spremeni = button(tab.page, QStringLiteral("BSpremeni") + kind, QStringLiteral("&Spremeni"));
    tab.brisi = button(tab.page, QStringLiteral("BBrisi") + kind, QStringLiteral("&Briši"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(tab.nov);
    buttons->addWidget(tab.spremeni);
    buttons->addWidget(tab.brisi);
    // The stretch keeps the three buttons at the top of their column.
    buttons->addStretch();
    auto *layout = new QHBoxLayout(tab.page);
    // The grid takes all spare width beside the buttons.
    layout->addWidget(tab.grid, 1);
    layout->addLayout(buttons);
    tabs->addTab(tab.page, title);
    return tab;
}

} // namespace

void FSetupPorocilUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("FSetupPorocil"));
    dialog->setWindowTitle(QStringLiteral("Podatki o poročilu:"));

    PC = named<QTabWidget>(dialog, QStringLiteral("PC"));
    TSPorocilo = named<QWidget>(PC, QStringLiteral("TSPorocilo"));
    EStevilka = named<QLineEdit>(TSPorocilo, QStringLiteral("EStevilka"));
    // Three digits at most; shown with leading zeros once left.
    EStevilka->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), EStevilka));
    // The field is sized to five zero digits plus 12 pixels, which leaves room for the three
    // allowed digits.
    EStevilka->setMaximumWidth(EStevilka->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    Naslov = named<QLineEdit>(TSPorocilo, QStringLiteral("Naslov"));
    Datoteka = named<QLineEdit>(TSPorocilo, QStringLiteral("Datoteka"));
    BitBtn1 = button(TSPorocilo, QStringLiteral("BitBtn1"), QStringLiteral("Išči..."));
    Opis = named<QPlainTextEdit>(TSPorocilo, QStringLiteral("Opis"));
    Filter = named<QPlainTextEdit>(TSPorocilo, QStringLiteral("Filter"));
    for (QPlainTextEdit *text : {Opis, Filter}) {
        // Tab moves focus on instead of inserting a tab character, and long lines scroll rather
        // than wrap.
        text->setTabChangesFocus(true);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    CBS = named<QCheckBox>(TSPorocilo, QStringLiteral("CBS"));
    CBS->setText(QStringLiteral("Standard report"));
    // CBS only shows the value the dialog sets and cannot be changed by the user.
    CBS->setEnabled(false);

    auto *form = new QGridLayout(TSPorocilo);
    form->addWidget(label(TSPorocilo, QStringLiteral("LStevilka"), QStringLiteral("Številka"), EStevilka), 0,
                    0);
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(EStevilka);
    numberRow->addStretch();
    numberRow->addWidget(CBS);
    // The number and CBS share one row, and the stretch pushes CBS to the right edge.
    form->addLayout(numberRow, 0, 1, 1, 2);
    form->addWidget(label(TSPorocilo, QStringLiteral("LNaslov"), QStringLiteral("Naslov:"), Naslov), 1, 0);
    form->addWidget(Naslov, 1, 1, 1, 2);
    form->addWidget(label(TSPorocilo, QStringLiteral("LDatoteka"), QStringLiteral("Datoteka:"), Datoteka), 2,
                    0);
    form->addWidget(Datoteka, 2, 1);
    form->addWidget(BitBtn1, 2, 2);
    form->addWidget(label(TSPorocilo, QStringLiteral("LOpis"), QStringLiteral("Opis/Sql datoteka:"), Opis), 3,
                    0, Qt::AlignTop);
    form->addWidget(Opis, 3, 1, 1, 2);
    form->addWidget(label(TSPorocilo, QStringLiteral("LFilter"), QStringLiteral("Filter:"), Filter), 4, 0,
                    Qt::AlignTop);
    form->addWidget(Filter, 4, 1, 1, 2);
    form->setColumnStretch(1, 1);
    // Extra height goes to the description and the filter, with the filter getting twice as much.
    form->setRowStretch(3, 1);
    form->setRowStretch(4, 2);
    PC->addTab(TSPorocilo, QStringLiteral("Poročilo"));

    // The three parameter pages follow the report page, and each passes its kind letter on to the
    // names of its widgets.
    TSStolpci = parameterTab(PC, QStringLiteral("TSStolpci"), QStringLiteral("Stolpci"), QStringLiteral("S"));
    TSParametri =
        parameterTab(PC, QStringLiteral("TSParametri"), QStringLiteral("Parametri"), QStringLiteral("P"));
    TSSql = parameterTab(PC, QStringLiteral("TSSql"), QStringLiteral("Sql parametri"), QStringLiteral("F"));

    BitBtn9 = button(dialog, QStringLiteral("BitBtn9"), QStringLiteral("V redu"));
    BitBtn2 = button(dialog, QStringLiteral("BitBtn2"), QStringLiteral("&Preklic"));
    BShrani = button(dialog, QStringLiteral("BShrani"), QStringLiteral("&Shrani"));

    auto *buttons = new QHBoxLayout;
    // "Shrani" sits alone on the left, with "V redu" and "Preklic" on the right.
    buttons->addWidget(BShrani);
    buttons->addStretch();
    buttons->addWidget(BitBtn9);
    buttons->addWidget(BitBtn2);

    auto *main = new QVBoxLayout(dialog);
    // The tab widget gets all the extra height.
    main->addWidget(PC, 1);
    main->addLayout(buttons);

    dialog->resize(620, 400);
}
