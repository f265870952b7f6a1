/*
 * Runs the dialog that creates or edits one delivery instruction of a contract. The constructor
 * fills the report-kind and instruction combos, and Open loads either blank fields or the stored
 * instruction. bShraniClick checks the kind, writes the row through ContractInstructions and
 * accepts. An exception thrown while saving is shown in a message box and leaves the dialog open,
 * so the user can correct the fields and save again.
 */
#include "batch/PogRptNavDlg.h"

#include "base/Errors.h"
#include "base/LogFiles.h"
#include "dialogs/MessageDialog.h"
#include "shell/Data.h"
#include "shell/DbShortcuts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The key is the selected item's user data; no selection gives an empty string.
QString selectedKey(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->currentData().toString() : QString();
}

// No item is selected when none has the key.
void selectKey(QComboBox *combo, const QString &key, Qt::MatchFlags match = Qt::MatchExactly)
{
    // An empty key or a key no item has gives index -1, so the combo ends with nothing selected
    // rather than keeping the previous choice.
    combo->setCurrentIndex(key.isEmpty() ? -1 : combo->findData(key, Qt::UserRole, match));
}
} // namespace

TfPogRptNavDlg::TfPogRptNavDlg(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
    FillComboFromTable(ui.Idreport, QStringLiteral("RPT_OBDELAVE"), QStringLiteral("IDREPORT"),
                       QStringLiteral("OPIS"), QStringLiteral("OPIS"), QString());
    D->DeliveryCaption(QString(), ui.NAVODILO);

    // Catching here keeps an error such as a missing kind from leaving the slot; accept is never
    // reached, so the dialog stays open.
    connect(ui.bShrani, &QPushButton::clicked, this, [this] {
        try {
            bShraniClick();
        } catch (const std::exception &error) {
            ShowError(ErrorMessage(error));
        }
    });
    connect(ui.bPreklici, &QPushButton::clicked, this, &QDialog::reject);
}

TfPogRptNavDlg::~TfPogRptNavDlg() = default;

bool TfPogRptNavDlg::EditInstruction(qint64 instructionId, qint64 contract, const QString &kindKey,
                                     QWidget *parent)
{
    TfPogRptNavDlg dialog(parent);
    dialog.Open(instructionId, contract, kindKey);
    // The dialog lives on the stack and is destroyed on return; anything Open throws propagates
    // before exec is called.
    return dialog.exec() == QDialog::Accepted;
}

void TfPogRptNavDlg::Open(qint64 instructionId, qint64 contract, const QString &kindKey)
{
    m_id = instructionId;
    m_contract = contract;
    ui.LPog->setText(LookupString(QStringLiteral("LB"), QStringLiteral("POG"), QStringLiteral("NZV"),
                                  QStringLiteral("IDPOG=") + QString::number(contract)));
    // A new instruction starts with empty fields and AKT ticked; kindKey is matched with
    // MatchFixedString, which compares case-insensitively.
    if (m_id == 0) {
        ui.Idreport->setCurrentIndex(-1);
        ui.NAVODILO->setCurrentIndex(-1);
        for (QLineEdit *edit : {ui.Email, ui.Email1, ui.Email2})
            edit->clear();
        ui.AKT->setChecked(true);
        selectKey(ui.Idreport, kindKey, Qt::MatchFixedString);
        return;
    }
    const ContractInstruction instruction = m_instructions.read(m_id);
    // The stored kind is turned into text to match the combo's keys; a kind with no item leaves
    // the combo unselected.
    selectKey(ui.Idreport, QString::number(instruction.kind));
    selectKey(ui.NAVODILO, instruction.code);
    ui.Email->setText(instruction.email);
    ui.Email1->setText(instruction.email1);
    ui.Email2->setText(instruction.email2);
    ui.AKT->setChecked(instruction.active);
}

void TfPogRptNavDlg::bShraniClick()
{
    // Saving without a kind throws before anything is written.
    const QString kind = selectedKey(ui.Idreport);
    if (kind.isEmpty())
        throw EError(QStringLiteral("Vrsta izpisa ni izbrana."));
    ContractInstruction instruction;
    instruction.code = selectedKey(ui.NAVODILO);
    instruction.email = ui.Email->text();
    instruction.email1 = ui.Email1->text();
    instruction.email2 = ui.Email2->text();
    instruction.active = ui.AKT->isChecked();
    if (m_id == 0) {
        instruction.id = D->GetNewId(QStringLiteral("IdRptPog"));
        instruction.kind = kind.toLongLong();
        instruction.contract = m_contract;
        m_instructions.insert(instruction);
        // Taken as the dialog's id only once the row exists, so that saving
        // again after a failed insert inserts rather than updates nothing.
        m_id = instruction.id;
    } else {
        instruction.id = m_id;
        m_instructions.update(instruction);
    }
    // Reached only when the insert or update returned without throwing.
    accept();
}

void TfPogRptNavDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The base class runs first, then focus goes to Idreport every time the dialog is shown.
    ui.Idreport->setFocus();
}
