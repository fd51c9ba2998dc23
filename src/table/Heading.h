// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A criterion heading is "name (min-max)". Its parts are read back by fixed positions from the
// end, which fits one-character limits only: with L the length, the minimum is the byte at
// L-3, the maximum the byte at L-1 and the name the first L-6 bytes.
std::string buildHeading(std::string_view name, std::string_view minimum, std::string_view maximum);

std::uint8_t headingMinimum(std::string_view heading);
std::uint8_t headingMaximum(std::string_view heading);
std::string headingName(std::string_view heading);
// The name a criterion is shown and spoken by: its heading without the limits where it has
// them, else the whole heading, whose end no limit can be told from.
std::string criterionName(std::string_view heading);

// Whether the heading ends in " (x-y)" with one character for each limit: the only shape that a
// criterion line of the data file gives back unchanged.
bool headingHasLimits(std::string_view heading);
// Whether it ends in "(x-y)", with or without the space before it.
bool headingEndsInLimits(std::string_view heading);

// The limit characters themselves, unconverted (the data file stores them so).
std::string headingMinimumChar(std::string_view heading);
std::string headingMaximumChar(std::string_view heading);
