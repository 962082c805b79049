#pragma once
// The captions of the price-table report in the module's language (Portuguese as designed,
// Spanish, English), its "Página N de M" included; the workbook takes its column captions from
// the same labels.

namespace report {
class Report;
}

namespace reports {

// Sets the captions of a report built by buildRListaPreco to the language active on
// data::LanguageDispatcher::main().
void translateRListaPreco(report::Report& report);

} // namespace reports
