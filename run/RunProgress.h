#pragma once

#include <QString>

// Where long work of a report run tells how far it is. The run window shows
// it in its status bar, an unattended run writes log lines, tests record it;
// the work itself does not know which.
class RunProgress
{
public:
    virtual ~RunProgress() = default;

    // A step begins (position and maximum start at 0); an empty text ends
    // the last one, however the work ended.
    virtual void setStep(const QString &text) = 0;
    // Units of the current step; 0 when not known.
    virtual void setMaximum(int maximum) = 0;
    // Units done of the current step.
    virtual void setPosition(int position) = 0;
    // A count of an inner loop that has no known end (rows a built-in
    // function keyed), shown beside the step.
    virtual void setDetail(const QString &text) { (void)text; }
    // Asked between units; the work stops with EAbort when it is true.
    virtual bool cancelAsked() const { return false; }

    // Whole percent of a step; a step without counted units is whole once it runs.
    static int percent(int position, int maximum)
    {
        if (maximum <= 0)
            return 100;
        const int value = int((position * 100.0) / maximum + 0.5);
        return value > 100 ? 100 : value;
    }
};
