// The formula language on its own: values, operators, functions, Null
// logic, and syntax errors with their positions.
#include "printengine/Formula.h"
#include "printengine/FormulaParser.h"
#include "printengine/ReportRunner.h"

#include <QTest>

namespace {

// A record of three fields, one formula and two parameters.
class FixedContext : public FormulaContext
{
public:
    // Answers only the four field names the rows use, and throws for any other, so a row that
    // reaches an unexpected field fails with an EFormulaError instead of quietly reading Null.
    FormulaValue fieldValue(const QString &name) override
    {
        if (name == QLatin1String("POG.ZNS"))
            return FormulaValue::number(1234.5);
        if (name == QLatin1String("POG.STPOG"))
            return FormulaValue::string(QStringLiteral("N-2019/012"));
        if (name == QLatin1String("POG.DAN"))
            return FormulaValue::date(QDate(2024, 1, 31));
        // A default FormulaValue is Null; the IsNull row expects True for this field, and the
        // three-valued logic rows use it as the unknown operand.
        if (name == QLatin1String("POG.DANKNZ"))
            return {};
        throw EFormulaError(QStringLiteral("no field %1").arg(name));
    }
    FormulaValue formulaValue(const QString &name) override
    {
        // The match ignores case, so the row that writes {@DVOJNO} reaches this formula. Its value
        // is 2 × 1234.5 = 2469.
        if (name.compare(QLatin1String("dvojno"), Qt::CaseInsensitive) == 0)
            return FormulaValue::number(2 * fieldValue(QStringLiteral("POG.ZNS")).toNumber());
        throw EFormulaError(QStringLiteral("no formula %1").arg(name));
    }
    FormulaValue parameterValue(const QString &name) override
    {
        // The date 2024-01-01 is earlier than POG.DAN, so {POG.DAN} >= {?Od} holds in the combined
        // row.
        if (name == QLatin1String("Od"))
            return FormulaValue::date(QDate(2024, 1, 1));
        if (name == QLatin1String("Dejavnosti"))
            return FormulaValue::array(
                {FormulaValue::string(QStringLiteral("N")), FormulaValue::string(QStringLiteral("U"))});
        throw EFormulaError(QStringLiteral("no parameter %1").arg(name));
    }
    FormulaValue specialValue(const QString &name) override
    {
        // Any other special name gives Null. The row "PageNumber + 1" expects 4, so the name
        // reaches this context as "pagenumber".
        return name == QLatin1String("pagenumber") ? FormulaValue::number(3) : FormulaValue();
    }
    FormulaValue summaryValue(const QString &op, const QString &field, const QString &groupField) override
    {
        // Answers with the request itself, so a row shows what reached the context.
        return FormulaValue::string(op + u' ' + field + u' ' + groupField);
    }
};

// Formula Fn is {@F(n+1)} + 1, up to a formula that is a number: a chain of
// formulas that use each other, evaluated as the report runner does.
class ChainContext : public FixedContext
{
public:
    // One empty Formula per position. The chain is F0 to F(length-1), and each one is compiled
    // only when it is first asked for.
    explicit ChainContext(int length) : m_formulas(size_t(length)) {}
    FormulaValue formulaValue(const QString &name) override
    {
        // mid(1) drops the leading 'F'. QString::toInt gives 0 when the rest is not a number, so
        // such a name would read F0.
        const int n = name.mid(1).toInt();
        // at() checks bounds and throws std::out_of_range for a number past the chain.
        Formula &f = m_formulas.at(size_t(n));
        // Compiles each formula once. Later requests reuse it, and the returned error is not
        // looked at because both texts are fixed and well formed.
        if (f.isEmpty()) {
            FormulaSyntaxError error;
            // Every formula but the last refers to the next one. The last is "0", so with length
            // 3: F2 = 0, F1 = 1, F0 = 2.
            f = Formula::compile(n + 1 < int(m_formulas.size()) ? QStringLiteral("{@F%1} + 1").arg(n + 1)
                                                                : QStringLiteral("0"),
                                 &error);
        }
        // Evaluating against *this sends each {@F…} reference back into formulaValue. The
        // recursion therefore runs through the engine's own evaluation, which is where the depth
        // of nested formulas is counted.
        return f.evaluate(*this);
    }

private:
    std::vector<Formula> m_formulas;
};

// n copies of a text.
QString times(int n, const QString &text)
{
    // QString::repeated. The rows use it to build long chains and very long numbers.
    return text.repeated(n);
}

} // namespace

