// The export formats of the engine's C interface: for each, the format
// library a caller names in RpeExportOptions.FormatDLLName, the format types
// it takes in FormatType, the option record the engine reads at
// FormatOptions, and the file the engine names for it. The engine binding
// writes export records from this table and the engine reads them by it.
// Header-only, for the binding and the engine alike.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

// In the order of the binding's export types (TRpeExportType).
enum class RpeExport {
    Records,
    TabSeparated,
    Text,
    Dif,
    Csv,
    CharacterSeparated,
    TabSeparatedText,
    ReportFile,
    LotusWk1,
    LotusWk3,
    LotusWks,
    Rtf,
    Word,
    Excel,
    Html30,
    Html32Extended,
    Html32Standard,
    Html4,
    Odbc,
    PaginatedText,
    ReportDefinition,
    Pdf,
    Xml
};

// The option record at FormatOptions.
enum class RpeFormatOptions {
    None,
    NumberAndDate, // RpeCharSepOptions up to the delimiter
    CharSeparated, // RpeCharSepOptions
    PageRange,     // RpePageRangeOptions
    FileName,      // RpeFileNameOptions
    Html4,         // RpeHtmlOptions
    Odbc,          // RpeOdbcOptions
    Lines,         // RpePaginatedTextOptions
    Excel,         // RpeExcelOptions
    Xml            // RpeXmlOptions
};

struct RpeExportFormat
{
    RpeExport format;
    const char *library;      // the name the binding writes, lower case
    const char *otherLibrary; // a name the engine takes as well (an older library), or nullptr
    uint32_t type;            // the format type the binding writes
    uint32_t lastType;        // the engine takes the types from type to lastType
    RpeFormatOptions options;
    const char *extension; // of the file the engine names; nullptr: the engine cannot write it
};

inline constexpr uint32_t RpeAnyFormatType = UINT32_MAX;

inline constexpr RpeExportFormat rpeExportFormats[] = {
    {RpeExport::Records, "rxfrec.dll", nullptr, 0, RpeAnyFormatType, RpeFormatOptions::NumberAndDate, "rec"},
    {RpeExport::TabSeparated, "rxfsepv.dll", nullptr, 1, 1, RpeFormatOptions::NumberAndDate, "tsv"},
    {RpeExport::Text, "rxftext.dll", "rxftext", 0, 0, RpeFormatOptions::None, "txt"},
    {RpeExport::Dif, "rxfdif.dll", nullptr, 0, RpeAnyFormatType, RpeFormatOptions::NumberAndDate, "dif"},
    {RpeExport::Csv, "rxfsepv.dll", nullptr, 0, 0, RpeFormatOptions::NumberAndDate, "csv"},
    {RpeExport::CharacterSeparated, "rxfsepv.dll", nullptr, 2, 2, RpeFormatOptions::CharSeparated, "txt"},
    {RpeExport::TabSeparatedText, "rxftext.dll", "rxftext", 1, 1, RpeFormatOptions::None, "txt"},
    {RpeExport::ReportFile, "rxfrpt.dll", nullptr, 0, RpeAnyFormatType, RpeFormatOptions::None, "rpt"},
    {RpeExport::LotusWk1, "rxfwks.dll", nullptr, 1, 1, RpeFormatOptions::None, nullptr},
    {RpeExport::LotusWk3, "rxfwks.dll", nullptr, 2, 2, RpeFormatOptions::None, nullptr},
    {RpeExport::LotusWks, "rxfwks.dll", nullptr, 0, RpeAnyFormatType, RpeFormatOptions::None, nullptr},
    {RpeExport::Rtf, "rxf_rtf.dll", "rxfrtf.dll", 0, RpeAnyFormatType, RpeFormatOptions::PageRange, "rtf"},
    {RpeExport::Word, "rxfwordw.dll", nullptr, 0, RpeAnyFormatType, RpeFormatOptions::None, "doc"},
    // The type is the kind of workbook.
    {RpeExport::Excel, "rxfxls.dll", nullptr, 0, 8, RpeFormatOptions::Excel, "xlsx"},
    {RpeExport::Html30, "rxfhtml.dll", nullptr, 0, 0, RpeFormatOptions::FileName, "html"},
    {RpeExport::Html32Extended, "rxfhtml.dll", nullptr, 1, 1, RpeFormatOptions::FileName, "html"},
    {RpeExport::Html32Standard, "rxfhtml.dll", nullptr, 2, 2, RpeFormatOptions::FileName, "html"},
    {RpeExport::Html4, "rxfhtml.dll", nullptr, 3, 3, RpeFormatOptions::Html4, "html"},
    {RpeExport::Odbc, "rxfodbc.dll", nullptr, 0, RpeAnyFormatType, RpeFormatOptions::Odbc, nullptr},
    // The binding names this library without its extension.
    {RpeExport::PaginatedText, "rxftext", "rxftext.dll", 2, 2, RpeFormatOptions::Lines, "txt"},
    {RpeExport::ReportDefinition, "rxfrdef.dll", nullptr, 0, RpeAnyFormatType, RpeFormatOptions::None, "txt"},
    {RpeExport::Pdf, "rxf_pdf.dll", "rxfpdf.dll", 0, RpeAnyFormatType, RpeFormatOptions::PageRange, "pdf"},
    {RpeExport::Xml, "rxfxml.dll", nullptr, 0, RpeAnyFormatType, RpeFormatOptions::Xml, "xml"},
};

constexpr bool rpeExportFormatsInOrder()
{
    for (size_t i = 0; i < std::size(rpeExportFormats); ++i) {
        if (size_t(rpeExportFormats[i].format) != i)
            return false;
    }
    return true;
}
static_assert(rpeExportFormatsInOrder() && std::size(rpeExportFormats) == size_t(RpeExport::Xml) + 1);

inline constexpr const RpeExportFormat &rpeExportFormat(RpeExport format)
{
    return rpeExportFormats[size_t(format)];
}

// The format of a library name (lower case) and format type; nullptr when
// the engine has none. The first row that fits wins.
inline constexpr const RpeExportFormat *rpeExportFormatOf(std::string_view library, uint32_t type)
{
    for (const RpeExportFormat &f : rpeExportFormats) {
        const bool named = library == f.library || (f.otherLibrary && library == f.otherLibrary);
        if (named && type >= f.type && type <= f.lastType)
            return &f;
    }
    return nullptr;
}
