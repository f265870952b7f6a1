// A fuzz run of the preparatory-script runner: a script and its parameter
// values run against a throw-away copy of the schema and the demo data; the
// value lexer reads the values as well. Built with the sanitizers, any crash
// or undefined behaviour stops the run.
//
// One input is the script, then, each after a zero byte, the parameter
// letters and the values of the parameters {?K}, {?N}, {?DAN}, {?DANOD},
// {?DANDO}, {?KONTO} and {?IDPOG}. The letters are the driver (D for DB2,
// anything else ORACLE) and one type a parameter (D, S, N, K or T; lower
// case for a list). A missing part is an empty value of type S; a demo
// script with no zero byte is an input as it stands.
//
// Built with OVO_LIBFUZZER the input comes from libFuzzer. Otherwise main()
// below is a small fuzzer of its own: the seeds of bench/corpus/fuzz_script
// and the demo scripts, mutated at random.
//
//   fuzz_script [iterations] [seed]
#include "base/Errors.h"
#include "base/ProgramFolder.h"
#include "data/Database.h"
#include "run/SqlScript.h"
#include "run/ValueLexer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

const char *const parameterNames[] = {"{?K}",     "{?N}",     "{?DAN}",  "{?DANOD}",
                                      "{?DANDO}", "{?KONTO}", "{?IDPOG}"};

struct ScriptCase
{
    QString script;
    QString letters; // the driver, then a type a parameter
    QStringList values;
};

ScriptCase decode(const QByteArray &input)
{
    const QList<QByteArray> parts = input.split('\0');
    ScriptCase c;
    c.script = QString::fromUtf8(parts.value(0));
    c.letters = QString::fromUtf8(parts.value(1));
    for (qsizetype i = 2; i < parts.size(); ++i)
        c.values << QString::fromUtf8(parts.at(i));
    return c;
}

QString readSource(const QString &relative)
{
    QFile f(QStringLiteral(OVO_SOURCE_DIR "/") + relative);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(f.fileName()));
    return QString::fromUtf8(f.readAll());
}

// The program folder with the aliases file and the demo database, made once
// for the whole run.
class Installation
{
public:
    Installation()
    {
        ProgramFolder::setPath(m_folder.path());
        QFile aliases(m_folder.filePath(QStringLiteral("Aliases.ini")));
        if (!aliases.open(QIODevice::WriteOnly))
            qFatal("cannot write the aliases file");
        aliases.write("[LB]\nDRIVER=QSQLITE\nDATABASE=fuzz.db\n");
        aliases.close();
        Database::createEmbedded(m_folder.filePath(QStringLiteral("fuzz.db")));
        m_db = std::make_unique<Database>(QStringLiteral("LB"));
        m_db->open();
        m_db->startTransaction();
        m_db->executeScript(readSource(QStringLiteral("db/schema.sql")));
        m_db->executeScript(readSource(QStringLiteral("db/demo.sql")));
        m_db->commit();
        m_scriptFile = ProgramFolder::path() + QStringLiteral("fuzz.sql");
    }
    const QString &scriptFile() const { return m_scriptFile; }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<Database> m_db;
    QString m_scriptFile;
};

struct Counts
{
    int ran = 0, refused = 0, lexed = 0;
} counts;

// Made at the first input. Its end is registered after that of the SQL
// module's globals, which it makes, so it is closed before they go.
Installation &installation()
{
    static Installation it;
    return it;
}

