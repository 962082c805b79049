/*
 * Turns a double into text by a format of up to three ';'-separated sections. sectionsOf splits
 * the format and parses it into Sections of tokens and digit counts, kept per thread in a
 * ParsedFormats. roundedDigits rounds the absolute value in decimal to the chosen section's
 * decimals. applySection then lays those digits into the placeholders with the process separators.
 * formatFloat picks the section by sign, falls back to the zero section when rounding leaves
 * nothing, and adds '-' unless the negative section is its own.
 */
#include "core/FormatFloat.h"

#include "core/FormatSettings.h"
#include "core/ParsedFormats.h"

#include <cmath>
#include <vector>

namespace core {
namespace {

    // Splits a format into its sections at ';' outside quoted text.
    std::vector<QString> splitSections(const QString& format)
    {
        // Starts with one empty section, so an empty format or one with no ';' still yields
        // section 0; a ';' inside quotes stays in its section.
        std::vector<QString> sections(1);
        QChar quote;
        for (QChar c : format) {
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
            } else if (c == QLatin1Char(';')) {
                sections.emplace_back();
                continue;
            }
            // Quote characters are kept in the section text, so parseSection sees the quoting
            // again.
            sections.back() += c;
        }
        return sections;
    }

    // The pieces of one section: literal text and digit placeholders in order.
    struct Token {
        enum Kind { Literal, IntDigit, DecimalPoint, FracDigit } kind;
        QString text; // literal text; "0" or "#" for placeholders
    };

    struct Section {
        std::vector<Token> tokens;
        int intPlaceholders = 0;
        int minIntDigits = 0; // placeholders from the first '0' before the decimal point
        int fracMax = 0; // placeholders after the decimal point
        // For "0.0#0#", fracMax is 4 and fracMin is 3, so only the last decimal may be dropped,
        // and only when it is 0.
        int fracMin = 0; // up to the last '0' after the decimal point
        bool thousands = false;
    };

