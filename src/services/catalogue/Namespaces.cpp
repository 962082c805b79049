/*
 * Expands the catalogue's one-letter namespace prefixes into full URIs by joining the letter's
 * base with the rest of the text.
 */
#include "services/catalogue/Namespaces.h"

namespace services::catalogue {

namespace {

    // The host parts are ours; the paths are the services' own.
    const char* baseOf(char letter)
    {
        switch (letter) {
        case 'S': return "http://tempuri.org/";
        case 'D': return "http://schemas.datacontract.org/2004/07/";
        case 'A': return "http://schemas.example.org/2003/10/Serialization/Arrays";
        case 'M': return "http://schemas.example.org/Message";
        case 'R': return "http://sivirafull.example.com/sivirafull/Service.asmx";
        case 'T': return "http://leitorcarnes.example.com/";
        case 'P': return "http://pamcard.example.com";
        // An unknown letter gives null, so the caller returns the text unchanged.
        default: return nullptr;
        }
    }

} // namespace

QString expandNamespace(const char* text)
{
    const QString value = QString::fromUtf8(text);
    // Only an uppercase letter before a colon counts: "D:SGT.WebService" expands, while
    // "urn:ATMWebSvr" stays as it is.
    if (value.size() >= 2 && value[1] == QLatin1Char(':') && value[0].isUpper()) {
        if (const char* base = baseOf(char(value[0].unicode())))
            return QString::fromLatin1(base) + value.mid(2);
    }
    return value;
}

} // namespace services::catalogue
