#pragma once
// A small company logo for the demo data: a BMP image (as KORVA_FIS.EMPRESA.LOGOTIPO holds
// it) drawn in the company's colour, different for each company code. Needs no GUI
// application (no text is drawn).

#include <QByteArray>

namespace hostdb::demo {

QByteArray companyLogoBmp(int companyCode, unsigned rgbColor);

} // namespace hostdb::demo
