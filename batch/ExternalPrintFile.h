#pragma once

#include "batch/BatchConventions.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

class DataSet;

// The print-house file: the order confirmations of the contracts that go by
// post, as semicolon-separated records for the outside print system
// ("XEROX"), written at the end of an automatic preparation or on request.
// Per contract a recipient record (01), per contract row an order header (02)
// and an order detail (03), and a closing signature record (04).
class ExternalPrintFile
{
public:
    explicit ExternalPrintFile(BatchConventions &run);
    ExternalPrintFile(const ExternalPrintFile &) = delete;
    ExternalPrintFile &operator=(const ExternalPrintFile &) = delete;

    // The records of the contract rows in their order, each field followed by
    // ";"; contracts with an active "POSTA_NE" instruction of the kind are left
    // out. The data set is left on its first row. Database errors are raised.
    QStringList Records(DataSet &contracts, const QString &kindKey);

    // False when the contract query is closed or empty; otherwise the records
    // go to fileName or, when it is empty, to the file chosen in the save
    // dialog, and the result is true, also when the dialog is cancelled.
    bool WriteExternalPrintFile(DataSet &contracts, const QString &kindKey, const QDate &dan,
                                const QString &fileName);

    // The step of the run: the file named by the setting "datotekatiskanja"
    // when the settings ask for the "XEROX" print system; true when it was written.
    bool RunExternalPrint(DataSet &contracts, const QString &kindKey, const QDate &dan);

    // The file's bytes: windows-1250, CR LF after every record. A character
    // the code page lacks becomes its letters without accents when Unicode
    // gives such a form (ñ is n); any other raises EConvertError naming it.
    static QByteArray FileBytes(const QStringList &records);

private:
    BatchConventions &m_run;
};
