// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/Heading.h"

#include "runtime/Convert.h"
#include "runtime/Text.h"

std::string buildHeading(std::string_view name, std::string_view minimum, std::string_view maximum)
{
    std::string heading;
    // The 4 is for the space, the two brackets and the hyphen.
    heading.reserve(name.size() + minimum.size() + maximum.size() + 4);
    heading.append(name).append(" (").append(minimum).append("-").append(maximum).append(")");
    return heading;
}

bool headingEndsInLimits(std::string_view heading)
{
    const std::size_t L = heading.size();
    // In "Ugat (1-5)" L is 10, with the bracket at index 5, the hyphen at 7 and the closing
    // bracket at 9. The length is tested first, as L - 5 would wrap round on a shorter text.
    return L >= 5 && heading[L - 5] == '(' && heading[L - 3] == '-' && heading[L - 1] == ')';
}

bool headingHasLimits(std::string_view heading)
{
    const std::size_t L = heading.size();
    return headingEndsInLimits(heading) && L >= 6 && heading[L - 6] == ' ';
}

std::string headingMinimumChar(std::string_view heading)
{
    // CharAt counts from 1, unlike the indexes above: position 7 of "Ugat (1-5)" is the minimum,
    // 1.
    return CharAt(heading, Length(heading) - 3);
}

std::string headingMaximumChar(std::string_view heading)
{
    return CharAt(heading, Length(heading) - 1);
}

std::uint8_t headingMinimum(std::string_view heading)
{
    return StrToByte(headingMinimumChar(heading));
}

std::uint8_t headingMaximum(std::string_view heading)
{
    return StrToByte(headingMaximumChar(heading));
}

std::string headingName(std::string_view heading)
{
    // Drops the six bytes of " (1-5)", so it fits only headings that pass headingHasLimits.
    return Copy(heading, 1, Length(heading) - 6);
}

std::string criterionName(std::string_view heading)
{
    return headingHasLimits(heading) ? headingName(heading) : std::string(heading);
}
