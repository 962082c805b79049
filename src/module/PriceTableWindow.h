#pragma once
// Opening the price-table window (TF_RTabelaPreco) for the export Ex_F_RTabelaPreco.

namespace module {

// Creates a new price-table window owned by the application object and hands it to
// reports::ExibirRelatorio with the modal flag.
void showPriceTableWindow(bool modal);

} // namespace module
