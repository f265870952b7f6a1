#pragma once

#include "batch/ContractInstructions.h"
#include "batch/PogRptNavDlgUi.h"

#include <QDialog>

// Creates or edits one delivery instruction of a contract for a report kind.
// The automatic preparation window opens it for a new instruction of the
// current contract and for an instruction of its list.
class TfPogRptNavDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TfPogRptNavDlg(QWidget *parent = nullptr);
    ~TfPogRptNavDlg() override;

    // Shows the dialog modally; true when the instruction was saved. Id 0
    // makes a new instruction for the contract with kindKey preselected; an
    // id without a row throws before the dialog is shown. The dialog is gone
    // when this returns.
    static bool EditInstruction(qint64 instructionId, qint64 contract, const QString &kindKey,
                                QWidget *parent = nullptr);

    // Everything EditInstruction does before the dialog is shown.
    void Open(qint64 instructionId, qint64 contract, const QString &kindKey);

    // The instruction's id: 0 for a new one until it is saved.
    qint64 instructionId() const { return m_id; }

    PogRptNavDlgUi ui;

    void bShraniClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    qint64 m_id = 0;
    qint64 m_contract = 0;
    ContractInstructions m_instructions;
};