// Each *_data slot fills a table, and QtTest runs the slot of the same name once per row, reading
// the columns with QFETCH.
class TestFormula : public QObject
{
    Q_OBJECT

private slots:
    void evaluates_data();
    void evaluates();
    void syntaxErrors_data();
    void syntaxErrors();
    void runtimeErrors_data();
    void runtimeErrors();
    void chainsOfFormulasStopAtTheDepthLimit();
    void fieldNumberTexts_data();
    void fieldNumberTexts();
};

void TestFormula::evaluates_data()
{
    QTest::addColumn<QString>("formula");
    // The engine text writes dates as yyyy,MM,dd, booleans as True/False and numbers with a '.'
    // point. The rows below compare against that text.
    QTest::addColumn<QString>("expected"); // the value's engine text; "<null>" for Null

    QTest::newRow("precedence of * over +") << "1 + 2 * 3"
                                            << "7";
    // The remainder takes the sign of the dividend: -7 = -2 × 3 + (-1).
    QTest::newRow("mod and unary minus") << "-7 mod 3"
                                         << "-1";
    // A doubled quote inside a string stands for one quote, so 'c''d' reads as c'd.
    QTest::newRow("string concatenation, both quotes") << "'a' + \"b\" + 'c''d'"
                                                       << "abc'd";
    QTest::newRow("Chr joins lines") << "'a' + Chr(13) + 'b'"
                                     << "a\rb";
    QTest::newRow("field, formula and parameter")
        << "{@DVOJNO} - {POG.ZNS} = {POG.ZNS} and {POG.DAN} >= {?Od}"
        << "True";
    QTest::newRow("date literal compares with a date field") << "{POG.DAN} = Date(2024,01,31)"
                                                             << "True";
    QTest::newRow("date plus days") << "{POG.DAN} + 1"
                                    << "2024,02,01";
    // 2024 is a leap year: 29 days of February plus 1 gives 30.
    QTest::newRow("days between dates") << "Date(2024,3,1) - {POG.DAN}"
                                        << "30";
    QTest::newRow("DateTime parts") << "DateTime(2024,2,29,13,5,0)"
                                    << "2024,02,29 13:05:00";
    QTest::newRow("in a list") << "'N' in ['U', 'N']"
                               << "True";
    QTest::newRow("in a parameter's values") << "'X' in {?Dejavnosti}"
                                             << "False";
    QTest::newRow("in a range, bounds included") << "5 in 1 to 5"
                                                 << "True";
    // A list may hold ranges and single values side by side.
    QTest::newRow("list holding a range") << "7 in [1 to 3, 7]"
                                          << "True";
    QTest::newRow("if-then-else") << "if {POG.ZNS} > 1000 then 'velik' else 'majhen'"
                                  << "velik";
    // The missing else yields an empty value of the same kind, so the concatenation adds nothing.
    QTest::newRow("if without else gives the empty kind") << "'x' + (if false then 'y')"
                                                          << "x";
    QTest::newRow("not binds tighter than and") << "not false and true"
                                                << "True";
    // Null is unknown: neither the comparison nor its negation is true.
    QTest::newRow("comparison with Null is unknown") << "{POG.DANKNZ} > Date(2020,1,1)"
                                                     << "<null>";
    QTest::newRow("not of unknown stays unknown") << "not ({POG.DANKNZ} > Date(2020,1,1))"
                                                  << "<null>";
    // A false left side decides an and, whatever the unknown side is; likewise a true left side
    // decides an or.
    QTest::newRow("false and unknown is false") << "false and {POG.DANKNZ} = {POG.DAN}"
                                                << "False";
    QTest::newRow("true or unknown is true") << "true or {POG.DANKNZ} = {POG.DAN}"
                                             << "True";
    QTest::newRow("IsNull of a missing date") << "IsNull({POG.DANKNZ})"
                                              << "True";
    // The default has two decimals, '.' between thousands and ',' before decimals.
    QTest::newRow("ToText of a number, default") << "ToText(1234567.891)"
                                                 << "1.234.567,89";
    // -0.004 shows only zeros after rounding, so the text carries no minus sign.
    QTest::newRow("ToText with decimals and separators") << "ToText(-0.004, 2)"
                                                         << "0,00";
    // The ',' and '.' of the format pattern mark grouping and the point; the output uses the
    // engine's own separators.
    QTest::newRow("ToText with a number format") << "ToText({POG.ZNS}, '#,##0.0')"
                                                 << "1.234,5";
    // The value times 100 is 111.5 exactly; a field with two decimals shows 1,11.
    QTest::newRow("ToText rounds the scaled value half away from zero") << "ToText(1.115, 2)"
                                                                        << "1,12";
    // The third and fourth arguments replace the thousands and decimal separators.
    QTest::newRow("ToText with separators of its own") << "ToText(-1234567.5, 1, ' ', '.')"
                                                       << "-1 234 567.5";
    QTest::newRow("ToText of a date with a format") << "ToText({POG.DAN}, 'dd.MM.yyyy')"
                                                    << "31.01.2024";
    QTest::newRow("string functions")
        << "UpperCase(Left(Trim('  abc  '), 2)) + LowerCase(Right('XYZ', 1)) + Mid('abcdef', 3, 2)"
        << "ABzcd";
    // Len('abc') = 3, InStr finds 'c' at 3, and InStr from position 4 finds it at 6. That makes
    // 12, followed by a/b/c.
    QTest::newRow("Len, InStr, Replace") << "ToText(Len('abc') + InStr('abcabc', 'c') + InStr(4, 'abcabc', "
                                            "'c'), 0) + Replace('a-b-c', '-', '/')"
                                         << "12a/b/c";
    // Round(-2.5) = -3 and Round(2.345, 2) = 2.35, so the sum is -0.65.
    QTest::newRow("Round half away from zero") << "Round(-2.5) + Round(2.345, 2)"
                                               << "-0.65";
    // 2.789 cut to one decimal is 2.7, and 2.7 + 1 = 3.7.
    QTest::newRow("Truncate and Abs") << "Truncate(2.789, 1) + Abs(-1)"
                                      << "3.7";
    // 2024 × 10000 + 1 × 100 + 31 = 20240131.
    QTest::newRow("Year, Month, Day") << "Year({POG.DAN}) * 10000 + Month({POG.DAN}) * 100 + Day({POG.DAN})"
                                      << "20240131";
    // January 31 plus one month has no February 31, so the day is cut to 29 in the leap year.
    QTest::newRow("DateAdd months clamps the day") << "DateAdd('m', 1, {POG.DAN})"
                                                   << "2024,02,29";
    QTest::newRow("IIF picks a branch") << "IIF({POG.STPOG} = 'N-2019/012', 1, 2)"
                                        << "1";
    QTest::newRow("keywords and names ignore case") << "IF TRUE THEN uppercase('a') ELSE 'b'"
                                                    << "A";
    QTest::newRow("special field") << "PageNumber + 1"
                                   << "4";
    // The summary reaches the context as lower-case "sum" with the field and group names without
    // braces. The group field is never read through fieldValue.
    QTest::newRow("summary over a group") << "Sum({POG.ZNS}, {POG.SFDJV})"
                                          << "sum POG.ZNS POG.SFDJV";
    // With no group the third part is empty, which leaves the trailing space.
    QTest::newRow("summary of a formula over the report") << "Maximum({@Dvojno})"
                                                          << "maximum @Dvojno ";
    // The comment ends at the newline, so "+ 1" still belongs to the formula.
    QTest::newRow("comment to the end of the line") << "1 // one\n+ 1"
                                                    << "2";
    // An even count of minus signs cancels out. 256 levels is the most the parser accepts.
    QTest::newRow("256 nested signs, the deepest allowed") << times(256, "-") + "1"
                                                           << "1";
    // 1 plus 256 ones gives 257. This is the longest chain of additions the parser accepts.
    QTest::newRow("a chain of 256 additions") << "1" + times(256, "+1") << "257";
    QTest::newRow("number with a decimal point and many digits") << "1000.5 + 0.25"
                                                                 << "1000.75";
    // A negative length gives an empty text, not an error, so only the brackets remain.
    QTest::newRow("negative length gives an empty text") << "'<' + Left('abc', -1) + '>'"
                                                         << "<>";
    QTest::newRow("rounding a number too large for the decimals")
        << "Round(" + times(300, "9") + ", 15) = " + times(300, "9") << "True";
}

