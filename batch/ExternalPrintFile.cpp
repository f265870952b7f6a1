/*
 * Builds the print-house file from a contract data set. Records() walks the rows and writes a 01
 * record when a contract starts, a 02 and a 03 record for each row, and the shared 04 record after
 * a contract's last row. A Lookups cache serves the repeated database reads. FileBytes() then
 * encodes the records to windows-1250. WriteExternalPrintFile() writes the bytes atomically, and
 * RunExternalPrint() does so only when the settings ask for the XEROX system. The rows of one
 * contract must be adjacent for the 01/04 grouping to hold.
 */
#include "batch/ExternalPrintFile.h"

#include "base/Errors.h"
#include "base/Formats.h"
#include "base/IniFile.h"
#include "base/ProgramFolder.h"
#include "base/SqlLiterals.h"
#include "batch/ContractInstructions.h"
#include "data/DataSet.h"
#include "data/Query.h"
#include "dialogs/FileDialogs.h"
#include "shell/Data.h"

#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringEncoder>

namespace {

// The format passed to Formats::formatDateTime for the time stamps in the 02 and 03 records.
const QString kDateTime = QStringLiteral("dd.mm.yyyy hh:nn:ss");

QString text(const DataSet &data, const QString &column)
{
    return data.fieldByName(column)->asString();
}

QString dateText(const DataSet &data, const QString &column, const QString &format)
{
    return Formats::formatDateTime(format, data.fieldByName(column)->asDateTime());
}

// The keys written bare into a statement are whole numbers; anything else,
// also an empty value, would change the statement or leave it incomplete.
QString sqlNumber(const DataSet &data, const QString &column)
{
    // Anchored on both ends, so the value must be only an optional sign and digits. " 42 " passes
    // after trimming; "4.2" or an empty value throws EConvertError naming the value and the
    // column.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    const QString value = text(data, column).trimmed();
    if (!number.match(value).hasMatch())
        throw EConvertError(QStringLiteral("Vrednost '%1' polja %2 ni število.").arg(value, column));
    return value;
}

// The file repeats the same few look-ups of code tables and persons for
// every contract; each distinct one is read from the database once per file.
class Lookups
{
public:
    // The set of contracts with the instruction is read once, when the cache is built, and then
    // queried per row.
    explicit Lookups(const QString &kindKey)
        : m_noPost(ContractInstructions::ContractsWithInstruction(kindKey, QStringLiteral("POSTA_NE")))
    {
    }

    // The named column of the first row; empty when there is none.
    QString value(const QString &sql, const QString &column)
    {
        // The column is part of the key, so the same statement asked for two different columns is
        // cached twice.
        const QString key = column + QLatin1Char('\n') + sql;
        if (const auto known = m_values.constFind(key); known != m_values.cend())
            return *known;
        Query query;
        query.setSql(sql);
        query.open();
        // An empty result is cached as an empty string as well, so a missing row is not queried
        // again.
        const QString value = query.isEmpty() ? QString() : query.fieldByName(column)->asString();
        m_values.insert(key, value);
        return value;
    }

    // The person's columns the recipient record uses; empty ones without a person row.
    const QHash<QString, QString> &person(const QVariant &key)
    {
        const QString id = key.toString();
        if (const auto known = m_persons.constFind(id); known != m_persons.cend())
            return *known;
        Query person;
        person.setSql(QStringLiteral("SELECT * FROM OSB WHERE SFOSB = :SFOSB"));
        person.setParam(QStringLiteral("SFOSB"), key);
        person.open();
        QHash<QString, QString> columns;
        // With no person row an empty hash is cached, and every column read from it gives an empty
        // string.
        if (!person.isEmpty())
            for (const char *name : {"IME", "NZV", "NSL", "PST", "MST", "DVS", "DZ", "SFDRZ"})
                columns.insert(QLatin1String(name), text(person, QLatin1String(name)));
        // A later person() call can rehash m_persons and invalidate this reference, so callers
        // must finish with it before the next call.
        return *m_persons.insert(id, columns);
    }

