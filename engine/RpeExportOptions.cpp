/*
 * Builds the print engine's export record from this object's option fields and hands it to the
 * engine for the open print job. Send opens the job. It then either lets the engine fill the
 * record through its own prompt or calls BuildRecord, which resets the record and fills in the
 * format part (buildFormat) and then the destination part (buildDestination). Option blocks are
 * copied into member buffers and their strings into member byte arrays through keep, so every
 * pointer in the record stays valid until RpeExportTo has run. Block sizes are cut short for
 * engines below major version 6 or 7 so they read only fields they know.
 */
#include "engine/RpeExportOptions.h"

#include "engine/Rpe.h"
#include "engine/RpeDynamic.h"
#include "engine/RpeUtl.h"
#include "printengine/RpeExportFormats.h"

#include <cstring>

namespace dyn = RpeDynamic;
using RpeOutput::rpeBool;

namespace {

using FormatOptions = RpeFormatOptions;
// The binding's export types index the table of the formats.
static_assert(std::size(rpeExportFormats) == XML1 + 1 && int(RpeExport::Html4) == HTML4 &&
              int(RpeExport::PaginatedText) == PaginatedText && int(RpeExport::Pdf) == AdobeAcrobatPDF);

// Option records end where the engine stops reading; older engines read less.
constexpr uint16_t numberAndDateSize = offsetof(RpeCharSepOptions, StringDelimiter);
// Excel block sent to engines below major version 7: everything before WorksheetFunctions.
constexpr uint16_t excelWithoutFunctionsSize = offsetof(RpeExcelOptions, WorksheetFunctions);
// Excel block sent to engines below major version 6: only the fields before
// UseConstantColumnWidth.
constexpr uint16_t excelHeadingsOnlySize = offsetof(RpeExcelOptions, UseConstantColumnWidth);
// MAPI mail block: ends before BCCList, so MAPI never receives a blind-copy list.
constexpr uint16_t mailSize = offsetof(RpeMailOptions, BCCList);

// Text slots of the option records.
// The format and the destination each keep their own copy of the file name:
// both records point into these until the job has run.
enum Slot { FileSlot, Text1, Text2, Text3, Text4, Text5, FormatFileSlot };

// Copies the first size bytes of an option record into buffer, which the
// export record then points to, with size as the record's own size.
template <typename T, size_t N> void *place(std::array<uint8_t, N> &buffer, const T &options, uint16_t size)
{
    // The buffer must hold the full record type, even when a shorter size is sent.
    static_assert(sizeof(T) <= N);
    // Zeroing first leaves every byte past size, and any padding, at zero.
    buffer.fill(0);
    std::memcpy(buffer.data(), &options, size);
    // Overwrites the record's leading size field with the size actually sent. For example, Excel
    // on an engine below version 6 reports excelHeadingsOnlySize instead of
    // sizeof(RpeExcelOptions).
    std::memcpy(buffer.data(), &size, sizeof size);
    return buffer.data();
}

// Longer names are cut at RPE_EXPORT_FORMAT_SIZE - 1 characters.
void copyName(char (&target)[RPE_EXPORT_FORMAT_SIZE], const char *name)
{
    std::memset(target, 0, sizeof target);
    // The memset above and the size limit here keep the last byte zero, so the name is always
    // terminated.
    std::strncpy(target, name, sizeof target - 1);
}

} // namespace

// Resets to ASCII text written to a file, with report number and date formats, a double-quote
// delimiter, a comma separator and 60 lines per page. All format and destination groups are
// emptied.
void TRpeExportOptions::Clear()
{
    FileName.clear();
    FileType = Ascii;
    Destination = toFile;
    AppName.clear();
    UseRptNumberFmt = UseRptDateFmt = true;
    CharSepDelimiter = '"';
    CharSepSeparator = QStringLiteral(",");
    LinesPerPage = 60;
    PromptForOptions = PromptOnOverwrite = false;
    Email = {};
    Exchange = {};
    ODBC = {};
    Excel = {};
    LotusNotes = {};
    HTML = {};
    RTF = {};
    PDF = {};
    XML = {};
}

// Stores a UTF-8 copy of text in the given slot and returns a pointer into it. The pointer stays
// valid until the same slot is written again.
const char *TRpeExportOptions::keep(int slot, const QString &text)
{
    m_texts[size_t(slot)] = text.toUtf8();
    return m_texts[size_t(slot)].constData();
}

template <typename T> void TRpeExportOptions::setFormatOptions(const T &options, uint16_t size)
{
    // The pointer and the byte count always carry the same size, which may be shorter than the
    // type.
    m_record.FormatOptions = place(m_formatOptions, options, size);
    m_record.NFormatOptionsBytes = size;
}

template <typename T> void TRpeExportOptions::setDestinationOptions(const T &options, uint16_t size)
{
    m_record.DestinationOptions = place(m_destinationOptions, options, size);
    m_record.NDestinationOptionsBytes = size;
}

