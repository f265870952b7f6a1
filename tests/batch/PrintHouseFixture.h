#pragma once

#include <QByteArray>
#include <QList>

// Persons, contracts and orders beside the demo's, for the print-house file
// of kind 2 over March 2030, and the file they give, written by hand.
namespace PrintHouseFixture {

QList<const char *> statements();
// Written by hand in windows-1250 with CR LF line ends.
QByteArray expectedFile();

} // namespace PrintHouseFixture