    Section parseSection(const QString& text)
    {
        Section s;
        bool afterPoint = false;
        bool zeroSeen = false;
        QChar quote;
        for (QChar c : text) {
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                else
                    s.tokens.push_back({ Token::Literal, QString(c) });
                continue;
            }
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
            } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
                const bool zero = c == QLatin1Char('0');
                if (afterPoint) {
                    ++s.fracMax;
                    if (zero)
                        s.fracMin = s.fracMax;
                    s.tokens.push_back({ Token::FracDigit, QString(c) });
                } else {
                    ++s.intPlaceholders;
                    // Once a '0' is seen, every later integer placeholder, '#' too, counts toward
                    // the minimum: "#0#" gives minIntDigits 2.
                    zeroSeen = zeroSeen || zero;
                    if (zeroSeen)
                        ++s.minIntDigits;
                    s.tokens.push_back({ Token::IntDigit, QString(c) });
                }
            } else if (c == QLatin1Char('.')) {
                // Only the first '.' makes a token; a later one adds nothing.
                if (!afterPoint)
                    s.tokens.push_back({ Token::DecimalPoint, {} });
                afterPoint = true;
            } else if (c == QLatin1Char(',')) {
                s.thousands = true;
            } else {
                s.tokens.push_back({ Token::Literal, QString(c) });
            }
        }
        return s;
    }

    // A non-negative value rounded half away from zero to a number of decimals, as digit text.
    struct Digits {
        QString integer; // without leading zeros; empty for a zero integer part
        QString fraction; // exactly the requested number of decimals
        bool isZero() const
        {
            return integer.isEmpty() && fraction.count(QLatin1Char('0')) == fraction.size();
        }
    };

    Digits roundedDigits(double absValue, int decimals)
    {
        // 15 significant digits, as the value was meant, before rounding in decimal.
        const QString e = QString::number(absValue, 'e', 14);
        const int ePos = e.indexOf(QLatin1Char('e'));
        QString digits = e.left(ePos);
        digits.remove(1, 1);
        int pointPos = e.mid(ePos + 1).toInt() + 1; // value = 0.digits * 10^pointPos
        // Zero prints as 0.00000000000000e+00; clearing the digits leaves only the zeros that
        // digitAt supplies.
        if (absValue == 0.0)
            digits.clear();
        // For 1234.5 with 0 decimals: digits is 123450000000000, pointPos 4 and keep 4; the digit
        // '5' rounds up, giving the integer 1235.
        const int keep = pointPos + decimals;
        if (keep < 0) {
            digits.clear();
        } else if (keep < digits.size()) {
            const bool up = digits.at(keep) >= QLatin1Char('5');
            digits.truncate(keep);
            if (up) {
                int i = keep - 1;
                while (i >= 0 && digits.at(i) == QLatin1Char('9'))
                    digits[i--] = QLatin1Char('0');
                // For 0.006 with 2 decimals: pointPos is -2 and keep 0, and the '6' rounds up an
                // empty string, so '1' is prepended and pointPos becomes -1, giving the fraction
                // 01.
                if (i < 0) {
                    digits.prepend(QLatin1Char('1'));
                    ++pointPos;
                } else {
                    digits[i] = QChar(digits.at(i).unicode() + 1);
                }
            }
        }
        const auto digitAt = [&](int index) {
            return index >= 0 && index < digits.size() ? digits.at(index) : QLatin1Char('0');
        };
        Digits result;
        for (int i = 0; i < pointPos; ++i)
            result.integer += digitAt(i);
        // With leading zeros dropped, a value under 1 has an empty integer part, and minIntDigits
        // decides whether a 0 prints.
        while (result.integer.startsWith(QLatin1Char('0')))
            result.integer.remove(0, 1);
        for (int i = 0; i < decimals; ++i)
            result.fraction += digitAt(pointPos + i);
        return result;
    }

    QString applySection(const Section& s, const Digits& d)
    {
        const FormatSettings& fs = formatSettings();
        QString integer = d.integer;
        if (integer.size() < s.minIntDigits)
            integer = QString(s.minIntDigits - integer.size(), QLatin1Char('0')) + integer;
        QString fraction = d.fraction;
        // With fracMin 1, a fraction of 50 becomes 5: trailing zeros past the last '0' placeholder
        // go.
        while (fraction.size() > s.fracMin && fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);

        QString out;
        const int n = int(integer.size());
        const auto emitDigit = [&](int p) {
            out += integer.at(p);
            const int remaining = n - 1 - p;
            // A separator follows a digit when a multiple of three digits remains to its right.
            if (s.thousands && remaining > 0 && remaining % 3 == 0)
                out += fs.thousandSeparator;
        };
        // Integer digits fill the placeholders from the right; extra leading digits go to the first.
        int intSeen = 0;
        int fracSeen = 0;
        bool integerDone = s.intPlaceholders == 0 && n == 0;
        for (const Token& t : s.tokens) {
            switch (t.kind) {
            case Token::Literal:
                out += t.text;
                break;
            case Token::IntDigit: {
                // For "#,##0.00" and 1234567.89: n is 7 with four placeholders; the first takes
                // digits 0..3 (1234), the others one each (5, 6, 7), and separators after the 1
                // and the 4 give 1,234,567.
                const int first = n - (s.intPlaceholders - intSeen); // digit index for this placeholder
                const int from = intSeen == 0 ? 0 : first;
                for (int p = std::max(from, 0); p <= first; ++p)
                    emitDigit(p);
                ++intSeen;
                break;
            }
            case Token::DecimalPoint:
                // A section with no integer placeholders prints its integer digits at the point:
                // ".00" formats 12.5 as 12.50.
                if (s.intPlaceholders == 0 && !integerDone) {
                    for (int p = 0; p < n; ++p)
                        emitDigit(p);
                    integerDone = true;
                }
                // With no decimals left there is no separator: "0.##" formats 2.0 as 2.
                if (!fraction.isEmpty())
                    out += fs.decimalSeparator;
                break;
            case Token::FracDigit:
                // A placeholder past the trimmed fraction prints nothing.
                if (fracSeen < fraction.size())
                    out += fraction.at(fracSeen);
                ++fracSeen;
                break;
            }
        }
        return out;
    }

    // The three sections of a format parsed: positive, negative and zero values.
    struct SectionsOf {
        Section positive, negative, zero;
        bool ownNegative = false; // the negative section writes its own sign
    };

    SectionsOf sectionsOf(const QString& format)
    {
        const std::vector<QString> texts = splitSections(format);
        const auto sectionText = [&](int index) {
            // A missing or empty section falls back to the first: in "0.00;;zero" the negative
            // section is 0.00 and ownNegative is false.
            return index < int(texts.size()) && !texts[size_t(index)].isEmpty() ? texts[size_t(index)] : texts[0];
        };
        return { parseSection(sectionText(0)), parseSection(sectionText(1)), parseSection(sectionText(2)),
            texts.size() > 1 && !texts[1].isEmpty() };
    }

    // Fifteen significant digits; an exponent is written without '+' and leading zeros (1E18, 1E-5).
    QString generalFormat(double value)
    {
        QString text = QString::number(value, 'g', 15).toUpper();
        if (const qsizetype e = text.indexOf(QLatin1Char('E')); e >= 0) {
            // 1e18 gives 1E+18, written 1E18; 1e-5 gives 1E-05, written 1E-5; the loop keeps the
            // exponent's last digit.
            qsizetype digits = e + 1;
            if (text.at(digits) == QLatin1Char('+'))
                text.remove(digits, 1);
            else if (text.at(digits) == QLatin1Char('-'))
                ++digits;
            while (digits + 1 < text.size() && text.at(digits) == QLatin1Char('0'))
                text.remove(digits, 1);
        }
        text.replace(QLatin1Char('.'), formatSettings().decimalSeparator);
        return text;
    }

} // namespace

QString formatFloat(const QString& format, double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // An empty format, or a value with more than eighteen integer digits, takes the general form.
    if (format.isEmpty() || std::fabs(value) >= 1e18)
        return generalFormat(value);

    // Because it is thread_local, each thread parses into its own ParsedFormats and none is shared
    // across threads.
    thread_local ParsedFormats<SectionsOf> formats;
    const SectionsOf& sections = *formats.get(format, [](const QString& f) { return std::optional(sectionsOf(f)); });
    const Section& zero = sections.zero;
    if (value == 0.0)
        return applySection(zero, roundedDigits(0.0, zero.fracMax));

    const Section& chosen = value < 0 ? sections.negative : sections.positive;
    const Digits digits = roundedDigits(std::fabs(value), chosen.fracMax);
    // -0.004 with "0.00" rounds to zero and so prints the zero section, 0.00, with no sign.
    if (digits.isZero())
        return applySection(zero, roundedDigits(0.0, zero.fracMax));
    const QString text = applySection(chosen, digits);
    // With "0;(0)", -5 gives (5); with "0", it gives -5.
    return value < 0 && !sections.ownNegative ? QLatin1Char('-') + text : text;
}

} // namespace core
