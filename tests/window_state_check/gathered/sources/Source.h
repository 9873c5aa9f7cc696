// A header with a default argument running over two lines.
#pragma once
#include <optional>

double LookUp(double x,
              std::optional<double> limit = std::nullopt, double scale = 0);
