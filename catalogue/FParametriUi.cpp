/*
 * Builds the parameter editor's controls into an FParametriUi and lays them out on the dialog.
 * Small helpers create each widget with its objectName, each label with a buddy and each fixed
 * list with no selection. setupUi then places a form grid and the foreign-key group on the left,
 * the two choice lists on the right and the buttons below. Only construction happens here; values
 * and list contents are set later by the dialog that holds these pointers.
 */
#include "catalogue/FParametriUi.h"

#include "catalogue/ParameterStore.h"
#include "controls/FloatEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

template <typename T> T *named(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// The buddy lets the label's mnemonic move focus to its control.
QLabel *label(QWidget *parent, const char *name, const QString &text, QWidget *buddy)
{
    auto *l = named<QLabel>(parent, name);
    l->setText(text);
    l->setBuddy(buddy);
    return l;
}

// Index -1 leaves the list without a selection until the dialog's preparation chooses one.
QComboBox *fixedList(QWidget *parent, const char *name, const QStringList &items)
{
    auto *c = named<QComboBox>(parent, name);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

} // namespace

void FParametriUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("FParametri"));
    dialog->setWindowTitle(QStringLiteral("Parameter"));

    Polje = named<QLineEdit>(dialog, "Polje");
    LPolje = label(dialog, "LPolje", QStringLiteral("Polje"), Polje);
    Preveri = fixedList(dialog, "Preveri", ParameterVocabulary::operatorCaptions());
    LPreveri = label(dialog, "LPreveri", QStringLiteral("Preverjanje"), Preveri);
    CBDt = fixedList(dialog, "CBDt", ParameterVocabulary::dataTypeCaptions());
    Naslov = named<QLineEdit>(dialog, "Naslov");
    LNaslov = label(dialog, "LNaslov", QStringLiteral("Naslov"), Naslov);
    privzeto = named<QComboBox>(dialog, "privzeto");
    privzeto->setEditable(true);
    // NoInsert keeps typed values out of the drop-down, so it holds only the macros.
    privzeto->setInsertPolicy(QComboBox::NoInsert);
    privzeto->addItems(ParameterVocabulary::defaultMacros());
    // No macro is preselected and the edit text starts empty, so a new row has no default value
    // unless one is typed or picked.
    privzeto->setCurrentIndex(-1);
    privzeto->setEditText(QString());
    // Type-ahead: the first macro that begins with what is typed is completed in place.
    privzeto->completer()->setCompletionMode(QCompleter::InlineCompletion);
    privzeto->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    LPrivzeto = label(dialog, "LPrivzeto", QStringLiteral("Privzeto"), privzeto);
    CB = named<QCheckBox>(dialog, "CB");
    CB->setText(QStringLiteral("Prikaži"));
    sortiranje = new TFloatEdit(dialog);
    sortiranje->setObjectName(QStringLiteral("sortiranje"));
    sortiranje->setDigits(0);
    sortiranje->setText(QString());
    LSortiranje = label(dialog, "LSortiranje", QStringLiteral("Sortiranje"), sortiranje);

    GBKljuc = named<QGroupBox>(dialog, "GBKljuc");
    GBKljuc->setTitle(QStringLiteral("Zunanji ključ"));
    // The key fields are children of the group box, so they sit inside its frame.
    CBKljuc = named<QCheckBox>(GBKljuc, "CBKljuc");
    CBKljuc->setText(QStringLiteral("Zunanji Ključ"));
    tabela = named<QLineEdit>(GBKljuc, "tabela");
    poljekljuc = named<QLineEdit>(GBKljuc, "poljekljuc");
    tipkljuc = fixedList(GBKljuc, "tipkljuc", ParameterVocabulary::keyTypeItems());
    poljeopis = named<QLineEdit>(GBKljuc, "poljeopis");
    tipopis = fixedList(GBKljuc, "tipopis", ParameterVocabulary::keyTypeItems());
    Source = fixedList(GBKljuc, "Source", ParameterVocabulary::sourceItems());
    Filter = named<QLineEdit>(GBKljuc, "Filter");

    LB1 = named<QListWidget>(dialog, "LB1");
    LB2 = named<QListWidget>(dialog, "LB2");
    // Click focus keeps the lists out of the Tab order, so keyboard entry moves only among the
    // form's fields.
    for (QListWidget *list : {LB1, LB2}) {
        list->setMinimumWidth(140);
        list->setFocusPolicy(Qt::ClickFocus);
    }

    BitBtn1 = named<QPushButton>(dialog, "BitBtn1");
    BitBtn1->setText(QStringLiteral("V redu"));
    // As the default button, "V redu" is pressed by Enter in a field.
    BitBtn1->setDefault(true);
    BitBtn2 = named<QPushButton>(dialog, "BitBtn2");
    BitBtn2->setText(QStringLiteral("Preklic"));

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(8);
    // The last addWidget of each row uses row++, which advances to the next grid row. Polje and
    // Naslov span columns 1 and 2, while Preveri with CBDt and privzeto with CB share a row.
    int row = 0;
    form->addWidget(LPolje, row, 0);
    form->addWidget(Polje, row++, 1, 1, 2);
    form->addWidget(LPreveri, row, 0);
    form->addWidget(Preveri, row, 1);
    form->addWidget(CBDt, row++, 2);
    form->addWidget(LNaslov, row, 0);
    form->addWidget(Naslov, row++, 1, 1, 2);
    form->addWidget(LPrivzeto, row, 0);
    form->addWidget(privzeto, row, 1);
    form->addWidget(CB, row++, 2);
    form->addWidget(LSortiranje, row, 0);
    form->addWidget(sortiranje, row++, 1);
    // Columns 1 and 2 widen equally, and the label column keeps its size.
    form->setColumnStretch(1, 1);
    form->setColumnStretch(2, 1);

    auto *key = new QGridLayout(GBKljuc);
    int k = 0;
    // The group's grid has four columns, a label and an edit followed by a label and a list;
    // CBKljuc and Filter span across them.
    key->addWidget(CBKljuc, k++, 0, 1, 4);
    key->addWidget(label(GBKljuc, "LTabela", QStringLiteral("Tabela / datoteka"), tabela), k, 0);
    key->addWidget(tabela, k, 1);
    key->addWidget(label(GBKljuc, "LSource", QStringLiteral("Izvor"), Source), k, 2);
    key->addWidget(Source, k++, 3);
    key->addWidget(label(GBKljuc, "LPoljekljuc", QStringLiteral("Polje"), poljekljuc), k, 0);
    key->addWidget(poljekljuc, k, 1);
    key->addWidget(label(GBKljuc, "LTipkljuc", QStringLiteral("Tip"), tipkljuc), k, 2);
    key->addWidget(tipkljuc, k++, 3);
    key->addWidget(label(GBKljuc, "LPoljeopis", QStringLiteral("Opisno polje"), poljeopis), k, 0);
    key->addWidget(poljeopis, k, 1);
    key->addWidget(label(GBKljuc, "LTipopis", QStringLiteral("Tip"), tipopis), k, 2);
    key->addWidget(tipopis, k++, 3);
    key->addWidget(label(GBKljuc, "LFilter", QStringLiteral("Filter"), Filter), k, 0);
    key->addWidget(Filter, k++, 1, 1, 3);
    key->setColumnStretch(1, 1);

    auto *left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(GBKljuc);
    // The stretch keeps the form and the group at the top when the dialog grows taller.
    left->addStretch();

    auto *lists = new QHBoxLayout;
    lists->addWidget(LB1);
    lists->addWidget(LB2);

    auto *top = new QHBoxLayout;
    // Extra width is shared 3 to 2 between the form side and the lists.
    top->addLayout(left, 3);
    top->addLayout(lists, 2);

    auto *buttons = new QHBoxLayout;
    // The stretch pushes both buttons to the right.
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *main = new QVBoxLayout(dialog);
    main->addLayout(top);
    main->addLayout(buttons);

    dialog->resize(720, 380);
}
