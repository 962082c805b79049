#pragma once
// Output of a report to paged devices without keeping its pages, each page written as soon as it
// is made, so memory stays at about one page whatever the report's length. A PDF file is written
// in one pass by our own writer (report/pdf), which binds the page count at the end of the file;
// the printer paints through QPainter, with a first pass that counts pages when the report
// prints the page count.

#include <QString>

class QIODevice;
class QPrinter;

namespace report {

class Report;

// Writes a PDF (fonts embedded as subsets, text searchable) in one pass. The file appears only when complete;
// an existing file is kept unless `replaceExisting`. Throws ReportError; returns the page count.
int writePdfFile(Report& report, const QString& path, bool replaceExisting);
// Writes the PDF to `out`, open for writing (whoever opened it sees to write errors); `name` is
// what progress shows. Throws ReportError; returns the page count.
int writePdfTo(Report& report, QIODevice& out, const QString& name);

// Prints on `printer` as configured (destination, page range, copies): the pages the report
// keeps from its last generation when it has them (no layout), else made afresh. Throws
// ReportError when printing cannot start; returns the number of pages printed.
int printOnPrinter(Report& report, QPrinter& printer);

} // namespace report