// Starts from the table entry indexed by FileType, then adjusts library, type and option kind for
// RTF, PDF and Excel. Returns false only when the Excel area text cannot be parsed.
bool TRpeExportOptions::buildFormat()
{
    const RpeExportFormat &format = rpeExportFormats[FileType];
    const char *library = format.library;
    uint32_t type = format.type;
    FormatOptions options = format.options;
    if (FileType == RichTextFormat) {
        if (RTF.UseOlderDll)
            library = format.otherLibrary;
        // With the older RTF library or the prompt, no format block is sent.
        if (RTF.UseOlderDll || RTF.Prompt)
            options = FormatOptions::None;
    } else if (FileType == AdobeAcrobatPDF) {
        if (PDF.UseOlderDll)
            library = format.otherLibrary;
        if (PDF.Prompt)
            options = FormatOptions::None;
    } else if (FileType == ExcelXLS) {
        // For Excel the engine type comes from XlsType, and versions up to Excel5 get no option
        // block.
        type = uint32_t(Excel.XlsType);
        if (Excel.XlsType <= Excel5)
            options = FormatOptions::None;
    }
    copyName(m_record.FormatDLLName, library);
    m_record.FormatType = type;

    const QString fileName = FileName.trimmed();
    switch (options) {
    case FormatOptions::None:
        break;
    // NumberAndDate uses the same record as CharSeparated, only cut before StringDelimiter.
    case FormatOptions::NumberAndDate:
    case FormatOptions::CharSeparated: {
        RpeCharSepOptions o{};
        o.UseReportNumberFormat = rpeBool(UseRptNumberFmt);
        o.UseReportDateFormat = rpeBool(UseRptDateFmt);
        if (options == FormatOptions::NumberAndDate) {
            setFormatOptions(o, numberAndDateSize);
            break;
        }
        o.StringDelimiter = CharSepDelimiter;
        // Kept one byte shorter than the field, so a zero from o{} always terminates the
        // separator.
        const QByteArray separator = CharSepSeparator.toLatin1().left(sizeof o.FieldSeparator - 1);
        std::memcpy(o.FieldSeparator, separator.constData(), size_t(separator.size()));
        setFormatOptions(o, sizeof o);
        break;
    }
    case FormatOptions::PageRange: {
        // Any format other than RTF that reaches this case reads its range from PDF.
        const TRpeExportPageRange &range = FileType == RichTextFormat ? RTF : PDF;
        RpePageRangeOptions o{};
        o.UsePageRange = rpeBool(range.UsePageRange);
        o.FirstPageNo = range.FirstPage;
        o.LastPageNo = range.LastPage;
        setFormatOptions(o, sizeof o);
        break;
    }
    case FormatOptions::FileName: {
        RpeFileNameOptions o{};
        // FormatFileSlot is separate from FileSlot, so the destination's copy of the name does not
        // overwrite this one.
        o.FileName = keep(FormatFileSlot, fileName);
        setFormatOptions(o, sizeof o);
        break;
    }
    case FormatOptions::Html4: {
        RpeHtmlOptions o{};
        o.FileName = keep(FormatFileSlot, fileName);
        o.PageNavigator = rpeBool(HTML.PageNavigator);
        o.SeparatePages = rpeBool(HTML.SeparatePages);
        setFormatOptions(o, sizeof o);
        break;
    }
    case FormatOptions::Odbc: {
        RpeOdbcOptions o{};
        o.DataSource = keep(Text1, ODBC.Source);
        o.UserID = keep(Text2, ODBC.User);
        o.Password = keep(Text3, ODBC.Password);
        o.TableName = keep(Text4, ODBC.Table);
        setFormatOptions(o, sizeof o);
        break;
    }
    case FormatOptions::Lines: {
        RpePaginatedTextOptions o{};
        o.LinesPerPage = LinesPerPage;
        setFormatOptions(o, sizeof o);
        break;
    }
    case FormatOptions::Excel: {
        RpeExcelOptions o{};
        o.ColumnHeadings = rpeBool(Excel.ColumnHeadings);
        if (dyn::RpeMajor < 6) {
            setFormatOptions(o, excelHeadingsOnlySize);
            break;
        }
        int16_t area = 0;
        // A blank area leaves the base area type and group number at zero.
        if (!RpeUtl::IsBlank(Excel.Area)) {
            if (!RpeUtl::StrToSectionCode(Excel.Area, area)) {
                // Reports component error 360 and stops, so no destination is built and Send does
                // not export.
                Rpe->ComponentError(360, QStringLiteral("Export.Send <StrToSectionCode>"));
                return false;
            }
            o.BaseAreaType = int16_t(dyn::SectionAreaType(area));
            // The group number is stored one higher than SectionN returns.
            o.BaseAreaGroupNum = int16_t(dyn::SectionN(area) + 1);
        }
        o.UseConstantColumnWidth = rpeBool(Excel.ColumnWidth == ByConstant);
        o.ColumnWidth = Excel.Constant;
        o.TabularFormat = rpeBool(Excel.TabularFormat);
        if (dyn::RpeMajor < 7) {
            setFormatOptions(o, excelWithoutFunctionsSize);
            break;
        }
        // Earlier Excel types still send the full record, with WorksheetFunctions left at zero.
        if (Excel.XlsType >= Excel7)
            o.WorksheetFunctions = rpeBool(Excel.WorksheetFunctions);
        setFormatOptions(o, sizeof o);
        break;
    }
    case FormatOptions::Xml: {
        RpeXmlOptions o{};
        o.FileName = keep(FormatFileSlot, fileName);
        o.SeparatePages = rpeBool(XML.SeparatePages);
        setFormatOptions(o, sizeof o);
        break;
    }
    }
    return true;
}

