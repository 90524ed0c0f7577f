// The example plug-in's file format: UTF-8, commas and no quoting. The first line has a heading
// such as "speed [1/min]" for each column. A column holds numbers if all its cells are numbers.

#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct CsvColumn {
  std::wstring name;
  std::wstring unit;
  std::vector<std::wstring> cells;
  std::vector<double> numbers;  // empty unless every cell is one
};

using CsvTable = std::vector<CsvColumn>;

// Why a file is of no use.
struct CsvError {
  std::wstring text;
};

CsvTable ReadCsv(const std::filesystem::path& file);

// Writes the cells. A table that does not fit the format leaves the file as it was.
void WriteCsv(const std::filesystem::path& file, const CsvTable& table);