void runCase(const ScriptCase &c)
{
    const QString &scriptFile = installation().scriptFile();
    SqlScriptInputs inputs;
    inputs.rpeDriver = c.letters.startsWith(u'D') ? QStringLiteral("DB2") : QStringLiteral("ORACLE");
    inputs.dialect = inputs.rpeDriver;
    const QString computer = QStringLiteral("FUZZ");
    inputs.computerName = computer;
    for (int i = 0; i < int(std::size(parameterNames)); ++i) {
        const QChar letter = i + 1 < c.letters.size() ? c.letters.at(i + 1) : QChar(u'S');
        QString type(letter.toUpper());
        if (!QStringLiteral("DSNKT").contains(type))
            type = QStringLiteral("S");
        SqlScriptParameter p{QLatin1String(parameterNames[i]), type, c.values.value(i), {}};
        p.list = letter.isLower();
        inputs.parameters << p;
    }
    inputs.parameters << SqlScriptParameter{QStringLiteral("{?COMPUTER}"), QStringLiteral("S"), computer, {}};
    for (const SqlScriptParameter &p : inputs.parameters)
        counts.lexed += ValueLexer::isLiteralList(p.value, true, true) ? 1 : 0;

    QFile f(scriptFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the script");
    f.write(c.script.toUtf8());
    f.close();

    SqlScript script(inputs);
    script.setShowErrors(false);
    try {
        script.RunSqlScript(scriptFile);
        ++counts.ran;
    } catch (const std::exception &) {
        ++counts.refused;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    runCase(decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
    return 0;
}

// libFuzzer has a main() of its own.
#ifndef OVO_LIBFUZZER

namespace {

QByteArray encode(const ScriptCase &c)
{
    QByteArray out = c.script.toUtf8() + '\0' + c.letters.toUtf8();
    for (const QString &v : c.values)
        out += '\0' + v.toUtf8();
    return out;
}

const char *const pieces[] = {
    "{?",       "}",     "{@",     "NVL}",       "TCJ}",
    "DMCSFVP}", "?",     ";",      "--",         "'",
    "''",       ",",     "\n",     "\r\n",       "1,2",
    "1.000,50", "KONTO", "(",      ")",          "INTERNAL_FUNCTION KljucDPKPoModulu11(",
    "SELECT ",  " or ",  "1=1",    "31.02.2020", "\"",
    "/*",       "*/",    "{?DAN}", "{?KONTO}"};

QString mutate(QString s, QRandomGenerator &rnd)
{
    const int edits = 1 + int(rnd.bounded(4));
    for (int e = 0; e < edits; ++e) {
        const int at = s.isEmpty() ? 0 : int(rnd.bounded(quint32(s.size() + 1)));
        switch (rnd.bounded(4)) {
        case 0:
            s.insert(at, QLatin1String(pieces[rnd.bounded(quint32(std::size(pieces)))]));
            break;
        case 1:
            s.remove(at, int(rnd.bounded(12)));
            break;
        case 2:
            if (at < s.size())
                s[at] = QChar(ushort(rnd.bounded(32, 127)));
            break;
        default: {
            const QString piece = QLatin1String(pieces[rnd.bounded(quint32(std::size(pieces)))]);
            s.insert(at, piece.repeated(int(rnd.bounded(1, 50))));
            break;
        }
        }
    }
    return s.left(20000);
}

} // namespace

int main(int argc, char **argv)
{
    // Static, so that it outlives the installation made at the first input.
    static QCoreApplication app(argc, argv);
    const int iterations = argc > 1 ? std::atoi(argv[1]) : 300;
    QRandomGenerator rnd(argc > 2 ? quint32(std::atoi(argv[2])) : 1u);

    // The scripts and the values of every seed are mixed at random.
    QStringList scripts;
    QStringList values;
    const QDir corpus(QStringLiteral(OVO_SOURCE_DIR "/bench/corpus/fuzz_script"));
    for (const QString &name : corpus.entryList(QDir::Files)) {
        QFile f(corpus.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const ScriptCase c = decode(f.readAll());
        scripts << c.script;
        for (const QString &v : c.values) {
            if (!values.contains(v))
                values << v;
        }
    }
    const QDir demo(QStringLiteral(OVO_SOURCE_DIR "/db/program/Report"));
    for (const QString &name : demo.entryList({QStringLiteral("*.sql")}))
        scripts << readSource(QStringLiteral("db/program/Report/") + name);
    if (values.isEmpty())
        qFatal("no parameter values in bench/corpus/fuzz_script");

    const QString types = QStringLiteral("DSNKT");
    for (int i = 0; i < iterations; ++i) {
        ScriptCase c;
        c.script = mutate(scripts.at(int(rnd.bounded(quint32(scripts.size())))), rnd);
        c.letters = rnd.bounded(2) ? QStringLiteral("D") : QStringLiteral("O");
        for (size_t p = 0; p < std::size(parameterNames); ++p) {
            const QChar type = types.at(int(rnd.bounded(quint32(types.size()))));
            c.letters += rnd.bounded(4) == 0 ? type.toLower() : type;
            c.values << mutate(values.at(int(rnd.bounded(quint32(values.size())))), rnd);
        }
        const QByteArray input = encode(c);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
    }
    std::printf("%d scripts ran, %d ended with an error, %d values were literal lists\n", counts.ran,
                counts.refused, counts.lexed);
    return 0;
}

#endif