void TRpeExportOptions::buildDestination()
{
    // The application destination is the disk with a file the component
    // opens itself afterwards, when an application is named or the engine
    // cannot open one.
    TRpeExportDestination destination = Destination;
    // For example, toApplication with a non-blank AppName, or any engine below major version 7, is
    // sent to disk instead.
    if (destination == toApplication && (!RpeUtl::IsBlank(AppName) || dyn::RpeMajor < 7))
        destination = toFile;
    const QString fileName = FileName.trimmed();
    switch (destination) {
    case toFile:
    case toApplication: {
        copyName(m_record.DestinationDLLName, destination == toFile ? "rxddisk.dll" : "rxdapp.dll");
        m_record.DestinationType = 0;
        RpeDiskOptions o{};
        o.FileName = keep(FileSlot, fileName);
        setDestinationOptions(o, sizeof o);
        break;
    }
    case toEmailViaMapi:
    case toEmailViaVIM:
    case toEmailViaSMI: {
        // VIM and SMI share the same library and also send the blind-copy list, because their
        // block is not cut short.
        const bool mapi = destination == toEmailViaMapi;
        copyName(m_record.DestinationDLLName, mapi ? "rxdmapi.dll" : "rxdvim.dll");
        m_record.DestinationType = 0;
        RpeMailOptions o{};
        o.ToList = keep(Text1, Email.ToList);
        o.CCList = keep(Text2, Email.CCList);
        o.Subject = keep(Text3, Email.Subject);
        o.Message = keep(Text4, Email.Message);
        if (!mapi)
            o.BCCList = keep(Text5, Email.BCCList);
        setDestinationOptions(o, mapi ? mailSize : uint16_t(sizeof o));
        break;
    }
    case toMSExchange: {
        copyName(m_record.DestinationDLLName, "rxdpost.dll");
        m_record.DestinationType = 0;
        RpeExchangeOptions o{};
        o.Profile = keep(Text1, Exchange.Profile);
        o.Password = keep(Text2, Exchange.Password);
        o.Folder = keep(Text3, Exchange.Folder);
        o.ItemType = 1011;
        setDestinationOptions(o, sizeof o);
        break;
    }
    case toLotusNotes: {
        copyName(m_record.DestinationDLLName, "rxdnotes.dll");
        // Only Lotus Notes uses a non-zero destination type.
        m_record.DestinationType = 3;
        RpeNotesOptions o{};
        o.DatabaseName = keep(Text1, LotusNotes.DBName);
        o.FormName = keep(Text2, LotusNotes.FormName);
        o.Comments = keep(Text3, LotusNotes.Comments);
        setDestinationOptions(o, sizeof o);
        break;
    }
    }
}

// Resetting the record clears pointers from any earlier build before the new format and
// destination are filled in.
bool TRpeExportOptions::BuildRecord()
{
    m_record = RpeExportOptions{};
    m_record.StructSize = sizeof m_record;
    // A format failure stops the build before the destination is set.
    if (!buildFormat())
        return false;
    buildDestination();
    return true;
}

bool TRpeExportOptions::Send()
{
    // Without an open job there is no job number to export.
    if (!Rpe->OpenPrintJob())
        return false;
    const int16_t job = Rpe->JobNumber();
    // With prompting, the engine fills the whole record itself and this object's option fields are
    // not used.
    if (PromptForOptions) {
        m_record = RpeExportOptions{};
        m_record.StructSize = sizeof m_record;
        // Called before each engine call that takes the job.
        Rpe->UseHandle();
        if (!dyn::RpeGetExportOptions(job, &m_record)) {
            // The listed codes are passed on to engineFailed along with the failing call's name.
            RpeOutput::engineFailed(Rpe, job, QStringLiteral("Export.Send <RpeGetExportOptions>"),
                                    {505, 524, 545});
            return false;
        }
    } else if (!BuildRecord()) {
        return false;
    }
    Rpe->UseHandle();
    // The record's pointers still refer to member buffers and slots, so nothing may rebuild them
    // before this call returns.
    if (!dyn::RpeExportTo(job, &m_record)) {
        RpeOutput::engineFailed(Rpe, job, QStringLiteral("Export.Send <RpeExportTo>"));
        return false;
    }
    return true;
}
