#pragma once

#include <QString>
#include <string>
#include <string_view>

// All texts of the table and of the data files are code page 1250 bytes; the widgets speak
// Unicode. A character that the code page cannot hold becomes '?'.
QString fromCp1250(std::string_view bytes);
std::string toCp1250(QStringView text);
