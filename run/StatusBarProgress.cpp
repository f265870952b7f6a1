/*
 * Turns a run's progress into texts of five status-bar labels. setStep resets the counters to zero
 * and fills or, for an empty text, blanks the labels, so a step must come before setMaximum and
 * setPosition. Those two store their value and rewrite the "position/maximum" counter; setPosition
 * also rewrites the percentage.
 */
#include "run/StatusBarProgress.h"

#include <QLabel>
#include <QStatusBar>

StatusBarProgress::StatusBarProgress(QStatusBar *bar, QLabel *const (&panels)[5]) : m_bar(bar)
{
    for (int i = 0; i < 5; ++i)
        m_panels[i] = panels[i];
}

void StatusBarProgress::setStep(const QString &text)
{
    // An empty step text ends the run: labels 1 to 3 are blanked, and the bar hides unless the
    // user switched it.
    const bool running = !text.isEmpty();
    m_maximum = 0;
    m_position = 0;
    m_panels[0]->setText(text);
    m_panels[1]->setText(running ? QStringLiteral("SQL") : QString());
    m_panels[2]->setText(running ? QStringLiteral("0 %") : QString());
    m_panels[3]->setText(running ? QStringLiteral("0/0") : QString());
    if (!m_byUser)
        m_bar->setVisible(running);
}

void StatusBarProgress::setMaximum(int maximum)
{
    m_maximum = maximum;
    m_panels[3]->setText(QStringLiteral("%1/%2").arg(m_position).arg(m_maximum));
}

void StatusBarProgress::setPosition(int position)
{
    m_position = position;
    // The percentage is taken from the stored position and maximum, so setMaximum must come first
    // for a meaningful value.
    m_panels[2]->setText(QString::number(percent(m_position, m_maximum)) + QStringLiteral(" %"));
    m_panels[3]->setText(QStringLiteral("%1/%2").arg(m_position).arg(m_maximum));
}

void StatusBarProgress::setDetail(const QString &text)
{
    m_panels[4]->setText(text);
}
