#pragma once

#include "run/RunProgress.h"

class QLabel;
class QStatusBar;

// The progress of a run in the run window's five-panel status bar: 0 the
// step, 1 "SQL", 2 the percentage, 3 units done of all, 4 the detail. The
// bar shows for a step and hides after it, unless the user switched it
// himself (Ctrl+Shift+S), which leaves it as he wants it.
class StatusBarProgress : public RunProgress
{
public:
    StatusBarProgress(QStatusBar *bar, QLabel *const (&panels)[5]);

    void setStep(const QString &text) override;
    void setMaximum(int maximum) override;
    void setPosition(int position) override;
    void setDetail(const QString &text) override;

    void setShownByUser() { m_byUser = true; }

private:
    QStatusBar *m_bar;
    QLabel *m_panels[5];
    int m_maximum = 0;
    int m_position = 0;
    bool m_byUser = false;
};
