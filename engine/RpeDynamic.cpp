/*
 * Loads the print engine's shared library at run time and forwards each engine call through a
 * wrapper of the same name, whose entry point type comes from the global declaration of that name.
 * RpeLoadLibrary opens the library with dlopen, keeps the handle in RpeHandle and connects the
 * engine to the host's program folder; RpeFreeLibrary undoes both. Every wrapper first goes
 * through enter, which clears RpeLastError, checks the handle and a version gate read from
 * RpeMajor, and resolves the symbol with dlsym on every call. On any failure the wrapper returns a
 * fixed failure value after reporting through RpeReportError, which can show a dialog and throw
 * EAbort. Wrappers that pass a record first write its version-dependent size into the record's
 * leading 16 bits, and RpeLastFailure later classifies the stored error text.
 */
#include "engine/RpeDynamic.h"

#include "base/Abort.h"
#include "base/ProgramFolder.h"
#include "dialogs/CaptionedMessageBox.h"
#include "engine/RpeLibraryFile.h"

#include <QFileInfo>

#include <dlfcn.h>

#include <cerrno>
#include <cstring>

namespace RpeDynamic {

// Null while no library is loaded, and enter tests it on every wrapper call. In this file only
// RpeLoadLibrary and RpeFreeLibrary assign it, and both leave it null after any failure.
void *RpeHandle = nullptr;
// Text of the most recent failure. It is cleared at the start of each wrapper call and of
// RpeFreeLibrary, so it only ever describes the last call; RpeLastFailure classifies it by its
// start.
QString RpeLastError;
// The gates and size helpers read these version globals on every call, so a change made after
// loading affects every later gate check and record size. Nothing in this file assigns them, so
// the defaults 8, 0, 0 and 371 hold until other code does.
int32_t RpeMajor = 8;
// Only reportOptionsSize reads the minor number: with major 8, minor 0 gives a 36-byte record and
// any other minor gives 42.
int32_t RpeMinor = 0;
int32_t RpeRelease = 0;
int32_t RpeBuild = 371;
// When true, each reported failure longer than one character opens a dialog whose Cancel throws
// EAbort out of the wrapper; when false, failures are only stored in RpeLastError.
bool RpeShowErrors = true;

// Built fresh on each call from the library file name. enter reports exactly this text in Normal
// mode, and RpeLastFailure compares against it by equality, so both stay in step because both call
// this function.
QString notLoadedText()
{
    return RpeLibraryFile::fileName() + QStringLiteral(" is not loaded");
}

// Start of every load failure message; RpeLoadLibrary appends the system detail after it, and
// RpeLastFailure uses startsWith so that detail does not spoil the match.
QString loadLibraryText()
{
    return QStringLiteral("Error loading library: ") + RpeLibraryFile::fileName();
}

// Start of every unload failure message, matched by prefix in RpeLastFailure for the same reason
// as the load text.
QString freeLibraryText()
{
    return QStringLiteral("Error freeing library: ") + RpeLibraryFile::fileName();
}

namespace {

// Prepended by RpeReportError to any text beginning with RPE, and matched by RpeLastFailure to
// classify such texts as LoaderFailure::Function.
const QString functionPrefix = QStringLiteral("Error loading function: ");

// The library calls report the system's error as a number and its message.
// The dynamic linker has no error numbers of its own: the number is errno as
// the failed call left it (0 when it set none), the message dlerror()'s text.
QString systemError(int number, const char *message)
{
    // Begins with a newline so the system detail sits on its own line under the loader message; a
    // number of 0 is still printed.
    QString text = QStringLiteral("\nWindows Error Number: ") + QString::number(number);
    // A null message is treated as empty. fromLocal8Bit decodes the bytes in the locale's
    // encoding, and trimming removes surrounding whitespace so a blank message is caught by the
    // test below.
    const QString detail = QString::fromLocal8Bit(message ? message : "").trimmed();
    // Only a non-blank message adds the " - " separator and the text, so with no dlerror text the
    // result ends at the number.
    if (!detail.isEmpty())
        text += QStringLiteral(" - ") + detail;
    return text;
}

// Version requirement a wrapper declares; gatePasses turns each one into a test on RpeMajor alone.
enum class Gate { None, Rpe6OrHigher, Rpe7OrHigher, Rpe8R2OrHigher, Rpe6OrLower };
// How enter treats a missing handle: Normal reports notLoadedText, LoadFirst tries RpeLoadLibrary
// first, QuietWhenUnloaded fails without any report at all.
enum class Enter { Normal, LoadFirst, QuietWhenUnloaded };

// Returns whether the current RpeMajor meets gate. For every gate except None it fills suffix with
// the requirement text whether or not the test passes, and the caller reads suffix only on
// failure. Example: with RpeMajor 6, Rpe7OrHigher fails while Rpe6OrHigher and Rpe6OrLower both
// pass.
bool gatePasses(Gate gate, QString &suffix)
{
    switch (gate) {
    case Gate::None:
        return true;
    case Gate::Rpe6OrHigher:
        suffix = QStringLiteral("requires RPE 6 or higher");
        return RpeMajor >= 6;
    case Gate::Rpe7OrHigher:
        suffix = QStringLiteral("requires RPE 7 or higher");
        return RpeMajor >= 7;
    case Gate::Rpe8R2OrHigher:
        suffix = QStringLiteral("requires RPE8R2 or higher");
        return RpeMajor >= 8;
    case Gate::Rpe6OrLower:
        suffix = QStringLiteral("requires RPE 6 or lower");
        return RpeMajor <= 6;
    }
    // Reached only for a value outside the enumerators, which is let through as if no gate
    // applied.
    return true;
}

// Steps 1 to 4 of every wrapper: clear the last failure, make sure a library
// is there, apply the version gate and look the entry point up. Null means
// the failure has been reported and the wrapper returns its failure value.
template <typename Function> Function *enter(const char *name, Gate gate, Enter mode)
{
    // An empty text is at most one character, so RpeReportError stores it without a dialog or
    // prefix. This wipes the previous call's failure, and a call that then succeeds leaves
    // RpeLastError empty.
    RpeReportError(QString());
    if (!RpeHandle) {
        // Closing wrappers use this mode so teardown with nothing loaded returns their failure
        // value silently, leaving RpeLastError empty and RpeLastFailure at None.
        if (mode == Enter::QuietWhenUnloaded)
            return nullptr;
        // RpeLoadLibrary is called with no folder argument; when it fails it has already reported
        // the load error, so only null is returned here.
        if (mode == Enter::LoadFirst) {
            if (!RpeLoadLibrary())
                return nullptr;
        } else {
            // With RpeShowErrors on, this report can throw EAbort, so any Normal-mode wrapper may
            // leave by exception instead of returning its failure value.
            RpeReportError(notLoadedText());
            return nullptr;
        }
    }
    // suffix stays empty for Gate::None, which always passes.
    QString suffix;
    if (!gatePasses(gate, suffix)) {
        // The message starts with the entry point name, for example "RpeGetReportOptions requires
        // RPE 7 or higher", so RpeReportError adds functionPrefix and RpeLastFailure reports a
        // version refusal as a Function failure, the same as a missing symbol.
        RpeReportError(QString::fromLatin1(name) + QLatin1Char(' ') + suffix);
        return nullptr;
    }
    // Looked up by name on every call with no cache, so each wrapper call costs one dlsym, and an
    // engine that lacks a symbol fails only when that particular wrapper is used. A null result is
    // taken as missing without consulting dlerror.
    void *symbol = dlsym(RpeHandle, name);
    if (!symbol) {
        // Just the bare name; RpeReportError turns it into "Error loading function: " followed by
        // the name.
        RpeReportError(QString::fromLatin1(name));
        return nullptr;
    }
    // dlsym cannot check signatures, so the call through this pointer depends on the global
    // declaration matching what the engine exports.
    return reinterpret_cast<Function *>(symbol);
}

// Records are packed and begin with their 16-bit size.
void setStructSize(void *record, int size)
{
    // A null record is passed on to the engine as it is, with nothing written.
    if (!record)
        return;
    // The size is truncated to 16 bits; every size used in this file is well below 65536. memcpy
    // stores the two bytes in host byte order and does not need the record to be aligned for
    // uint16_t.
    const uint16_t value = uint16_t(size);
    std::memcpy(record, &value, sizeof value);
}

// Chooses a record size by major version in three bands: below 7, exactly 7, above 7. With
// RpeMajor 6, byMajor(130, 134, 138) gives 130; with 7 it gives 134; with 8 it gives 138.
int byMajor(int below7, int for7, int above7)
{
    return RpeMajor < 7 ? below7 : RpeMajor == 7 ? for7 : above7;
}

// Returns larger only when RpeMajor is strictly greater than major. above(7, 28, 26) gives 26 for
// major 7 and 28 for major 8; above(6, 1026, 258) gives 1026 for major 7 and 258 for major 6.
int above(int major, int larger, int smaller)
{
    return RpeMajor > major ? larger : smaller;
}

// Size of the report options record: 32 for major 7, 36 for 8.0, and 42 for every other
// combination, including major 8 with a minor of 1 or more, any major above 8, and majors below 7,
// which the Rpe7OrHigher gate on both callers keeps out.
int reportOptionsSize()
{
    if (RpeMajor == 7)
        return 32;
    if (RpeMajor == 8 && RpeMinor == 0)
        return 36;
    return 42;
}

// 30 bytes for major 7 only; every other major, lower or higher, gets 32.
int hiliteConditionSize()
{
    return RpeMajor == 7 ? 30 : 32;
}

} // namespace

namespace {
using SetProgramFolder = decltype(::RpeSetProgramFolder);
// The engine's folder setter, resolved when the library loads, or null when the engine lacks it or
// after RpeFreeLibrary; forwardProgramFolder tests it so a missing setter makes forwarding a
// no-op.
SetProgramFolder *setEngineFolder = nullptr;

// An empty folder is sent as a null pointer rather than an empty string. The UTF-8 buffer is a
// temporary that lives until the end of the call statement, so the pointer is valid only during
// the call.
void forwardProgramFolder(const QString &folder)
{
    if (setEngineFolder)
        setEngineFolder(folder.isEmpty() ? nullptr : folder.toUtf8().constData());
}

// The engine keeps a program folder of its own (it reads the aliases file
// there); it is told the host's now and whenever the host moves it. An engine
// without the entry point keeps its executable's folder.
void followProgramFolder(void *handle)
{
    // Looked up directly with dlsym instead of through enter, so an engine without this entry
    // point is not reported as a failure.
    setEngineFolder = reinterpret_cast<SetProgramFolder *>(dlsym(handle, "RpeSetProgramFolder"));
    // The follower is installed only when the engine has the setter; otherwise any follower is
    // cleared.
    ProgramFolder::setFollower(setEngineFolder ? forwardProgramFolder : nullptr);
    // setEngineFolder is assigned above before this call; forwarding first would drop the current
    // folder because the pointer would still be null.
    forwardProgramFolder(ProgramFolder::path());
}
} // namespace

// Opens the engine from folder, or by search when folder is blank, and on success stores the
// handle and connects the program folder. When dlopen fails it reports the error with the system
// detail and returns false.
bool RpeLoadLibrary(const QString &folder)
{
    // A folder of only spaces counts as empty. For " /opt/engine " the path becomes "/opt/engine/"
    // followed by the library file name; a folder already ending in a slash gets no second one.
    QString path = folder.trimmed();
    if (!path.isEmpty()) {
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        path += RpeLibraryFile::fileName();
    } else {
        // The system's own search does not look in the program's folder; the
        // search path of the design does, so that folder is tried first.
        path = RpeLibraryFile::findOnSearchPath();
        if (path.isEmpty())
            path = RpeLibraryFile::fileName();
    }
    // Clearing dlerror and errno first makes the values read after a failure belong to this dlopen
    // and not to an earlier call.
    dlerror();
    errno = 0;
    // Kept mapped after dlclose: the engine registers Qt types and widgets
    // whose code must outlive the handle.
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle) {
        // Success reports nothing, so RpeLastError keeps whatever it held; through enter it was
        // already cleared.
        RpeHandle = handle;
        followProgramFolder(handle);
        return true;
    }
    // errno is read before dlerror is called so that call cannot overwrite it.
    const int number = errno;
    const char *message = dlerror();
    // Any failed load leaves no handle, so Normal-mode wrappers then report the library as not
    // loaded until a load succeeds.
    RpeHandle = nullptr;
    // The message begins with loadLibraryText, which is how RpeLastFailure recognises it as
    // LoadLibrary.
    RpeReportError(loadLibraryText() + systemError(number, message));
    return false;
}

