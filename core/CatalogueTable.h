// The rows of the message catalogue (used by core/Catalogue.cpp only).
#pragma once

#include <span>

namespace catalogue {

struct CatalogueRow {
    int number;
    const char16_t* czech;    // null: no Czech row
    const char16_t* english;  // null: no English row
};

// All rows, sorted by number.
std::span<const CatalogueRow> Rows();

}  // namespace catalogue
