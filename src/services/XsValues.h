#pragma once
// The two value objects of the SOAP runtime that message objects own: a date-time and a
// decimal. A message object that holds one destroys it with itself.

#include <QDateTime>
#include <QString>

namespace services {

// An xs:dateTime value. Written as ISO 8601 with milliseconds and the zone offset.
class TXSDateTime {
public:
    explicit TXSDateTime(const QDateTime& value);
    ~TXSDateTime();
    TXSDateTime(const TXSDateTime&) = delete;
    TXSDateTime& operator=(const TXSDateTime&) = delete;

    const QDateTime& value() const { return value_; }
    QString toXml() const;

private:
    QDateTime value_;
};

// An xs:decimal value kept as its exact text ("-12.50"); refuses any other text.
class TXSDecimal {
public:
    explicit TXSDecimal(const QString& text); // throws std::invalid_argument when not a decimal
    ~TXSDecimal();
    TXSDecimal(const TXSDecimal&) = delete;
    TXSDecimal& operator=(const TXSDecimal&) = delete;

    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace services
