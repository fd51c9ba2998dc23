#include "Heading.h"

#include "runtime/Convert.h"
#include "runtime/Text.h"

namespace {

int length(std::string_view text)
{
    return static_cast<int>(text.size());
}

} // namespace

std::string buildHeading(std::string_view name, std::string_view minimum, std::string_view maximum)
{
    std::string heading;
    heading.reserve(name.size() + minimum.size() + maximum.size() + 4);
    heading.append(name).append(" (").append(minimum).append("-").append(maximum).append(")");
    return heading;
}

std::string headingMinimumChar(std::string_view heading)
{
    return CharAt(heading, length(heading) - 3);
}

std::string headingMaximumChar(std::string_view heading)
{
    return CharAt(heading, length(heading) - 1);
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
    return Copy(heading, 1, length(heading) - 6);
}
