#pragma once
// The messages the module writes to its user by itself (not the database's), in the language
// the main language dispatcher has active. Each is a template whose %1, %2 the caller fills.

#include <QString>

namespace data {

enum class ModuleMessage {
    NotAnInteger, // %1: the text that is no integer
    RolePasswordMissing, // %1: the settings file where the password may be set
    UnknownError,
    PageOf, // status of the preview: %1 the page shown, %2 the page count
    PageOfCutShort, // the same after the user stopped the page making
    MakingPage, // %1: the page being made
    MakingStopped, // %1: the pages made before the user stopped
    InvalidDate, // %1: the text that is no date
    Today, // the calendar's button that picks today
    ClearDate, // the calendar's button that empties the date
    SearchNoHit, // the preview's search finds nothing
    SearchOneHit, // it finds one occurrence
    SearchHits, // %1: the occurrences found
    SearchHitOf, // %1: the occurrence the user is on, %2: how many there are
    OutputTitle, // title of the output progress window of a report without a name
    CountingPages, // %1: the pages counted so far before printing
    PageNumber, // %1: the page printed, while the page count is not known
    Cancel, // the button that stops a running job
};

QString moduleMessage(ModuleMessage message);

} // namespace data