    // Whether the contract has an active "POSTA_NE" instruction of the kind.
    bool noPost(qint64 contract) const { return m_noPost.contains(contract); }

private:
    QHash<QString, QString> m_values;
    QHash<QString, QHash<QString, QString>> m_persons;
    QSet<qint64> m_noPost;
};

QString codeName(Lookups &lookups, const QString &kind, const QString &value)
{
    // An empty code gives an empty name without a query. The value is escaped; kind is inserted as
    // the caller passes it.
    if (value.isEmpty())
        return QString();
    return lookups.value(QStringLiteral("SELECT NZV FROM SIF WHERE SSF='") + kind +
                             QStringLiteral("' AND SIF='") + SqlEscape(value) + QStringLiteral("'"),
                         QStringLiteral("NZV"));
}

QString record(const QStringList &fields)
{
    // Every field, the last included, is followed by ";", so three fields give "a;b;c;". CR and LF
    // are removed, not replaced, which keeps each record on one line of the file.
    QString line;
    for (const QString &field : fields)
        line += field + QLatin1Char(';');
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    return line;
}

struct Recipient
{
    QString name, street, postCode, place;
};

// Name, street, a line the print house does not use, then post code and place.
Recipient recipientFromText(const QString &address)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = address.split(lineBreak);
    // A line break at the end closes the last line rather than starting one.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    Recipient r;
    r.name = lines.value(0).trimmed();
    r.street = lines.value(1).trimmed();
    // Post code and place come only from the fourth line. For "Ana Novak\nCesta 1\n\n2000
    // Maribor", postCode is "2000" and place is "Maribor". A fourth line without a blank becomes
    // the whole place. With three lines or fewer, both stay empty.
    if (lines.size() >= 4) {
        const QString line = lines.at(3).trimmed();
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        if (space < 0) {
            r.place = line;
        } else {
            r.postCode = line.left(space).trimmed();
            r.place = line.mid(space + 1).trimmed();
        }
    }
    return r;
}

QString recipientRecord(Lookups &lookups, const DataSet &contracts)
{
    const QHash<QString, QString> &person =
        lookups.person(contracts.fieldByName(QStringLiteral("SFOSB"))->value());
    // Without a person row its columns read as empty, as the fields of an empty result do.
    const auto column = [&](const char *name) { return person.value(QLatin1String(name)); };

    Recipient to;
    const QString address = text(contracts, QStringLiteral("TXTNSL"));
    // A non-blank address text on the contract takes precedence over the person's own address
    // columns.
    if (!address.trimmed().isEmpty()) {
        to = recipientFromText(address);
    } else {
        // Trimming after the join leaves no leading blank when IME is empty.
        to.name = (column("IME") + QLatin1Char(' ') + column("NZV")).trimmed();
        to.street = column("NSL").trimmed();
        to.postCode = column("PST").trimmed();
        to.place = column("MST").trimmed();
    }
    const QString dvs = column("DVS").trimmed();
    // Only DZ "D" together with SFDRZ "SI" prefixes DVS with "SI" and sets the last field to "P";
    // every other case writes DVS as is and "F".
    const bool siForm = column("DZ") == QLatin1String("D") && column("SFDRZ") == QLatin1String("SI");
    const QString krtkdd = text(contracts, QStringLiteral("KRTKDD")).trimmed();
    return record({QStringLiteral("01"), to.name, to.street, to.postCode, to.place, krtkdd, krtkdd,
                   siForm ? QStringLiteral("SI") + dvs : dvs, QStringLiteral("Ljubljana"),
                   dateText(contracts, QStringLiteral("DAN"), QStringLiteral("dd.mm.yyyy")),
                   QStringLiteral("01"), siForm ? QStringLiteral("P") : QStringLiteral("F")});
}

