#pragma once

#include "data/FQuery.h"

#include <QSet>
#include <QString>

// One delivery instruction of RPT_POG: for a contract and a report kind,
// whether the prepared report goes by post and whether, and to which
// addresses, it is e-mailed.
struct ContractInstruction
{
    qint64 id = 0;       // IDRPTPOG
    qint64 kind = 0;     // IDREPORT, RPT_OBDELAVE's key
    qint64 contract = 0; // IDPOG
    QString code;        // NAVODILO: POSTA_DA, POSTA_NE, EMAIL_DA, EMAIL_NE or empty
    QString email;
    QString email1;
    QString email2;
    bool active = true; // AKT "D"; an inactive instruction counts for nothing

    bool operator==(const ContractInstruction &) const = default;
};

// Reads, inserts and changes the rows of RPT_POG. The kind and the contract
// of an instruction are written when it is inserted and never changed.
class ContractInstructions
{
public:
    ContractInstructions();
    ContractInstructions(const ContractInstructions &) = delete;
    ContractInstructions &operator=(const ContractInstructions &) = delete;

    // Throws EError "Internal error: RPT_POG record not found (id)." when
    // there is no such row.
    ContractInstruction read(qint64 id);
    // The whole row under instruction.id; VRSTA is written as empty text.
    void insert(const ContractInstruction &instruction);
    // The code, the addresses and the active flag of the row instruction.id.
    void update(const ContractInstruction &instruction);

    // Whether the contract has an active instruction with the code for the kind.
    static bool HasInstruction(const QString &kindKey, qint64 contract, const QString &code);
    // The contracts that have one, read at once for a whole run or file.
    static QSet<qint64> ContractsWithInstruction(const QString &kindKey, const QString &code);

private:
    TFQuery qSql;
    TFQuery iSql;
    TFQuery uSql;
};