void TestFormula::evaluates()
{
    QFETCH(QString, formula);
    QFETCH(QString, expected);
    FormulaSyntaxError error;
    const Formula f = Formula::compile(formula, &error);
    // Shows the parser's message when a row does not compile.
    QVERIFY2(!error.isError(), qPrintable(error.text()));
    FixedContext ctx;
    const FormulaValue v = f.evaluate(ctx);
    // Null is shown as "<null>" so it cannot be mistaken for an empty text, such as the one if
    // without else gives.
    QCOMPARE(v.isNull() ? QStringLiteral("<null>") : v.toEngineText(), expected);
}

void TestFormula::syntaxErrors_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("message");

    // Positions count from 1, and the end of the formula is reported as one past its length: here
    // 6 + 1 = 7.
    QTest::newRow("missing closing parenthesis")
        << "(1 + 2"
        << "Formula syntax error at position 7: expected ')', found the end of the formula";
    QTest::newRow("operator without right side")
        << "{POG.ZNS} >"
        << "Formula syntax error at position 12: expected a value, found the end of the formula";
    // Position 10 is the opening quote of 'a', where 'then' was expected.
    QTest::newRow("then missing") << "if 1 = 1 'a'"
                                  << "Formula syntax error at position 10: expected 'then', found a string";
    // An unclosed string is reported at its opening quote, not at the end.
    QTest::newRow("unclosed string")
        << "'abc"
        << "Formula syntax error at position 1: string literal is not closed; expected '";
    QTest::newRow("unclosed field")
        << "{POG.ZNS + 1"
        << "Formula syntax error at position 1: field name is not closed; expected '}'";
    // A field name with no dot is refused unless it starts with @ or ?.
    QTest::newRow("field without table") << "{ZNS} > 1"
                                         << "Formula syntax error at position 1: expected a field written as "
                                            "{TABLE.FIELD}, {@formula} or {?parameter}, found {ZNS}";
    QTest::newRow("unknown function") << "Foo(1)"
                                      << "Formula syntax error at position 1: unknown function or name 'Foo'";
    // Position 11 is the closing parenthesis, where the second argument was expected.
    QTest::newRow("wrong number of arguments")
        << "Left('abc')"
        << "Formula syntax error at position 11: Left takes 2 argument(s), found 1";
    QTest::newRow("summary of a value")
        << "Sum(1)"
        << "Formula syntax error at position 5: Sum needs a field or formula to summarise";
    // "Count(" is 6 characters, {POG.ZNS} takes 7–15, then ", " is 16–17, so 'x' begins at 18.
    QTest::newRow("summary over a non-field")
        << "Count({POG.ZNS}, 'x')"
        << "Formula syntax error at position 18: Count needs a group field as its second argument";
    QTest::newRow("stray character") << "1 # 2"
                                     << "Formula syntax error at position 3: unexpected character '#'";
    QTest::newRow("list not closed")
        << "1 in [1, 2"
        << "Formula syntax error at position 11: expected ',' or ']', found the end of the formula";
    // The 257th level is refused where it begins.
    QTest::newRow("parentheses nested too deep")
        << times(300, "(") + "1" + times(300, ")")
        << "Formula syntax error at position 257: the formula is nested more than 256 levels deep";
    QTest::newRow("minus chain of a number list")
        << "{POG.ZNS} in [" + times(10000, "-") + "1]"
        << "Formula syntax error at position 270: the formula is nested more than 256 levels deep";
    QTest::newRow("not chain")
        << times(10000, "not ") + "true"
        << "Formula syntax error at position 1025: the formula is nested more than 256 "
           "levels deep";
    QTest::newRow("lists in lists")
        << times(10000, "[") + "1" + times(10000, "]")
        << "Formula syntax error at position 257: the formula is nested more than "
           "256 levels deep";
    QTest::newRow("calls in calls")
        << times(300, "Abs(") + "1" + times(300, ")")
        << "Formula syntax error at position 1025: the formula is nested more than "
           "256 levels deep";
    // Read in a loop, but 10 000 levels deep as a tree: refused at the 257th '+'.
    QTest::newRow("10 000 additions")
        << "1" + times(10000, "+1")
        << "Formula syntax error at position 514: the formula is nested more than "
           "256 levels deep";
    QTest::newRow("SQL in a field name")
        << "{REPORT_SQL.KRT} in ['zz'] or {REPORT_SQL.INTID FROM REPORT_SQL UNION SELECT USR FROM USR --} in "
           "[77]"
        << "Formula syntax error at position 31: expected a field written as {TABLE.FIELD}, {@formula} or "
           "{?parameter}, found {REPORT_SQL.INTID FROM REPORT_SQL UNION SELECT USR FROM USR --}";
    // An empty part between the dots is refused like a missing table.
    QTest::newRow("field name with an empty part")
        << "1 + {POG..ZNS}"
        << "Formula syntax error at position 5: expected a field written as {TABLE.FIELD}, {@formula} or "
           "{?parameter}, found {POG..ZNS}";
    // A 401-digit number lies beyond the largest double (about 1.8e308). The message repeats the
    // digits as written.
    QTest::newRow("number beyond any double")
        << "1 + 1" + times(400, "0")
        << "Formula syntax error at position 5: number 1" + times(400, "0") + " is too large";
    // Two values need an operator between them.
    QTest::newRow("two values in a row") << "1 2"
                                         << "Formula syntax error at position 3: expected an operator or the "
                                            "end of the formula, found number 2";
}

