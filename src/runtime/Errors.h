// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

// The failures that the program does not handle itself. Their messages are code page 1250
// bytes: a conversion failure quotes the cell text that caused it.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EInOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