// Closes the engine, succeeding at once when nothing is loaded. Returns false only when dlclose
// reports an error, after reporting it with the system detail.
bool RpeFreeLibrary()
{
    // Cleared directly rather than through RpeReportError, so an earlier failure is forgotten even
    // when there is nothing to close.
    RpeLastError.clear();
    if (!RpeHandle)
        return true;
    // The follower and setter are dropped before closing so no later program folder change calls
    // through a pointer taken from this handle.
    ProgramFolder::setFollower(nullptr);
    setEngineFolder = nullptr;
    dlerror();
    // Same clearing as in RpeLoadLibrary so the detail read after a failed dlclose belongs to it.
    errno = 0;
    const int failed = dlclose(RpeHandle);
    // Cleared whether or not dlclose succeeds, so the handle is never closed twice and every later
    // wrapper sees the library as unloaded.
    RpeHandle = nullptr;
    // dlclose returns 0 on success and nonzero on failure.
    if (failed == 0)
        return true;
    const int number = errno;
    const char *message = dlerror();
    RpeReportError(freeLibraryText() + systemError(number, message));
    return false;
}

// Stores text as the last failure and, for texts longer than one character, may prefix and show
// it. Passing an empty string is how callers clear the failure without any dialog.
void RpeReportError(const QString &text)
{
    RpeLastError = text;
    // Texts of zero or one character are stored as they are and never prefixed or shown.
    if (text.size() <= 1)
        return;
    // Entry point names (and the gate messages, which begin with one) are
    // reported as a function that could not be loaded.
    if (text.left(3).toUpper() == QLatin1String("RPE"))
        RpeLastError = functionPrefix + text;
    // With RpeShowErrors false the failure is only recorded and the wrapper returns its failure
    // value.
    if (!RpeShowErrors)
        return;
    // Shows the stored, possibly prefixed text with a question below it. OK lets the caller carry
    // on with its failure value; any other answer throws EAbort, so callers of any wrapper or
    // loader function must be ready for that exception.
    const MsgResult answer = CaptionedMessageBox(QStringLiteral("Print Engine Error"),
                                                 RpeLastError + QStringLiteral("\nContinue anyway?"),
                                                 MsgKind::Error, MsgButton::OK | MsgButton::Cancel);
    if (answer != MsgResult::OK)
        throw EAbort();
}

// Classifies RpeLastError by testing it against the texts this file builds, in turn, returning the
// first match and Other for text none of them matches.
LoaderFailure RpeLastFailure()
{
    // Whitespace-only text counts as no failure, the same as empty.
    if (RpeLastError.trimmed().isEmpty())
        return LoaderFailure::None;
    if (RpeLastError.startsWith(loadLibraryText()))
        return LoaderFailure::LoadLibrary;
    if (RpeLastError.startsWith(freeLibraryText()))
        return LoaderFailure::FreeLibrary;
    // Equality rather than a prefix test, because nothing is ever appended to the not-loaded text.
    if (RpeLastError == notLoadedText())
        return LoaderFailure::NotLoaded;
    // Covers both a missing symbol and a refused version gate, since enter reports both starting
    // with the entry point name.
    if (RpeLastError.startsWith(functionPrefix))
        return LoaderFailure::Function;
    return LoaderFailure::Other;
}

// Packs three numbers into one code: areaType in thousands, sectionN modulo 40 in steps of 25,
// groupN modulo 25 in units. For areaType 3, groupN 2, sectionN 1 the code is 3000 + 2 + 25 =
// 3027. With non-negative arguments the lower part is at most 24 + 39 × 25 = 999, so it never
// reaches the next thousand, and the int16_t result holds areaType up to 31 with any such lower
// part.
int16_t SectionCode(int areaType, int groupN, int sectionN)
{
    return int16_t(areaType * 1000 + groupN % 25 + (sectionN % 40) * 25);
}

// Recovers the thousands part: 3027 / 1000 = 3.
int SectionAreaType(int16_t code)
{
    return code / 1000;
}

// 1000 is a multiple of 25 and sectionN is multiplied by 25, so only groupN survives the
// remainder: 3027 % 25 = 2.
int SectionGroupN(int16_t code)
{
    return code % 25;
}

// Dividing by 25 leaves areaType × 40 + sectionN, since 1000 / 25 = 40, and the remainder by 40
// drops areaType: 3027 / 25 = 121 and 121 % 40 = 1.
int SectionN(int16_t code)
{
    return (code / 25) % 40;
}

// The only wrapper that loads the library on demand: with no handle it calls RpeLoadLibrary before
// resolving the symbol, so a host can start with this call alone. Returns 0 when loading or lookup
// fails.
RpeBool RpeOpenEngine()
{
    auto *entryPoint = enter<decltype(::RpeOpenEngine)>("RpeOpenEngine", Gate::None, Enter::LoadFirst);
    if (!entryPoint)
        return 0;
    return entryPoint();
}

// Quiet when nothing is loaded: it returns 0 with RpeLastError empty, so shutdown code can call it
// unconditionally. It does not unload the library; RpeFreeLibrary does that separately.
RpeBool RpeCloseEngine()
{
    auto *entryPoint =
        enter<decltype(::RpeCloseEngine)>("RpeCloseEngine", Gate::None, Enter::QuietWhenUnloaded);
    if (!entryPoint)
        return 0;
    return entryPoint();
}

// Returns -1 when the entry point cannot be reached, so callers test for a negative job number
// before passing it on. The path is forwarded as given, with no encoding done here.
int16_t RpeOpenPrintJob(const char *reportFilePath)
{
    auto *entryPoint = enter<decltype(::RpeOpenPrintJob)>("RpeOpenPrintJob", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(reportFilePath);
}

// Like the other closing wrappers it returns 0 without a report when no library is loaded.
RpeBool RpeClosePrintJob(int16_t printJob)
{
    auto *entryPoint =
        enter<decltype(::RpeClosePrintJob)>("RpeClosePrintJob", Gate::None, Enter::QuietWhenUnloaded);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob);
}

// Returns 0 on lookup failure, the same value the engine uses for false, so a caller needing the
// reason reads RpeLastFailure after the call.
RpeBool RpeStartPrintJob(int16_t printJob, RpeBool waitUntilDone)
{
    auto *entryPoint = enter<decltype(::RpeStartPrintJob)>("RpeStartPrintJob", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, waitUntilDone);
}

// Unlike the other RpeBool wrappers this returns -1 on failure, which is nonzero and would read as
// true in a plain boolean test, so compare against -1 first.
RpeBool RpeIsPrintJobFinished(int16_t printJob)
{
    auto *entryPoint =
        enter<decltype(::RpeIsPrintJobFinished)>("RpeIsPrintJobFinished", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob);
}

