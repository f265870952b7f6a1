/*
 * Keeps PDF reports in the RPTHST table as single-entry ZIP archives, built and read through
 * libzip. ZipPdf packs a PDF into a fixed-named archive file in the folder of the PDFFile setting.
 * SaveToHistory reads that file and updates or inserts the RPTHST row for a kind, contract, day
 * and reference text. ExtractStoredReport writes a row's FILEDATA back to that same archive file,
 * unpacks its first named entry to a target path, and removes the archive afterwards. Packing and
 * extraction share this one scratch file, so ZipPdf's result must be saved before another ZipPdf
 * or an extraction replaces or removes it. FindRow is the key lookup both the save and the
 * extraction use.
 */
#include "batch/ReportHistory.h"

#include "base/Errors.h"
#include "base/SqlLiterals.h"
#include "data/FQuery.h"
#include "shell/Data.h"
#include "shell/DbShortcuts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <zip.h>

namespace {

// Fixed file name of the archive; it sits in the folder of the PDFFile setting, so every packing
// and extraction that uses the same setting uses the same file.
const char *const ArchiveName = "Ovo.zip";
// Tries at reading and adding the PDF; with the pause before each retry, a PDF that stays
// unreadable costs four waits of 500 ms, about two seconds, before ZipPdf gives up.
constexpr int AddAttempts = 5;
constexpr int AddRetryMs = 500;

// Backslashes of paths from the settings are folder separators here too.
QString slashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString folderOf(const QString &path)
{
    // Keeps everything up to and including the last slash, e.g. "C:/Izpisi/a.pdf" gives
    // "C:/Izpisi/"; a path with no slash gives an empty string, since lastIndexOf returns -1 and
    // left(0) is empty.
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString fileNameOf(const QString &path)
{
    // Everything after the last slash; without a slash, -1 + 1 = 0 and the whole path is returned.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// An entry's name as the file it stands for: archives made elsewhere may keep
// folders, with either separator, and a drive.
QString plainName(QString entry)
{
    entry.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // After the separators are unified, e.g. "D:\dir/Report.pdf" becomes "D:\dir\Report.pdf" and
    // then "Report.pdf"; a folder entry such as "dir/" ends up empty, which the extraction loop
    // skips.
    entry = entry.mid(entry.lastIndexOf(QLatin1Char('\\')) + 1);
    // A drive prefix without a separator, e.g. "C:Report.pdf", loses everything up to the colon.
    return entry.mid(entry.lastIndexOf(QLatin1Char(':')) + 1);
}

bool sameFile(const QString &a, const QString &b)
{
    // Compares absolute, cleaned forms, so "a/./b.pdf" and "a/b.pdf" count as one file; differing
    // letter case or symbolic links are not resolved and count as different files.
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

qint64 kindNumber(const QString &kindKey)
{
    bool number = false;
    // Surrounding spaces are allowed, so " 2 " gives 2; an empty or non-numeric key throws
    // EConvertError instead of yielding 0.
    const qint64 kind = kindKey.trimmed().toLongLong(&number);
    if (!number)
        throw EConvertError(QStringLiteral("'%1' ni veljavna vrsta izpisa.").arg(kindKey));
    return kind;
}

QString zipErrorText(int code)
{
    zip_error_t error;
    // Turns a libzip error code, as from zip_open or zip_fclose, into text; the message is copied
    // into a QString before zip_error_fini releases the struct.
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Ne morem brati datoteke %1: %2").arg(path, f.errorString()));
    QByteArray bytes = f.readAll();
    // readAll alone cannot tell an empty file from a failed read, so the device error is checked
    // afterwards; an empty but readable file comes back as empty bytes.
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Ne morem brati datoteke %1: %2").arg(path, f.errorString()));
    return bytes;
}

void requireArchivePath(const QString &path)
{
    // archivePath returns an empty string when PDFFile is unset, so both packing and extraction
    // stop here with a message naming the setting.
    if (path.isEmpty())
        throw EInOutError(QStringLiteral("Ne morem pisati arhiva %1, ker nastavitev PDFFile ni določena.")
                              .arg(QLatin1String(ArchiveName)));
}

// Lets the window repaint while a retry waits, as every wait of a run does.
void waitWithEvents(int ms)
{
    // Without an application object there is no event loop to run, so the thread just sleeps.
    if (!QCoreApplication::instance()) {
        QThread::msleep(ms);
        return;
    }
    // The local loop handles paint and input events until the single-shot timer quits it, so
    // callers must allow for other events being processed during the wait.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Closes the archive on every way out that did not close it.
struct ZipHandle
{
    // Set to null after a successful zip_close, so the destructor discards only an archive that is
    // still open, dropping its pending changes.
    zip_t *zip = nullptr;
    ~ZipHandle()
    {
        if (zip)
            zip_discard(zip);
    }
};

// Unpacks one entry to the file. libzip checks the CRC when an entry is read
// to its end, so every read error and the close count, and a file that was
// begun is removed rather than left half written.
void extractEntry(zip_t *zip, zip_uint64_t index, const QString &archive, const QString &file)
{
    // Every damage path removes the output file before building the exception, so the caller is
    // left with no partial PDF.
    const auto damaged = [&](const QString &reason) {
        QFile::remove(file);
        return EError(QStringLiteral("Arhiv %1 je poškodovan: %2").arg(archive, reason));
    };
    zip_file_t *entry = zip_fopen_index(zip, index, 0);
    if (!entry)
        throw damaged(QString::fromUtf8(zip_strerror(zip)));
    QFile out(file);
    // The entry has no guard, so it is closed by hand before throwing; the archive stays with the
    // caller's handle.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        zip_fclose(entry);
        throw EInOutError(QStringLiteral("Ne morem pisati datoteke %1: %2").arg(file, out.errorString()));
    }
    // Fixed 64 KiB chunks keep memory flat however large the PDF is.
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(entry, buffer, sizeof buffer);
        // A negative count is a read or decompression error, a CRC mismatch at the end included;
        // the output is closed before damaged() removes it.
        if (n < 0) {
            const QString reason = QString::fromUtf8(zip_file_strerror(entry));
            zip_fclose(entry);
            out.close();
            throw damaged(reason);
        }
        if (n == 0)
            break;
        // A short write is an I/O failure rather than damage, so the file is removed here and
        // EInOutError is thrown instead.
        if (out.write(buffer, n) != n) {
            const QString reason = out.errorString();
            zip_fclose(entry);
            out.close();
            QFile::remove(file);
            throw EInOutError(QStringLiteral("Ne morem pisati datoteke %1: %2").arg(file, reason));
        }
    }
    // zip_fclose returns a libzip error code, turned into text by zipErrorText; the QFile is
    // closed next so its buffered bytes are written before error() is read.
    const int closed = zip_fclose(entry);
    out.close();
    if (closed != 0)
        throw damaged(zipErrorText(closed));
    // Checked only after close, because buffered bytes reach the disk there.
    if (out.error() != QFileDevice::NoError) {
        QFile::remove(file);
        throw EInOutError(QStringLiteral("Ne morem pisati datoteke %1: %2").arg(file, out.errorString()));
    }
}

} // namespace

// Only a reference to the run is kept, so the run must outlive this object.
ReportHistory::ReportHistory(BatchConventions &run) : m_run(run) {}

QString ReportHistory::archivePath() const
{
    const QString pdfFile = m_run.setting(QStringLiteral("PDFFile"));
    // E.g. PDFFile "C:\Izpisi\Porocilo.pdf" gives "C:/Izpisi/" plus the archive name; a PDFFile
    // with no folder gives the bare archive name, relative to the working directory.
    return pdfFile.isEmpty() ? QString() : folderOf(slashes(pdfFile)) + QLatin1String(ArchiveName);
}

qint64 ReportHistory::FindRow(const QString &kindKey, qint64 contract, const QString &referenceText,
                              const QDate &date)
{
    // The WHERE clause is built as text: the kind passes kindNumber so only a number reaches the
    // SQL, the date goes through SqlDate, and the reference text through SqlEscape inside the
    // quotes.
    return LookupInteger(QStringLiteral("LB"), QStringLiteral("RPTHST"), QStringLiteral("IDRPTHST"),
                         QStringLiteral("IDREPORT=%1 AND DAN=%2 AND IDPOG=%3 AND REFSTR='%4'")
                             .arg(kindNumber(kindKey))
                             .arg(SqlDate(date))
                             .arg(contract)
                             .arg(SqlEscape(referenceText)));
}

QString ReportHistory::ZipPdf(const QString &pdfPath)
{
    // When failOrLog returns, the empty result tells the caller that nothing was packed.
    if (!QFileInfo::exists(pdfPath)) {
        m_run.failOrLog(QStringLiteral("Napaka: ZIP ne najdem ") + pdfPath);
        return QString();
    }
    const QString archive = archivePath();
    requireArchivePath(archive);
    // The old archive is removed, and ZIP_TRUNCATE is set below as well, so an entry from an
    // earlier report cannot remain beside the new one.
    QFile::remove(archive);

    int code = 0;
    ZipHandle handle;
    // QFile::encodeName converts the path to the byte encoding the platform's file functions take.
    handle.zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!handle.zip)
        throw EError(QStringLiteral("Ne morem ustvariti arhiva %1: %2").arg(archive, zipErrorText(code)));

    // The bytes are read at each attempt, as a PDF printer may still hold the
    // file; libzip takes them from this buffer when the archive is closed.
    const QByteArray entryName = QFileInfo(pdfPath).fileName().toUtf8();
    // A later attempt reassigns pdf only after a failed add, when the source that pointed into the
    // old bytes has already been freed.
    QByteArray pdf;
    QString failure;
    bool added = false;
    // The loop stops at the first attempt that both reads and adds the file; failure keeps only
    // the last attempt's message.
    for (int attempt = 1; attempt <= AddAttempts && !added; ++attempt) {
        if (attempt > 1)
            waitWithEvents(AddRetryMs);
        try {
            pdf = readFile(pdfPath);
        } catch (const EError &e) {
            failure = e.message();
            continue;
        }
        // Freep 0 means libzip never frees the QByteArray's data.
        zip_source_t *source = zip_source_buffer(handle.zip, pdf.constData(), pdf.size(), 0);
        const zip_int64_t index = source ? zip_file_add(handle.zip, entryName.constData(), source,
                                                        ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
                                         : -1;
        if (index < 0) {
            // When zip_file_add fails, the source still belongs to this code and must be freed; a
            // null source has nothing to free.
            if (source)
                zip_source_free(source);
            failure = QString::fromUtf8(zip_strerror(handle.zip));
            continue;
        }
        // Deflate at level 9, the strongest; a failure here throws at once rather than being
        // retried.
        if (zip_set_file_compression(handle.zip, index, ZIP_CM_DEFLATE, 9) != 0)
            throw EError(QStringLiteral("Ne morem nastaviti stiskanja v arhivu %1: %2")
                             .arg(archive, QString::fromUtf8(zip_strerror(handle.zip))));
        added = true;
    }
    if (!added)
        throw EError(
            QStringLiteral("Ne morem dodati datoteke %1 v arhiv %2: %3").arg(pdfPath, archive, failure));
    // Compression and writing happen in zip_close; on failure the handle is still set, so
    // ZipHandle discards it.
    if (zip_close(handle.zip) != 0)
        throw EError(QStringLiteral("Ne morem zapisati arhiva %1: %2")
                         .arg(archive, QString::fromUtf8(zip_strerror(handle.zip))));
    // After a successful close libzip has freed the archive, so the guard must not touch it.
    handle.zip = nullptr;
    return archive;
}

bool ReportHistory::SaveToHistory(const QString &kindKey, qint64 contract, const QString &archivePath,
                                  const QString &dataType, const QString &referenceText, const QDate &date,
                                  const std::function<void(qint64 row)> &withinTransaction)
{
    m_run.log(QStringLiteral("Save: IdPog=") + QString::number(contract));
    try {
        // The kind is checked and the archive read before any transaction, so a bad key or
        // unreadable file fails without touching the database.
        const qint64 kind = kindNumber(kindKey);
        const QByteArray archive = readFile(archivePath);
        // Another computer may store the same key between the look-up and the
        // insert: the unique key refuses the second row, which then replaces
        // the first instead.
        for (int attempt = 1;; ++attempt) {
            // The lookup runs before StartTransaction, so each attempt decides afresh between
            // update and insert.
            const qint64 row = FindRow(kindKey, contract, referenceText, date);
            D->StartTransaction();
            try {
                // One timestamp serves CREATEDATE in either branch.
                const QDateTime now = QDateTime::currentDateTime();
                if (row != 0) {
                    // An existing row keeps its key columns; only the type, date and data change,
                    // and the callback gets the same IDRPTHST.
                    TFQuery uRptHst;
                    uRptHst.setSqlLines({QStringLiteral("UPDATE RPTHST"), QStringLiteral("SET"),
                                         QStringLiteral("DATATYPE = :DATATYPE,"),
                                         QStringLiteral("CREATEDATE = :CREATEDATE,"),
                                         QStringLiteral("FILEDATA = :FILEDATA"), QStringLiteral("WHERE"),
                                         QStringLiteral("IDRPTHST = :IDRPTHST")});
                    uRptHst.setParam(QStringLiteral("DATATYPE"), dataType);
                    uRptHst.setParam(QStringLiteral("CREATEDATE"), now);
                    uRptHst.setParam(QStringLiteral("FILEDATA"), archive);
                    uRptHst.setParam(QStringLiteral("IDRPTHST"), row);
                    uRptHst.execSql();
                    if (withinTransaction)
                        withinTransaction(row);
                } else {
                    TFQuery qRptHst;
                    qRptHst.setSqlLines(
                        {QStringLiteral("INSERT INTO RPTHST (IDRPTHST, IDREPORT, IDPOG, DAN, "
                                        "REFSTR, DATATYPE, CREATEDATE, FILEDATA)"),
                         QStringLiteral("VALUES (:IDRPTHST, :IDREPORT, :IDPOG, :DAN, :REFSTR, "
                                        ":DATATYPE, :CREATEDATE, :FILEDATA)")});
                    // GetNewId supplies the new row's key, which is also handed to the callback so
                    // that dependent records use it.
                    const qint64 newRow = D->GetNewId(QStringLiteral("IDRPTHST"));
                    qRptHst.setParam(QStringLiteral("IDRPTHST"), newRow);
                    qRptHst.setParam(QStringLiteral("IDREPORT"), kind);
                    qRptHst.setParam(QStringLiteral("IDPOG"), contract);
                    qRptHst.setParam(QStringLiteral("DAN"), date);
                    qRptHst.setParam(QStringLiteral("REFSTR"), referenceText);
                    qRptHst.setParam(QStringLiteral("DATATYPE"), dataType);
                    qRptHst.setParam(QStringLiteral("CREATEDATE"), now);
                    qRptHst.setParam(QStringLiteral("FILEDATA"), archive);
                    qRptHst.execSql();
                    if (withinTransaction)
                        withinTransaction(newRow);
                }
                // The callback's writes and the row commit together; an exception from the
                // callback rolls both back.
                D->Commit();
                break;
            } catch (const std::exception &) {
                try {
                    D->Rollback();
                } catch (const std::exception &) {
                    // The error that ended the transaction is the one to report.
                }
                // Retries only after a failed insert, before the third attempt, and when a row for
                // the key now exists; e.g. attempt 1 inserts, another computer's row appears, and
                // attempt 2 finds it and updates. Anything else is rethrown: an EError reaches the
                // outer handler, other exceptions leave the method.
                if (row != 0 || attempt >= 3 || FindRow(kindKey, contract, referenceText, date) == 0)
                    throw;
            }
        }
    } catch (const EError &e) {
        // Only EError becomes fail-or-log and false.
        m_run.failOrLog(e.message());
        return false;
    }
    return true;
}

QString ReportHistory::ExtractStoredReport(const QString &kindKey, qint64 contract, const QString &rowNumber,
                                           const QString &targetFile, const QString &referenceText,
                                           const QDate &date)
{
    qint64 row = 0;
    // An explicit row number wins over the key, e.g. " 42 " reads row 42; text that is not a
    // number throws.
    if (!rowNumber.isEmpty()) {
        bool number = false;
        row = rowNumber.trimmed().toLongLong(&number);
        if (!number)
            throw EConvertError(QStringLiteral("'%1' ni veljavna številka zapisa.").arg(rowNumber));
    } else {
        row = FindRow(kindKey, contract, referenceText, date);
    }
    // Recorded before any check, so lastRow names the row even when the extraction then fails, and
    // is 0 when none was found.
    m_lastRow = row;
    if (row == 0) {
        m_run.failOrLog(QStringLiteral("Napaka! Ne najdem shranjenega zapisa."));
        return QString();
    }

    const QString archive = archivePath();
    TFQuery sRptHst;
    sRptHst.setSqlLines({QStringLiteral("SELECT FILEDATA FROM RPTHST"), QStringLiteral("WHERE"),
                         QStringLiteral("IDRPTHST = :IDRPTHST")});
    sRptHst.setParam(QStringLiteral("IDRPTHST"), row);
    sRptHst.open();
    // A row number given on the command line may name no row at all.
    const bool found = !sRptHst.isEmpty();
    // A row may exist with a NULL FILEDATA; that case gets its own message, apart from a missing
    // row.
    const bool stored = found && !sRptHst.fieldByName(QStringLiteral("FILEDATA"))->isNull();
    const QByteArray bytes =
        stored ? sRptHst.fieldByName(QStringLiteral("FILEDATA"))->value().toByteArray() : QByteArray();
    // The query is closed before any file work, whatever it returned.
    sRptHst.close();
    if (!found) {
        m_run.failOrLog(QStringLiteral("Napaka! Ne najdem shranjenega zapisa."));
        return QString();
    }
    if (!stored) {
        m_run.failOrLog(QStringLiteral("Internal error: Saved report does not exists."));
        return QString();
    }
    // Checked only after the database read, so a missing row is reported ahead of a missing
    // setting.
    requireArchivePath(archive);
    // The archive is this operation's temporary file, whatever the outcome.
    const auto removeArchive = qScopeGuard([&] { QFile::remove(archive); });
    {
        // The block closes the file before libzip opens it.
        QFile f(archive);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
            !f.flush())
            throw EInOutError(
                QStringLiteral("Ne morem pisati datoteke %1: %2").arg(archive, f.errorString()));
    }

    QString target = slashes(targetFile);
    // With no target, the PDFFile setting itself is the target, and its old file is removed first.
    if (target.isEmpty()) {
        target = slashes(m_run.setting(QStringLiteral("PDFFile")));
        QFile::remove(target);
    }
    // The entry is unpacked under the PDFFile file name in the target's folder and then renamed,
    // e.g. target "D:/out/x.pdf" with PDFFile "C:/r/Porocilo.pdf" unpacks to "D:/out/Porocilo.pdf"
    // first.
    const QString working = folderOf(target) + fileNameOf(slashes(m_run.setting(QStringLiteral("PDFFile"))));
    QFile::remove(working);

    int code = 0;
    ZipHandle handle;
    // ZIP_CHECKCONS makes libzip check the archive's consistency when opening it, so a truncated
    // blob fails here.
    handle.zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!handle.zip)
        throw EError(QStringLiteral("Arhiv %1 je poškodovan: %2").arg(archive, zipErrorText(code)));
    const zip_int64_t entries = zip_get_num_entries(handle.zip, 0);
    bool extracted = false;
    // Only the first entry with a usable file name is extracted; folder entries are skipped.
    for (zip_int64_t i = 0; i < entries && !extracted; ++i) {
        const char *name = zip_get_name(handle.zip, i, ZIP_FL_ENC_GUESS);
        if (!name)
            throw EError(QStringLiteral("Arhiv %1 je poškodovan: %2")
                             .arg(archive, QString::fromUtf8(zip_strerror(handle.zip))));
        if (plainName(QString::fromUtf8(name)).isEmpty())
            continue;
        QFile::remove(working);
        extractEntry(handle.zip, i, archive, working);
        extracted = true;
        // When the working path already is the target, as with no targetFile given, no rename is
        // needed.
        if (!sameFile(working, target)) {
            QFile::remove(target);
            // QFile::rename does not overwrite an existing file, which is why the target was
            // removed just before.
            if (!QFile::rename(working, target)) {
                QFile::remove(working);
                throw EInOutError(
                    QStringLiteral("Ne morem preimenovati datoteke %1 v %2.").arg(working, target));
            }
        }
    }
    // An archive with no entries, or only folder entries, is reported as an error rather than as a
    // missing row.
    if (!extracted)
        throw EError(QStringLiteral("Arhiv %1 ne vsebuje nobene datoteke.").arg(archive));
    return target;
}
