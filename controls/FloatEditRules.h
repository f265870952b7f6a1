#pragma once

#include <QString>

#include <functional>
#include <optional>

// What the numeric edit accepts and shows: a signed decimal number with a
// fixed number of decimals within a range, typed key by key. It keeps the
// edit's text and selection itself, so the rules can be driven without a
// widget; TFloatEdit copies its state in before a key and out after it.
// Messages go to the sink the owner sets (none by default).
class FloatEditRules
{
public:
    static constexpr long double DefaultMin = -9999999999.99L;
    static constexpr long double DefaultMax = 9999999999.99L;
    static constexpr int MaxDigits = 18;
    static QString defaultErrorMessage() { return QStringLiteral("Neveljavno število."); }
    static QString minAboveMaxMessage()
    {
        return QStringLiteral("Min-Value has to be less than or equal to Max-Value !");
    }
    static QString maxBelowMinMessage()
    {
        return QStringLiteral("Max-Value has to be greater than or equal to Min-Value !");
    }

    explicit FloatEditRules(QChar decimalSeparator = QLatin1Char(','));

    QChar decimalSeparator() const { return m_separator; }
    void setMessageSink(std::function<void(const QString &)> sink) { m_sink = std::move(sink); }

    // The edit's state.
    const QString &text() const { return m_text; }
    int selectionStart() const { return m_selStart; }
    int selectionLength() const { return m_selLength; }
    void setText(const QString &text);
    void setSelection(int start, int length);
    void selectAll() { setSelection(0, int(m_text.size())); }

    int digits() const { return m_digits; }
    void setDigits(int digits);
    long double value() const;
    void setValue(long double value);
    long double min() const { return m_min; }
    void setMin(long double min);
    long double max() const { return m_max; }
    void setMax(long double max);
    const QString &errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const QString &text) { m_errorMessage = text; }
    // An empty text passes the leaving check and stays empty, for a value
    // that may be left out (a report parameter without a condition).
    bool emptyAllowed() const { return m_emptyAllowed; }
    void setEmptyAllowed(bool allowed) { m_emptyAllowed = allowed; }

    // The number a text stands for with this separator; nothing when it is not one.
    std::optional<long double> convert(const QString &text) const;
    // The number with digits decimals and the separator.
    QString format(long double value) const;

    // Remembers the value to come back to. Where an empty text is allowed,
    // a text that is empty or no number is remembered as no value (empty).
    void enter();
    // False when the text was refused: the remembered value is back, all of
    // it selected, and the edit must keep the focus.
    bool leave();

    enum class Key {
        Ordinary,  // not filtered: the control handles it as it would any key
        Inserted,  // the character goes in, replacing the selection
        Discarded, // nothing changes
        Rewritten, // the rules changed text and selection themselves
    };
    Key type(QChar character);

private:
    void restore();
    void tell(const QString &message) const;
    void tellError() const;

    QChar m_separator;
    std::function<void(const QString &)> m_sink;
    QString m_text;
    int m_selStart = 0;
    int m_selLength = 0;
    int m_digits = 2;
    long double m_min = DefaultMin;
    long double m_max = DefaultMax;
    QString m_errorMessage = defaultErrorMessage();
    bool m_emptyAllowed = false;
    std::optional<long double> m_remembered = 0.0L;
};
