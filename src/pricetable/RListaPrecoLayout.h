#pragma once
// The design of the price-table report RListaPreco: letter paper, the page header with the
// company logo and title, the outer group per price table (new page, heads of the columns, the
// payment terms in its footer), the inner group per break value with its two regions, the
// detail row of bordered cells and the page footer. Positions are designed in millimetres; the
// report's unit is the inch, in which the column handlers work.

namespace report {
class DataPipeline;
class Report;
} // namespace report

namespace reports {

// Builds the design into an empty `report`: rows from `lista`, payment terms from `detalhe`.
// Neither pipeline is owned; both must outlive the report's generations.
void buildRListaPreco(report::Report& report, report::DataPipeline& lista, report::DataPipeline& detalhe);

// Lays each text of the detail row inside its cell, a small margin clear of its borders and of
// the borders of neighbouring cells that overlap it, so the description takes the whole width of
// its cell. Run after the column handlers have placed and sized the cells.
void fitDetailTexts(report::Report& report);

} // namespace reports
