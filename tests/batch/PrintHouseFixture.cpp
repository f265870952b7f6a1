/*
 * Supplies extra test rows and the expected output file for batch tests. The rows go into OSB
 * persons 901 to 904, POG contracts 9001 to 9004 that point to them through SFOSB, RPT_POG
 * instructions, and NRC orders 9101 to 9106 on those contracts. The data has edge cases: values
 * padded with blanks (' 87654321 ', ' KDD900001 '), a TXTNSL of blanks only, multi-line texts
 * joined with CHR(13) || CHR(10), an order that is NULL in most optional columns, and a lower-case
 * code in SFSNR. Of the three POSTA_NE instructions only 901 is active and for report 2, because
 * 902 is inactive and 903 belongs to report 1.
 */
#include "PrintHouseFixture.h"

#include "tests/support/TestProgramFolder.h"

#include <QFile>

namespace {

// Persons, contracts and orders beside the demo's. 9001 has the person's
// address and two orders, 9002 a four-line delivery address, 9003 goes
// without post for kind 2 (its order has no security, so a lookup for it
// would fail), 9004 is an Austrian company with two orders.
const char *const kFixture[] = {
    "INSERT INTO OSB (SFOSB, IME, NZV, NSL, PST, MST, SFDRZ, DVS, DZ) VALUES "
    "(901, 'Jože', 'Čebašek', 'Šmartinska cesta 152', '1000', 'Ljubljana', 'SI', '12345678', 'N')",
    "INSERT INTO OSB (SFOSB, IME, NZV, NSL, PST, MST, SFDRZ, DVS, DZ) VALUES "
    "(902, NULL, 'Žaga Kovač d.o.o.', 'Tovarniška 3', '3000', 'Celje', 'SI', ' 87654321 ', 'D')",
    "INSERT INTO OSB (SFOSB, IME, NZV, NSL, PST, MST, SFDRZ, DVS, DZ) VALUES "
    "(903, 'Irena', 'Brezpošte', 'Cesta 2', '2000', 'Maribor', 'SI', '11111111', 'N')",
    "INSERT INTO OSB (SFOSB, IME, NZV, NSL, PST, MST, SFDRZ, DVS, DZ) VALUES "
    "(904, NULL, 'Alpenhof GmbH', 'Ring 1', '1010', 'Wien', 'AT', 'ATU12345678', 'D')",

    "INSERT INTO POG (IDPOG, STPOG, NZV, SFOSB, SFDJV, SFORG, SFBRK, DAN, KRTKDD, TXTNSL) VALUES "
    "(9001, 'N-2030/901', 'Čebašek Jože', 901, 'N', 1, 'B01', '2030-01-10', ' KDD900001 ', NULL)",
    "INSERT INTO POG (IDPOG, STPOG, NZV, SFOSB, SFDJV, SFORG, SFBRK, DAN, KRTKDD, TXTNSL) VALUES "
    "(9002, 'N-2030/902', 'Žaga Kovač d.o.o.', 902, 'N', 1, 'B02', '2030-01-11', 'KDD900002', "
    "'Žaga Kovač d.o.o.' || CHR(13) || CHR(10) || 'Ljubljanska cesta 7' || CHR(13) || CHR(10) || "
    "'prejme: računovodstvo' || CHR(13) || CHR(10) || '1000 Ljubljana')",
    "INSERT INTO POG (IDPOG, STPOG, NZV, SFOSB, SFDJV, SFORG, SFBRK, DAN, KRTKDD, TXTNSL) VALUES "
    "(9003, 'N-2030/903', 'Brezpošte Irena', 903, 'N', 1, 'B01', '2030-01-12', 'KDD900003', NULL)",
    "INSERT INTO POG (IDPOG, STPOG, NZV, SFOSB, SFDJV, SFORG, SFBRK, DAN, KRTKDD, TXTNSL) VALUES "
    "(9004, 'N-2030/904', 'Alpenhof GmbH', 904, 'N', 1, 'B01', '2030-01-13', 'KDD900004', '  ')",

    // Only the active instruction of kind 2 leaves a contract out.
    "INSERT INTO RPT_POG (IDRPTPOG, IDREPORT, IDPOG, VRSTA, NAVODILO, AKT) VALUES (901, 2, 9003, '', "
    "'POSTA_NE', 'D')",
    "INSERT INTO RPT_POG (IDRPTPOG, IDREPORT, IDPOG, VRSTA, NAVODILO, AKT) VALUES (902, 2, 9001, '', "
    "'POSTA_NE', 'N')",
    "INSERT INTO RPT_POG (IDRPTPOG, IDREPORT, IDPOG, VRSTA, NAVODILO, AKT) VALUES (903, 1, 9002, '', "
    "'POSTA_NE', 'D')",

    "INSERT INTO NRC (IDNRC, IDPOG, STNRC, DAN, SPR, STN, DOGNRC, SFSNR, SFTRG, SFNRC, SFVP, LOT, SFNRCTCJ, "
    "SFGLVENT, GLVTCJ, SFNRCPGJ, LOTMIN, SFNRCTRM, ROK, SFDJV, SFBRK, SFPRO, SFPRI, BESTEXEC, LOTZPR, NVD) "
    "VALUES (9101, 9001, 30011, '2030-03-04', '2030-03-04 09:05:07', '2030-03-04 10:15:00', 'P', 'K', 1, "
    "'N', 10, 1500.25, 'L', 'E', 1234.5, 'V', 100, 'D', '2030-03-31', 'N', 'B01', 'Z', 'V', 'B', 0, NULL)",
    "INSERT INTO NRC (IDNRC, IDPOG, STNRC, DAN, SPR, STN, DOGNRC, SFSNR, SFTRG, SFNRC, SFVP, LOT, SFNRCTCJ, "
    "SFGLVENT, GLVTCJ, SFNRCPGJ, LOTMIN, SFNRCTRM, ROK, SFDJV, SFBRK, SFPRO, SFPRI, BESTEXEC, LOTZPR, NVD) "
    "VALUES (9102, 9001, 30012, '2030-03-05', '2030-03-05 11:00:00', '2030-03-05 11:42:09', 'O', 'K', "
    "NULL, 'P', 16, 0.5, 'L', '%', 98.75, 'B', NULL, 'P', NULL, 'N', NULL, 'S', 'O', 'X', 10, "
    "'Izvrši po' || CHR(13) || CHR(10) || 'najboljši ceni')",
    "INSERT INTO NRC (IDNRC, IDPOG, STNRC, DAN, SPR, STN, DOGNRC, SFSNR, SFTRG, SFNRC, SFVP, LOT, SFNRCTCJ, "
    "SFGLVENT, GLVTCJ, SFNRCPGJ, LOTMIN, SFNRCTRM, ROK, SFDJV, SFBRK, SFPRO, SFPRI, BESTEXEC, LOTZPR, NVD) "
    "VALUES (9103, 9002, 30013, '2030-03-06', '2030-03-06 08:30:00', '2030-03-06 09:00:00', 'O', 'C', 2, "
    "'N', 12, 2000, 'T', 'E', NULL, 'M', 500, 'R', '2030-04-30', 'N', 'B02', 'S', 'O', 'B', 0, 'ne velja')",
    "INSERT INTO NRC (IDNRC, IDPOG, STNRC, DAN, SPR, STN, DOGNRC, SFSNR, SFTRG, SFNRC, SFVP, LOT, SFNRCTCJ, "
    "SFGLVENT, GLVTCJ, SFNRCPGJ, LOTMIN, SFNRCTRM, ROK, SFDJV, SFBRK, SFPRO, SFPRI, BESTEXEC, LOTZPR, NVD) "
    "VALUES (9104, 9003, 30014, '2030-03-07', '2030-03-07 09:00:00', '2030-03-07 09:30:00', 'O', 'K', 1, "
    "'N', NULL, 5, 'T', 'E', NULL, 'B', NULL, 'D', NULL, 'N', 'B01', 'S', 'O', 'B', 5, NULL)",
    "INSERT INTO NRC (IDNRC, IDPOG, STNRC, DAN, SPR, STN, DOGNRC, SFSNR, SFTRG, SFNRC, SFVP, LOT, SFNRCTCJ, "
    "SFGLVENT, GLVTCJ, SFNRCPGJ, LOTMIN, SFNRCTRM, ROK, SFDJV, SFBRK, SFPRO, SFPRI, BESTEXEC, LOTZPR, NVD) "
    "VALUES (9105, 9004, 30015, '2030-03-08', '2030-03-08 10:00:00', '2030-03-08 10:30:00', 'O', 's', 4, "
    "'P', 16, 1234567.8, 'L', 'E', 0.1234, 'V', NULL, 'R', NULL, 'N', NULL, NULL, NULL, NULL, NULL, NULL)",
    "INSERT INTO NRC (IDNRC, IDPOG, STNRC, DAN, SPR, STN, DOGNRC, SFSNR, SFTRG, SFNRC, SFVP, LOT, SFNRCTCJ, "
    "SFGLVENT, GLVTCJ, SFNRCPGJ, LOTMIN, SFNRCTRM, ROK, SFDJV, SFBRK, SFPRO, SFPRI, BESTEXEC, LOTZPR, NVD) "
    "VALUES (9106, 9004, 30016, '2030-03-08', '2030-03-08 10:05:00', '2030-03-08 10:35:00', 'O', 'S', 3, "
    "'N', 10, 1, 'T', NULL, NULL, 'B', 1, 'D', '2030-03-08', 'N', 'B01', 'Z', 'O', 'X', 1, 'x')",
};

} // namespace

namespace PrintHouseFixture {

// Returns the statements in array order, so persons go in before the contracts and orders that
// refer to them. The pointers are to string literals and stay valid for the life of the program.
QList<const char *> statements()
{
    return QList<const char *>(std::begin(kFixture), std::end(kFixture));
}

QByteArray expectedFile()
{
    // The path is taken from the test source tree, not from the build folder.
    QFile f(TestProgramFolder::sourceFile(QStringLiteral("tests/batch/data/xerox_expected.txt")));
    // An unreadable file gives an empty QByteArray instead of throwing, so a comparison with it
    // fails as a mismatch.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace PrintHouseFixture
