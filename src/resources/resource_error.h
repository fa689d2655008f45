#pragma once
// The one error of the resource readers, from the byte reads up to the module.

#include <stdexcept>

// Any fault in the module or its pictures. Start-up turns it into the message naming the DLL.
class EResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
