#pragma once

#include "base/Errors.h"

#include <QString>

// What the steps of an automatic preparation (archive, print-house file,
// contract reports) take from the run that calls them: this computer's
// settings, the run log, and whether the run is unattended. Unattended, a
// check that fails is logged and the run goes on; otherwise it ends the
// command with its message.
class BatchConventions
{
public:
    virtual ~BatchConventions() = default;

    // "The setting X": the value of this computer's first RPT_SETTINGS row
    // whose name equals X without regard to letter case; empty when none.
    virtual QString setting(const QString &name) const = 0;
    // A line of the run log, after the time; blankLine adds an empty line after it.
    virtual void log(const QString &text, bool blankLine = false) = 0;
    virtual bool autoMode() const = 0;

    // Fail-or-log: raises EError with the text outside the unattended mode;
    // in it logs the text with a blank line and returns.
    void failOrLog(const QString &text)
    {
        if (!autoMode())
            throw EError(text);
        log(text, true);
        failureLogged(text);
    }

protected:
    // A check failed and the unattended run went on; the run counts them.
    virtual void failureLogged(const QString &text) { (void)text; }
};