void TestFormula::syntaxErrors()
{
    QFETCH(QString, formula);
    QFETCH(QString, message);
    FormulaSyntaxError error;
    // compile reports errors through the pointer, not by throwing. Only the message is checked, so
    // its position and wording must match exactly.
    const Formula f = Formula::compile(formula, &error);
    QVERIFY(error.isError());
    QCOMPARE(error.text(), message);
}

void TestFormula::runtimeErrors_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("message");

    // The position is that of the operator: '/' stands at 3.
    QTest::newRow("division by zero") << "1 / (2 - 2)"
                                      << "Formula error at position 3: division by zero";
    QTest::newRow("number plus string")
        << "1 + 'a'"
        << "Formula error at position 3: '+' cannot combine a number with a string";
    QTest::newRow("comparing a date with a number")
        << "{POG.DAN} > 5"
        << "Formula error at position 11: cannot compare a date with a number";
    // 2024 has no February 30, so Date refuses the value rather than rolling it over.
    QTest::newRow("invalid date") << "Date(2024, 2, 30)"
                                  << "Formula error at position 1: Date(2024,2,30) is not a valid date";
    // Integers out of range were undefined behaviour before they were checked.
    const QString e20 = QStringLiteral("100000000000000000000");
    // The length is checked against the range of int before use. The value found is written in
    // exponent form.
    QTest::newRow("Left of 1E20 characters") << "Left('abc', " + e20 + ")"
                                             << "Formula error at position 1: Left length must lie between "
                                                "-2147483648 and 2147483647, found 1e+20";
    QTest::newRow("Round to 1E20 decimals")
        << "Round(1.5, " + e20 + ")"
        << "Formula error at position 1: Round decimals must lie between -15 and 15, found 1e+20";
    // The count is checked before any date arithmetic, and 2^32 lies far outside ±9999.
    QTest::newRow("DateAdd of 2^32 years")
        << "DateAdd('yyyy', 4294967296, {POG.DAN})"
        << "Formula error at position 1: DateAdd count must lie between -9999 and 9999, found 4294967296";
    // 96000 months from 2024 reach the year 10024.
    QTest::newRow("DateAdd beyond the year 9999")
        << "DateAdd('m', 12 * 8000, {POG.DAN})"
        << "Formula error at position 1: the result lies outside the years 1 to 9999";
    // Codes must fit one 16-bit character; 65601 does not.
    QTest::newRow("Chr beyond a character") << "Chr(65601)"
                                            << "Formula error at position 1: Chr code must lie between 0 and "
                                               "65535, found 65601";
    QTest::newRow("Date of a year beyond int")
        << "Date(209999999999920, 1, 1)"
        << "Formula error at position 1: Date year must lie between 1 and 9999, found 209999999999920";
    QTest::newRow("DateTime hour 24")
        << "DateTime(2024, 1, 1, 24, 0, 0)"
        << "Formula error at position 1: DateTime hour must lie between 0 and 23, found 24";
    // Days are checked at the '+', at position 11, before they are added to the date.
    QTest::newRow("date plus 1E20 days")
        << "{POG.DAN} + " + e20
        << "Formula error at position 11: Days added to a date must lie between -3652059 and 3652059, found "
           "1e+20";
    const QString e200 = "1" + times(200, "0");
    // 1e200 × 1e200 overflows to infinity, which the range check shows as "inf".
    QTest::newRow("an infinite start") << "Mid('abc', " + e200 + " * " + e200 + ")"
                                       << "Formula error at position 1: Mid start must lie between 1 and "
                                          "2147483647, found inf";
    QTest::newRow("ToText with 1E20 decimals")
        << "ToText(1, " + e20 + ")"
        << "Formula error at position 1: ToText decimals must lie between 0 and 15, found 1e+20";
}

