// A fuzz run of the engine's two parsers of outside input: formulas and
// report files. One input is a report file when it starts with '<', else a
// formula; a formula is compiled and evaluated, a report file read, its
// formulas compiled and the file written again. Built with the sanitizers,
// any crash, overflow or undefined behaviour stops the run.
//
// Built with OVO_LIBFUZZER the input comes from libFuzzer. Otherwise main()
// below is a small fuzzer of its own: the seeds of bench/corpus/fuzz_formula,
// the demo reports and their formulas, mutated at random.
//
//   fuzz_formula [iterations] [seed]
#include "printengine/Formula.h"
#include "printengine/ReportFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cstdint>
#include <cstdio>

namespace {

class AnyContext : public FormulaContext
{
public:
    FormulaValue fieldValue(const QString &name) override
    {
        switch (qHash(name) % 4) {
        case 0:
            return FormulaValue::number(1234.5);
        case 1:
            return FormulaValue::string(QStringLiteral("N-2019/012"));
        case 2:
            return FormulaValue::date(QDate(2024, 1, 31));
        default:
            return {};
        }
    }
    FormulaValue formulaValue(const QString &) override { return FormulaValue::number(2); }
    FormulaValue parameterValue(const QString &) override
    {
        return FormulaValue::range(FormulaValue::date(QDate(2024, 1, 1)), FormulaValue());
    }
    FormulaValue specialValue(const QString &) override { return FormulaValue::number(3); }
    FormulaValue summaryValue(const QString &, const QString &, const QString &) override
    {
        return FormulaValue::number(7);
    }
};

struct Counts
{
    int compiled = 0, evaluated = 0, read = 0;
} counts;

void runFormula(const QString &text)
{
    FormulaSyntaxError error;
    const Formula f = Formula::compile(text, &error);
    if (error.isError())
        return;
    ++counts.compiled;
    AnyContext ctx;
    try {
        f.evaluate(ctx);
        ++counts.evaluated;
    } catch (const EError &) {
    }
    f.fields();
    f.summaries();
}

void runReportFile(const QByteArray &xml)
{
    ReportFileError error;
    const auto r = ReportFile::parse(xml, QStringLiteral("fuzz.rpt"), &error);
    if (!r)
        return;
    ++counts.read;
    ReportFile::toXml(*r);
    runFormula(r->selection);
    runFormula(r->groupSelection);
    for (const NamedFormula &f : r->formulas)
        runFormula(f.text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (input.startsWith('<'))
        runReportFile(input);
    else
        runFormula(QString::fromUtf8(input));
    return 0;
}

// libFuzzer has a main() of its own.
#ifndef OVO_LIBFUZZER

namespace {

// Pieces the mutation inserts: what formulas are made of, and numbers at
// the edges of what a double or an integer holds.
const char *const pieces[] = {"(",         ")",      "[",
                              "]",         "-",      "not ",
                              "+",         " to ",   "*",
                              " mod ",     "1E20",   "'a'",
                              ",",         "{",      "}",
                              "{POG.ZNS}", ".",      "999999999999999999999",
                              "Chr(",      "Date(",  "DateAdd('yyyy', ",
                              "Left(",     "Round(", " in ",
                              " and ",     " or ",   "if ",
                              " then ",    " else ", "\"",
                              "0.5"};

QString mutate(QString s, QRandomGenerator &rnd)
{
    const int edits = 1 + int(rnd.bounded(4));
    for (int e = 0; e < edits; ++e) {
        const int at = s.isEmpty() ? 0 : int(rnd.bounded(quint32(s.size() + 1)));
        switch (rnd.bounded(5)) {
        case 0:
            s.insert(at, QLatin1String(pieces[rnd.bounded(quint32(std::size(pieces)))]));
            break;
        case 1:
            s.remove(at, int(rnd.bounded(8)));
            break;
        case 2:
            if (at < s.size())
                s[at] = QChar(ushort(rnd.bounded(32, 127)));
            break;
        case 3: {
            // A repeated piece reaches the depth limits.
            const QString piece = QLatin1String(pieces[rnd.bounded(quint32(std::size(pieces)))]);
            s.insert(at, piece.repeated(int(rnd.bounded(1, 400))));
            break;
        }
        default: {
            const int len = int(rnd.bounded(quint32(qMax(1, int(s.size()) - at + 1))));
            s.insert(at, s.mid(at, len));
            break;
        }
        }
    }
    return s.left(200000);
}

void feed(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int iterations = argc > 1 ? std::atoi(argv[1]) : 20000;
    QRandomGenerator rnd(argc > 2 ? quint32(std::atoi(argv[2])) : 1u);

    QStringList formulas;
    QStringList reports;
    auto addSeed = [&](const QByteArray &bytes) {
        (bytes.startsWith('<') ? reports : formulas) << QString::fromUtf8(bytes);
        // The formulas of a report are seeds too.
        static const QRegularExpression formula(QStringLiteral("<(?:formula|selection)[^>]*>([^<]+)<"));
        if (bytes.startsWith('<')) {
            for (const auto &m : formula.globalMatch(QString::fromUtf8(bytes)))
                formulas << m.captured(1);
        }
    };
    auto readSeeds = [&](const QString &folder, const QStringList &filter) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList(filter, QDir::Files)) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                addSeed(f.readAll());
        }
    };
    readSeeds(QStringLiteral(OVO_SOURCE_DIR "/bench/corpus/fuzz_formula"), {});
    readSeeds(QStringLiteral(OVO_SOURCE_DIR "/db/program/Report"), {QStringLiteral("*.rpt")});
    if (formulas.isEmpty())
        qFatal("no formula seeds in bench/corpus/fuzz_formula");
    std::printf("%lld formula seeds, %lld report seeds, %d iterations\n", qlonglong(formulas.size()),
                qlonglong(reports.size()), iterations);

    for (int i = 0; i < iterations; ++i) {
        feed(mutate(formulas.at(int(rnd.bounded(quint32(formulas.size())))), rnd));
        if (i % 10 == 0 && !reports.isEmpty())
            feed(mutate(reports.at(int(rnd.bounded(quint32(reports.size())))), rnd));
    }
    std::printf("%d compiled, %d evaluated without error, %d report files read\n", counts.compiled,
                counts.evaluated, counts.read);
    return 0;
}

#endif
