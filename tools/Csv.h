#pragma once
// The store's CSV reader with its failures as the tool reports them.
#include <string>
#include <string_view>
#include <vector>

#include "RegistroCsv.h"

namespace zavo {

// LeRegistrosCsv; a malformed quote throws EDados, with `arquivo` as the file it names.
std::vector<TRegistroCsv> LeCsv(std::string_view texto, const std::string& arquivo, char separador = ',');

}  // namespace zavo