QString orderHeaderRecord(Lookups &lookups, const DataSet &contracts)
{
    const QString dognrc = text(contracts, QStringLiteral("DOGNRC"));
    const QString sfsnr = text(contracts, QStringLiteral("SFSNR"));
    const bool o = dognrc == QLatin1String("O");
    QString market;
    // The market is looked up only when SFTRG has a value. sqlNumber then insists that it is a
    // whole number and throws otherwise.
    if (!text(contracts, QStringLiteral("SFTRG")).isEmpty())
        market = lookups.value(QStringLiteral("SELECT NZV FROM TRG WHERE SFTRG = ") +
                                   sqlNumber(contracts, QStringLiteral("SFTRG")),
                               QStringLiteral("NZV"));
    // DOGNRC "P" gives class P whatever SFSNR is. DOGNRC "O" with SFSNR "K", "C" or lowercase "s"
    // gives O, C or D. Every other combination, for example "O" with "S", stays S.
    QString orderClass = QStringLiteral("S");
    if (dognrc == QLatin1String("P"))
        orderClass = QStringLiteral("P");
    else if (o && sfsnr == QLatin1String("K"))
        orderClass = QStringLiteral("O");
    else if (o && sfsnr == QLatin1String("C"))
        orderClass = QStringLiteral("C");
    else if (o && sfsnr == QLatin1String("s")) // the capital S is the class S
        orderClass = QStringLiteral("D");
    // The second field is STNRC, a slash and the year of DAN. The time stamp comes from STN for
    // DOGNRC "O" and from SPR otherwise.
    return record({QStringLiteral("02"),
                   text(contracts, QStringLiteral("STNRC")) + QLatin1Char('/') +
                       dateText(contracts, QStringLiteral("DAN"), QStringLiteral("yyyy")),
                   dateText(contracts, o ? QStringLiteral("STN") : QStringLiteral("SPR"), kDateTime), market,
                   orderClass});
}

QString orderDetailRecord(Lookups &lookups, const DataSet &contracts)
{
    const auto column = [&](const char *name) { return text(contracts, QLatin1String(name)); };
    // SFVP goes bare into two statements, so a value that is not a whole number throws here,
    // before any query runs.
    const QString security = sqlNumber(contracts, QStringLiteral("SFVP"));
    const bool oAndK = column("DOGNRC") == QLatin1String("O") && column("SFSNR") == QLatin1String("K");

    const QString lots =
        Formats::formatFloat(QStringLiteral("#,##0.##"),
                             contracts.fieldByName(QStringLiteral("LOT"))->asFloat()) +
        QStringLiteral(" lotov ") +
        lookups.value(QStringLiteral("SELECT KRT FROM SFVP WHERE SFVP=") + security, QStringLiteral("KRT"));

    QString price;
    // A price is written only when SFNRCTCJ is "L". Its unit is "%" when SFGLVENT says so,
    // otherwise the KRT of the security's currency.
    if (column("SFNRCTCJ") == QLatin1String("L")) {
        const QString unit =
            column("SFGLVENT") == QLatin1String("%")
                ? QStringLiteral("%")
                : lookups.value(
                      QStringLiteral("SELECT VLT.KRT FROM SFVP, VLT WHERE SFVP.SFVLTNMN=VLT.SFVLT AND "
                                     "SFVP.SFVP=") +
                          security,
                      QStringLiteral("KRT"));
        price = Formats::formatFloat(QStringLiteral("#,##0.000"),
                                     contracts.fieldByName(QStringLiteral("GLVTCJ"))->asFloat()) +
                QLatin1Char(' ') + unit;
    }

    const QString activity = column("SFDJV");
    // Trimming leaves just the code when the activity has no name row.
    const QString activityText = (activity + QLatin1Char(' ') +
                                  lookups.value(QStringLiteral("SELECT NZV FROM DJV WHERE SFDJV='") +
                                                    SqlEscape(activity) + QStringLiteral("'"),
                                                QStringLiteral("NZV")))
                                     .trimmed();

    QString broker;
    const QString brokerKey = column("SFBRK");
    if (!brokerKey.isEmpty()) {
        // Both statements share the condition but differ in their text, so each one is cached
        // separately. " l.r." is appended only when at least one of the two names is non-empty.
        const QString where = QStringLiteral(" FROM OSB, BRK WHERE OSB.SFOSB=BRK.SFOSB AND BRK.SFBRK='") +
                              SqlEscape(brokerKey) + QStringLiteral("'");
        broker = lookups.value(QStringLiteral("SELECT OSB.IME") + where, QStringLiteral("IME")) +
                 QLatin1Char(' ') +
                 lookups.value(QStringLiteral("SELECT OSB.NZV") + where, QStringLiteral("NZV"));
    }
    broker = broker.trimmed();
    if (!broker.isEmpty())
        broker += QStringLiteral(" l.r.");

    return record({QStringLiteral("03"), codeName(lookups, QStringLiteral("NRC"), column("SFNRC")), lots,
                   codeName(lookups, QStringLiteral("NRCTCJ"), column("SFNRCTCJ")), price,
                   codeName(lookups, QStringLiteral("NRCPGJ"), column("SFNRCPGJ")), column("LOTMIN"),
                   codeName(lookups, QStringLiteral("NRCTRM"), column("SFNRCTRM")), column("ROK"),
                   activityText, dateText(contracts, QStringLiteral("SPR"), kDateTime), broker,
                   codeName(lookups, QStringLiteral("PRO"), column("SFPRO")),
                   codeName(lookups, QStringLiteral("PRI"), column("SFPRI")),
                   codeName(lookups, QStringLiteral("PIR"), column("BESTEXEC")),
                   contracts.fieldByName(QStringLiteral("LOTZPR"))->asFloat() > 0
                       ? QStringLiteral("Transakcije smo sklepali skladno s prejetimi naročili.")
                       : QString(),
                   oAndK ? column("NVD") : QString(),
                   oAndK ? dateText(contracts, QStringLiteral("STN"), kDateTime) : QString()});
}

