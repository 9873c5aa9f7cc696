// One print job on a panels' printer, for the panels and the print preview.
#pragma once

#include <functional>

namespace duz {

class TDuzPrinter;

// One document: begun, its pages drawn by `Pages`, ended. A failed job is dropped, not
// half printed, and the error goes on to the caller.
void PrintDocument(TDuzPrinter& Printer, const std::function<void()>& Pages);

}  // namespace duz
