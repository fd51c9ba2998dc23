// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fstream>
#include <string>

// Resets the process's peak resident size, so that the next reading shows what came after.
inline void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A size from /proc/self/status ("VmHWM:" the peak, "VmRSS:" now), in MiB.
inline double statusMiB(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(field.size())) / 1024.0;
    return 0;
}