// Writes 24 into the record's leading size field at every version, only after the entry point is
// found; returns -1 when the call could not be made.
int32_t RpeGetJobStatus(int16_t printJob, RpeJobInfo *jobInfo)
{
    auto *entryPoint = enter<decltype(::RpeGetJobStatus)>("RpeGetJobStatus", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    setStructSize(jobInfo, 24);
    return entryPoint(printJob, jobInfo);
}

// Returns -1 on failure. It does not update RpeMajor or RpeMinor, so the gates keep using whatever
// those globals hold.
int16_t RpeGetVersion(int16_t versionRequested)
{
    auto *entryPoint = enter<decltype(::RpeGetVersion)>("RpeGetVersion", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(versionRequested);
}

// A result of -1 comes from this wrapper when the entry point could not be reached.
int16_t RpeGetErrorCode(int16_t printJob)
{
    auto *entryPoint = enter<decltype(::RpeGetErrorCode)>("RpeGetErrorCode", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob);
}

// The text handle and length pointers are handed to the engine as given; this wrapper neither
// allocates nor frees anything.
RpeBool RpeGetErrorText(int16_t printJob, RpeTextHandle *textHandle, int16_t *textLength)
{
    auto *entryPoint = enter<decltype(::RpeGetErrorText)>("RpeGetErrorText", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, textHandle, textLength);
}

// The record size is 7 at every version.
RpeBool RpeGetReportVersion(int16_t printJob, RpeReportVersionInfo *version)
{
    auto *entryPoint =
        enter<decltype(::RpeGetReportVersion)>("RpeGetReportVersion", Gate::Rpe8R2OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(version, 7);
    return entryPoint(printJob, version);
}

// Size comes from reportOptionsSize: 36 with the default version 8.0, 32 at major 7.
RpeBool RpeGetReportOptions(int16_t printJob, RpeReportOptions *options)
{
    auto *entryPoint =
        enter<decltype(::RpeGetReportOptions)>("RpeGetReportOptions", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, reportOptionsSize());
    return entryPoint(printJob, options);
}

// Uses the same size rule as RpeGetReportOptions, so a record filled by that call at the same
// version can be passed back here unchanged.
RpeBool RpeSetReportOptions(int16_t printJob, RpeReportOptions *options)
{
    auto *entryPoint =
        enter<decltype(::RpeSetReportOptions)>("RpeSetReportOptions", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, reportOptionsSize());
    return entryPoint(printJob, options);
}

// Returns -1 when the entry point is unreachable, otherwise the engine's job number for the
// subreport.
int16_t RpeOpenSubreport(int16_t parentJob, const char *subreportName)
{
    auto *entryPoint = enter<decltype(::RpeOpenSubreport)>("RpeOpenSubreport", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(parentJob, subreportName);
}

// Quiet when unloaded, like RpeClosePrintJob.
RpeBool RpeCloseSubreport(int16_t printJob)
{
    auto *entryPoint =
        enter<decltype(::RpeCloseSubreport)>("RpeCloseSubreport", Gate::None, Enter::QuietWhenUnloaded);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob);
}

// sectionCode is forwarded as given; SectionCode above builds such a code from its parts. Returns
// -1 on failure.
int16_t RpeGetNSubreportsInSection(int16_t printJob, int16_t sectionCode)
{
    auto *entryPoint = enter<decltype(::RpeGetNSubreportsInSection)>("RpeGetNSubreportsInSection", Gate::None,
                                                                     Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, sectionCode);
}

// Returns 0 as the object handle on failure.
RpeObjectHandle RpeGetNthSubreportInSection(int16_t printJob, int16_t sectionCode, int16_t subreportN)
{
    auto *entryPoint = enter<decltype(::RpeGetNthSubreportInSection)>("RpeGetNthSubreportInSection",
                                                                      Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sectionCode, subreportN);
}

// Size by major band: 130 below 7, 134 at 7, 138 above, for example 138 with the default major 8.
RpeBool RpeGetSubreportInfo(int16_t printJob, RpeObjectHandle subreportHandle, RpeSubreportInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeGetSubreportInfo)>("RpeGetSubreportInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, byMajor(130, 134, 138));
    return entryPoint(printJob, subreportHandle, info);
}

// The window handle is passed through unchanged; no record is sized.
RpeBool RpeSetDialogParentWindow(int16_t printJob, RpeWindowHandle parentWindow)
{
    auto *entryPoint =
        enter<decltype(::RpeSetDialogParentWindow)>("RpeSetDialogParentWindow", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, parentWindow);
}

RpeBool RpeEnableProgressDialog(int16_t printJob, RpeBool enable)
{
    auto *entryPoint =
        enter<decltype(::RpeEnableProgressDialog)>("RpeEnableProgressDialog", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, enable);
}

// Gated at major 7: with RpeMajor 6 this reports "Error loading function: RpeGetAllowPromptDialog
// requires RPE 7 or higher" and returns 0 without reaching the engine.
RpeBool RpeGetAllowPromptDialog(int16_t printJob)
{
    auto *entryPoint = enter<decltype(::RpeGetAllowPromptDialog)>("RpeGetAllowPromptDialog",
                                                                  Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob);
}

RpeBool RpeSetAllowPromptDialog(int16_t printJob, RpeBool allow)
{
    auto *entryPoint = enter<decltype(::RpeSetAllowPromptDialog)>("RpeSetAllowPromptDialog",
                                                                  Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, allow);
}

// The year, month and day pointers are forwarded as given; nothing is written into them when the
// lookup fails.
RpeBool RpeGetPrintDate(int16_t printJob, int16_t *year, int16_t *month, int16_t *day)
{
    auto *entryPoint = enter<decltype(::RpeGetPrintDate)>("RpeGetPrintDate", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, year, month, day);
}

RpeBool RpeSetPrintDate(int16_t printJob, int16_t year, int16_t month, int16_t day)
{
    auto *entryPoint = enter<decltype(::RpeSetPrintDate)>("RpeSetPrintDate", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, year, month, day);
}

// A count of -1 means failure, and a loop bounded by it runs zero times.
int16_t RpeGetNGroups(int16_t printJob)
{
    auto *entryPoint = enter<decltype(::RpeGetNGroups)>("RpeGetNGroups", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob);
}

// Every out parameter is forwarded as given; none is a sized record, so nothing is written first.
RpeBool RpeGetGroupCondition(int16_t printJob, int16_t sectionCode, RpeTextHandle *conditionField,
                             int16_t *conditionFieldLength, int16_t *condition, int16_t *sortDirection)
{
    auto *entryPoint =
        enter<decltype(::RpeGetGroupCondition)>("RpeGetGroupCondition", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sectionCode, conditionField, conditionFieldLength, condition, sortDirection);
}

RpeBool RpeSetGroupCondition(int16_t printJob, int16_t sectionCode, const char *conditionField,
                             int16_t condition, int16_t sortDirection)
{
    auto *entryPoint =
        enter<decltype(::RpeSetGroupCondition)>("RpeSetGroupCondition", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sectionCode, conditionField, condition, sortDirection);
}

// Gated at major 6; the size is 2070 for majors 6 and 7 and 2586 above.
RpeBool RpeGetGroupOptions(int16_t printJob, int16_t groupN, RpeGroupOptions *options)
{
    auto *entryPoint =
        enter<decltype(::RpeGetGroupOptions)>("RpeGetGroupOptions", Gate::Rpe6OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, above(7, 2586, 2070));
    return entryPoint(printJob, groupN, options);
}

// Same gate and size rule as the getter, so a record round-trips between them.
RpeBool RpeSetGroupOptions(int16_t printJob, int16_t groupN, RpeGroupOptions *options)
{
    auto *entryPoint =
        enter<decltype(::RpeSetGroupOptions)>("RpeSetGroupOptions", Gate::Rpe6OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, above(7, 2586, 2070));
    return entryPoint(printJob, groupN, options);
}

int16_t RpeGetNSections(int16_t printJob)
{
    auto *entryPoint = enter<decltype(::RpeGetNSections)>("RpeGetNSections", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob);
}

// Returns -1 on failure; check for it before decoding with SectionAreaType and the others, which
// would give area 0 and group -1 for it.
int16_t RpeGetSectionCode(int16_t printJob, int16_t sectionN)
{
    auto *entryPoint = enter<decltype(::RpeGetSectionCode)>("RpeGetSectionCode", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, sectionN);
}

// Not gated, unlike the RpeGetSectionHeight pair below.
RpeBool RpeGetMinimumSectionHeight(int16_t printJob, int16_t sectionCode, int16_t *height)
{
    auto *entryPoint = enter<decltype(::RpeGetMinimumSectionHeight)>("RpeGetMinimumSectionHeight", Gate::None,
                                                                     Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sectionCode, height);
}

RpeBool RpeSetMinimumSectionHeight(int16_t printJob, int16_t sectionCode, int16_t height)
{
    auto *entryPoint = enter<decltype(::RpeSetMinimumSectionHeight)>("RpeSetMinimumSectionHeight", Gate::None,
                                                                     Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sectionCode, height);
}

// Gated at major 7, while the minimum-height pair is not.
RpeBool RpeGetSectionHeight(int16_t printJob, int16_t sectionCode, int16_t *height)
{
    auto *entryPoint =
        enter<decltype(::RpeGetSectionHeight)>("RpeGetSectionHeight", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sectionCode, height);
}

RpeBool RpeSetSectionHeight(int16_t printJob, int16_t sectionCode, int16_t height)
{
    auto *entryPoint =
        enter<decltype(::RpeSetSectionHeight)>("RpeSetSectionHeight", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sectionCode, height);
}

// Size 26 up to major 7 and 28 above; the area variants below share the record type and size rule.
RpeBool RpeGetSectionFormat(int16_t printJob, int16_t sectionCode, RpeSectionOptions *options)
{
    auto *entryPoint =
        enter<decltype(::RpeGetSectionFormat)>("RpeGetSectionFormat", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, above(7, 28, 26));
    return entryPoint(printJob, sectionCode, options);
}

RpeBool RpeSetSectionFormat(int16_t printJob, int16_t sectionCode, RpeSectionOptions *options)
{
    auto *entryPoint =
        enter<decltype(::RpeSetSectionFormat)>("RpeSetSectionFormat", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, above(7, 28, 26));
    return entryPoint(printJob, sectionCode, options);
}

// areaCode takes the place of sectionCode, but the record and its size rule are the same as for
// the section pair.
RpeBool RpeGetAreaFormat(int16_t printJob, int16_t areaCode, RpeSectionOptions *options)
{
    auto *entryPoint = enter<decltype(::RpeGetAreaFormat)>("RpeGetAreaFormat", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, above(7, 28, 26));
    return entryPoint(printJob, areaCode, options);
}

RpeBool RpeSetAreaFormat(int16_t printJob, int16_t areaCode, RpeSectionOptions *options)
{
    auto *entryPoint = enter<decltype(::RpeSetAreaFormat)>("RpeSetAreaFormat", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, above(7, 28, 26));
    return entryPoint(printJob, areaCode, options);
}

// Twelve plain arguments and no record, so nothing is sized; faceName is the caller's char pointer
// passed straight through.
RpeBool RpeSetFont(int16_t printJob, int16_t sectionCode, int16_t scopeCode, const char *faceName,
                   int16_t fontFamily, int16_t fontPitch, int16_t charSet, int16_t pointSize,
                   int16_t isItalic, int16_t isUnderlined, int16_t isStruckOut, int16_t weight)
{
    auto *entryPoint = enter<decltype(::RpeSetFont)>("RpeSetFont", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sectionCode, scopeCode, faceName, fontFamily, fontPitch, charSet, pointSize,
                      isItalic, isUnderlined, isStruckOut, weight);
}

// The graph wrappers take sectionN and graphN rather than a section code, and forward both
// unchanged.
RpeBool RpeGetGraphType(int16_t printJob, int16_t sectionN, int16_t graphN, int16_t *graphType)
{
    auto *entryPoint = enter<decltype(::RpeGetGraphType)>("RpeGetGraphType", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sectionN, graphN, graphType);
}

// The setter also takes graphType by pointer and passes it through.
RpeBool RpeSetGraphType(int16_t printJob, int16_t sectionN, int16_t graphN, int16_t *graphType)
{
    auto *entryPoint = enter<decltype(::RpeSetGraphType)>("RpeSetGraphType", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sectionN, graphN, graphType);
}

// Gated at major 7 with a fixed size of 6.
RpeBool RpeGetGraphTypeInfo(int16_t printJob, int16_t sectionN, int16_t graphN, RpeGraphTypeInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeGetGraphTypeInfo)>("RpeGetGraphTypeInfo", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 6);
    return entryPoint(printJob, sectionN, graphN, info);
}

RpeBool RpeSetGraphTypeInfo(int16_t printJob, int16_t sectionN, int16_t graphN, RpeGraphTypeInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeSetGraphTypeInfo)>("RpeSetGraphTypeInfo", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 6);
    return entryPoint(printJob, sectionN, graphN, info);
}

// Fixed size 1026 at every version, with no gate; the setter below matches.
RpeBool RpeGetGraphText(int16_t printJob, int16_t sectionN, int16_t graphN, RpeGraphText *text)
{
    auto *entryPoint = enter<decltype(::RpeGetGraphText)>("RpeGetGraphText", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(text, 1026);
    return entryPoint(printJob, sectionN, graphN, text);
}

RpeBool RpeSetGraphText(int16_t printJob, int16_t sectionN, int16_t graphN, RpeGraphText *text)
{
    auto *entryPoint = enter<decltype(::RpeSetGraphText)>("RpeSetGraphText", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(text, 1026);
    return entryPoint(printJob, sectionN, graphN, text);
}

// Gated at major 7; the title comes back as a handle and a length, with nothing sized.
RpeBool RpeGetGraphTextInfo(int16_t printJob, int16_t sectionN, int16_t graphN, int16_t titleType,
                            RpeTextHandle *title, int16_t *titleLength)
{
    auto *entryPoint =
        enter<decltype(::RpeGetGraphTextInfo)>("RpeGetGraphTextInfo", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sectionN, graphN, titleType, title, titleLength);
}

RpeBool RpeSetGraphTextInfo(int16_t printJob, int16_t sectionN, int16_t graphN, int16_t titleType,
                            const char *title)
{
    auto *entryPoint =
        enter<decltype(::RpeSetGraphTextInfo)>("RpeSetGraphTextInfo", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sectionN, graphN, titleType, title);
}

// The gate makes 7 the lowest major that gets here, giving 86, and 88 from major 8 up.
RpeBool RpeGetGraphFontInfo(int16_t printJob, int16_t sectionN, int16_t graphN, int16_t titleFontType,
                            RpeFontColorInfo *font)
{
    auto *entryPoint =
        enter<decltype(::RpeGetGraphFontInfo)>("RpeGetGraphFontInfo", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(font, above(7, 88, 86));
    return entryPoint(printJob, sectionN, graphN, titleFontType, font);
}

RpeBool RpeSetGraphFontInfo(int16_t printJob, int16_t sectionN, int16_t graphN, int16_t titleFontType,
                            RpeFontColorInfo *font)
{
    auto *entryPoint =
        enter<decltype(::RpeSetGraphFontInfo)>("RpeSetGraphFontInfo", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(font, above(7, 88, 86));
    return entryPoint(printJob, sectionN, graphN, titleFontType, font);
}

// Fixed size 162 and no gate, shared with the setter.
RpeBool RpeGetGraphOptions(int16_t printJob, int16_t sectionN, int16_t graphN, RpeGraphOptions *options)
{
    auto *entryPoint = enter<decltype(::RpeGetGraphOptions)>("RpeGetGraphOptions", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, 162);
    return entryPoint(printJob, sectionN, graphN, options);
}

RpeBool RpeSetGraphOptions(int16_t printJob, int16_t sectionN, int16_t graphN, RpeGraphOptions *options)
{
    auto *entryPoint = enter<decltype(::RpeSetGraphOptions)>("RpeSetGraphOptions", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, 162);
    return entryPoint(printJob, sectionN, graphN, options);
}

// With the gate, the sizes reached are 26 at major 7 and 28 above.
RpeBool RpeGetGraphOptionInfo(int16_t printJob, int16_t sectionN, int16_t graphN, RpeGraphOptionInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeGetGraphOptionInfo)>("RpeGetGraphOptionInfo", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, above(7, 28, 26));
    return entryPoint(printJob, sectionN, graphN, info);
}

RpeBool RpeSetGraphOptionInfo(int16_t printJob, int16_t sectionN, int16_t graphN, RpeGraphOptionInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeSetGraphOptionInfo)>("RpeSetGraphOptionInfo", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, above(7, 28, 26));
    return entryPoint(printJob, sectionN, graphN, info);
}

// Size 10 in both directions, with no gate.
RpeBool RpeGetGraphData(int16_t printJob, int16_t sectionN, int16_t graphN, RpeGraphDataInfo *data)
{
    auto *entryPoint = enter<decltype(::RpeGetGraphData)>("RpeGetGraphData", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(data, 10);
    return entryPoint(printJob, sectionN, graphN, data);
}

RpeBool RpeSetGraphData(int16_t printJob, int16_t sectionN, int16_t graphN, RpeGraphDataInfo *data)
{
    auto *entryPoint = enter<decltype(::RpeSetGraphData)>("RpeSetGraphData", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(data, 10);
    return entryPoint(printJob, sectionN, graphN, data);
}

// With the gate, the size is 88 at major 7 and 94 from 8 up.
RpeBool RpeGetGraphAxisInfo(int16_t printJob, int16_t sectionN, int16_t graphN, RpeGraphAxisInfo *axis)
{
    auto *entryPoint =
        enter<decltype(::RpeGetGraphAxisInfo)>("RpeGetGraphAxisInfo", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(axis, above(7, 94, 88));
    return entryPoint(printJob, sectionN, graphN, axis);
}

RpeBool RpeSetGraphAxisInfo(int16_t printJob, int16_t sectionN, int16_t graphN, RpeGraphAxisInfo *axis)
{
    auto *entryPoint =
        enter<decltype(::RpeSetGraphAxisInfo)>("RpeSetGraphAxisInfo", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(axis, above(7, 94, 88));
    return entryPoint(printJob, sectionN, graphN, axis);
}

// Formula counts, like every count here, return -1 when unreachable.
int16_t RpeGetNFormulas(int16_t printJob)
{
    auto *entryPoint = enter<decltype(::RpeGetNFormulas)>("RpeGetNFormulas", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob);
}

// Two handle and length pairs, one for the name and one for the text, are forwarded untouched.
RpeBool RpeGetNthFormula(int16_t printJob, int16_t formulaN, RpeTextHandle *nameHandle, int16_t *nameLength,
                         RpeTextHandle *textHandle, int16_t *textLength)
{
    auto *entryPoint = enter<decltype(::RpeGetNthFormula)>("RpeGetNthFormula", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, formulaN, nameHandle, nameLength, textHandle, textLength);
}

RpeBool RpeGetFormula(int16_t printJob, const char *formulaName, RpeTextHandle *textHandle,
                      int16_t *textLength)
{
    auto *entryPoint = enter<decltype(::RpeGetFormula)>("RpeGetFormula", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, formulaName, textHandle, textLength);
}

// Both strings go through as raw char pointers; any text encoding is up to the caller.
RpeBool RpeSetFormula(int16_t printJob, const char *formulaName, const char *formulaText)
{
    auto *entryPoint = enter<decltype(::RpeSetFormula)>("RpeSetFormula", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, formulaName, formulaText);
}

RpeBool RpeGetSelectionFormula(int16_t printJob, RpeTextHandle *textHandle, int16_t *textLength)
{
    auto *entryPoint =
        enter<decltype(::RpeGetSelectionFormula)>("RpeGetSelectionFormula", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, textHandle, textLength);
}

RpeBool RpeSetSelectionFormula(int16_t printJob, const char *formulaText)
{
    auto *entryPoint =
        enter<decltype(::RpeSetSelectionFormula)>("RpeSetSelectionFormula", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, formulaText);
}

RpeBool RpeGetGroupSelectionFormula(int16_t printJob, RpeTextHandle *textHandle, int16_t *textLength)
{
    auto *entryPoint = enter<decltype(::RpeGetGroupSelectionFormula)>("RpeGetGroupSelectionFormula",
                                                                      Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, textHandle, textLength);
}

RpeBool RpeSetGroupSelectionFormula(int16_t printJob, const char *formulaText)
{
    auto *entryPoint = enter<decltype(::RpeSetGroupSelectionFormula)>("RpeSetGroupSelectionFormula",
                                                                      Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, formulaText);
}

// formulaName is an int16_t here rather than a string, and is forwarded as given.
RpeBool RpeGetSectionFormatFormula(int16_t printJob, int16_t sectionCode, int16_t formulaName,
                                   RpeTextHandle *textHandle, int16_t *textLength)
{
    auto *entryPoint = enter<decltype(::RpeGetSectionFormatFormula)>("RpeGetSectionFormatFormula", Gate::None,
                                                                     Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sectionCode, formulaName, textHandle, textLength);
}

RpeBool RpeSetSectionFormatFormula(int16_t printJob, int16_t sectionCode, int16_t formulaName,
                                   const char *formulaText)
{
    auto *entryPoint = enter<decltype(::RpeSetSectionFormatFormula)>("RpeSetSectionFormatFormula", Gate::None,
                                                                     Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sectionCode, formulaName, formulaText);
}

RpeBool RpeGetAreaFormatFormula(int16_t printJob, int16_t areaCode, int16_t formulaName,
                                RpeTextHandle *textHandle, int16_t *textLength)
{
    auto *entryPoint =
        enter<decltype(::RpeGetAreaFormatFormula)>("RpeGetAreaFormatFormula", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, areaCode, formulaName, textHandle, textLength);
}

RpeBool RpeSetAreaFormatFormula(int16_t printJob, int16_t areaCode, int16_t formulaName,
                                const char *formulaText)
{
    auto *entryPoint =
        enter<decltype(::RpeSetAreaFormatFormula)>("RpeSetAreaFormatFormula", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, areaCode, formulaName, formulaText);
}

// The SQL expression wrappers are all gated at major 7; this count returns -1 on failure.
int16_t RpeGetNSQLExpressions(int16_t printJob)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNSQLExpressions)>("RpeGetNSQLExpressions", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob);
}

RpeBool RpeGetNthSQLExpression(int16_t printJob, int16_t expressionN, RpeTextHandle *nameHandle,
                               int16_t *nameLength, RpeTextHandle *textHandle, int16_t *textLength)
{
    auto *entryPoint = enter<decltype(::RpeGetNthSQLExpression)>("RpeGetNthSQLExpression", Gate::Rpe7OrHigher,
                                                                 Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, expressionN, nameHandle, nameLength, textHandle, textLength);
}

RpeBool RpeGetSQLExpression(int16_t printJob, const char *expressionName, RpeTextHandle *textHandle,
                            int16_t *textLength)
{
    auto *entryPoint =
        enter<decltype(::RpeGetSQLExpression)>("RpeGetSQLExpression", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, expressionName, textHandle, textLength);
}

RpeBool RpeSetSQLExpression(int16_t printJob, const char *expressionName, const char *expressionText)
{
    auto *entryPoint =
        enter<decltype(::RpeSetSQLExpression)>("RpeSetSQLExpression", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, expressionName, expressionText);
}

// Gated the other way round, at major 6 or lower, so with the default major 8 this reports a
// function failure and returns -1.
int16_t RpeGetNParams(int16_t printJob)
{
    auto *entryPoint = enter<decltype(::RpeGetNParams)>("RpeGetNParams", Gate::Rpe6OrLower, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob);
}

// Also limited to major 6 or less; the record size is 132.
RpeBool RpeGetNthParamInfo(int16_t printJob, int16_t paramN, RpeParamInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNthParamInfo)>("RpeGetNthParamInfo", Gate::Rpe6OrLower, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 132);
    return entryPoint(printJob, paramN, info);
}

RpeBool RpeGetNthParam(int16_t printJob, int16_t paramN, RpeTextHandle *textHandle, int16_t *textLength)
{
    auto *entryPoint = enter<decltype(::RpeGetNthParam)>("RpeGetNthParam", Gate::Rpe6OrLower, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, paramN, textHandle, textLength);
}

RpeBool RpeSetNthParam(int16_t printJob, int16_t paramN, const char *value)
{
    auto *entryPoint = enter<decltype(::RpeSetNthParam)>("RpeSetNthParam", Gate::Rpe6OrLower, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, paramN, value);
}

// Not gated, unlike the RpeGetNParams family above.
int16_t RpeGetNParameterFields(int16_t printJob)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNParameterFields)>("RpeGetNParameterFields", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob);
}

// Size 1162 for majors up to 6 and 1438 above, for example 1438 at major 7.
RpeBool RpeGetNthParameterField(int16_t printJob, int16_t parameterN, RpeParameterFieldInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNthParameterField)>("RpeGetNthParameterField", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, above(6, 1438, 1162));
    return entryPoint(printJob, parameterN, info);
}

RpeBool RpeSetNthParameterField(int16_t printJob, int16_t parameterN, RpeParameterFieldInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeSetNthParameterField)>("RpeSetNthParameterField", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, above(6, 1438, 1162));
    return entryPoint(printJob, parameterN, info);
}