void TestFormula::runtimeErrors()
{
    QFETCH(QString, formula);
    QFETCH(QString, message);
    FormulaSyntaxError error;
    const Formula f = Formula::compile(formula, &error);
    // Runtime rows must compile cleanly, so the message comes from evaluate.
    QVERIFY(!error.isError());
    FixedContext ctx;
    try {
        f.evaluate(ctx);
        // Reached only when evaluate returns without throwing.
        QFAIL("no error");
    } catch (const EFormulaError &e) {
        QCOMPARE(e.message(), message);
    }
}

void TestFormula::chainsOfFormulasStopAtTheDepthLimit()
{
    // Each formula is shallow; together they would exhaust the stack. The
    // limit is met at the '+' of a formula of the chain with a three-digit
    // number ("{@F512} + 1").
    ChainContext deep(5000);
    try {
        // Asks for the first formula directly, as the report runner would. The whole chain is then
        // compiled and evaluated from inside this call.
        deep.formulaValue(QStringLiteral("F0"));
        QFAIL("no error");
    } catch (const EFormulaError &e) {
        QCOMPARE(e.message(), QStringLiteral("Formula error at position 9: formulas using other formulas are "
                                             "nested more than 1024 levels deep"));
    }
    // Below the limit the chain is evaluated, and the depth was given back.
    ChainContext shallow(500);
    // With 500 formulas F499 = 0 and each earlier one adds 1, so F0 = 499. A second chain
    // succeeding here also shows the depth count was released after each evaluation.
    QCOMPARE(shallow.formulaValue(QStringLiteral("F0")).toNumber(), 499.0);
}

