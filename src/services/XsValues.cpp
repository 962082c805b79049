/*
 * Implements the two value types; each destructor reports its own address to notifyDestroyed.
 */
#include "services/XsValues.h"

#include "services/DestructionObserver.h"

#include <QRegularExpression>
#include <stdexcept>

namespace services {

TXSDateTime::TXSDateTime(const QDateTime& value) : value_(value) {}

TXSDateTime::~TXSDateTime() { notifyDestroyed(this); }

QString TXSDateTime::toXml() const { return value_.toOffsetFromUtc(value_.offsetFromUtc()).toString(Qt::ISODateWithMs); }

TXSDecimal::TXSDecimal(const QString& text) : text_(text.trimmed())
{
    // Accepts an optional sign with digits, a fraction or both, such as "5.", ".5" or "-12.50";
    // rejects exponents and blank text.
    static const QRegularExpression decimal(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
    if (!decimal.match(text_).hasMatch())
        throw std::invalid_argument(QStringLiteral("\"%1\" is not a decimal number").arg(text).toStdString());
}

TXSDecimal::~TXSDecimal() { notifyDestroyed(this); }

} // namespace services
