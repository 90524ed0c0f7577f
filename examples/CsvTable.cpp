/*
 * Converts between a UTF-8 CSV file, which goes row by row, and a CsvTable, which goes column by
 * column. ReadCsv takes names and units from the first line, spreads the other lines over the
 * columns, and then decides for each column whether it is numeric. WriteCsv builds all lines in
 * memory and writes them at the end. Neither side knows quoting, so a comma always separates
 * cells. Broken rules are thrown as CsvError.
 */
#include "CsvTable.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace {

std::wstring FromUtf8(const std::string& bytes) {
  const int size = static_cast<int>(bytes.size());
  // UTF-16 never needs more units than UTF-8 has bytes, so this is room enough; the result is then
  // cut to the real length.
  std::wstring text(bytes.size(), L'\0');
  text.resize(
      static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, text.data(), size)));
  return text;
}

std::string ToUtf8(const std::wstring& text) {
  const int size = static_cast<int>(text.size());
  // One UTF-16 unit takes at most 3 bytes; a surrogate pair takes 4 for its two units.
  std::string bytes(3 * text.size(), '\0');
  bytes.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(),
                                                       3 * size, nullptr, nullptr)));
  return bytes;
}

std::vector<std::wstring> Split(const std::string& line) {
  std::vector<std::wstring> cells;
  // getline gives no cell after a final separator, so "1," would lose its empty second cell. With
  // the extra comma it yields "1" and "", and an empty line yields one empty cell.
  std::istringstream stream(line + ',');
  for (std::string cell; std::getline(stream, cell, ',');) cells.push_back(FromUtf8(cell));
  return cells;
}

CsvColumn FromHeading(const std::wstring& heading) {
  // In "Speed [m/s]" the bracket is at 5 and the size is 11, so the unit starts at 7 and has 11 -
  // 5 - 3 = 3 characters. The last " [" counts, so a name may contain brackets itself.
  const size_t bracket = heading.rfind(L" [");
  if (bracket == heading.npos || !heading.ends_with(L']')) return {heading, L"", {}, {}};
  return {heading.substr(0, bracket),
          heading.substr(bracket + 2, heading.size() - bracket - 3),
          {},
          {}};
}

std::vector<double> AsNumbers(const std::vector<std::wstring>& cells) {
  std::vector<double> numbers;
  for (const std::wstring& cell : cells) {
    wchar_t* end = nullptr;
    numbers.push_back(std::wcstod(cell.c_str(), &end));
    // One cell that is not wholly a number makes the whole column text: "12" and "3x" give an
    // empty list. An empty cell needs its own test, because its end is the terminator too.
    if (cell.empty() || *end != L'\0') return {};
  }
  return numbers;
}

}  // namespace

CsvTable ReadCsv(const std::filesystem::path& file) {
  std::ifstream stream(file);
  if (!stream) throw CsvError{L"cannot open " + file.wstring()};
  std::string line;
  if (!std::getline(stream, line)) throw CsvError{L"the file has no headings"};

  CsvTable table;
  for (const std::wstring& heading : Split(line)) table.push_back(FromHeading(heading));
  for (int number = 2; std::getline(stream, line); ++number) {
    const std::vector<std::wstring> cells = Split(line);
    if (cells.size() != table.size()) {
      throw CsvError{L"line " + std::to_wstring(number) +
                     L" does not have one cell for each heading"};
    }
    for (size_t i = 0; i < cells.size(); ++i) table[i].cells.push_back(cells[i]);
  }
  for (CsvColumn& column : table) column.numbers = AsNumbers(column.cells);
  return table;
}

void WriteCsv(const std::filesystem::path& file, const CsvTable& table) {
  if (table.empty()) throw CsvError{L"there are no columns"};
  // One line for the headings, then one for each row of the first column, which sets the length
  // for the rest.
  std::vector<std::string> lines(table[0].cells.size() + 1);
  for (const CsvColumn& column : table) {
    const auto add = [&](std::string& line, const std::wstring& cell) {
      if (cell.find_first_of(L",\r\n") != cell.npos) throw CsvError{L"cannot quote " + cell};
      // Compares addresses, not contents, so just the last column ends the line.
      line += ToUtf8(cell) + (&column == &table.back() ? '\n' : ',');
    };
    if (column.cells.size() + 1 != lines.size()) throw CsvError{L"the columns differ in length"};
    add(lines[0], column.unit.empty() ? column.name : column.name + L" [" + column.unit + L"]");
    for (size_t i = 0; i < column.cells.size(); ++i) add(lines[i + 1], column.cells[i]);
  }
  // Opening empties an existing file, so it waits until every cell has passed the checks.
  std::ofstream stream(file);
  for (const std::string& line : lines) stream << line;
  // The flush brings out errors of buffered writes while they can still be reported; the
  // destructor would drop them.
  if (!stream.flush()) throw CsvError{L"cannot write " + file.wstring()};
}
