/*
 * Implements the lookups and orderings of the report model: section codes and names,
 * case-insensitive searches for tables, formulas and parameters, the print order of sections, and
 * the cells of a detail row.
 */
#include "printengine/ReportDefinition.h"

#include <algorithm>
#include <cmath>

int ReportSection::code() const
{
    const int g = group > 0 ? group - 1 : 0;
    // Group and number wrap at 25 and 40. A second-group header numbered 1 gives 3000 + 1 + 1 * 25
    // = 3026.
    return int(area) * 1000 + (g % 25) + (number % 40) * 25;
}

QString ReportSection::areaName() const
{
    switch (area) {
    case ReportHeader:
        return QStringLiteral("RH");
    case PageHeader:
        return QStringLiteral("PH");
    case GroupHeader:
        return QStringLiteral("GH%1").arg(group);
    case Details:
        return QStringLiteral("D");
    case GroupFooter:
        return QStringLiteral("GF%1").arg(group);
    case PageFooter:
        return QStringLiteral("PF");
    case ReportFooter:
        return QStringLiteral("RF");
    }
    return {};
}

QString ReportSection::name() const
{
    // Index 26 starts the two-letter names; a number of 40 or more wraps back to "a".
    static const char *const letters[] = {"a",  "b",  "c",  "d",  "e",  "f",  "g",  "h",  "i",  "j",
                                          "k",  "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",
                                          "u",  "v",  "w",  "x",  "y",  "z",  "aa", "ab", "ac", "ad",
                                          "ae", "af", "ag", "ah", "ai", "aj", "ak", "al", "am", "an"};
    // Group header 1, section number 1, gives "GH1b"; a detail section numbered 0 gives "Da".
    return areaName() + QLatin1String(letters[number % 40]);
}

int ReportDefinition::tableIndex(const QString &aliasOrName) const
{
    // Aliases are searched before names, so an alias wins over another table's name; -1 means
    // neither matched.
    for (int i = 0; i < tables.size(); ++i) {
        if (tables[i].alias.compare(aliasOrName, Qt::CaseInsensitive) == 0)
            return i;
    }
    for (int i = 0; i < tables.size(); ++i) {
        if (tables[i].name.compare(aliasOrName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int ReportDefinition::formulaIndex(const QString &name) const
{
    for (int i = 0; i < formulas.size(); ++i) {
        if (formulas[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int ReportDefinition::parameterIndex(const QString &name) const
{
    for (int i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QList<const ReportSection *> ReportDefinition::sectionsOf(ReportSection::Area area, int group) const
{
    QList<const ReportSection *> r;
    for (const ReportSection &s : sections) {
        // A group of 0 matches sections of every group.
        if (s.area == area && (group == 0 || s.group == group))
            r << &s;
    }
    return r;
}

// Sections keep their stored order within an area; group headers go from level 1 upward and
// footers from the deepest level back. With two groups: GH1, GH2, D, GF2, GF1. A group section
// whose level is 0 or above the number of groups is left out.
QList<int> ReportDefinition::sectionOrder() const
{
    QList<int> order;
    auto add = [&](ReportSection::Area area, int group) {
        for (int i = 0; i < sections.size(); ++i) {
            if (sections[i].area == area && (group == 0 || sections[i].group == group))
                order << i;
        }
    };
    add(ReportSection::ReportHeader, 0);
    add(ReportSection::PageHeader, 0);
    for (int g = 1; g <= groups.size(); ++g)
        add(ReportSection::GroupHeader, g);
    add(ReportSection::Details, 0);
    for (int g = int(groups.size()); g >= 1; --g)
        add(ReportSection::GroupFooter, g);
    add(ReportSection::PageFooter, 0);
    add(ReportSection::ReportFooter, 0);
    return order;
}

std::vector<const ReportObject *> ReportDefinition::detailFields() const
{
    std::vector<const ReportObject *> cells;
    for (const ReportSection &s : sections) {
        if (s.area != ReportSection::Details)
            continue;
        // Sorting starts at this section's first cell, so the cells of an earlier section stay
        // before those of a later one.
        const auto first = cells.size();
        for (const ReportObject &o : s.objects) {
            if (o.isField())
                cells.push_back(&o);
        }
        std::stable_sort(cells.begin() + std::ptrdiff_t(first), cells.end(),
                         [](const ReportObject *a, const ReportObject *b) {
                             // Tops within 2 points share a line and sort by left edge: (y 10, x
                             // 50) and (y 11, x 20) give x 20 first.
                             return std::abs(a->y - b->y) > 2 ? a->y < b->y : a->x < b->x;
                         });
    }
    return cells;
}
