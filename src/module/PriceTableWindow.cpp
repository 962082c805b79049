#include "module/PriceTableWindow.h"

#include <stdexcept>

namespace module {

void showPriceTableWindow(bool)
{
    // The price-table window joins here: ExibirRelatorio(ui::Window::create<TF_RTabelaPreco>(), modal).
    throw std::runtime_error("The price-table window is not part of this build of the report module.");
}

} // namespace module