// Size 311 up to major 5 and 316 above; the untyped value pointer is forwarded without inspection.
RpeBool RpeConvertPFInfoToVInfo(void *value, int16_t valueType, RpeValueInfo *valueInfo)
{
    auto *entryPoint =
        enter<decltype(::RpeConvertPFInfoToVInfo)>("RpeConvertPFInfoToVInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(valueInfo, above(5, 316, 311));
    return entryPoint(value, valueType, valueInfo);
}

// Same size rule as the opposite conversion, so one value record serves both directions.
RpeBool RpeConvertVInfoToPFInfo(RpeValueInfo *valueInfo, int16_t *valueType, void *value)
{
    auto *entryPoint =
        enter<decltype(::RpeConvertVInfoToPFInfo)>("RpeConvertVInfoToPFInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(valueInfo, above(5, 316, 311));
    return entryPoint(valueInfo, valueType, value);
}

// Gated at major 7, as is every wrapper from here through RpeGetNthParameterType.
int16_t RpeGetNParameterDefaultValues(int16_t printJob, const char *parameterFieldName,
                                      const char *reportName)
{
    auto *entryPoint = enter<decltype(::RpeGetNParameterDefaultValues)>("RpeGetNParameterDefaultValues",
                                                                        Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, parameterFieldName, reportName);
}

// Fixed at 316, which is also what above(5, 316, 311) gives for any major the gate admits, so it
// matches the conversion wrappers.
RpeBool RpeGetNthParameterDefaultValue(int16_t printJob, const char *parameterFieldName,
                                       const char *reportName, int16_t index, RpeValueInfo *value)
{
    auto *entryPoint = enter<decltype(::RpeGetNthParameterDefaultValue)>("RpeGetNthParameterDefaultValue",
                                                                         Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(value, 316);
    return entryPoint(printJob, parameterFieldName, reportName, index, value);
}

RpeBool RpeSetNthParameterDefaultValue(int16_t printJob, const char *parameterFieldName,
                                       const char *reportName, int16_t index, RpeValueInfo *value)
{
    auto *entryPoint = enter<decltype(::RpeSetNthParameterDefaultValue)>("RpeSetNthParameterDefaultValue",
                                                                         Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(value, 316);
    return entryPoint(printJob, parameterFieldName, reportName, index, value);
}

RpeBool RpeAddParameterDefaultValue(int16_t printJob, const char *parameterFieldName, const char *reportName,
                                    RpeValueInfo *value)
{
    auto *entryPoint = enter<decltype(::RpeAddParameterDefaultValue)>("RpeAddParameterDefaultValue",
                                                                      Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(value, 316);
    return entryPoint(printJob, parameterFieldName, reportName, value);
}

RpeBool RpeDeleteNthParameterDefaultValue(int16_t printJob, const char *parameterFieldName,
                                          const char *reportName, int16_t index)
{
    auto *entryPoint = enter<decltype(::RpeDeleteNthParameterDefaultValue)>(
        "RpeDeleteNthParameterDefaultValue", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, parameterFieldName, reportName, index);
}

// Each bound is sized separately and a null one is skipped, so either bound can be omitted while
// the other is still sized.
RpeBool RpeGetParameterMinMaxValue(int16_t printJob, const char *parameterFieldName, const char *reportName,
                                   RpeValueInfo *minValue, RpeValueInfo *maxValue)
{
    auto *entryPoint = enter<decltype(::RpeGetParameterMinMaxValue)>("RpeGetParameterMinMaxValue",
                                                                     Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(minValue, 316);
    setStructSize(maxValue, 316);
    return entryPoint(printJob, parameterFieldName, reportName, minValue, maxValue);
}

RpeBool RpeSetParameterMinMaxValue(int16_t printJob, const char *parameterFieldName, const char *reportName,
                                   RpeValueInfo *minValue, RpeValueInfo *maxValue)
{
    auto *entryPoint = enter<decltype(::RpeSetParameterMinMaxValue)>("RpeSetParameterMinMaxValue",
                                                                     Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(minValue, 316);
    setStructSize(maxValue, 316);
    return entryPoint(printJob, parameterFieldName, reportName, minValue, maxValue);
}

RpeBool RpeGetNthParameterValueDescription(int16_t printJob, const char *parameterFieldName,
                                           const char *reportName, int16_t index, RpeTextHandle *textHandle,
                                           int16_t *textLength)
{
    auto *entryPoint = enter<decltype(::RpeGetNthParameterValueDescription)>(
        "RpeGetNthParameterValueDescription", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, parameterFieldName, reportName, index, textHandle, textLength);
}

RpeBool RpeSetNthParameterValueDescription(int16_t printJob, const char *parameterFieldName,
                                           const char *reportName, int16_t index, const char *description)
{
    auto *entryPoint = enter<decltype(::RpeSetNthParameterValueDescription)>(
        "RpeSetNthParameterValueDescription", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, parameterFieldName, reportName, index, description);
}

// Fixed size 8 for the pick-list record, shared with the setter.
RpeBool RpeGetParameterPickListOption(int16_t printJob, const char *parameterFieldName,
                                      const char *reportName, RpeParameterPickListOption *option)
{
    auto *entryPoint = enter<decltype(::RpeGetParameterPickListOption)>("RpeGetParameterPickListOption",
                                                                        Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(option, 8);
    return entryPoint(printJob, parameterFieldName, reportName, option);
}

RpeBool RpeSetParameterPickListOption(int16_t printJob, const char *parameterFieldName,
                                      const char *reportName, RpeParameterPickListOption *option)
{
    auto *entryPoint = enter<decltype(::RpeSetParameterPickListOption)>("RpeSetParameterPickListOption",
                                                                        Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(option, 8);
    return entryPoint(printJob, parameterFieldName, reportName, option);
}

// Fixed size 16, shared with the setter.
RpeBool RpeGetParameterValueInfo(int16_t printJob, const char *parameterFieldName, const char *reportName,
                                 RpeParameterValueInfo *info)
{
    auto *entryPoint = enter<decltype(::RpeGetParameterValueInfo)>("RpeGetParameterValueInfo",
                                                                   Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 16);
    return entryPoint(printJob, parameterFieldName, reportName, info);
}

RpeBool RpeSetParameterValueInfo(int16_t printJob, const char *parameterFieldName, const char *reportName,
                                 RpeParameterValueInfo *info)
{
    auto *entryPoint = enter<decltype(::RpeSetParameterValueInfo)>("RpeSetParameterValueInfo",
                                                                   Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 16);
    return entryPoint(printJob, parameterFieldName, reportName, info);
}

int16_t RpeGetNParameterCurrentValues(int16_t printJob, const char *parameterFieldName,
                                      const char *reportName)
{
    auto *entryPoint = enter<decltype(::RpeGetNParameterCurrentValues)>("RpeGetNParameterCurrentValues",
                                                                        Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, parameterFieldName, reportName);
}

RpeBool RpeGetNthParameterCurrentValue(int16_t printJob, const char *parameterFieldName,
                                       const char *reportName, int16_t index, RpeValueInfo *value)
{
    auto *entryPoint = enter<decltype(::RpeGetNthParameterCurrentValue)>("RpeGetNthParameterCurrentValue",
                                                                         Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(value, 316);
    return entryPoint(printJob, parameterFieldName, reportName, index, value);
}

RpeBool RpeAddParameterCurrentValue(int16_t printJob, const char *parameterFieldName, const char *reportName,
                                    RpeValueInfo *value)
{
    auto *entryPoint = enter<decltype(::RpeAddParameterCurrentValue)>("RpeAddParameterCurrentValue",
                                                                      Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(value, 316);
    return entryPoint(printJob, parameterFieldName, reportName, value);
}

int16_t RpeGetNParameterCurrentRanges(int16_t printJob, const char *parameterFieldName,
                                      const char *reportName)
{
    auto *entryPoint = enter<decltype(::RpeGetNParameterCurrentRanges)>("RpeGetNParameterCurrentRanges",
                                                                        Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, parameterFieldName, reportName);
}

// Both range ends are sized to 316; rangeInfo is an out pointer forwarded as given.
RpeBool RpeGetNthParameterCurrentRange(int16_t printJob, const char *parameterFieldName,
                                       const char *reportName, int16_t index, RpeValueInfo *rangeStart,
                                       RpeValueInfo *rangeEnd, int16_t *rangeInfo)
{
    auto *entryPoint = enter<decltype(::RpeGetNthParameterCurrentRange)>("RpeGetNthParameterCurrentRange",
                                                                         Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(rangeStart, 316);
    setStructSize(rangeEnd, 316);
    return entryPoint(printJob, parameterFieldName, reportName, index, rangeStart, rangeEnd, rangeInfo);
}

// Here rangeInfo is passed by value rather than by pointer.
RpeBool RpeAddParameterCurrentRange(int16_t printJob, const char *parameterFieldName, const char *reportName,
                                    RpeValueInfo *rangeStart, RpeValueInfo *rangeEnd, int16_t rangeInfo)
{
    auto *entryPoint = enter<decltype(::RpeAddParameterCurrentRange)>("RpeAddParameterCurrentRange",
                                                                      Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(rangeStart, 316);
    setStructSize(rangeEnd, 316);
    return entryPoint(printJob, parameterFieldName, reportName, rangeStart, rangeEnd, rangeInfo);
}

RpeBool RpeClearParameterCurrentValuesAndRanges(int16_t printJob, const char *parameterFieldName,
                                                const char *reportName)
{
    auto *entryPoint = enter<decltype(::RpeClearParameterCurrentValuesAndRanges)>(
        "RpeClearParameterCurrentValuesAndRanges", Gate::Rpe7OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, parameterFieldName, reportName);
}

int16_t RpeGetNthParameterType(int16_t printJob, int16_t parameterN)
{
    auto *entryPoint = enter<decltype(::RpeGetNthParameterType)>("RpeGetNthParameterType", Gate::Rpe7OrHigher,
                                                                 Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, parameterN);
}

// Returns -1 on failure, the same convention as the other counts.
int16_t RpeGetNSortFields(int16_t printJob)
{
    auto *entryPoint = enter<decltype(::RpeGetNSortFields)>("RpeGetNSortFields", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob);
}

RpeBool RpeGetNthSortField(int16_t printJob, int16_t sortFieldN, RpeTextHandle *nameHandle,
                           int16_t *nameLength, int16_t *direction)
{
    auto *entryPoint = enter<decltype(::RpeGetNthSortField)>("RpeGetNthSortField", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sortFieldN, nameHandle, nameLength, direction);
}

RpeBool RpeSetNthSortField(int16_t printJob, int16_t sortFieldN, const char *name, int16_t direction)
{
    auto *entryPoint = enter<decltype(::RpeSetNthSortField)>("RpeSetNthSortField", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sortFieldN, name, direction);
}

RpeBool RpeDeleteNthSortField(int16_t printJob, int16_t sortFieldN)
{
    auto *entryPoint =
        enter<decltype(::RpeDeleteNthSortField)>("RpeDeleteNthSortField", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sortFieldN);
}

int16_t RpeGetNGroupSortFields(int16_t printJob)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNGroupSortFields)>("RpeGetNGroupSortFields", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob);
}

RpeBool RpeGetNthGroupSortField(int16_t printJob, int16_t sortFieldN, RpeTextHandle *nameHandle,
                                int16_t *nameLength, int16_t *direction)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNthGroupSortField)>("RpeGetNthGroupSortField", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sortFieldN, nameHandle, nameLength, direction);
}

RpeBool RpeSetNthGroupSortField(int16_t printJob, int16_t sortFieldN, const char *name, int16_t direction)
{
    auto *entryPoint =
        enter<decltype(::RpeSetNthGroupSortField)>("RpeSetNthGroupSortField", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sortFieldN, name, direction);
}

RpeBool RpeDeleteNthGroupSortField(int16_t printJob, int16_t sortFieldN)
{
    auto *entryPoint = enter<decltype(::RpeDeleteNthGroupSortField)>("RpeDeleteNthGroupSortField", Gate::None,
                                                                     Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sortFieldN);
}

int16_t RpeGetNTables(int16_t printJob)
{
    auto *entryPoint = enter<decltype(::RpeGetNTables)>("RpeGetNTables", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob);
}

// Fixed size 324.
RpeBool RpeGetNthTableType(int16_t printJob, int16_t tableN, RpeTableType *tableType)
{
    auto *entryPoint = enter<decltype(::RpeGetNthTableType)>("RpeGetNthTableType", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(tableType, 324);
    return entryPoint(printJob, tableN, tableType);
}

// Fixed size 262 at every version, shared with the setter.
RpeBool RpeGetNthTableSessionInfo(int16_t printJob, int16_t tableN, RpeSessionInfo *sessionInfo)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNthTableSessionInfo)>("RpeGetNthTableSessionInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(sessionInfo, 262);
    return entryPoint(printJob, tableN, sessionInfo);
}

// propagate is forwarded unchanged after the record is sized.
RpeBool RpeSetNthTableSessionInfo(int16_t printJob, int16_t tableN, RpeSessionInfo *sessionInfo,
                                  RpeBool propagate)
{
    auto *entryPoint =
        enter<decltype(::RpeSetNthTableSessionInfo)>("RpeSetNthTableSessionInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(sessionInfo, 262);
    return entryPoint(printJob, tableN, sessionInfo, propagate);
}

// Size 514, the same size RpeLogOffServer writes into its log-on record.
RpeBool RpeGetNthTableLogOnInfo(int16_t printJob, int16_t tableN, RpeLogOnInfo *logOnInfo)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNthTableLogOnInfo)>("RpeGetNthTableLogOnInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(logOnInfo, 514);
    return entryPoint(printJob, tableN, logOnInfo);
}

RpeBool RpeSetNthTableLogOnInfo(int16_t printJob, int16_t tableN, RpeLogOnInfo *logOnInfo,
                                RpeBool propagateAcrossTables)
{
    auto *entryPoint =
        enter<decltype(::RpeSetNthTableLogOnInfo)>("RpeSetNthTableLogOnInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(logOnInfo, 514);
    return entryPoint(printJob, tableN, logOnInfo, propagateAcrossTables);
}

// 258 for majors up to 6 and 1026 above; the setter uses the same rule.
RpeBool RpeGetNthTableLocation(int16_t printJob, int16_t tableN, RpeTableLocation *location)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNthTableLocation)>("RpeGetNthTableLocation", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(location, above(6, 1026, 258));
    return entryPoint(printJob, tableN, location);
}

RpeBool RpeSetNthTableLocation(int16_t printJob, int16_t tableN, RpeTableLocation *location)
{
    auto *entryPoint =
        enter<decltype(::RpeSetNthTableLocation)>("RpeSetNthTableLocation", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(location, above(6, 1026, 258));
    return entryPoint(printJob, tableN, location);
}

// Gated at major 6 with a fixed size of 12.
RpeBool RpeGetNthTablePrivateInfo(int16_t printJob, int16_t tableN, RpeTablePrivateInfo *privateInfo)
{
    auto *entryPoint = enter<decltype(::RpeGetNthTablePrivateInfo)>("RpeGetNthTablePrivateInfo",
                                                                    Gate::Rpe6OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(privateInfo, 12);
    return entryPoint(printJob, tableN, privateInfo);
}

RpeBool RpeSetNthTablePrivateInfo(int16_t printJob, int16_t tableN, RpeTablePrivateInfo *privateInfo)
{
    auto *entryPoint = enter<decltype(::RpeSetNthTablePrivateInfo)>("RpeSetNthTablePrivateInfo",
                                                                    Gate::Rpe6OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(privateInfo, 12);
    return entryPoint(printJob, tableN, privateInfo);
}

RpeBool RpeTestNthTableConnectivity(int16_t printJob, int16_t tableN)
{
    auto *entryPoint = enter<decltype(::RpeTestNthTableConnectivity)>("RpeTestNthTableConnectivity",
                                                                      Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, tableN);
}

// Takes no print job; dllName is forwarded as given and the log-on record gets size 514.
RpeBool RpeLogOffServer(const char *dllName, RpeLogOnInfo *logOnInfo)
{
    auto *entryPoint = enter<decltype(::RpeLogOffServer)>("RpeLogOffServer", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(logOnInfo, 514);
    return entryPoint(dllName, logOnInfo);
}

// Not gated; the query comes back as a text handle and length.
RpeBool RpeGetSQLQuery(int16_t printJob, RpeTextHandle *textHandle, int16_t *textLength)
{
    auto *entryPoint = enter<decltype(::RpeGetSQLQuery)>("RpeGetSQLQuery", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, textHandle, textLength);
}

RpeBool RpeSetSQLQuery(int16_t printJob, const char *queryString)
{
    auto *entryPoint = enter<decltype(::RpeSetSQLQuery)>("RpeSetSQLQuery", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, queryString);
}

RpeBool RpeDiscardSavedData(int16_t printJob)
{
    auto *entryPoint =
        enter<decltype(::RpeDiscardSavedData)>("RpeDiscardSavedData", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob);
}

RpeBool RpeGetReportTitle(int16_t printJob, RpeTextHandle *titleHandle, int16_t *titleLength)
{
    auto *entryPoint = enter<decltype(::RpeGetReportTitle)>("RpeGetReportTitle", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, titleHandle, titleLength);
}

RpeBool RpeSetReportTitle(int16_t printJob, const char *title)
{
    auto *entryPoint = enter<decltype(::RpeSetReportTitle)>("RpeSetReportTitle", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, title);
}

// No record; the window geometry and style pass straight through together with the parent window
// handle.
RpeBool RpeOutputToWindow(int16_t printJob, const char *title, int32_t left, int32_t top, int32_t width,
                          int32_t height, uint32_t style, RpeWindowHandle parentWindow)
{
    auto *entryPoint = enter<decltype(::RpeOutputToWindow)>("RpeOutputToWindow", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, title, left, top, width, height, style, parentWindow);
}

// Returns nullptr on failure, where the object handle wrappers return 0.
RpeWindowHandle RpeGetWindowHandle(int16_t printJob)
{
    auto *entryPoint = enter<decltype(::RpeGetWindowHandle)>("RpeGetWindowHandle", Gate::None, Enter::Normal);
    if (!entryPoint)
        return nullptr;
    return entryPoint(printJob);
}

RpeBool RpeCloseWindow(int16_t printJob)
{
    auto *entryPoint = enter<decltype(::RpeCloseWindow)>("RpeCloseWindow", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob);
}

// Gated at major 6, so the byMajor bands give 26 at major 6, 30 at 7 and 32 above.
RpeBool RpeGetWindowOptions(int16_t printJob, RpeWindowOptions *options)
{
    auto *entryPoint =
        enter<decltype(::RpeGetWindowOptions)>("RpeGetWindowOptions", Gate::Rpe6OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, byMajor(26, 30, 32));
    return entryPoint(printJob, options);
}

RpeBool RpeSetWindowOptions(int16_t printJob, RpeWindowOptions *options)
{
    auto *entryPoint =
        enter<decltype(::RpeSetWindowOptions)>("RpeSetWindowOptions", Gate::Rpe6OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, byMajor(26, 30, 32));
    return entryPoint(printJob, options);
}

RpeBool RpeShowPrintControls(int16_t printJob, RpeBool showPrintControls)
{
    auto *entryPoint =
        enter<decltype(::RpeShowPrintControls)>("RpeShowPrintControls", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, showPrintControls);
}

RpeBool RpePrintControlsShowing(int16_t printJob)
{
    auto *entryPoint =
        enter<decltype(::RpePrintControlsShowing)>("RpePrintControlsShowing", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob);
}

RpeBool RpeZoomPreviewWindow(int16_t printJob, int16_t level)
{
    auto *entryPoint =
        enter<decltype(::RpeZoomPreviewWindow)>("RpeZoomPreviewWindow", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, level);
}

RpeBool RpeOutputToPrinter(int16_t printJob, int16_t nCopies)
{
    auto *entryPoint = enter<decltype(::RpeOutputToPrinter)>("RpeOutputToPrinter", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, nCopies);
}

// The device mode pointer is forwarded without a size write, unlike the sized records.
RpeBool RpeSelectPrinter(int16_t printJob, const char *driverName, const char *printerName,
                         const char *portName, RpeDeviceMode *mode)
{
    auto *entryPoint = enter<decltype(::RpeSelectPrinter)>("RpeSelectPrinter", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, driverName, printerName, portName, mode);
}

RpeBool RpeGetSelectedPrinter(int16_t printJob, RpeTextHandle *driverHandle, int16_t *driverLength,
                              RpeTextHandle *printerHandle, int16_t *printerLength, RpeTextHandle *portHandle,
                              int16_t *portLength, RpeDeviceMode *mode)
{
    auto *entryPoint =
        enter<decltype(::RpeGetSelectedPrinter)>("RpeGetSelectedPrinter", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, driverHandle, driverLength, printerHandle, printerLength, portHandle,
                      portLength, mode);
}

// Returns -1 on failure.
int16_t RpeGetNDetailCopies(int16_t printJob)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNDetailCopies)>("RpeGetNDetailCopies", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob);
}

RpeBool RpeSetNDetailCopies(int16_t printJob, int16_t nDetailCopies)
{
    auto *entryPoint =
        enter<decltype(::RpeSetNDetailCopies)>("RpeSetNDetailCopies", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, nDetailCopies);
}

// 10 bytes for majors up to 6 and 522 above.
RpeBool RpeGetPrintOptions(int16_t printJob, RpePrintOptions *options)
{
    auto *entryPoint = enter<decltype(::RpeGetPrintOptions)>("RpeGetPrintOptions", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, above(6, 522, 10));
    return entryPoint(printJob, options);
}

RpeBool RpeSetPrintOptions(int16_t printJob, RpePrintOptions *options)
{
    auto *entryPoint = enter<decltype(::RpeSetPrintOptions)>("RpeSetPrintOptions", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, above(6, 522, 10));
    return entryPoint(printJob, options);
}

// Fixed size 150, shared with RpeExportTo so one options record serves both calls.
RpeBool RpeGetExportOptions(int16_t printJob, RpeExportOptions *options)
{
    auto *entryPoint =
        enter<decltype(::RpeGetExportOptions)>("RpeGetExportOptions", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, 150);
    return entryPoint(printJob, options);
}

RpeBool RpeExportTo(int16_t printJob, RpeExportOptions *options)
{
    auto *entryPoint = enter<decltype(::RpeExportTo)>("RpeExportTo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, 150);
    return entryPoint(printJob, options);
}

// The four margin pointers are forwarded as given; none is written here.
RpeBool RpeGetMargins(int16_t printJob, int16_t *left, int16_t *right, int16_t *top, int16_t *bottom)
{
    auto *entryPoint = enter<decltype(::RpeGetMargins)>("RpeGetMargins", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, left, right, top, bottom);
}

RpeBool RpeSetMargins(int16_t printJob, int16_t left, int16_t right, int16_t top, int16_t bottom)
{
    auto *entryPoint = enter<decltype(::RpeSetMargins)>("RpeSetMargins", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, left, right, top, bottom);
}

// Gated at major 6; 1282 for majors 6 and 7, 1284 above.
RpeBool RpeGetReportSummaryInfo(int16_t printJob, RpeReportSummaryInfo *info)
{
    auto *entryPoint = enter<decltype(::RpeGetReportSummaryInfo)>("RpeGetReportSummaryInfo",
                                                                  Gate::Rpe6OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, above(7, 1284, 1282));
    return entryPoint(printJob, info);
}

RpeBool RpeSetReportSummaryInfo(int16_t printJob, RpeReportSummaryInfo *info)
{
    auto *entryPoint = enter<decltype(::RpeSetReportSummaryInfo)>("RpeSetReportSummaryInfo",
                                                                  Gate::Rpe6OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, above(7, 1284, 1282));
    return entryPoint(printJob, info);
}

// With the gate only three bands are reached by byMajor(14, 18, 22): major 6 gives 14, major 7
// gives 18, and 8 or more gives 22.
RpeBool RpeEnableEvent(int16_t printJob, RpeEnableEventInfo *enableEventInfo)
{
    auto *entryPoint = enter<decltype(::RpeEnableEvent)>("RpeEnableEvent", Gate::Rpe6OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(enableEventInfo, byMajor(14, 18, 22));
    return entryPoint(printJob, enableEventInfo);
}

// The callback and userData are handed to the engine as given; this wrapper keeps no copy of
// either.
RpeBool RpeSetEventCallback(int16_t printJob, RpeEventCallback callback, void *userData)
{
    auto *entryPoint =
        enter<decltype(::RpeSetEventCallback)>("RpeSetEventCallback", Gate::Rpe6OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, callback, userData);
}

// Gated at major 7, like its setter.
RpeBool RpeGetFieldMappingType(int16_t printJob, int16_t *mappingType)
{
    auto *entryPoint = enter<decltype(::RpeGetFieldMappingType)>("RpeGetFieldMappingType", Gate::Rpe7OrHigher,
                                                                 Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, mappingType);
}

RpeBool RpeSetFieldMappingType(int16_t printJob, int16_t mappingType)
{
    auto *entryPoint = enter<decltype(::RpeSetFieldMappingType)>("RpeSetFieldMappingType", Gate::Rpe7OrHigher,
                                                                 Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, mappingType);
}

// Gated at major 6; 32 for majors 6 and 7, 36 above.
RpeBool RpeGetTrackCursorInfo(int16_t printJob, RpeTrackCursorInfo *cursorInfo)
{
    auto *entryPoint =
        enter<decltype(::RpeGetTrackCursorInfo)>("RpeGetTrackCursorInfo", Gate::Rpe6OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(cursorInfo, above(7, 36, 32));
    return entryPoint(printJob, cursorInfo);
}

RpeBool RpeSetTrackCursorInfo(int16_t printJob, RpeTrackCursorInfo *cursorInfo)
{
    auto *entryPoint =
        enter<decltype(::RpeSetTrackCursorInfo)>("RpeSetTrackCursorInfo", Gate::Rpe6OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(cursorInfo, above(7, 36, 32));
    return entryPoint(printJob, cursorInfo);
}

// Same 311 and 316 rule as the value records: 311 up to major 5, 316 above.
RpeBool RpeGetObjectFormat(int16_t printJob, RpeObjectHandle object, RpeObjectFormat *format)
{
    auto *entryPoint = enter<decltype(::RpeGetObjectFormat)>("RpeGetObjectFormat", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(format, above(5, 316, 311));
    return entryPoint(printJob, object, format);
}

RpeBool RpeSetObjectFormat(int16_t printJob, RpeObjectHandle object, RpeObjectFormat *format)
{
    auto *entryPoint = enter<decltype(::RpeSetObjectFormat)>("RpeSetObjectFormat", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(format, above(5, 316, 311));
    return entryPoint(printJob, object, format);
}

int16_t RpeGetNObjectsInSection(int16_t printJob, int16_t sectionCode)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNObjectsInSection)>("RpeGetNObjectsInSection", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, sectionCode);
}

// Returns 0 as the object handle on failure.
RpeObjectHandle RpeGetNthObjectInSection(int16_t printJob, int16_t sectionCode, int16_t objectN)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNthObjectInSection)>("RpeGetNthObjectInSection", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sectionCode, objectN);
}

// Fixed size 22, shared with the setter.
RpeBool RpeGetObjectInfo(int16_t printJob, RpeObjectHandle object, RpeObjectInfo *info)
{
    auto *entryPoint = enter<decltype(::RpeGetObjectInfo)>("RpeGetObjectInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 22);
    return entryPoint(printJob, object, info);
}

RpeBool RpeSetObjectInfo(int16_t printJob, RpeObjectHandle object, RpeObjectInfo *info)
{
    auto *entryPoint = enter<decltype(::RpeSetObjectInfo)>("RpeSetObjectInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 22);
    return entryPoint(printJob, object, info);
}

// Fixed size 262.
RpeBool RpeGetOleObjectInfo(int16_t printJob, RpeObjectHandle object, RpeOleObjectInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeGetOleObjectInfo)>("RpeGetOleObjectInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 262);
    return entryPoint(printJob, object, info);
}

// Not gated, so majors 6 and 7 both get 86, and 88 from 8 up.
RpeBool RpeGetObjectFontColor(int16_t printJob, RpeObjectHandle object, RpeFontColorInfo *font)
{
    auto *entryPoint =
        enter<decltype(::RpeGetObjectFontColor)>("RpeGetObjectFontColor", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(font, above(7, 88, 86));
    return entryPoint(printJob, object, font);
}

RpeBool RpeSetObjectFontColor(int16_t printJob, RpeObjectHandle object, RpeFontColorInfo *font)
{
    auto *entryPoint =
        enter<decltype(::RpeSetObjectFontColor)>("RpeSetObjectFontColor", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(font, above(7, 88, 86));
    return entryPoint(printJob, object, font);
}

RpeBool RpeChangeSummaryType(int16_t printJob, RpeObjectHandle object, int16_t summaryType)
{
    auto *entryPoint =
        enter<decltype(::RpeChangeSummaryType)>("RpeChangeSummaryType", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, summaryType);
}

// Fixed size 520.
RpeBool RpeGetFieldObjectInfo(int16_t printJob, RpeObjectHandle object, RpeFieldObjectInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeGetFieldObjectInfo)>("RpeGetFieldObjectInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 520);
    return entryPoint(printJob, object, info);
}

// Returns -1 on failure.
int16_t RpeGetNParagraphs(int16_t printJob, RpeObjectHandle object)
{
    auto *entryPoint = enter<decltype(::RpeGetNParagraphs)>("RpeGetNParagraphs", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, object);
}

// Fixed size 24, shared with the setter.
RpeBool RpeGetNthParagraphInfo(int16_t printJob, RpeObjectHandle object, int16_t paragraphN,
                               RpeParagraphInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNthParagraphInfo)>("RpeGetNthParagraphInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 24);
    return entryPoint(printJob, object, paragraphN, info);
}

RpeBool RpeSetNthParagraphInfo(int16_t printJob, RpeObjectHandle object, int16_t paragraphN,
                               RpeParagraphInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeSetNthParagraphInfo)>("RpeSetNthParagraphInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 24);
    return entryPoint(printJob, object, paragraphN, info);
}

// Returns -1 on failure.
int16_t RpeGetNTabStopsInParagraph(int16_t printJob, RpeObjectHandle object, int16_t paragraphN)
{
    auto *entryPoint = enter<decltype(::RpeGetNTabStopsInParagraph)>("RpeGetNTabStopsInParagraph", Gate::None,
                                                                     Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, object, paragraphN);
}

// Fixed size 8, shared with the setter.
RpeBool RpeGetNthTabStopInfo(int16_t printJob, RpeObjectHandle object, int16_t paragraphN, int16_t tabStopN,
                             RpeTabStopInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNthTabStopInfo)>("RpeGetNthTabStopInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 8);
    return entryPoint(printJob, object, paragraphN, tabStopN, info);
}

RpeBool RpeSetNthTabStopInfo(int16_t printJob, RpeObjectHandle object, int16_t paragraphN, int16_t tabStopN,
                             RpeTabStopInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeSetNthTabStopInfo)>("RpeSetNthTabStopInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 8);
    return entryPoint(printJob, object, paragraphN, tabStopN, info);
}

RpeBool RpeDeleteNthTabStop(int16_t printJob, RpeObjectHandle object, int16_t paragraphN, int16_t tabStopN)
{
    auto *entryPoint =
        enter<decltype(::RpeDeleteNthTabStop)>("RpeDeleteNthTabStop", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, paragraphN, tabStopN);
}

int16_t RpeGetNEmbeddedFields(int16_t printJob, RpeObjectHandle object)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNEmbeddedFields)>("RpeGetNEmbeddedFields", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, object);
}

// Fixed size 524.
RpeBool RpeGetNthEmbeddedFieldInfo(int16_t printJob, RpeObjectHandle object, int16_t fieldN,
                                   RpeEmbeddedFieldInfo *info)
{
    auto *entryPoint = enter<decltype(::RpeGetNthEmbeddedFieldInfo)>("RpeGetNthEmbeddedFieldInfo", Gate::None,
                                                                     Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 524);
    return entryPoint(printJob, object, fieldN, info);
}

// Same size rule as RpeGetObjectFormat, since both take an RpeObjectFormat.
RpeBool RpeGetNthEmbeddedFieldFormat(int16_t printJob, RpeObjectHandle object, int16_t fieldN,
                                     RpeObjectFormat *format)
{
    auto *entryPoint = enter<decltype(::RpeGetNthEmbeddedFieldFormat)>("RpeGetNthEmbeddedFieldFormat",
                                                                       Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(format, above(5, 316, 311));
    return entryPoint(printJob, object, fieldN, format);
}

RpeBool RpeSetNthEmbeddedFieldFormat(int16_t printJob, RpeObjectHandle object, int16_t fieldN,
                                     RpeObjectFormat *format)
{
    auto *entryPoint = enter<decltype(::RpeSetNthEmbeddedFieldFormat)>("RpeSetNthEmbeddedFieldFormat",
                                                                       Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(format, above(5, 316, 311));
    return entryPoint(printJob, object, fieldN, format);
}

RpeBool RpeGetNthEmbeddedFieldFormatFormula(int16_t printJob, RpeObjectHandle object, int16_t fieldN,
                                            int16_t formulaName, RpeTextHandle *textHandle,
                                            int16_t *textLength)
{
    auto *entryPoint = enter<decltype(::RpeGetNthEmbeddedFieldFormatFormula)>(
        "RpeGetNthEmbeddedFieldFormatFormula", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, fieldN, formulaName, textHandle, textLength);
}

RpeBool RpeSetNthEmbeddedFieldFormatFormula(int16_t printJob, RpeObjectHandle object, int16_t fieldN,
                                            int16_t formulaName, const char *formulaText)
{
    auto *entryPoint = enter<decltype(::RpeSetNthEmbeddedFieldFormatFormula)>(
        "RpeSetNthEmbeddedFieldFormatFormula", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, fieldN, formulaName, formulaText);
}

RpeBool RpeDeleteNthEmbeddedField(int16_t printJob, RpeObjectHandle object, int16_t fieldN)
{
    auto *entryPoint =
        enter<decltype(::RpeDeleteNthEmbeddedField)>("RpeDeleteNthEmbeddedField", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, fieldN);
}

// An int32_t result, -1 on failure.
int32_t RpeGetTextSize(int16_t printJob, RpeObjectHandle object)
{
    auto *entryPoint = enter<decltype(::RpeGetTextSize)>("RpeGetTextSize", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, object);
}

int32_t RpeGetTextHeight(int16_t printJob, RpeObjectHandle object)
{
    auto *entryPoint = enter<decltype(::RpeGetTextHeight)>("RpeGetTextHeight", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, object);
}

// The length is an int32_t pointer here, not int16_t as in most text getters.
RpeBool RpeGetText(int16_t printJob, RpeObjectHandle object, RpeTextHandle *textHandle, int32_t *textLength)
{
    auto *entryPoint = enter<decltype(::RpeGetText)>("RpeGetText", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, textHandle, textLength);
}

// position is an int32_t and is forwarded unchanged, as in RpeDeleteText.
RpeBool RpeInsertText(int16_t printJob, RpeObjectHandle object, int32_t position, const char *text)
{
    auto *entryPoint = enter<decltype(::RpeInsertText)>("RpeInsertText", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, position, text);
}

RpeBool RpeDeleteText(int16_t printJob, RpeObjectHandle object, int32_t position, int32_t count)
{
    auto *entryPoint = enter<decltype(::RpeDeleteText)>("RpeDeleteText", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, position, count);
}

// Two handle and length pairs, for the main field and the subreport field, are forwarded
// untouched.
RpeBool RpeGetNthSubreportLink(int16_t printJob, RpeObjectHandle subreportHandle, int16_t linkN,
                               RpeTextHandle *mainFieldHandle, int16_t *mainFieldLength,
                               RpeTextHandle *subFieldHandle, int16_t *subFieldLength)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNthSubreportLink)>("RpeGetNthSubreportLink", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, subreportHandle, linkN, mainFieldHandle, mainFieldLength, subFieldHandle,
                      subFieldLength);
}

// Fixed size 1538.
RpeBool RpeGetNthSubreportLinkEx(int16_t printJob, RpeObjectHandle subreportHandle, int16_t linkN,
                                 RpeSubreportLinkInfo *link)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNthSubreportLinkEx)>("RpeGetNthSubreportLinkEx", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(link, 1538);
    return entryPoint(printJob, subreportHandle, linkN, link);
}

// Fixed size 34, shared with the setter.
RpeBool RpeGetLineObjectInfo(int16_t printJob, RpeObjectHandle object, RpeLineObjectInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeGetLineObjectInfo)>("RpeGetLineObjectInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 34);
    return entryPoint(printJob, object, info);
}

RpeBool RpeSetLineObjectInfo(int16_t printJob, RpeObjectHandle object, RpeLineObjectInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeSetLineObjectInfo)>("RpeSetLineObjectInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 34);
    return entryPoint(printJob, object, info);
}

// Fixed size 50, shared with the setter.
RpeBool RpeGetBoxObjectInfo(int16_t printJob, RpeObjectHandle object, RpeBoxObjectInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeGetBoxObjectInfo)>("RpeGetBoxObjectInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 50);
    return entryPoint(printJob, object, info);
}

RpeBool RpeSetBoxObjectInfo(int16_t printJob, RpeObjectHandle object, RpeBoxObjectInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeSetBoxObjectInfo)>("RpeSetBoxObjectInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 50);
    return entryPoint(printJob, object, info);
}

// Fixed size 36, shared with the setter.
RpeBool RpeGetPictureFormatInfo(int16_t printJob, RpeObjectHandle object, RpePictureFormatInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeGetPictureFormatInfo)>("RpeGetPictureFormatInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 36);
    return entryPoint(printJob, object, info);
}

RpeBool RpeSetPictureFormatInfo(int16_t printJob, RpeObjectHandle object, RpePictureFormatInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeSetPictureFormatInfo)>("RpeSetPictureFormatInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 36);
    return entryPoint(printJob, object, info);
}

// Returns -1 on failure.
int16_t RpeGetNSummariesInCrossTabObject(int16_t printJob, RpeObjectHandle object)
{
    auto *entryPoint = enter<decltype(::RpeGetNSummariesInCrossTabObject)>("RpeGetNSummariesInCrossTabObject",
                                                                           Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, object);
}

// Fixed size 1038.
RpeBool RpeGetNthSummaryInfoInCrossTabObject(int16_t printJob, RpeObjectHandle object, int16_t summaryN,
                                             RpeCrossTabSummaryInfo *info)
{
    auto *entryPoint = enter<decltype(::RpeGetNthSummaryInfoInCrossTabObject)>(
        "RpeGetNthSummaryInfoInCrossTabObject", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 1038);
    return entryPoint(printJob, object, summaryN, info);
}

int16_t RpeGetNGroupsInCrossTabObject(int16_t printJob, RpeObjectHandle object, int16_t rowOrColumn)
{
    auto *entryPoint = enter<decltype(::RpeGetNGroupsInCrossTabObject)>("RpeGetNGroupsInCrossTabObject",
                                                                        Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, object, rowOrColumn);
}

// Fixed size 528.
RpeBool RpeGetNthCrossTabGroupOptions(int16_t printJob, RpeObjectHandle object, int16_t rowOrColumn,
                                      int16_t groupN, RpeCrossTabGroupOptions *options)
{
    auto *entryPoint = enter<decltype(::RpeGetNthCrossTabGroupOptions)>("RpeGetNthCrossTabGroupOptions",
                                                                        Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, 528);
    return entryPoint(printJob, object, rowOrColumn, groupN, options);
}

// Fixed size 26.
RpeBool RpeGetCrossTabOptions(int16_t printJob, RpeObjectHandle object, RpeCrossTabOptions *options)
{
    auto *entryPoint =
        enter<decltype(::RpeGetCrossTabOptions)>("RpeGetCrossTabOptions", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, 26);
    return entryPoint(printJob, object, options);
}

RpeBool RpeGetObjectFormatFormula(int16_t printJob, RpeObjectHandle object, int16_t formulaName,
                                  RpeTextHandle *textHandle, int16_t *textLength)
{
    auto *entryPoint =
        enter<decltype(::RpeGetObjectFormatFormula)>("RpeGetObjectFormatFormula", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, formulaName, textHandle, textLength);
}

RpeBool RpeSetObjectFormatFormula(int16_t printJob, RpeObjectHandle object, int16_t formulaName,
                                  const char *formulaText)
{
    auto *entryPoint =
        enter<decltype(::RpeSetObjectFormatFormula)>("RpeSetObjectFormatFormula", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, formulaName, formulaText);
}

RpeBool RpeGetParameterBrowseField(int16_t printJob, const char *parameterFieldName, const char *reportName,
                                   RpeTextHandle *textHandle, int16_t *textLength)
{
    auto *entryPoint = enter<decltype(::RpeGetParameterBrowseField)>("RpeGetParameterBrowseField", Gate::None,
                                                                     Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, parameterFieldName, reportName, textHandle, textLength);
}

RpeBool RpeSetParameterBrowseField(int16_t printJob, const char *parameterFieldName, const char *reportName,
                                   const char *browseField)
{
    auto *entryPoint = enter<decltype(::RpeSetParameterBrowseField)>("RpeSetParameterBrowseField", Gate::None,
                                                                     Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, parameterFieldName, reportName, browseField);
}

RpeBool RpeGetNthTableAliasName(int16_t printJob, int16_t tableN, RpeTextHandle *textHandle,
                                int16_t *textLength)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNthTableAliasName)>("RpeGetNthTableAliasName", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, tableN, textHandle, textLength);
}

RpeBool RpeSetNthTableAliasName(int16_t printJob, int16_t tableN, const char *aliasName)
{
    auto *entryPoint =
        enter<decltype(::RpeSetNthTableAliasName)>("RpeSetNthTableAliasName", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, tableN, aliasName);
}

// Fixed size 132; propagate is forwarded unchanged.
RpeBool RpeSetNthTableServerType(int16_t printJob, int16_t tableN, RpeServerTypeInfo *serverType,
                                 RpeBool propagate)
{
    auto *entryPoint =
        enter<decltype(::RpeSetNthTableServerType)>("RpeSetNthTableServerType", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(serverType, 132);
    return entryPoint(printJob, tableN, serverType, propagate);
}

int16_t RpeGetNDatabaseFields(int16_t printJob, int16_t tableN)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNDatabaseFields)>("RpeGetNDatabaseFields", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, tableN);
}

// Fixed size 262.
RpeBool RpeGetNthDatabaseFieldInfo(int16_t printJob, int16_t tableN, int16_t fieldN,
                                   RpeDatabaseFieldInfo *info)
{
    auto *entryPoint = enter<decltype(::RpeGetNthDatabaseFieldInfo)>("RpeGetNthDatabaseFieldInfo", Gate::None,
                                                                     Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 262);
    return entryPoint(printJob, tableN, fieldN, info);
}

// Fixed size 1546.
RpeBool RpeGetNthSummaryFieldInfo(int16_t printJob, RpeObjectHandle object, RpeSummaryFieldInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNthSummaryFieldInfo)>("RpeGetNthSummaryFieldInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 1546);
    return entryPoint(printJob, object, info);
}

// Returns 99 rather than -1 when the entry point cannot be reached, so that is the value callers
// must test for failure.
int16_t RpeGetReportStyle(int16_t printJob)
{
    auto *entryPoint = enter<decltype(::RpeGetReportStyle)>("RpeGetReportStyle", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 99;
    return entryPoint(printJob);
}

RpeBool RpeSetReportStyle(int16_t printJob, int16_t style)
{
    auto *entryPoint = enter<decltype(::RpeSetReportStyle)>("RpeSetReportStyle", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, style);
}

// Fixed size 1666, shared with the setter.
RpeBool RpeGetNthOLAPCubeLogOnInfo(int16_t printJob, int16_t cubeN, RpeOlapLogOnInfo *info)
{
    auto *entryPoint = enter<decltype(::RpeGetNthOLAPCubeLogOnInfo)>("RpeGetNthOLAPCubeLogOnInfo", Gate::None,
                                                                     Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 1666);
    return entryPoint(printJob, cubeN, info);
}

RpeBool RpeSetNthOLAPCubeLogOnInfo(int16_t printJob, int16_t cubeN, RpeOlapLogOnInfo *info)
{
    auto *entryPoint = enter<decltype(::RpeSetNthOLAPCubeLogOnInfo)>("RpeSetNthOLAPCubeLogOnInfo", Gate::None,
                                                                     Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 1666);
    return entryPoint(printJob, cubeN, info);
}

// Returns -1 on failure.
int16_t RpeGetObjectNHiliteConditions(int16_t printJob, RpeObjectHandle object)
{
    auto *entryPoint = enter<decltype(::RpeGetObjectNHiliteConditions)>("RpeGetObjectNHiliteConditions",
                                                                        Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, object);
}

// Size from hiliteConditionSize: 30 at major 7 and 32 otherwise; the getter and the adder use the
// same size.
RpeBool RpeSetObjectNthHiliteCondition(int16_t printJob, RpeObjectHandle object, int16_t conditionN,
                                       RpeHiliteConditionInfo *info)
{
    auto *entryPoint = enter<decltype(::RpeSetObjectNthHiliteCondition)>("RpeSetObjectNthHiliteCondition",
                                                                         Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, hiliteConditionSize());
    return entryPoint(printJob, object, conditionN, info);
}

RpeBool RpeGetObjectNthHiliteCondition(int16_t printJob, RpeObjectHandle object, int16_t conditionN,
                                       RpeHiliteConditionInfo *info)
{
    auto *entryPoint = enter<decltype(::RpeGetObjectNthHiliteCondition)>("RpeGetObjectNthHiliteCondition",
                                                                         Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, hiliteConditionSize());
    return entryPoint(printJob, object, conditionN, info);
}

RpeBool RpeAddObjectHiliteCondition(int16_t printJob, RpeObjectHandle object, RpeHiliteConditionInfo *info)
{
    auto *entryPoint = enter<decltype(::RpeAddObjectHiliteCondition)>("RpeAddObjectHiliteCondition",
                                                                      Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, hiliteConditionSize());
    return entryPoint(printJob, object, info);
}

// No record, so nothing is sized before the call.
RpeBool RpeClearObjectHiliteConditions(int16_t printJob, RpeObjectHandle object)
{
    auto *entryPoint = enter<decltype(::RpeClearObjectHiliteConditions)>("RpeClearObjectHiliteConditions",
                                                                         Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object);
}

int16_t RpeGetNRunningTotals(int16_t printJob)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNRunningTotals)>("RpeGetNRunningTotals", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob);
}

RpeBool RpeGetNthRunningTotalName(int16_t printJob, int16_t totalN, RpeTextHandle *textHandle,
                                  int16_t *textLength)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNthRunningTotalName)>("RpeGetNthRunningTotalName", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, totalN, textHandle, textLength);
}

// Fixed size 14.
RpeBool RpeGetRunningTotalInfo(int16_t printJob, const char *totalName, RpeRunningTotalInfo *info)
{
    auto *entryPoint =
        enter<decltype(::RpeGetRunningTotalInfo)>("RpeGetRunningTotalInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 14);
    return entryPoint(printJob, totalName, info);
}

RpeBool RpeGetRunningTotalConditionField(int16_t printJob, const char *totalName, int16_t conditionType,
                                         RpeTextHandle *textHandle, int16_t *textLength)
{
    auto *entryPoint = enter<decltype(::RpeGetRunningTotalConditionField)>("RpeGetRunningTotalConditionField",
                                                                           Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, totalName, conditionType, textHandle, textLength);
}

RpeBool RpeGetRunningTotalConditionFormula(int16_t printJob, const char *totalName, int16_t conditionType,
                                           RpeTextHandle *textHandle, int16_t *textLength)
{
    auto *entryPoint = enter<decltype(::RpeGetRunningTotalConditionFormula)>(
        "RpeGetRunningTotalConditionFormula", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, totalName, conditionType, textHandle, textLength);
}

RpeBool RpeGetRunningTotalSummaryField(int16_t printJob, const char *totalName, int16_t fieldType,
                                       RpeTextHandle *textHandle, int16_t *textLength)
{
    auto *entryPoint = enter<decltype(::RpeGetRunningTotalSummaryField)>("RpeGetRunningTotalSummaryField",
                                                                         Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, totalName, fieldType, textHandle, textLength);
}

// Fixed size 8, shared with the setter.
RpeBool RpeGetMapDataInfo(int16_t printJob, RpeObjectHandle object, RpeMapDataInfo *info)
{
    auto *entryPoint = enter<decltype(::RpeGetMapDataInfo)>("RpeGetMapDataInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 8);
    return entryPoint(printJob, object, info);
}

RpeBool RpeSetMapDataInfo(int16_t printJob, RpeObjectHandle object, RpeMapDataInfo *info)
{
    auto *entryPoint = enter<decltype(::RpeSetMapDataInfo)>("RpeSetMapDataInfo", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(info, 8);
    return entryPoint(printJob, object, info);
}

// Fixed size 24, shared with the setter.
RpeBool RpeGetMapStyle(int16_t printJob, RpeObjectHandle object, RpeMapStyle *style)
{
    auto *entryPoint = enter<decltype(::RpeGetMapStyle)>("RpeGetMapStyle", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(style, 24);
    return entryPoint(printJob, object, style);
}

RpeBool RpeSetMapStyle(int16_t printJob, RpeObjectHandle object, RpeMapStyle *style)
{
    auto *entryPoint = enter<decltype(::RpeSetMapStyle)>("RpeSetMapStyle", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(style, 24);
    return entryPoint(printJob, object, style);
}

// Returns -1 on failure.
int16_t RpeGetNMapSummaryFields(int16_t printJob, RpeObjectHandle object)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNMapSummaryFields)>("RpeGetNMapSummaryFields", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, object);
}

RpeBool RpeGetNthMapSummaryField(int16_t printJob, RpeObjectHandle object, int16_t fieldN,
                                 RpeTextHandle *textHandle, int16_t *textLength)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNthMapSummaryField)>("RpeGetNthMapSummaryField", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, fieldN, textHandle, textLength);
}

RpeBool RpeSetNthMapSummaryField(int16_t printJob, RpeObjectHandle object, int16_t fieldN,
                                 const char *fieldName)
{
    auto *entryPoint =
        enter<decltype(::RpeSetNthMapSummaryField)>("RpeSetNthMapSummaryField", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, fieldN, fieldName);
}

int16_t RpeGetNMapConditionFields(int16_t printJob, RpeObjectHandle object)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNMapConditionFields)>("RpeGetNMapConditionFields", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, object);
}

RpeBool RpeGetNthMapConditionField(int16_t printJob, RpeObjectHandle object, int16_t fieldN,
                                   RpeTextHandle *textHandle, int16_t *textLength)
{
    auto *entryPoint = enter<decltype(::RpeGetNthMapConditionField)>("RpeGetNthMapConditionField", Gate::None,
                                                                     Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, fieldN, textHandle, textLength);
}

RpeBool RpeSetNthMapConditionField(int16_t printJob, RpeObjectHandle object, int16_t fieldN,
                                   const char *fieldName)
{
    auto *entryPoint = enter<decltype(::RpeSetNthMapConditionField)>("RpeSetNthMapConditionField", Gate::None,
                                                                     Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, fieldN, fieldName);
}

// Fixed size 6, shared with the getter below.
RpeBool RpeSetMapConditions(int16_t printJob, RpeObjectHandle object, RpeMapCondition *conditions)
{
    auto *entryPoint =
        enter<decltype(::RpeSetMapConditions)>("RpeSetMapConditions", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(conditions, 6);
    return entryPoint(printJob, object, conditions);
}

RpeBool RpeGetMapConditions(int16_t printJob, RpeObjectHandle object, RpeMapCondition *conditions)
{
    auto *entryPoint =
        enter<decltype(::RpeGetMapConditions)>("RpeGetMapConditions", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(conditions, 6);
    return entryPoint(printJob, object, conditions);
}

RpeBool RpeSetMapTitle(int16_t printJob, RpeObjectHandle object, const char *title)
{
    auto *entryPoint = enter<decltype(::RpeSetMapTitle)>("RpeSetMapTitle", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, title);
}

RpeBool RpeGetMapTitle(int16_t printJob, RpeObjectHandle object, RpeTextHandle *textHandle,
                       int16_t *textLength)
{
    auto *entryPoint = enter<decltype(::RpeGetMapTitle)>("RpeGetMapTitle", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, textHandle, textLength);
}

RpeBool RpeSetMapLegendTitle(int16_t printJob, RpeObjectHandle object, const char *title)
{
    auto *entryPoint =
        enter<decltype(::RpeSetMapLegendTitle)>("RpeSetMapLegendTitle", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, title);
}

RpeBool RpeGetMapLegendTitle(int16_t printJob, RpeObjectHandle object, RpeTextHandle *textHandle,
                             int16_t *textLength)
{
    auto *entryPoint =
        enter<decltype(::RpeGetMapLegendTitle)>("RpeGetMapLegendTitle", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, textHandle, textLength);
}

RpeBool RpeSetMapLegendSubtitle(int16_t printJob, RpeObjectHandle object, const char *title)
{
    auto *entryPoint =
        enter<decltype(::RpeSetMapLegendSubtitle)>("RpeSetMapLegendSubtitle", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, title);
}

RpeBool RpeGetMapLegendSubtitle(int16_t printJob, RpeObjectHandle object, RpeTextHandle *textHandle,
                                int16_t *textLength)
{
    auto *entryPoint =
        enter<decltype(::RpeGetMapLegendSubtitle)>("RpeGetMapLegendSubtitle", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, object, textHandle, textLength);
}

// Fixed size 6, shared with the getter.
RpeBool RpeSetFormulaSyntax(int16_t printJob, RpeFormulaSyntax *syntax)
{
    auto *entryPoint =
        enter<decltype(::RpeSetFormulaSyntax)>("RpeSetFormulaSyntax", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(syntax, 6);
    return entryPoint(printJob, syntax);
}

RpeBool RpeGetFormulaSyntax(int16_t printJob, RpeFormulaSyntax *syntax)
{
    auto *entryPoint =
        enter<decltype(::RpeGetFormulaSyntax)>("RpeGetFormulaSyntax", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(syntax, 6);
    return entryPoint(printJob, syntax);
}

RpeBool RpeGetStartPageNumber(int16_t printJob, int16_t *startPageNumber)
{
    auto *entryPoint =
        enter<decltype(::RpeGetStartPageNumber)>("RpeGetStartPageNumber", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, startPageNumber);
}

RpeBool RpeSetStartPageNumber(int16_t printJob, int16_t startPageNumber)
{
    auto *entryPoint =
        enter<decltype(::RpeSetStartPageNumber)>("RpeSetStartPageNumber", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, startPageNumber);
}

// Gated at major 6; 6 bytes for majors 6 and 7, 8 above.
RpeBool RpeSetGlobalOptions(int16_t printJob, RpeGlobalOptions *options)
{
    auto *entryPoint =
        enter<decltype(::RpeSetGlobalOptions)>("RpeSetGlobalOptions", Gate::Rpe6OrHigher, Enter::Normal);
    if (!entryPoint)
        return 0;
    setStructSize(options, above(7, 8, 6));
    return entryPoint(printJob, options);
}

// Returns -1 on failure.
int16_t RpeGetNSectionsInArea(int16_t printJob, int16_t areaCode)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNSectionsInArea)>("RpeGetNSectionsInArea", Gate::None, Enter::Normal);
    if (!entryPoint)
        return -1;
    return entryPoint(printJob, areaCode);
}

RpeBool RpeGetSectionWidth(int16_t printJob, int16_t sectionCode, int16_t *width)
{
    auto *entryPoint = enter<decltype(::RpeGetSectionWidth)>("RpeGetSectionWidth", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, sectionCode, width);
}

RpeBool RpeGetNthGroupNameFormula(int16_t printJob, int16_t groupN, RpeTextHandle *textHandle,
                                  int16_t *textLength)
{
    auto *entryPoint =
        enter<decltype(::RpeGetNthGroupNameFormula)>("RpeGetNthGroupNameFormula", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, groupN, textHandle, textLength);
}

RpeBool RpeSetNthGroupNameFormula(int16_t printJob, int16_t groupN, const char *formulaText)
{
    auto *entryPoint =
        enter<decltype(::RpeSetNthGroupNameFormula)>("RpeSetNthGroupNameFormula", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(printJob, groupN, formulaText);
}

// Takes no print job; the path goes through as a raw char pointer, with no encoding or slash
// handling done here.
RpeBool RpeSetTempFilePath(const char *tempFilePath)
{
    auto *entryPoint = enter<decltype(::RpeSetTempFilePath)>("RpeSetTempFilePath", Gate::None, Enter::Normal);
    if (!entryPoint)
        return 0;
    return entryPoint(tempFilePath);
}
} // namespace RpeDynamic
