/*
 * Rewrites a statement in the server dialects, token by token from SqlLexer, into text for the
 * chosen target. For the embedded target rewrite() first tries to replace CREATE or DROP SEQUENCE
 * as a whole statement. Otherwise it walks the tokens: each named parameter becomes '?' with its
 * name recorded, PostgreSQL DECODE calls become CASE expressions built from recursively rewritten
 * arguments, and word forms go to rewriteForPostgreSql or to the embedded rules. Cursor gives
 * lookahead and lookbehind over blank tokens, and every token no rule takes is copied unchanged,
 * so spacing and comments survive.
 */
#include "data/SqlRewriter.h"

#include "base/Errors.h"
#include "data/SqlLexer.h"

namespace {
// Holds only a reference to the token list, so a Cursor must not outlive the list it was built
// over; each one here lives inside the function that owns the tokens.
class Cursor
{
public:
    explicit Cursor(const QList<SqlToken> &tokens) : m_tokens(tokens) {}

    // Index of the next meaningful token at or after i, or -1.
    qsizetype next(qsizetype i) const
    {
        while (i < m_tokens.size() && m_tokens.at(i).isBlank())
            ++i;
        return i < m_tokens.size() ? i : -1;
    }
    // Index of the previous meaningful token before i, or -1.
    qsizetype previous(qsizetype i) const
    {
        // Returns -1 when no meaningful token precedes i, because the loop stops at -1.
        --i;
        while (i >= 0 && m_tokens.at(i).isBlank())
            --i;
        return i;
    }
    // The bounds check lets callers pass the -1 from next() or previous() straight in; it is
    // simply not a match.
    bool wordAt(qsizetype i, QLatin1StringView word) const
    {
        return i >= 0 && i < m_tokens.size() && m_tokens.at(i).isWord(word);
    }
    bool symbolAt(qsizetype i, QChar c) const
    {
        return i >= 0 && i < m_tokens.size() && m_tokens.at(i).isSymbol(c);
    }
    bool nameAt(qsizetype i) const
    {
        return i >= 0 && i < m_tokens.size() &&
               (m_tokens.at(i).kind == SqlToken::Word || m_tokens.at(i).kind == SqlToken::QuotedName);
    }
    // A quoted name keeps its case with the outer quotes removed and doubled quotes collapsed, so
    // "My""Seq" gives My"Seq; a bare word is upper-cased, so seq gives SEQ.
    QString name(qsizetype i) const
    {
        const SqlToken &t = m_tokens.at(i);
        if (t.kind == SqlToken::QuotedName)
            return t.text.mid(1, t.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
        return t.text.toUpper();
    }

private:
    const QList<SqlToken> &m_tokens;
};

// Makes an SQL string literal, doubling apostrophes: O'Brien becomes 'O''Brien'.
QString quoted(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

// CREATE SEQUENCE name [START WITH n] [INCREMENT BY n] [other options ignored]
bool rewriteSequenceDdl(const QList<SqlToken> &tokens, QString &out)
{
    // Returns false, leaving out untouched, when the statement is not CREATE or DROP SEQUENCE, so
    // that rewrite() handles it as an ordinary statement.
    const Cursor c(tokens);
    const qsizetype first = c.next(0);
    const qsizetype second = first < 0 ? -1 : c.next(first + 1);
    const bool create = c.wordAt(first, QLatin1StringView("CREATE"));
    if (!(create || c.wordAt(first, QLatin1StringView("DROP"))) ||
        !c.wordAt(second, QLatin1StringView("SEQUENCE")))
        return false;
    const qsizetype nameAt = c.next(second + 1);
    // Once the statement is known to be sequence DDL, a missing name is an error rather than a
    // fallback to the normal path.
    if (!c.nameAt(nameAt))
        throw EDatabaseError(QStringLiteral("Manjka ime sekvence."));
    const QString name = c.name(nameAt);
    // DROP SEQUENCE deletes the sequence's row from the table; no other tokens are read.
    if (!create) {
        out =
            QStringLiteral("DELETE FROM %1 WHERE NAME = %2").arg(SqlRewriter::sequenceTable(), quoted(name));
        return true;
    }
    qint64 start = 1;
    qint64 increment = 1;
    // Options may come in any order and unknown tokens are passed over; when numberAfter finds a
    // number, it returns that number's index so the scan resumes after it.
    for (qsizetype i = c.next(nameAt + 1); i >= 0; i = c.next(i + 1)) {
        auto numberAfter = [&](qsizetype from, qint64 &target) {
            qsizetype j = c.next(from);
            bool negative = false;
            if (c.symbolAt(j, QLatin1Char('-'))) {
                negative = true;
                j = c.next(j + 1);
            }
            if (j >= 0 && tokens.at(j).kind == SqlToken::Number) {
                // The lexer gives a minus sign as a separate symbol, so START WITH -5 is read as
                // '-' followed by 5, which gives -5.
                target = tokens.at(j).text.toLongLong() * (negative ? -1 : 1);
                return j;
            }
            return from;
        };
        if (c.wordAt(i, QLatin1StringView("START"))) {
            qsizetype j = c.next(i + 1);
            if (c.wordAt(j, QLatin1StringView("WITH")))
                i = numberAfter(j + 1, start);
        } else if (c.wordAt(i, QLatin1StringView("INCREMENT"))) {
            qsizetype j = c.next(i + 1);
            if (c.wordAt(j, QLatin1StringView("BY")))
                i = numberAfter(j + 1, increment);
        }
    }
    // An increment of 0 is replaced by 1.
    if (increment == 0)
        increment = 1;
    // The stored VALUE is one step before START WITH: START WITH 10 INCREMENT BY 5 stores VALUE 5,
    // and a sequence without options stores VALUE 0 and INCREMENT 1.
    out = QStringLiteral("INSERT INTO %1 (NAME, VALUE, INCREMENT) VALUES (%2, %3, %4)")
              .arg(SqlRewriter::sequenceTable(), quoted(name))
              .arg(start - increment)
              .arg(increment);
    return true;
}
} // namespace

// Each parameter token's text without its first character, in order of appearance; a repeated name
// appears once for each occurrence.
QStringList SqlRewriter::parameterNames(const QString &sql)
{
    QStringList names;
    for (const SqlToken &t : SqlLexer::tokenize(sql))
        if (t.kind == SqlToken::Parameter)
            names.append(t.text.mid(1));
    return names;
}

namespace {
// The PostgreSQL forms of the server dialects' words; false when the word stays.
bool rewriteForPostgreSql(const QList<SqlToken> &tokens, const Cursor &c, qsizetype &i, QString &out)
{
    // n1 to n3 are the next three meaningful tokens; once one is -1, the ones after it are -1 as
    // well.
    const SqlToken &t = tokens.at(i);
    const qsizetype n1 = c.next(i + 1);
    const qsizetype n2 = n1 < 0 ? -1 : c.next(n1 + 1);
    const qsizetype n3 = n2 < 0 ? -1 : c.next(n2 + 1);
    // Checked only after the NEXTVAL forms, so seq.NEXTVAL is still rewritten while the words that
    // follow a '.' are not.
    const qsizetype before = c.previous(i);
    const auto nextval = [&](qsizetype nameAt) {
        out += QStringLiteral("nextval(%1)").arg(quoted(c.name(nameAt)));
    };
    // seq.NEXTVAL becomes nextval('SEQ'). Setting i to the NEXTVAL token makes the caller's ++i
    // continue after it.
    if (c.symbolAt(n1, QLatin1Char('.')) && c.wordAt(n2, QLatin1StringView("NEXTVAL"))) {
        nextval(i);
        i = n2;
        return true;
    }
    if (t.isWord(QLatin1StringView("NEXT")) && c.wordAt(n1, QLatin1StringView("VALUE")) &&
        c.wordAt(n2, QLatin1StringView("FOR")) && c.nameAt(n3)) {
        nextval(n3);
        i = n3;
        return true;
    }
    if (t.isWord(QLatin1StringView("NEXTVAL")) && c.wordAt(n1, QLatin1StringView("FOR")) && c.nameAt(n2)) {
        nextval(n2);
        i = n2;
        return true;
    }
    // A word after '.' is a qualified name, such as T.SYSDATE, and is left as it is.
    if (c.symbolAt(before, QLatin1Char('.')))
        return false;
    // SYSDATE followed by '(' is taken as a call and left unchanged; the bare word becomes
    // LOCALTIMESTAMP(0), to whole seconds.
    if (t.isWord(QLatin1StringView("SYSDATE")) && !c.symbolAt(n1, QLatin1Char('('))) {
        out += QStringLiteral("LOCALTIMESTAMP(0)");
        return true;
    }
    if (t.isWord(QLatin1StringView("CURRENT")) && c.wordAt(n1, QLatin1StringView("DATE"))) {
        out += QStringLiteral("CURRENT_DATE");
        i = n1;
        return true;
    }
    if (t.isWord(QLatin1StringView("CURRENT")) && c.wordAt(n1, QLatin1StringView("TIMESTAMP"))) {
        out += QStringLiteral("LOCALTIMESTAMP");
        i = n1;
        return true;
    }
    // NVL and TO_DATE are renamed only when a '(' follows, so columns with those names stay.
    if (c.symbolAt(n1, QLatin1Char('('))) {
        if (t.isWord(QLatin1StringView("NVL"))) {
            out += QStringLiteral("COALESCE");
            return true;
        }
        // The server's TO_DATE keeps the time; PostgreSQL's drops it.
        if (t.isWord(QLatin1StringView("TO_DATE"))) {
            out += QStringLiteral("OVO_TO_DATE");
            return true;
        }
    }
    // BLOB is renamed wherever it appears as a word, unless it follows a '.'.
    if (t.isWord(QLatin1StringView("BLOB"))) {
        out += QStringLiteral("BYTEA");
        return true;
    }
    // false makes rewrite() copy the token unchanged, since the PostgreSQL target never reaches
    // the embedded rules.
    return false;
}
} // namespace

SqlRewriter::Result SqlRewriter::rewrite(const QString &sql, Target target, const NextValue &nextValue)
{
    // Target::Server gets only the parameter replacement; every other token is copied.
    const bool embedded = target == Target::Embedded;
    const QList<SqlToken> tokens = SqlLexer::tokenize(sql);
    Result result;
    // The sequence DDL replaces the whole statement and carries no parameter names.
    if (embedded && rewriteSequenceDdl(tokens, result.text))
        return result;

    const Cursor c(tokens);
    // Each occurrence calls nextValue once, so two NEXTVALs in one statement get two values.
    // Without a callback the statement is refused.
    auto sequenceValue = [&](const QString &name) -> QString {
        if (!nextValue)
            throw EDatabaseError(QStringLiteral("Sekvenca %1 ni na voljo.").arg(name));
        return QString::number(nextValue(name));
    };

    QString &out = result.text;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const SqlToken &t = tokens.at(i);
        // ":New" becomes "?" and records "New".
        if (t.kind == SqlToken::Parameter) {
            result.parameterNames.append(t.text.mid(1));
            out += QLatin1Char('?');
            continue;
        }
        if (target == Target::PostgreSql && t.isWord(QLatin1StringView("DECODE")) &&
            c.symbolAt(c.next(i + 1), QLatin1Char('('))) {
            // DECODE(v, s1, r1, ..., [d]) as a CASE: PostgreSQL has no function of
            // any number of arguments whose results may be of mixed types.
            const qsizetype open = c.next(i + 1);
            // Collects each argument's text by joining its tokens, starting with one empty
            // argument; depth counts the parentheses opened inside the call.
            QStringList args{QString()};
            int depth = 0;
            qsizetype close = -1;
            for (qsizetype j = open + 1; j < tokens.size() && close < 0; ++j) {
                const SqlToken &a = tokens.at(j);
                if (a.isSymbol(QLatin1Char('(')))
                    ++depth;
                // The post-decrement tests depth before lowering it, so only a ')' at depth 0
                // closes the call.
                if (a.isSymbol(QLatin1Char(')')) && depth-- == 0) {
                    close = j;
                    break;
                }
                // Only commas at depth 0 separate arguments; a comma inside a nested call stays in
                // its argument's text.
                if (depth == 0 && a.isSymbol(QLatin1Char(',')))
                    args << QString();
                else
                    args.last() += a.text;
            }
            // With no closing ')' or fewer than three arguments, nothing is converted and DECODE
            // falls through to be copied as an ordinary word.
            if (close > 0 && args.size() >= 3) {
                // Statements come from report files and scripts: nesting has a limit.
                static thread_local int depth = 0;
                if (depth >= 32)
                    throw EDatabaseError(QStringLiteral("DECODE je gnezden pregloboko."));
                struct Nested
                {
                    Nested() { ++depth; }
                    ~Nested() { --depth; }
                } nested;
                // Each argument is rewritten separately, so parameters, NEXTVAL and nested DECODE
                // inside it are handled too.
                QList<Result> parts;
                for (const QString &arg : std::as_const(args))
                    parts << rewrite(arg, target, nextValue);
                // Appends a part's parameter names each time its text is put. Because the first
                // argument is put once per WHEN, DECODE(:a, 1, 'x', 2, 'y') records a twice, which
                // matches its two markers.
                const auto put = [&](const Result &part) {
                    out += QLatin1Char('(') + part.text + QLatin1Char(')');
                    result.parameterNames += part.parameterNames;
                };
                out += QStringLiteral("CASE");
                qsizetype k = 1;
                for (; k + 1 < parts.size(); k += 2) {
                    out += QStringLiteral(" WHEN ");
                    put(parts.at(0));
                    // IS NOT DISTINCT FROM makes NULL match NULL, as DECODE does on the server.
                    out += QStringLiteral(" IS NOT DISTINCT FROM ");
                    put(parts.at(k));
                    out += QStringLiteral(" THEN ");
                    put(parts.at(k + 1));
                }
                // When an argument is left over after the pairs, it is the default and becomes
                // ELSE. DECODE(:a, 1, 'x', 'y') gives CASE WHEN (?) IS NOT DISTINCT FROM (1) THEN
                // ('x') ELSE ('y') END.
                if (k < parts.size()) {
                    out += QStringLiteral(" ELSE ");
                    put(parts.at(k));
                }
                out += QStringLiteral(" END");
                // Skips to the closing ')', so the loop continues after the call.
                i = close;
                continue;
            }
        }
        if (target == Target::PostgreSql && t.kind == SqlToken::Word &&
            rewriteForPostgreSql(tokens, c, i, out))
            continue;
        // Only the embedded target goes on, and only for words and quoted names; all other tokens
        // are copied as they are.
        if (!embedded || (t.kind != SqlToken::Word && t.kind != SqlToken::QuotedName)) {
            out += t.text;
            continue;
        }
        const qsizetype n1 = c.next(i + 1);
        const qsizetype n2 = n1 < 0 ? -1 : c.next(n1 + 1);
        const qsizetype n3 = n2 < 0 ? -1 : c.next(n2 + 1);
        // seq.NEXTVAL
        if (c.symbolAt(n1, QLatin1Char('.')) && c.wordAt(n2, QLatin1StringView("NEXTVAL"))) {
            // For the embedded database the next sequence value is written into the statement as a
            // literal number.
            out += sequenceValue(c.name(i));
            i = n2;
            continue;
        }
        // NEXT VALUE FOR seq
        if (t.isWord(QLatin1StringView("NEXT")) && c.wordAt(n1, QLatin1StringView("VALUE")) &&
            c.wordAt(n2, QLatin1StringView("FOR")) && c.nameAt(n3)) {
            out += sequenceValue(c.name(n3));
            i = n3;
            continue;
        }
        // NEXTVAL FOR seq
        if (t.isWord(QLatin1StringView("NEXTVAL")) && c.wordAt(n1, QLatin1StringView("FOR")) &&
            c.nameAt(n2)) {
            out += sequenceValue(c.name(n2));
            i = n2;
            continue;
        }
        // SYSIBM.SYSDUMMY1
        if (t.isWord(QLatin1StringView("SYSIBM")) && c.symbolAt(n1, QLatin1Char('.')) &&
            c.wordAt(n2, QLatin1StringView("SYSDUMMY1"))) {
            // Replaced by a one-row subquery whose only column, IBMREQD, holds 'Y'.
            out += QStringLiteral("(SELECT 'Y' AS IBMREQD)");
            i = n2;
            continue;
        }
        const qsizetype before = c.previous(i);
        // FROM dual
        if (t.isWord(QLatin1StringView("DUAL")) && c.wordAt(before, QLatin1StringView("FROM"))) {
            out += QStringLiteral("(SELECT 'X' AS DUMMY)");
            continue;
        }
        // SYSDATE is a function without parentheses on the server.
        if (t.isWord(QLatin1StringView("SYSDATE")) && !c.symbolAt(n1, QLatin1Char('(')) &&
            !c.symbolAt(before, QLatin1Char('.'))) {
            out += QStringLiteral("SYSDATE()");
            continue;
        }
        // CURRENT DATE / CURRENT TIMESTAMP
        if (t.isWord(QLatin1StringView("CURRENT")) && c.wordAt(n1, QLatin1StringView("DATE"))) {
            // Only the date part of the current moment, through TRUNC of SYSDATE().
            out += QStringLiteral("TRUNC(SYSDATE())");
            i = n1;
            continue;
        }
        if (t.isWord(QLatin1StringView("CURRENT")) && c.wordAt(n1, QLatin1StringView("TIMESTAMP"))) {
            out += QStringLiteral("SYSDATE()");
            i = n1;
            continue;
        }
        // Words no rule matched are copied unchanged.
        out += t.text;
    }
    return result;
}