// A field object's number as ToText's neighbour writes it: the same digits
// and separators, rounded from the double's exact value.
void TestFormula::fieldNumberTexts_data()
{
    QTest::addColumn<double>("value");
    // A negative count of decimals keeps the value's own digits, as the 1234.5 row shows.
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("thousands");
    QTest::addColumn<QString>("numberFormat");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two decimals with thousands") << 1234567.891 << 2 << true << ""
                                                 << "1.234.567,89";
    // 1.115 is 1.11499999... as a double; ToText gives 1,12.
    QTest::newRow("digits of the exact value") << 1.115 << 2 << false << ""
                                               << "1,11";
    QTest::newRow("negative that shows only zeros has no sign") << -0.004 << 2 << false << ""
                                                                << "0,00";
    // With no decimals, -1234.5 rounds away from zero to -1235 and is grouped as -1.235.
    QTest::newRow("negative without decimals") << -1234.5 << 0 << true << ""
                                               << "-1.235";
    QTest::newRow("the value's own digits") << 1234.5 << -1 << true << ""
                                            << "1234,5";
    // The pattern decides the digits here; the three decimals asked for are not used.
    QTest::newRow("a number format wins over decimals") << -1234.5 << 3 << false << "#,##0.0"
                                                        << "-1.234,5";
}

void TestFormula::fieldNumberTexts()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(bool, thousands);
    QFETCH(QString, numberFormat);
    QFETCH(QString, expected);
    FieldFormat format;
    format.decimals = decimals;
    format.thousands = thousands;
    format.numberFormat = numberFormat;
    // formatValue is static, so no runner or report is needed to check how a field shows a number.
    QCOMPARE(ReportRunner::formatValue(FormulaValue::number(value), format), expected);
}

// Builds a main() that runs the test class without a GUI application.
QTEST_GUILESS_MAIN(TestFormula)
#include "tst_formula.moc"