// The two signatories are site data: section [XEROX] of the main settings file.
QString signatureRecord()
{
    // When D is null, the settings come from Mavlit.ini in the program folder.
    const IniFile settings(D ? D->SettingsFile : ProgramFolder::file(QStringLiteral("Mavlit.ini")));
    const auto value = [&](const char *key) {
        return settings.readString(QStringLiteral("XEROX"), QLatin1String(key));
    };
    return record(
        {QStringLiteral("04"), value("Podpisnik1"), value("Naziv1"), value("Podpisnik2"), value("Naziv2")});
}

// The letters of a character without their accents, when Unicode has such a form.
QString withoutAccents(const QString &character)
{
    QString plain;
    // NFKD splits a letter into its base and combining marks, for example "ñ" into "n" plus a
    // tilde, and dropping the marks leaves "n". A character with no decomposition comes back
    // unchanged.
    for (const QChar c : character.normalized(QString::NormalizationForm_KD))
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_SpacingCombining &&
            c.category() != QChar::Mark_Enclosing)
            plain += c;
    return plain;
}

} // namespace

ExternalPrintFile::ExternalPrintFile(BatchConventions &run) : m_run(run) {}

QStringList ExternalPrintFile::Records(DataSet &contracts, const QString &kindKey)
{
    QStringList records;
    // A closed or empty data set gives an empty list without reading the settings or the database.
    if (!contracts.active() || contracts.isEmpty())
        return records;
    // Built once and reused after every contract, so the settings file is read once per call.
    const QString signatures = signatureRecord();
    Lookups lookups(kindKey);
    QString previous;
    contracts.first();
    while (!contracts.eof()) {
        const Field *contract = contracts.fieldByName(QStringLiteral("IDPOG"));
        // A skipped contract produces no records at all, neither 01, 02/03 nor 04. previous still
        // follows it, so the next contract gets its 01.
        if (lookups.noPost(contract->asInteger())) {
            previous = contract->asString();
            contracts.next();
            continue;
        }
        // A 01 record is written only when the contract differs from the previous row's. A
        // contract whose rows are split by another contract would get a second 01.
        if (contract->asString() != previous)
            records << recipientRecord(lookups, contracts);
        records << orderHeaderRecord(lookups, contracts) << orderDetailRecord(lookups, contracts);
        // Taken before next(), because after the move the field reads the new row's value.
        previous = contract->asString();
        contracts.next();
        // After the move, the next row's IDPOG decides whether this was the contract's last row
        // and the 04 record closes it.
        if (contracts.eof() || text(contracts, QStringLiteral("IDPOG")) != previous)
            records << signatures;
    }
    // Rewinds the data set so callers find it on its first row.
    contracts.first();
    return records;
}

bool ExternalPrintFile::WriteExternalPrintFile(DataSet &contracts, const QString &kindKey, const QDate &dan,
                                               const QString &fileName)
{
    if (!contracts.active() || contracts.isEmpty())
        return false;
    // The bytes are built before the dialog, so an encoding error is raised before any file is
    // chosen.
    const QByteArray bytes = FileBytes(Records(contracts, kindKey));
    QString target = fileName;
    if (target.isEmpty()) {
        target = SaveFileName(nullptr, QStringLiteral("Xerox izvozna datoteka"),
                              ExpandDateMacros(m_run.setting(QStringLiteral("datotekatiskanja")), dan),
                              QStringLiteral("Besedilne datoteke (*.txt);;Vse datoteke (*)"),
                              QStringLiteral("TXT"));
        // A cancelled dialog writes nothing and still returns true.
        if (target.isEmpty())
            return true;
    }
    // Written whole or not at all, so a failed run leaves no half file for the print house.
    QSaveFile file(target);
    // If open, the full write or commit fails, EInOutError names the target and the reason.
    // Without a commit, QSaveFile leaves the target untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EInOutError(QStringLiteral("Ne morem pisati datoteke %1: %2").arg(target, file.errorString()));
    return true;
}

bool ExternalPrintFile::RunExternalPrint(DataSet &contracts, const QString &kindKey, const QDate &dan)
{
    // Unless zunanjetiskanje is "D" and vrstatiskanja is "XEROX", the step returns false without
    // logging.
    const QString system = m_run.setting(QStringLiteral("vrstatiskanja"));
    if (m_run.setting(QStringLiteral("zunanjetiskanje")) != QLatin1String("D") ||
        system != QLatin1String("XEROX"))
        return false;
    const QString fileName = ExpandDateMacros(m_run.setting(QStringLiteral("datotekatiskanja")), dan);
    if (fileName.isEmpty()) {
        // Unattended the step ends here: without a name the next step would open the save dialog.
        m_run.failOrLog(QStringLiteral("Datoteka za zunanji izvoz Xerox ne obstaja."));
        return false;
    }
    m_run.log(QStringLiteral("Generiranje zunanje datoteke za sistem ") + system, true);
    // With a non-empty name, this returns false only for a closed or empty data set, and then the
    // success line is not logged.
    if (!WriteExternalPrintFile(contracts, kindKey, dan, fileName))
        return false;
    m_run.log(QStringLiteral("Uspešno generirana datoteka: ") + fileName, true);
    return true;
}

QByteArray ExternalPrintFile::FileBytes(const QStringList &records)
{
    // A fresh encoder for every attempt: once it has met a character it cannot
    // write, it keeps reporting the error after resetState().
    const auto encode = [](const QString &part, QByteArray &out) {
        // Stateless, so no state is carried from one conversion into the next.
        QStringEncoder encoder("windows-1250", QStringConverter::Flag::Stateless);
        if (!encoder.isValid())
            throw EConvertError(QStringLiteral("Kodna tabela windows-1250 ni na voljo."));
        out = encoder.encode(part);
        return !encoder.hasError();
    };
    QByteArray bytes;
    for (qsizetype line = 0; line < records.size(); ++line) {
        QByteArray encoded;
        // The character-by-character fallback runs only for a line that cannot be encoded whole.
        if (!encode(records.at(line), encoded)) {
            encoded.clear();
            // Working on UCS-4 code points keeps a character outside the BMP as one unit instead
            // of two surrogate halves.
            for (const char32_t point : records.at(line).toUcs4()) {
                const QString character = QString::fromUcs4(&point, 1);
                const QString plain = withoutAccents(character);
                QByteArray one;
                // The character is tried first as is, then without accents. If both fail, the
                // message gives the character, its code in hex padded to four digits (0xF1 gives
                // "00F1") and the line counted from 1.
                if (!encode(character, one) && (plain.isEmpty() || !encode(plain, one)))
                    throw EConvertError(
                        QStringLiteral("Znaka '%1' (U+%2) v %3. vrstici ni mogoče zapisati v kodni tabeli "
                                       "windows-1250.")
                            .arg(character, QString::number(quint32(point), 16)
                                                .toUpper()
                                                .rightJustified(4, QLatin1Char('0')))
                            .arg(line + 1));
                encoded += one;
            }
        }
        // CR LF follows every record, the last one included.
        bytes += encoded + "\r\n";
    }
    return bytes;
}
